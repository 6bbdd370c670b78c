/* A battery gauge: a global monitor object built before main by its constructor, a nested
   sample class, bit-fields for the charger's status word read through a union with the raw
   register, member functions defined outside the class (some inline, one with default
   arguments declared in the class), prefix and postfix increments of a cycle counter class,
   a function object that maps voltage to charge, and a local static table built on first use. */
#include <stdint.h>

union ChargerStatus {
  uint8_t raw;
  struct {
    uint8_t charging : 1;
    uint8_t full : 1;
    uint8_t fault : 1;
    uint8_t temperature : 2;
    uint8_t reserved : 3;
  } bits;
};

class CycleCount {
public:
  CycleCount() : value_(0) {}
  CycleCount &operator++() {
    ++value_;
    return *this;
  }
  CycleCount operator++(int) {
    CycleCount before = *this;
    ++value_;
    return before;
  }
  uint16_t value() const { return value_; }

private:
  uint16_t value_;
};

class ChargeCurve {
public:
  ChargeCurve(uint16_t empty, uint16_t full) : empty_(empty), full_(full) {}
  uint8_t operator()(uint16_t millivolts) const {
    if (millivolts <= empty_)
      return 0;
    if (millivolts >= full_)
      return 100;
    return (uint8_t)((uint32_t)(millivolts - empty_) * 100 / (full_ - empty_));
  }

private:
  uint16_t empty_;
  uint16_t full_;
};

class Monitor {
public:
  class Sample {
  public:
    Sample() : millivolts_(0), milliamps_(0) {}
    Sample(uint16_t mv, int16_t ma) : millivolts_(mv), milliamps_(ma) {}
    uint16_t millivolts() const { return millivolts_; }
    int16_t milliamps() const { return milliamps_; }

  private:
    uint16_t millivolts_;
    int16_t milliamps_;
  };

  static const uint8_t History = 4;

  Monitor();
  void record(const Sample &sample, uint8_t status);
  uint16_t average(uint8_t count = History) const;
  inline uint8_t charge() const;
  bool charging() const { return status_.bits.charging != 0; }
  bool fault() const { return status_.bits.fault != 0; }
  const CycleCount &cycles() const { return cycles_; }

private:
  Sample samples_[History];
  uint8_t next_;
  uint8_t stored_;
  ChargerStatus status_;
  CycleCount cycles_;
  ChargeCurve curve_;
};

Monitor::Monitor() : next_(0), stored_(0), curve_(3300, 4200) { status_.raw = 0; }

void Monitor::record(const Sample &sample, uint8_t status) {
  ChargerStatus now;
  now.raw = status;
  if (now.bits.full && !status_.bits.full)
    cycles_++;
  status_ = now;
  samples_[next_] = sample;
  next_ = (uint8_t)((next_ + 1) % History);
  if (stored_ < History)
    ++stored_;
}

uint16_t Monitor::average(uint8_t count) const {
  if (count > stored_)
    count = stored_;
  if (count == 0)
    return 0;
  uint32_t sum = 0;
  for (uint8_t i = 0; i < count; ++i)
    sum += samples_[(next_ + History - 1 - i) % History].millivolts();
  return (uint16_t)(sum / count);
}

inline uint8_t Monitor::charge() const { return curve_(average()); }

Monitor monitor;

static const Monitor::Sample &referenceSample() {
  static const Monitor::Sample reference(3750, 0);
  return reference;
}

int main() {
  if (monitor.average() != 0 || monitor.charge() != 0)
    return 1;
  monitor.record(referenceSample(), 0x01);
  if (monitor.charge() != 50 || !monitor.charging())
    return 2;

  static const uint16_t millivolts[] = {3900, 4000, 4100, 4200};
  for (uint8_t i = 0; i < 4; ++i)
    monitor.record(Monitor::Sample(millivolts[i], 500), i == 3 ? 0x02 : 0x01);
  if (monitor.average() != 4050 || monitor.average(2) != 4150 || monitor.cycles().value() != 1)
    return 3;

  monitor.record(Monitor::Sample(4200, 0), 0x02);
  monitor.record(Monitor::Sample(4150, -100), 0x04 | 0x08);
  CycleCount copy = monitor.cycles();
  CycleCount before = copy++;
  ++copy;
  if (before.value() != 1 || copy.value() != 3 || !monitor.fault() || monitor.charging())
    return 4;

  ChargeCurve curve(3000, 4000);
  return curve(2900) == 0 && curve(3500) == 50 && curve(4100) == 100 ? 0 : 5;
}
