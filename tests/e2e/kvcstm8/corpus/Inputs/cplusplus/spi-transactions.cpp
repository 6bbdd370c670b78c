/* SPI transactions as handle objects: the bus hands out a transaction that selects the device
   and deselects it when the last copy of the handle goes away (copies share the selection
   through a count), transactions and sensor readings are returned by value from factory
   functions, a reading keeps a count of live readings in its destructor, a failed check throws
   while a transaction is open so the unwinding releases the chip select, and the driver's free
   functions are found through the argument's namespace. */
#include <stdint.h>

namespace spi {

volatile uint8_t chipSelects = 0xFF; /* one bit per device, active low */
uint8_t openCount = 0;

struct BusError {
  explicit BusError(uint8_t d) : device(d) {}
  uint8_t device;
};

class Transaction {
public:
  Transaction(uint8_t device, uint8_t *shared) : device_(device), users_(shared) {
    if ((*users_)++ == 0) {
      chipSelects = (uint8_t)(chipSelects & (0xFF ^ (1 << device_)));
      ++openCount;
    }
  }
  Transaction(const Transaction &other) : device_(other.device_), users_(other.users_) { ++*users_; }
  ~Transaction() {
    if (--*users_ == 0) {
      chipSelects = (uint8_t)(chipSelects | (1 << device_));
      --openCount;
    }
  }
  uint8_t transfer(uint8_t out) { return (uint8_t)(out ^ 0x5A ^ device_); }
  uint8_t device() const { return device_; }

private:
  Transaction &operator=(const Transaction &);
  uint8_t device_;
  uint8_t *users_;
};

class Bus {
public:
  Bus() {
    for (uint8_t i = 0; i < 8; ++i)
      users_[i] = 0;
  }
  Transaction begin(uint8_t device) { return Transaction(device, &users_[device]); }
  bool selected(uint8_t device) const { return users_[device] != 0; }

private:
  uint8_t users_[8];
};

} // namespace spi

namespace sensor {

static int8_t liveReadings = 0;

class Reading {
public:
  Reading(int16_t raw, uint8_t device) : raw_(raw), device_(device) { ++liveReadings; }
  Reading(const Reading &other) : raw_(other.raw_), device_(other.device_) { ++liveReadings; }
  ~Reading() { --liveReadings; }
  int16_t raw() const { return raw_; }
  uint8_t device() const { return device_; }

private:
  int16_t raw_;
  uint8_t device_;
};

/* Found through the argument's namespace at the call. */
int16_t celsiusTenths(const Reading &r) { return (int16_t)(r.raw() * 10 / 16); }
bool plausible(const Reading &r) { return r.raw() > -880 && r.raw() < 2000; }

Reading read(spi::Bus &bus, uint8_t device) {
  spi::Transaction t = bus.begin(device);
  uint8_t high = t.transfer(0x00);
  uint8_t low = t.transfer(0x00);
  Reading r((int16_t)((uint16_t)high << 8 | low) >> 3, device);
  if (!plausible(r))
    throw spi::BusError(device);
  return r;
}

Reading hottest(spi::Bus &bus, uint8_t first, uint8_t last) {
  Reading best = read(bus, first);
  for (uint8_t d = (uint8_t)(first + 1); d <= last; ++d) {
    Reading next = read(bus, d);
    if (celsiusTenths(next) > celsiusTenths(best))
      best = next;
  }
  return best;
}

} // namespace sensor

int main() {
  spi::Bus bus;
  int result = 0;
  {
    spi::Transaction a = bus.begin(2);
    spi::Transaction b = a;
    if (!bus.selected(2) || spi::openCount != 1)
      result |= 1;
  }
  if (bus.selected(2) || spi::chipSelects != 0xFF)
    result |= 2;
  try {
    sensor::Reading r = sensor::hottest(bus, 0, 3);
    if (celsiusTenths(r) == 0 || !plausible(sensor::read(bus, 1)))
      result |= 4;
  } catch (const spi::BusError &error) {
    if (error.device > 3)
      result |= 8;
  }
  if (spi::openCount != 0 || sensor::liveReadings != 0)
    result |= 16;
  return result;
}
