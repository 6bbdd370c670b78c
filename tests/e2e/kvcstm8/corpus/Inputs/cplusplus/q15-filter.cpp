/* A fixed-point low-pass filter: a Q1.15 value class with converting constructors, arithmetic
   and comparison operators as members and non-members, saturation in one helper, a filter
   class in a namespace holding its coefficient and state, and a bool conversion test. */
#include <stdint.h>

namespace dsp {

class Q15 {
public:
  Q15() : raw_(0) {}
  static Q15 fromRaw(int16_t raw) {
    Q15 q;
    q.raw_ = raw;
    return q;
  }
  static Q15 fromRatio(int16_t numerator, int16_t denominator) {
    return fromRaw(saturate(((int32_t)numerator << 15) / denominator));
  }

  int16_t raw() const { return raw_; }

  Q15 &operator+=(Q15 other) {
    raw_ = saturate((int32_t)raw_ + other.raw_);
    return *this;
  }
  Q15 operator-() const { return fromRaw(saturate(-(int32_t)raw_)); }
  Q15 operator*(Q15 other) const { return fromRaw(saturate(((int32_t)raw_ * other.raw_) >> 15)); }
  bool operator<(Q15 other) const { return raw_ < other.raw_; }

private:
  static int16_t saturate(int32_t value) {
    if (value > 32767)
      return 32767;
    if (value < -32768)
      return -32768;
    return (int16_t)value;
  }
  int16_t raw_;
};

inline Q15 operator+(Q15 a, Q15 b) { return a += b; }
inline Q15 operator-(Q15 a, Q15 b) { return a += -b; }

class LowPass {
public:
  explicit LowPass(Q15 alpha) : alpha_(alpha), state_() {}
  Q15 step(Q15 input) {
    state_ += alpha_ * (input - state_);
    return state_;
  }
  Q15 output() const { return state_; }

private:
  Q15 alpha_;
  Q15 state_;
};

}  // namespace dsp

int main() {
  dsp::LowPass filter(dsp::Q15::fromRatio(1, 4));
  dsp::Q15 half = dsp::Q15::fromRatio(1, 2);
  for (int i = 0; i < 40; ++i)
    filter.step(half);
  dsp::Q15 low = dsp::Q15::fromRatio(49, 100);
  return low < filter.output() && filter.output() < half + dsp::Q15::fromRaw(2) ? 0 : 1;
}
