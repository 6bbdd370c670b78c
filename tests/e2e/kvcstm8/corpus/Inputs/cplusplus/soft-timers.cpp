/* Software timers of a cooperative scheduler: a duration class in a namespace with comparison
   and arithmetic operator functions, a timer class whose static data member counts the ticks
   all timers share, a callback through a function pointer with a context reference, nested
   enumerations for the timer's state, and timers defined at namespace scope. */
#include <stdint.h>

namespace sched {

class Ticks {
public:
  Ticks() : value_(0) {}
  explicit Ticks(uint16_t value) : value_(value) {}
  uint16_t value() const { return value_; }
  Ticks operator+(const Ticks &other) const { return Ticks((uint16_t)(value_ + other.value_)); }
  bool operator<(const Ticks &other) const { return (int16_t)(value_ - other.value_) < 0; }
  bool operator>=(const Ticks &other) const { return !(*this < other); }

private:
  uint16_t value_;
};

class Timer {
public:
  enum State { IDLE, RUNNING, EXPIRED };
  typedef void (*Callback)(uint8_t &context);

  Timer(Callback callback, uint8_t &context) : callback_(callback), context_(context), state_(IDLE) {}

  void start(Ticks period) {
    deadline_ = now_ + period;
    state_ = RUNNING;
  }
  State poll() {
    if (state_ == RUNNING && now_ >= deadline_) {
      state_ = EXPIRED;
      callback_(context_);
    }
    return state_;
  }

  static void tick() { now_ = now_ + Ticks(1); }
  static Ticks now() { return now_; }

private:
  static Ticks now_;
  Callback callback_;
  uint8_t &context_;
  Ticks deadline_;
  State state_;
};

Ticks Timer::now_;

} // namespace sched

namespace {
uint8_t blinkCount;
uint8_t beepCount;

void blink(uint8_t &count) { ++count; }
void beep(uint8_t &count) { count = (uint8_t)(count + 2); }

sched::Timer blinkTimer(blink, blinkCount);
sched::Timer beepTimer(beep, beepCount);
} // namespace

int main() {
  blinkTimer.start(sched::Ticks(10));
  beepTimer.start(sched::Ticks(25));
  while (beepTimer.poll() != sched::Timer::EXPIRED) {
    sched::Timer::tick();
    blinkTimer.poll();
  }
  return blinkCount == 1 && beepCount == 2 && sched::Timer::now().value() == 25 ? 0 : 1;
}
