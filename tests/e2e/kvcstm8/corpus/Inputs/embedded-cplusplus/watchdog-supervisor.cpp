/* A watchdog supervisor: tasks derived from a common base check in with the supervisor, which
   feeds the hardware watchdog only when every registered task has checked in within its own
   window; windows come from a constant table of objects, the supervisor's count of missed
   windows is a static member, a const member function reports the task that is late, and the
   reset reason is decoded by overloaded functions. */
#include <stdint.h>

volatile uint8_t IWDG_KR;
volatile uint8_t RST_SR = 0x02;

struct Window {
  uint8_t minTicks;
  uint8_t maxTicks;
};

static const Window windows[3] = {{0, 10}, {2, 20}, {5, 50}};

class Task {
public:
  Task(uint8_t slot) : slot_(slot), sinceCheckIn_(0), checkedIn_(false) {}
  virtual ~Task() {}

  void tick() {
    if (sinceCheckIn_ != 0xFF)
      ++sinceCheckIn_;
    if (due())
      run();
  }
  bool late() const { return sinceCheckIn_ > windows[slot_].maxTicks; }
  bool early() const { return checkedIn_ && sinceCheckIn_ < windows[slot_].minTicks; }
  bool checkedIn() const { return checkedIn_; }
  void clear() { checkedIn_ = false; }
  uint8_t slot() const { return slot_; }

protected:
  void checkIn() {
    checkedIn_ = true;
    sinceCheckIn_ = 0;
  }
  virtual bool due() const = 0;
  virtual void run() = 0;

private:
  uint8_t slot_;
  uint8_t sinceCheckIn_;
  bool checkedIn_;
};

class PeriodicTask : public Task {
public:
  PeriodicTask(uint8_t slot, uint8_t period) : Task(slot), period_(period), phase_(0), runs_(0) {}
  uint16_t runs() const { return runs_; }

protected:
  virtual bool due() const { return phase_ + 1 == period_; }
  virtual void run() {
    ++runs_;
    checkIn();
  }

public:
  void advance() { phase_ = (uint8_t)((phase_ + 1) % period_); }

private:
  uint8_t period_;
  uint8_t phase_;
  uint16_t runs_;
};

class StuckTask : public Task {
public:
  StuckTask(uint8_t slot) : Task(slot) {}

protected:
  virtual bool due() const { return false; }
  virtual void run() {}
};

class Supervisor {
public:
  enum { maxTasks = 4 };
  Supervisor() : count_(0) {}

  bool watch(Task &task) {
    if (count_ == maxTasks)
      return false;
    tasks_[count_++] = &task;
    return true;
  }

  void service() {
    for (uint8_t i = 0; i < count_; ++i)
      if (tasks_[i]->late() || tasks_[i]->early()) {
        ++missed;
        return;
      }
    for (uint8_t i = 0; i < count_; ++i)
      if (!tasks_[i]->checkedIn())
        return;
    for (uint8_t i = 0; i < count_; ++i)
      tasks_[i]->clear();
    IWDG_KR = 0xAA;
    ++feeds;
  }

  const Task *firstLate() const {
    for (uint8_t i = 0; i < count_; ++i)
      if (tasks_[i]->late())
        return tasks_[i];
    return 0;
  }

  static uint16_t missed;
  static uint16_t feeds;

private:
  Task *tasks_[maxTasks];
  uint8_t count_;
};

uint16_t Supervisor::missed = 0;
uint16_t Supervisor::feeds = 0;

enum ResetReason { powerOn, watchdog, software };

const char *describe(ResetReason reason) {
  return reason == watchdog ? "watchdog" : reason == software ? "software" : "power";
}
ResetReason describe(uint8_t status) { return (status & 0x02) != 0 ? watchdog : (status & 0x04) != 0 ? software : powerOn; }

int main() {
  PeriodicTask fast(0, 4);
  PeriodicTask slow(1, 9);
  StuckTask stuck(2);
  Supervisor supervisor;
  supervisor.watch(fast);
  supervisor.watch(slow);
  for (uint8_t t = 0; t < 36; ++t) {
    fast.tick();
    slow.tick();
    fast.advance();
    slow.advance();
    supervisor.service();
  }
  uint16_t fedWhileHealthy = Supervisor::feeds;
  supervisor.watch(stuck);
  for (uint8_t t = 0; t < 60; ++t) {
    stuck.tick();
    supervisor.service();
  }
  const Task *late = supervisor.firstLate();
  const char *why = describe(describe(RST_SR));
  return fedWhileHealthy != 0 && late == &stuck && Supervisor::missed != 0 && why[0] == 'w' ? 0 : 1;
}
