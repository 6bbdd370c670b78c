/* Sensors on a shared bus: an abstract sensor class with a virtual read and a virtual
   destructor, derived sensors that scale their raw values differently and call the base
   constructor with their address, a bus that polls them through pointers to the base, a
   friend function comparing two readings, and a loop whose condition declares the next sensor. */
#include <stdint.h>

class Reading {
public:
  Reading() : value_(0), valid_(false) {}
  Reading(int16_t value) : value_(value), valid_(true) {}
  int16_t value() const { return value_; }
  bool valid() const { return valid_; }
  friend bool hotter(const Reading &a, const Reading &b);

private:
  int16_t value_;
  bool valid_;
};

bool hotter(const Reading &a, const Reading &b) { return a.valid_ && (!b.valid_ || a.value_ > b.value_); }

class Sensor {
public:
  explicit Sensor(uint8_t address) : address_(address), reads_(0) {}
  virtual ~Sensor() {}
  virtual Reading read() = 0;
  uint8_t address() const { return address_; }
  uint16_t reads() const { return reads_; }

protected:
  uint16_t raw() {
    ++reads_;
    return (uint16_t)(address_ * 100u + reads_);
  }

private:
  uint8_t address_;
  uint16_t reads_;
};

class Thermistor : public Sensor {
public:
  explicit Thermistor(uint8_t address) : Sensor(address) {}
  virtual Reading read() { return Reading((int16_t)(raw() / 4)); }
};

class Diode : public Sensor {
public:
  Diode(uint8_t address, int16_t offset) : Sensor(address), offset_(offset) {}
  virtual Reading read() { return Reading((int16_t)(raw() / 2 - offset_)); }

private:
  int16_t offset_;
};

class Bus {
public:
  enum { Capacity = 4 };
  Bus() : count_(0) {}
  void attach(Sensor *sensor) {
    if (count_ < Capacity)
      sensors_[count_++] = sensor;
  }
  Sensor *at(uint8_t i) const { return i < count_ ? sensors_[i] : 0; }
  Reading hottest() const {
    Reading best;
    uint8_t i = 0;
    while (Sensor *sensor = at(i++)) {
      Reading r = sensor->read();
      if (hotter(r, best))
        best = r;
    }
    return best;
  }

private:
  Sensor *sensors_[Capacity];
  uint8_t count_;
};

Thermistor board(2);
Diode cpu(3, 100);

int main() {
  Bus bus;
  bus.attach(&board);
  bus.attach(&cpu);
  Reading r = bus.hottest();
  return r.valid() && r.value() == 50 && board.reads() == 1 && cpu.reads() == 1 ? 0 : 1;
}
