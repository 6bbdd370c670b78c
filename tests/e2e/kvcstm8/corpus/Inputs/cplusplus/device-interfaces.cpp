/* Peripheral interfaces sharing one device record: a readable and a configurable interface
   both derive virtually from a device base holding the bus address and an error count, a
   temperature sensor and a fan controller implement both (the device part exists once), the
   most derived class initializes the shared base, and the service loop works through pointers
   to each interface and to the device. */
#include <stdint.h>

class Device {
public:
  explicit Device(uint8_t address) : address_(address), errors_(0) {}
  virtual ~Device() {}
  uint8_t address() const { return address_; }
  uint8_t errors() const { return errors_; }
  void fault() { ++errors_; }
  virtual const char *name() const = 0;

private:
  uint8_t address_;
  uint8_t errors_;
};

class Readable : public virtual Device {
public:
  Readable() : Device(0), reads_(0) {}
  int16_t sample() {
    ++reads_;
    int16_t value = read();
    if (value == -1)
      fault();
    return value;
  }
  uint16_t reads() const { return reads_; }

protected:
  virtual int16_t read() = 0;

private:
  uint16_t reads_;
};

class Configurable : public virtual Device {
public:
  Configurable() : Device(0) {}
  virtual bool configure(uint8_t key, int16_t value) = 0;
};

class TemperatureSensor : public Readable, public Configurable {
public:
  explicit TemperatureSensor(uint8_t address) : Device(address), offset_(0), raw_(250) {}
  virtual const char *name() const { return "temp"; }
  virtual bool configure(uint8_t key, int16_t value) {
    if (key != 1)
      return false;
    offset_ = value;
    return true;
  }
  void inject(int16_t raw) { raw_ = raw; }

protected:
  virtual int16_t read() { return raw_ < 0 ? -1 : (int16_t)(raw_ + offset_); }

private:
  int16_t offset_;
  int16_t raw_;
};

class FanController : public Readable, public Configurable {
public:
  explicit FanController(uint8_t address) : Device(address), duty_(0) {}
  virtual const char *name() const { return "fan"; }
  virtual bool configure(uint8_t key, int16_t value) {
    if (key != 2 || value < 0 || value > 100)
      return false;
    duty_ = (uint8_t)value;
    return true;
  }

protected:
  virtual int16_t read() { return (int16_t)(duty_ * 30); } /* rpm */

private:
  uint8_t duty_;
};

uint8_t addressSum(Device *const *devices, uint8_t count) {
  uint8_t sum = 0;
  for (uint8_t i = 0; i < count; ++i)
    sum = (uint8_t)(sum + devices[i]->address());
  return sum;
}

int main() {
  TemperatureSensor sensor(0x48);
  FanController fan(0x2C);
  Readable *inputs[2] = {&sensor, &fan};
  Configurable *settings[2] = {&sensor, &fan};
  Device *devices[2] = {&sensor, &fan};

  settings[0]->configure(1, -5);
  settings[1]->configure(2, 40);
  bool refused = !settings[1]->configure(2, 140);
  int32_t total = 0;
  for (uint8_t round = 0; round < 3; ++round)
    for (uint8_t i = 0; i < 2; ++i)
      total += inputs[i]->sample();
  sensor.inject(-1);
  inputs[0]->sample();

  const Device &shared = sensor;
  bool oneDevice = shared.errors() == 1 && static_cast<Readable &>(sensor).address() == 0x48;
  return refused && oneDevice && total == 3 * (245 + 1200) && addressSum(devices, 2) == 0x48 + 0x2C &&
                 fan.reads() == 3 && devices[1]->name()[0] == 'f'
             ? 0
             : 1;
}
