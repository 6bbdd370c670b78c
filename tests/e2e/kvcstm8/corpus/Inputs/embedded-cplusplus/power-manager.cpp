/* Power management of a battery device: consumers derive from a base class that keeps their
   current draw and a virtual hook for entering a low-power mode, a budget class owns member
   objects built by their own constructors, a static count of consumers is kept by the base
   class, and the manager sheds load in priority order until the draw fits the budget. */
#include <stdint.h>

class Milliamps {
public:
  Milliamps(uint16_t value = 0) : value_(value) {}
  uint16_t value() const { return value_; }
  Milliamps &operator+=(Milliamps other) {
    value_ = (uint16_t)(value_ + other.value_);
    return *this;
  }
  bool operator>(Milliamps other) const { return value_ > other.value_; }

private:
  uint16_t value_;
};

class Consumer {
public:
  enum Priority { Essential, Normal, Optional };
  Consumer(Priority priority, uint16_t draw) : priority_(priority), draw_(draw), sleeping_(false) { ++count_; }
  virtual ~Consumer() { --count_; }
  virtual void sleep() { sleeping_ = true; }
  Milliamps draw() const { return sleeping_ ? Milliamps(0) : draw_; }
  Priority priority() const { return priority_; }
  bool sleeping() const { return sleeping_; }
  static uint8_t count() { return count_; }

private:
  Priority priority_;
  Milliamps draw_;
  bool sleeping_;
  static uint8_t count_;
};

uint8_t Consumer::count_ = 0;

class Radio : public Consumer {
public:
  Radio() : Consumer(Optional, 120), standbyCalls_(0) {}
  virtual void sleep() {
    ++standbyCalls_;
    Consumer::sleep();
  }
  uint8_t standbyCalls() const { return standbyCalls_; }

private:
  uint8_t standbyCalls_;
};

class Display : public Consumer {
public:
  Display() : Consumer(Normal, 40) {}
};

class Sensor : public Consumer {
public:
  Sensor() : Consumer(Essential, 5) {}
};

class Budget {
public:
  Budget(uint16_t limit, uint16_t reserve) : limit_(limit), reserve_(reserve) {}
  Milliamps available() const { return Milliamps((uint16_t)(limit_.value() - reserve_.value())); }

private:
  Milliamps limit_;
  Milliamps reserve_;
};

class PowerManager {
public:
  enum { MaxConsumers = 4 };
  explicit PowerManager(const Budget &budget) : budget_(budget), count_(0) {}
  void add(Consumer &consumer) {
    if (count_ < MaxConsumers)
      consumers_[count_++] = &consumer;
  }
  Milliamps total() const {
    Milliamps sum;
    for (uint8_t i = 0; i < count_; ++i)
      sum += consumers_[i]->draw();
    return sum;
  }
  uint8_t shed() {
    uint8_t shed = 0;
    for (int8_t level = Consumer::Optional; level > Consumer::Essential && total() > budget_.available(); --level)
      for (uint8_t i = 0; i < count_; ++i)
        if (consumers_[i]->priority() == level && !consumers_[i]->sleeping()) {
          consumers_[i]->sleep();
          ++shed;
        }
    return shed;
  }

private:
  Budget budget_;
  Consumer *consumers_[MaxConsumers];
  uint8_t count_;
};

int main() {
  Radio radio;
  Display display;
  Sensor sensor;
  PowerManager manager(Budget(100, 20));
  manager.add(radio);
  manager.add(display);
  manager.add(sensor);
  uint8_t shed = manager.shed();
  return shed == 1 && radio.standbyCalls() == 1 && manager.total().value() == 45 && Consumer::count() == 3 ? 0 : 1;
}
