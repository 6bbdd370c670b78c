/* A C++ layer over a C hardware abstraction: the C functions declared in an extern "C" block,
   a callback with C linkage handed to them, a class wrapping the handle they return, overloads
   in a namespace forwarding to them, and a log line formatted through the C library. */
#include <stdint.h>
#include <stdio.h>

extern "C" {
typedef void (*hal_callback)(uint8_t event, void *context);
struct hal_timer;
struct hal_timer *hal_timer_open(uint8_t index);
void hal_timer_start(struct hal_timer *timer, uint16_t period, hal_callback callback, void *context);
void hal_timer_stop(struct hal_timer *timer);
}

namespace board {

class PeriodicTimer {
public:
  explicit PeriodicTimer(uint8_t index) : timer_(hal_timer_open(index)), expiries_(0) {}
  bool ok() const { return timer_ != 0; }
  void start(uint16_t period) { hal_timer_start(timer_, period, &PeriodicTimer::onEvent, this); }
  void stop() { hal_timer_stop(timer_); }
  uint16_t expiries() const { return expiries_; }

private:
  static void onEvent(uint8_t event, void *context) {
    if (event == 1)
      ++static_cast<PeriodicTimer *>(context)->expiries_;
  }
  hal_timer *timer_;
  uint16_t expiries_;
};

void log(const char *what) { printf("%s\n", what); }
void log(const char *what, uint16_t value) { printf("%s=%u\n", what, value); }

}  // namespace board

extern "C" void board_tick(void *context) {
  board::PeriodicTimer *timer = static_cast<board::PeriodicTimer *>(context);
  board::log("ticks", timer->expiries());
}

int main() {
  board::PeriodicTimer timer(2);
  if (!timer.ok()) {
    board::log("no timer");
    return 1;
  }
  timer.start(1000);
  board_tick(&timer);
  timer.stop();
  return 0;
}
