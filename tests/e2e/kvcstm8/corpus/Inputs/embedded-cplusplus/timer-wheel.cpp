/* Software timers on an intrusive list: each timer object links itself into a list kept in
   static members when it is armed and unlinks itself when it fires, is cancelled or is
   destroyed; one-shot and periodic timers differ in a virtual expiry hook; the list is kept
   in order of deadline, deadlines wrap around the 16-bit tick counter, and a const walk
   counts the pending timers. */
#include <stdint.h>

class Timer {
public:
  Timer() : next_(0), deadline_(0), armed_(false), fired_(0) {}
  virtual ~Timer() { cancel(); }

  void start(uint16_t delay) {
    cancel();
    deadline_ = (uint16_t)(now_ + delay);
    insert();
  }
  void cancel() {
    if (!armed_)
      return;
    Timer **link = &head_;
    while (*link != this)
      link = &(*link)->next_;
    *link = next_;
    next_ = 0;
    armed_ = false;
  }
  bool armed() const { return armed_; }
  uint8_t fired() const { return fired_; }

  static void tick(uint16_t ticks = 1) {
    now_ = (uint16_t)(now_ + ticks);
    while (head_ != 0 && !before(now_, head_->deadline_)) {
      Timer *due = head_;
      head_ = due->next_;
      due->next_ = 0;
      due->armed_ = false;
      ++due->fired_;
      due->expired();
    }
  }
  static uint8_t pending() {
    uint8_t count = 0;
    for (const Timer *t = head_; t != 0; t = t->next_)
      ++count;
    return count;
  }
  static uint16_t now() { return now_; }
  static void setNow(uint16_t now) { now_ = now; }

protected:
  virtual void expired() {}
  uint16_t deadline() const { return deadline_; }

private:
  static bool before(uint16_t a, uint16_t b) { return (int16_t)(a - b) < 0; }
  void insert() {
    Timer **link = &head_;
    while (*link != 0 && !before(deadline_, (*link)->deadline_))
      link = &(*link)->next_;
    next_ = *link;
    *link = this;
    armed_ = true;
  }

  Timer *next_;
  uint16_t deadline_;
  bool armed_;
  uint8_t fired_;
  static Timer *head_;
  static uint16_t now_;

  Timer(const Timer &);
  Timer &operator=(const Timer &);
};

Timer *Timer::head_ = 0;
uint16_t Timer::now_ = 0;

class PeriodicTimer : public Timer {
public:
  explicit PeriodicTimer(uint16_t period) : period_(period) {}
  void begin() { start(period_); }

protected:
  virtual void expired() { start(period_); }

private:
  uint16_t period_;
};

class Blinker : public PeriodicTimer {
public:
  Blinker(uint8_t &led) : PeriodicTimer(5), led_(led) {}

protected:
  virtual void expired() {
    led_ ^= 1;
    PeriodicTimer::expired();
  }

private:
  uint8_t &led_;
};

int main() {
  Timer::setNow(0xFFF0);
  Timer timeout;
  Timer debounce;
  uint8_t led = 0;
  Blinker blinker(led);

  timeout.start(100);
  debounce.start(20);
  blinker.begin();
  if (Timer::pending() != 3)
    return 1;

  Timer::tick(19);
  if (debounce.fired() != 0 || led != 1 || blinker.fired() != 3)
    return 2;
  Timer::tick();
  if (debounce.fired() != 1 || debounce.armed() || Timer::pending() != 2)
    return 3;

  {
    Timer scoped;
    scoped.start(1);
    if (Timer::pending() != 3)
      return 4;
  }
  if (Timer::pending() != 2)
    return 5;

  timeout.cancel();
  Timer::tick(80);
  if (timeout.fired() != 0 || blinker.fired() != 20 || led != 0)
    return 6;
  blinker.cancel();
  return Timer::pending() == 0 && Timer::now() == (uint16_t)(0xFFF0 + 100) ? 0 : 7;
}
