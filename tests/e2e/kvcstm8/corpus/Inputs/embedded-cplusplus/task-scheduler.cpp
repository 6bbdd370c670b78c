/* A cooperative scheduler: tasks derive from a base class with a virtual run, each keeps its
   own period and countdown in the base, the scheduler holds pointers to the base and ticks
   them, and the derived tasks toggle outputs and count samples. */
#include <stdint.h>

class Task {
public:
  Task(uint16_t period) : period_(period), countdown_(period), runs_(0) {}
  virtual void run() = 0;
  bool tick() {
    if (--countdown_ != 0)
      return false;
    countdown_ = period_;
    ++runs_;
    run();
    return true;
  }
  uint16_t runs() const { return runs_; }

private:
  uint16_t period_;
  uint16_t countdown_;
  uint16_t runs_;
};

class Blinker : public Task {
public:
  Blinker(volatile uint8_t *port, uint8_t mask) : Task(500), port_(port), mask_(mask) {}
  virtual void run() { *port_ ^= mask_; }

private:
  volatile uint8_t *port_;
  uint8_t mask_;
};

class Sampler : public Task {
public:
  Sampler() : Task(10), total_(0) {}
  virtual void run() { total_ += 3; }
  uint32_t total() const { return total_; }

private:
  uint32_t total_;
};

class Scheduler {
public:
  enum { MaxTasks = 4 };
  Scheduler() : count_(0) {}
  bool add(Task *task) {
    if (count_ == MaxTasks)
      return false;
    tasks_[count_++] = task;
    return true;
  }
  uint8_t tick() {
    uint8_t ran = 0;
    for (uint8_t i = 0; i < count_; ++i)
      if (tasks_[i]->tick())
        ++ran;
    return ran;
  }

private:
  Task *tasks_[MaxTasks];
  uint8_t count_;
};

volatile uint8_t outputs;

int main() {
  Blinker led(&outputs, 0x20);
  Sampler sampler;
  Scheduler scheduler;
  scheduler.add(&led);
  scheduler.add(&sampler);
  for (uint16_t ms = 0; ms < 1000; ++ms)
    scheduler.tick();
  return led.runs() == 2 && sampler.total() == 300 ? 0 : 1;
}
