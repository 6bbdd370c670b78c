/* A brushless motor driver: hall sensor states decoded through a commutation table, the phase
   outputs written by a small register layer whose routines a using-declaration brings into the
   driver's namespace beside overloads of the driver's own, a Q8.8 duty type with operators, a
   speed controller and a ramp as two implementations of one interface, an interrupt lock held
   for the length of a block, and a fault latch that stops the bridge. */
#include <stdint.h>

namespace regs {
volatile uint8_t phase_high;
volatile uint8_t phase_low;
volatile uint16_t compare[3];
volatile uint8_t interrupts_enabled = 1;

inline void write(volatile uint8_t &reg, uint8_t value) { reg = value; }
inline void write(volatile uint16_t &reg, uint16_t value) { reg = value; }
inline uint8_t read(const volatile uint8_t &reg) { return reg; }
}  // namespace regs

namespace motor {
using regs::write;
using regs::read;

// The driver's own overload: a whole phase pattern at once.
struct Pattern {
  uint8_t high;
  uint8_t low;
};
void write(const Pattern &p) {
  write(regs::phase_low, 0);  // break before make
  write(regs::phase_high, p.high);
  write(regs::phase_low, p.low);
}

class Duty {
public:
  Duty() : raw_(0) {}
  explicit Duty(int16_t raw) : raw_(raw) {}
  static Duty percent(uint8_t p) { return Duty((int16_t)(((int32_t)p << 8) / 100)); }
  int16_t raw() const { return raw_; }
  Duty operator+(Duty o) const { return clamp((int32_t)raw_ + o.raw_); }
  Duty operator-(Duty o) const { return clamp((int32_t)raw_ - o.raw_); }
  Duty operator*(Duty o) const { return clamp(((int32_t)raw_ * o.raw_) >> 8); }
  Duty &operator+=(Duty o) { return *this = *this + o; }
  bool operator<(Duty o) const { return raw_ < o.raw_; }
  bool operator==(Duty o) const { return raw_ == o.raw_; }
  uint16_t compare(uint16_t period) const { return (uint16_t)(((uint32_t)period * (uint16_t)raw_) >> 8); }

private:
  static Duty clamp(int32_t v) {
    if (v < 0) return Duty(0);
    if (v > 256) return Duty(256);
    return Duty((int16_t)v);
  }
  int16_t raw_;
};

class InterruptLock {
public:
  InterruptLock() : was_(read(regs::interrupts_enabled)) { write(regs::interrupts_enabled, 0); }
  ~InterruptLock() { write(regs::interrupts_enabled, was_); }

private:
  InterruptLock(const InterruptLock &);
  InterruptLock &operator=(const InterruptLock &);
  uint8_t was_;
};

class DutySource {
public:
  virtual ~DutySource() {}
  virtual Duty next(uint16_t measured_rpm) = 0;
  virtual void reset() {}
};

class Ramp : public DutySource {
public:
  Ramp(Duty target, Duty step) : target_(target), step_(step) {}
  Duty next(uint16_t) {
    if (current_ < target_) current_ += step_;
    if (target_ < current_) current_ = target_;
    return current_;
  }
  void reset() { current_ = Duty(); }

private:
  Duty target_, step_, current_;
};

class SpeedController : public DutySource {
public:
  explicit SpeedController(uint16_t rpm) : setpoint_(rpm), integral_(0) {}
  Duty next(uint16_t measured) {
    int16_t error = (int16_t)(setpoint_ - measured);
    integral_ += error / 16;
    if (integral_ > 2000) integral_ = 2000;
    if (integral_ < -2000) integral_ = -2000;
    int32_t out = ((int32_t)error >> 2) + (integral_ >> 3);
    return Duty(0) + Duty((int16_t)(out > 256 ? 256 : out < 0 ? 0 : out));
  }
  void reset() { integral_ = 0; }

private:
  uint16_t setpoint_;
  int16_t integral_;
};

enum State { Idle, Aligning, Running, Faulted };

class Driver {
public:
  explicit Driver(DutySource &source) : source_(&source), state_(Idle), step_(0), faults_(0) {}
  void start() {
    if (state_ == Idle) state_ = Aligning;
  }
  void fault(uint8_t code) {
    InterruptLock lock;
    faults_ |= code;
    state_ = Faulted;
    Pattern off = {0, 0};
    write(off);
  }
  void tick(uint8_t hall, uint16_t rpm) {
    switch (state_) {
    case Idle:
    case Faulted:
      return;
    case Aligning:
      source_->reset();
      state_ = Running;
      break;
    case Running:
      break;
    }
    uint8_t sector = decode(hall);
    if (sector == 0xFF) {
      fault(0x01);
      return;
    }
    Duty d = source_->next(rpm);
    InterruptLock lock;
    write(table()[sector]);
    for (uint8_t i = 0; i < 3; ++i) write(regs::compare[i], d.compare(1000));
    step_ = sector;
  }
  State state() const { return state_; }
  uint8_t faults() const { return faults_; }

private:
  static const Pattern *table() {
    static const Pattern steps[6] = {{0x01, 0x02}, {0x01, 0x04}, {0x02, 0x04}, {0x02, 0x01}, {0x04, 0x01}, {0x04, 0x02}};
    return steps;
  }
  static uint8_t decode(uint8_t hall) {
    static const uint8_t sectors[8] = {0xFF, 0, 2, 1, 4, 5, 3, 0xFF};
    return sectors[hall & 7];
  }
  DutySource *source_;
  State state_;
  uint8_t step_;
  uint8_t faults_;
};
}  // namespace motor

uint8_t hall_input;
uint16_t rpm_input;

int main() {
  motor::Ramp ramp(motor::Duty::percent(60), motor::Duty(4));
  motor::SpeedController pid(3000);
  motor::Driver drive(ramp);
  drive.start();
  for (uint8_t i = 0; i < 20; ++i) drive.tick((uint8_t)(1 + i % 6), rpm_input);
  motor::Driver closed(pid);
  closed.start();
  closed.tick(hall_input, rpm_input);
  closed.tick(7, rpm_input);
  return closed.state() == motor::Faulted ? closed.faults() : 0;
}
