/* A soldering station's heater profiles in the extended language: the profile table is a const
   array of records with member functions kept in EEPROM and chosen through a pointer to EEPROM,
   the user's last choice is an EEPROM byte, a controller object and a tick counter live in the
   tiny memory, namespaces group the hardware and the control, the controller is a class with a
   constructor and default arguments, and the timer's interrupt drives the ramp. */
#include <stdint.h>

namespace hw {
__no_init volatile uint8_t TIM2_CCR1L @ 0x5312;
__no_init volatile uint8_t ADC_DRL @ 0x5405;
__no_init volatile uint8_t ADC_DRH @ 0x5404;

inline uint16_t sampleTemperature() { return (uint16_t)(((uint16_t)ADC_DRH << 8 | ADC_DRL) >> 1); }
inline void setDuty(uint8_t duty) { TIM2_CCR1L = duty; }
} // namespace hw

namespace control {

struct Profile {
  uint16_t preheat;  /* degrees */
  uint16_t soak;     /* degrees */
  uint16_t peak;     /* degrees */
  uint8_t rampPerTick;
  uint8_t soakTicks;

  uint16_t target(uint8_t phase) const { return phase == 0 ? preheat : phase == 1 ? soak : peak; }
};

__eeprom __no_init Profile profiles[3];

__eeprom __no_init uint8_t lastProfile;

class Controller {
public:
  enum Phase { preheating = 0, soaking = 1, peaking = 2, cooling = 3 };

  explicit Controller(uint8_t gain = 4, uint8_t maxDuty = 200)
      : gain_(gain), maxDuty_(maxDuty), phase_(cooling), setpoint_(0), soakLeft_(0), profile_(0) {}

  void start(const Profile __eeprom *profile) {
    profile_ = profile;
    phase_ = preheating;
    setpoint_ = 25;
  }

  uint8_t step(uint16_t measured) {
    if (profile_ == 0 || phase_ == cooling)
      return 0;
    uint16_t goal = profile_->target((uint8_t)phase_);
    if (setpoint_ < goal)
      setpoint_ = (uint16_t)(setpoint_ + profile_->rampPerTick);
    if (setpoint_ > goal)
      setpoint_ = goal;
    if (setpoint_ == goal && measured + 2 >= goal)
      advance();
    int16_t error = (int16_t)(setpoint_ - measured);
    int16_t duty = error <= 0 ? 0 : (int16_t)(error * gain_);
    return duty > maxDuty_ ? maxDuty_ : (uint8_t)duty;
  }

  Phase phase() const { return phase_; }
  uint16_t setpoint() const { return setpoint_; }

private:
  void advance() {
    if (phase_ == preheating) {
      phase_ = soaking;
      soakLeft_ = profile_->soakTicks;
    } else if (phase_ == soaking) {
      if (soakLeft_ != 0)
        --soakLeft_;
      else
        phase_ = peaking;
    } else {
      phase_ = cooling;
    }
  }

  uint8_t gain_;
  uint8_t maxDuty_;
  Phase phase_;
  uint16_t setpoint_;
  uint8_t soakLeft_;
  const Profile __eeprom *profile_;
};

} // namespace control

__tiny control::Controller heater(5);
__tiny volatile uint8_t ticks;

#pragma vector = 15
__interrupt void tim2_update(void) {
  ++ticks;
  hw::setDuty(heater.step(hw::sampleTemperature()));
}

uint8_t chooseProfile(uint8_t requested) {
  if (requested >= sizeof control::profiles / sizeof control::profiles[0])
    requested = control::lastProfile;
  else if (requested != control::lastProfile)
    control::lastProfile = requested;
  return requested;
}

int main() {
  uint8_t chosen = chooseProfile(7);
  heater.start(&control::profiles[chosen]);
  /* Without the timer running, drive the loop from here with a model of the plate. */
  uint16_t plate = 25;
  for (uint16_t t = 0; t < 2000 && heater.phase() != control::Controller::cooling; ++t) {
    uint8_t duty = heater.step(plate);
    plate = (uint16_t)(plate + duty / 40);
    if (plate > 25)
      --plate;
  }
  return heater.phase() == control::Controller::cooling && chosen == 1 ? 0 : 1;
}
