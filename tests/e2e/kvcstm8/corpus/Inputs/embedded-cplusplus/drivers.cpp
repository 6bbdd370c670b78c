/* Peripheral drivers behind an interface: an abstract base class with pure virtual functions,
   two derived drivers that override them, a protected member shared with the derived classes,
   a virtual destructor, and a table of base-class pointers walked to start every driver. */
#include <stdint.h>

class Driver {
public:
  Driver() : started_(false) {}
  virtual ~Driver() {}
  virtual void start() = 0;
  virtual uint8_t read() = 0;
  bool started() const { return started_; }

protected:
  bool started_;
};

class AdcDriver : public Driver {
public:
  explicit AdcDriver(uint8_t channel) : channel_(channel) {}
  void start() { started_ = true; }
  uint8_t read() { return (uint8_t)(channel_ * 10); }

private:
  uint8_t channel_;
};

class SwitchDriver : public Driver {
public:
  SwitchDriver() : level_(0) {}
  void start() {
    started_ = true;
    level_ = 1;
  }
  uint8_t read() { return level_; }

private:
  uint8_t level_;
};

AdcDriver temperature(3);
SwitchDriver door;
Driver *const drivers[] = {&temperature, &door};

uint16_t pollAll() {
  uint16_t sum = 0;
  for (uint8_t i = 0; i < sizeof(drivers) / sizeof(drivers[0]); ++i) {
    if (!drivers[i]->started())
      drivers[i]->start();
    sum += drivers[i]->read();
  }
  return sum;
}

int main() { return pollAll() == 31 ? 0 : 1; }
