// A stepper motor driver in Embedded C++: the timer's registers as a placed structure, the
// step sequence table in far constant memory, the position and speed ramp kept by a class
// whose single object lives in the tiny memory, travel limits in the EEPROM, the step
// interrupt bound with #pragma vector calling into the object, and an emergency stop input
// on a second vector.
#include <stdint.h>

// Moves a stepper motor through a list of positions, one half step per timer interrupt. Main code
// calls moveTo, which sets the goal and starts the timer; each timer interrupt then calls step,
// which advances the coil pattern, asks the ramp for the next period and reloads the timer. Main
// sleeps between interrupts until the move ends or a fault is raised. The interrupts and main
// share one motor object, so moveTo changes it with interrupts disabled.
__intrinsic void __enable_interrupt(void);
__intrinsic void __disable_interrupt(void);
__intrinsic void __wait_for_interrupt(void);

struct TimerBlock {
  uint8_t cr1;
  uint8_t ier;
  uint8_t sr;
  uint8_t egr;
  uint8_t cntrh;
  uint8_t cntrl;
  uint8_t pscr;
  uint8_t arrh;
  uint8_t arrl;
};

__no_init volatile TimerBlock TIM2 @ 0x5300;
__no_init volatile uint8_t PD_ODR @ 0x500F;
__no_init volatile uint8_t PD_IDR @ 0x5010;
__no_init volatile uint8_t EXTI_CR1 @ 0x50A0;

static const uint8_t __far halfSteps[8] = { 0x1, 0x3, 0x2, 0x6, 0x4, 0xC, 0x8, 0x9 };

struct Limits {
  int16_t lowest;
  int16_t highest;
  uint16_t fastestPeriod;
  uint16_t slowestPeriod;
};

static __eeprom __no_init Limits limits;

class Ramp {
public:
  Ramp() : period_(0), target_(0), step_(8) {}
  void start(uint16_t slowest, uint16_t fastest) { period_ = slowest; target_ = fastest; }
  void slowTo(uint16_t slowest) { target_ = slowest; }
  // The period moves by step_ per call and lands on the target once it is within one step, so it
  // does not overshoot. From 60 towards 50 it gives 52, then 50.
  uint16_t next() {
    if (period_ > target_ + step_)
      period_ -= step_;
    else if (period_ + step_ < target_)
      period_ += step_;
    else
      period_ = target_;
    return period_;
  }
  uint16_t period() const { return period_; }

private:
  uint16_t period_;
  uint16_t target_;
  uint16_t step_;
};

class Stepper {
public:
  enum State { Idle, Moving, Stopping, Faulted };

  Stepper() : position_(0), goal_(0), phase_(0), state_(Idle) {}

  bool moveTo(int16_t goal);
  void step();
  void emergencyStop();
  State state() const { return state_; }
  int16_t position() const { return position_; }

private:
  void output() { PD_ODR = (uint8_t)((PD_ODR & 0xF0) | halfSteps[phase_]); }
  void load(uint16_t period) {
    // High byte first, the order the STM8 16-bit timers need for a reload value.
    TIM2.arrh = (uint8_t)(period >> 8);
    TIM2.arrl = (uint8_t)period;
  }
  uint16_t remaining() const {
    return (uint16_t)(goal_ > position_ ? goal_ - position_ : position_ - goal_);
  }

  int16_t position_;
  int16_t goal_;
  uint8_t phase_;
  State state_;
  Ramp ramp_;
};

bool Stepper::moveTo(int16_t goal) {
  Limits l = limits;
  if (state_ == Faulted || goal < l.lowest || goal > l.highest)
    return false;
  // Keeps step() from running between the change of goal and the matching change of ramp, state
  // and timer.
  __disable_interrupt();
  goal_ = goal;
  // During a move only the goal is replaced and the ramp runs on. If the motor is already there it
  // stays Idle, and the call still answers true.
  if (state_ == Idle && goal_ != position_) {
    ramp_.start(l.slowestPeriod, l.fastestPeriod);
    load(ramp_.period());
    state_ = Moving;
    TIM2.cr1 |= 0x01;
  }
  __enable_interrupt();
  return true;
}

void Stepper::step() {
  if (state_ != Moving && state_ != Stopping)
    return;
  // Tested before stepping, so the timer stops one interrupt after the last step.
  if (position_ == goal_) {
    state_ = Idle;
    TIM2.cr1 &= 0xFE;
    return;
  }
  bool forward = goal_ > position_;
  position_ += forward ? 1 : -1;
  // Adding 7 modulo 8 goes back by one: phase 0 becomes 7.
  phase_ = (uint8_t)((phase_ + (forward ? 1 : 7)) & 7);
  output();
  // The last 63 steps aim for the slowest period again.
  if (state_ == Moving && remaining() < 64)
    ramp_.slowTo(limits.slowestPeriod);
  load(ramp_.next());
}

void Stepper::emergencyStop() {
  TIM2.cr1 = 0;
  PD_ODR &= 0xF0;
  // Nothing leaves Faulted: step() returns early and moveTo() refuses new goals.
  state_ = Faulted;
}

static __tiny Stepper motor;

#pragma vector = 15
__interrupt void stepTimer() {
  // The flag must be cleared here, or the interrupt would be taken again on return.
  TIM2.sr = 0;
  motor.step();
}

#pragma vector = 6
__interrupt void endSwitch() {
  if (!(PD_IDR & 0x80))
    motor.emergencyStop();
}

int main() {
  EXTI_CR1 = 0x80;
  TIM2.pscr = 4;
  TIM2.ier = 0x01;
  __enable_interrupt();
  const int16_t moves[] = { 400, -150, 1999, 0 };
  for (uint8_t i = 0; i < sizeof moves / sizeof moves[0]; ++i) {
    if (!motor.moveTo(moves[i]))
      break;
    while (motor.state() == Stepper::Moving || motor.state() == Stepper::Stopping)
      __wait_for_interrupt();
  }
  return motor.state() == Stepper::Faulted ? -1 : motor.position();
}
