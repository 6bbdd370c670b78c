/* ADC snapshots that hold a slot of a small buffer pool: a snapshot takes a slot when it is
   made and gives it back in its destructor, copies take slots of their own, the converter
   returns snapshots by value (a named local returned from every path, and a temporary),
   snapshots are passed by value and by reference, summaries of temporaries are taken inside
   one expression, and the pool's use is checked after each step. */
#include <stdint.h>

volatile uint8_t ADC_CSR;
volatile uint16_t ADC_DR = 0x0123;

class SlotPool {
public:
  enum { slots = 4 };
  SlotPool() : used_(0), peak_(0) {}
  uint8_t take() {
    for (uint8_t i = 0; i < slots; ++i)
      if ((used_ & (1 << i)) == 0) {
        used_ = (uint8_t)(used_ | (1 << i));
        uint8_t inUse = count();
        if (inUse > peak_)
          peak_ = inUse;
        return i;
      }
    return 0xFF;
  }
  void give(uint8_t slot) {
    if (slot < slots)
      used_ = (uint8_t)(used_ & (0xFF ^ (1 << slot)));
  }
  uint8_t count() const {
    uint8_t n = 0;
    for (uint8_t i = 0; i < slots; ++i)
      if ((used_ & (1 << i)) != 0)
        ++n;
    return n;
  }
  uint8_t peak() const { return peak_; }

private:
  uint8_t used_;
  uint8_t peak_;
};

SlotPool pool;
uint16_t samples[SlotPool::slots][4];

class Snapshot {
public:
  Snapshot() : slot_(pool.take()) { clear(); }
  Snapshot(const Snapshot &other) : slot_(pool.take()) {
    for (uint8_t i = 0; i < 4; ++i)
      set(i, other.at(i));
  }
  ~Snapshot() { pool.give(slot_); }
  Snapshot &operator=(const Snapshot &other) {
    for (uint8_t i = 0; i < 4; ++i)
      set(i, other.at(i));
    return *this;
  }

  bool valid() const { return slot_ != 0xFF; }
  uint16_t at(uint8_t i) const { return valid() ? samples[slot_][i] : 0; }
  void set(uint8_t i, uint16_t v) {
    if (valid())
      samples[slot_][i] = v;
  }
  uint16_t sum() const { return (uint16_t)(at(0) + at(1) + at(2) + at(3)); }

private:
  void clear() {
    for (uint8_t i = 0; i < 4; ++i)
      set(i, 0);
  }
  uint8_t slot_;
};

class Converter {
public:
  Converter(uint8_t channels = 4) : channels_(channels) {}

  Snapshot capture() const {
    Snapshot s;
    if (!s.valid())
      return s;
    for (uint8_t c = 0; c < channels_; ++c) {
      ADC_CSR = c;
      s.set(c, (uint16_t)(ADC_DR + c));
    }
    return s;
  }

  Snapshot difference(const Snapshot &a, const Snapshot &b) const {
    Snapshot d;
    for (uint8_t c = 0; c < channels_; ++c)
      d.set(c, (uint16_t)(a.at(c) - b.at(c)));
    return d;
  }

private:
  uint8_t channels_;
};

uint16_t average(Snapshot s) { return (uint16_t)(s.sum() / 4); }

int main() {
  Converter adc;
  int result = 0;
  {
    Snapshot first = adc.capture();
    ADC_DR = 0x0200;
    Snapshot second = adc.capture();
    if (pool.count() != 2)
      result |= 1;
    uint16_t change = adc.difference(second, first).sum();
    if (pool.count() != 2 || change != 4 * (0x0200 - 0x0123))
      result |= 2;
    uint16_t both = (uint16_t)(adc.capture().sum() + average(first));
    if (both == 0 || pool.count() != 2)
      result |= 4;
    first = second;
    if (first.sum() != second.sum())
      result |= 8;
  }
  if (pool.count() != 0 || pool.peak() > 4)
    result |= 16;
  return result;
}
