/* Software timers that share one tick counter: a static data member defined outside the class,
   static member functions that advance and read it, a count of the timers made, and objects
   that compare their own deadline against the shared clock. */
#include <stdint.h>

class SoftTimer {
public:
  explicit SoftTimer(uint16_t period) : period_(period), deadline_(now_ + period) { ++instances_; }

  static void tick() { ++now_; }
  static uint16_t now() { return now_; }
  static uint8_t instances() { return instances_; }

  bool expired() {
    if ((int16_t)(now_ - deadline_) < 0)
      return false;
    deadline_ += period_;
    return true;
  }

  uint16_t period() const { return period_; }

private:
  static uint16_t now_;
  static uint8_t instances_;
  uint16_t period_;
  uint16_t deadline_;
};

uint16_t SoftTimer::now_ = 0;
uint8_t SoftTimer::instances_ = 0;

SoftTimer blinkTimer(500);
SoftTimer pollTimer(20);

uint16_t runFor(uint16_t ticks) {
  uint16_t events = 0;
  while (ticks--) {
    SoftTimer::tick();
    if (blinkTimer.expired())
      ++events;
    if (pollTimer.expired())
      ++events;
  }
  return events;
}

int main() {
  uint16_t events = runFor(1000);
  return SoftTimer::instances() == 2 && events == 52 ? 0 : 1;
}
