/* Reference parameters and results in a sensor averaging module: out-parameters by reference,
   const references to large records, a function returning a reference into a table, a
   reference bound to an array element, and const objects and const member functions. */
#include <stdint.h>

struct Sample {
  int16_t values[8];
  uint8_t count;
};

struct Stats {
  int16_t minimum;
  int16_t maximum;
  int32_t sum;
};

static Sample history[4];

Sample &slot(uint8_t index) { return history[index & 3u]; }

void add(Sample &sample, int16_t value) {
  if (sample.count < 8)
    sample.values[sample.count++] = value;
}

void summarize(const Sample &sample, Stats &stats) {
  stats.minimum = INT16_MAX;
  stats.maximum = -INT16_MAX;
  stats.sum = 0;
  for (uint8_t i = 0; i < sample.count; ++i) {
    const int16_t &v = sample.values[i];
    if (v < stats.minimum)
      stats.minimum = v;
    if (v > stats.maximum)
      stats.maximum = v;
    stats.sum += v;
  }
}

void swap(int16_t &a, int16_t &b) {
  int16_t t = a;
  a = b;
  b = t;
}

class Window {
public:
  Window(int16_t low, int16_t high) : low_(low), high_(high) {
    if (low_ > high_)
      swap(low_, high_);
  }
  bool contains(int16_t v) const { return v >= low_ && v <= high_; }

private:
  int16_t low_;
  int16_t high_;
};

const Window normalRange(100, -20);

int main() {
  Sample &s = slot(5);
  add(s, 12);
  add(s, -7);
  add(s, 40);
  Stats stats;
  summarize(s, stats);
  return normalRange.contains(stats.maximum) && stats.sum == 45 ? 0 : 1;
}
