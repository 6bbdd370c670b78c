/* A window of ADC samples read under a conversion lock: a snapshot class that holds the lock
   while it lives and gives it back in its destructor, snapshots returned by value and bound to
   references to const by their readers, statistics (minimum, maximum, mean and a median by
   insertion sort) computed over a snapshot, and a channel table walked with an index class. */
#include <stdint.h>

namespace adc {

volatile uint8_t lock_count;
volatile uint16_t data_register;

class Window {
public:
  enum { size = 8 };
  Window() : head_(0), filled_(0) {}
  void push(uint16_t v) {
    samples_[head_] = v;
    head_ = (uint8_t)((head_ + 1) % size);
    if (filled_ < size) ++filled_;
  }
  uint8_t filled() const { return filled_; }
  uint16_t at(uint8_t i) const { return samples_[(head_ + size - filled_ + i) % size]; }

private:
  uint16_t samples_[size];
  uint8_t head_, filled_;
};

class Snapshot {
public:
  explicit Snapshot(const Window &w) : count_(w.filled()) {
    ++lock_count;
    for (uint8_t i = 0; i < count_; ++i) values_[i] = w.at(i);
  }
  Snapshot(const Snapshot &o) : count_(o.count_) {
    ++lock_count;
    for (uint8_t i = 0; i < count_; ++i) values_[i] = o.values_[i];
  }
  ~Snapshot() { --lock_count; }
  uint8_t count() const { return count_; }
  uint16_t operator[](uint8_t i) const { return values_[i]; }

private:
  Snapshot &operator=(const Snapshot &);
  uint16_t values_[Window::size];
  uint8_t count_;
};

struct Statistics {
  uint16_t minimum, maximum, mean, median;
};

Statistics summarise(const Snapshot &s) {
  Statistics st = {0xFFFF, 0, 0, 0};
  if (s.count() == 0) return st;
  uint32_t sum = 0;
  uint16_t sorted[Window::size] = {0};
  for (uint8_t i = 0; i < s.count(); ++i) {
    uint16_t v = s[i];
    if (v < st.minimum) st.minimum = v;
    if (v > st.maximum) st.maximum = v;
    sum += v;
    uint8_t j = i;
    while (j > 0 && sorted[j - 1] > v) {
      sorted[j] = sorted[j - 1];
      --j;
    }
    sorted[j] = v;
  }
  st.mean = (uint16_t)(sum / s.count());
  st.median = sorted[s.count() / 2];
  return st;
}

}  // namespace adc

adc::Window channels[3];

adc::Snapshot take(uint8_t channel) { return adc::Snapshot(channels[channel % 3]); }

uint16_t spread(uint8_t channel) {
  const adc::Snapshot &s = take(channel);
  adc::Statistics st = adc::summarise(s);
  return (uint16_t)(st.maximum - st.minimum);
}

int main() {
  for (uint8_t n = 0; n < 20; ++n)
    for (uint8_t c = 0; c < 3; ++c) channels[c].push((uint16_t)(adc::data_register + n * (c + 1)));
  uint16_t worst = 0;
  for (uint8_t c = 0; c < 3; ++c) {
    uint16_t s = spread(c);
    if (s > worst) worst = s;
  }
  return adc::lock_count == 0 ? worst : -1;
}
