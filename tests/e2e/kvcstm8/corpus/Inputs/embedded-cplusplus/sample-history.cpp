/* A history of timestamped samples kept as value objects: a sample class with a user-written
   copy constructor and assignment that keep a count of copies (to watch the cost of passing
   samples around), functions that return samples by value (the newest, the minimum, the
   average of a window), a history class with a const accessor returning a copy, and a report
   that compares the results with the stored values. */
#include <stdint.h>

class Sample {
public:
  Sample() : time_(0), value_(0) {}
  Sample(uint16_t time, int16_t value) : time_(time), value_(value) {}
  Sample(const Sample &other) : time_(other.time_), value_(other.value_) { ++copies_; }
  Sample &operator=(const Sample &other) {
    time_ = other.time_;
    value_ = other.value_;
    ++copies_;
    return *this;
  }
  uint16_t time() const { return time_; }
  int16_t value() const { return value_; }
  bool operator<(const Sample &other) const { return value_ < other.value_; }
  static uint16_t copies() { return copies_; }
  static void resetCopies() { copies_ = 0; }

private:
  uint16_t time_;
  int16_t value_;
  static uint16_t copies_;
};

uint16_t Sample::copies_ = 0;

class History {
public:
  enum { Depth = 8 };
  History() : next_(0), count_(0) {}
  void add(const Sample &sample) {
    samples_[next_] = sample;
    next_ = (uint8_t)((next_ + 1) % Depth);
    if (count_ < Depth)
      ++count_;
  }
  uint8_t count() const { return count_; }
  Sample at(uint8_t back) const { return samples_[(next_ + Depth - 1 - back) % Depth]; }
  Sample newest() const { return at(0); }
  Sample minimum() const {
    Sample low = at(0);
    for (uint8_t i = 1; i < count_; ++i)
      if (at(i) < low)
        low = at(i);
    return low;
  }
  Sample average(uint8_t window) const {
    if (window > count_)
      window = count_;
    int32_t sum = 0;
    for (uint8_t i = 0; i < window; ++i)
      sum += at(i).value();
    return Sample(newest().time(), window ? (int16_t)(sum / window) : 0);
  }

private:
  Sample samples_[Depth];
  uint8_t next_;
  uint8_t count_;
};

static Sample later(const Sample &sample, uint16_t ticks) { return Sample((uint16_t)(sample.time() + ticks), sample.value()); }

int main() {
  History history;
  static const int16_t values[] = {20, 22, 19, 25, 24, 18, 21, 23, 26, 17};
  Sample current(100, 0);
  for (uint8_t i = 0; i < sizeof values / sizeof values[0]; ++i) {
    current = later(Sample(current.time(), values[i]), 10);
    history.add(current);
  }
  if (history.count() != History::Depth || history.newest().value() != 17 || history.newest().time() != 200)
    return 1;
  if (history.minimum().value() != 17 || history.at(7).value() != 19)
    return 2;

  Sample mean = history.average(4);
  if (mean.value() != 21 || mean.time() != 200)
    return 3;

  Sample::resetCopies();
  Sample copy = history.at(1);
  Sample other(copy);
  return other.value() == 26 && Sample::copies() >= 1 ? 0 : 4;
}
