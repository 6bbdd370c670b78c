/* Register bits handled through small value classes with conversion functions: a bit reference
   proxy that a subscript of a register returns (assignment sets or clears the bit, the
   conversion to bool reads it), a status word whose conversion to bool says whether any error
   bit is set, a fixed-point temperature converting to int in whole degrees, and a guarded
   pointer whose conversion to bool says whether it is valid. */
#include <stdint.h>

class Register8 {
public:
  class Bit {
  public:
    Bit(Register8 &reg, uint8_t mask) : reg_(reg), mask_(mask) {}
    Bit &operator=(bool on) {
      if (on)
        reg_.value_ |= mask_;
      else
        reg_.value_ &= (uint8_t)~mask_;
      ++reg_.writes_;
      return *this;
    }
    Bit &operator=(const Bit &other) { return *this = (bool)other; }
    operator bool() const { return (reg_.value_ & mask_) != 0; }
    void toggle() { *this = !*this; }

  private:
    Register8 &reg_;
    uint8_t mask_;
  };

  explicit Register8(uint8_t value = 0) : value_(value), writes_(0) {}
  Bit operator[](uint8_t bit) { return Bit(*this, (uint8_t)(1u << bit)); }
  bool operator[](uint8_t bit) const { return (value_ >> bit) & 1u; }
  operator uint8_t() const { return value_; }
  uint8_t writes() const { return writes_; }

private:
  uint8_t value_;
  uint8_t writes_;
};

class Status {
public:
  enum Bits { Overrun = 0x01, Framing = 0x02, Parity = 0x04, Busy = 0x80 };
  explicit Status(uint8_t raw) : raw_(raw) {}
  operator bool() const { return (raw_ & (Overrun | Framing | Parity)) != 0; }
  bool busy() const { return (raw_ & Busy) != 0; }

private:
  uint8_t raw_;
};

class Celsius {
public:
  explicit Celsius(int16_t tenths) : tenths_(tenths) {}
  operator int16_t() const { return (int16_t)(tenths_ >= 0 ? (tenths_ + 5) / 10 : (tenths_ - 5) / 10); }
  int16_t tenths() const { return tenths_; }

private:
  int16_t tenths_;
};

class SensorHandle {
public:
  SensorHandle() : sensor_(0) {}
  explicit SensorHandle(int16_t *sensor) : sensor_(sensor) {}
  operator bool() const { return sensor_ != 0; }
  int16_t read() const { return *sensor_; }

private:
  int16_t *sensor_;
};

static uint8_t errors(const Status *statuses, uint8_t count) {
  uint8_t found = 0;
  for (uint8_t i = 0; i < count; ++i)
    if (statuses[i])
      ++found;
  return found;
}

static int16_t warmest(const Celsius *readings, uint8_t count) {
  int16_t best = readings[0];
  for (uint8_t i = 1; i < count; ++i)
    if (readings[i] > best)
      best = readings[i];
  return best;
}

int main() {
  Register8 control;
  control[0] = true;
  control[3] = true;
  control[0].toggle();
  control[5] = control[3];
  if ((uint8_t)control != 0x28 || control.writes() != 4 || control[0])
    return 1;
  const Register8 &view = control;
  if (!view[3] || view[4])
    return 2;

  const Status statuses[] = {Status(0x00), Status(Status::Busy), Status(Status::Framing), Status(0x85)};
  if (errors(statuses, 4) != 2 || !statuses[1].busy())
    return 3;

  const Celsius readings[] = {Celsius(215), Celsius(-37), Celsius(264), Celsius(259)};
  if (warmest(readings, 4) != 26 || (int16_t)readings[1] != -4)
    return 4;

  int16_t probe = 42;
  SensorHandle none;
  SensorHandle attached(&probe);
  if (none || !attached)
    return 5;
  return attached.read() == 42 && (attached ? 1 : 0) + (none ? 1 : 0) == 1 ? 0 : 6;
}
