/* A PID speed controller for a motor: a class whose constructor takes the gains through a
   const reference to a settings record, an enum of operating modes, member functions that
   step the loop and clamp the output, a const query of the last error, and a reset that
   member initializers and the body share. */
#include <stdint.h>

struct Gains {
  int16_t kp;
  int16_t ki;
  int16_t kd;
};

enum Mode { MODE_OFF, MODE_MANUAL, MODE_AUTO };

class Pid {
public:
  Pid(const Gains &gains, int16_t limit) : gains_(gains), limit_(limit), mode_(MODE_OFF) { reset(); }

  void setMode(Mode mode) {
    if (mode != mode_)
      reset();
    mode_ = mode;
  }
  Mode mode() const { return mode_; }
  int16_t lastError() const { return previous_; }

  int16_t step(int16_t target, int16_t measured) {
    if (mode_ != MODE_AUTO)
      return 0;
    int16_t error = (int16_t)(target - measured);
    integral_ += error;
    int32_t out = (int32_t)gains_.kp * error + (int32_t)gains_.ki * integral_ / 16 +
                  (int32_t)gains_.kd * (error - previous_);
    previous_ = error;
    return clamp(out / 256);
  }

private:
  void reset() {
    integral_ = 0;
    previous_ = 0;
  }
  int16_t clamp(int32_t value) const {
    if (value > limit_)
      return limit_;
    if (value < -limit_)
      return (int16_t)-limit_;
    return (int16_t)value;
  }

  Gains gains_;
  int16_t limit_;
  Mode mode_;
  int32_t integral_;
  int16_t previous_;
};

static const Gains motorGains = {320, 12, 40};

volatile uint16_t tachoCount;
volatile uint8_t pwmDuty;

int main() {
  Pid pid(motorGains, 200);
  pid.setMode(MODE_AUTO);
  for (uint8_t i = 0; i < 100; ++i) {
    int16_t drive = pid.step(1500, (int16_t)tachoCount);
    pwmDuty = (uint8_t)(drive < 0 ? 0 : drive);
  }
  return pid.mode() == MODE_AUTO && pid.lastError() < 100 ? 0 : 1;
}
