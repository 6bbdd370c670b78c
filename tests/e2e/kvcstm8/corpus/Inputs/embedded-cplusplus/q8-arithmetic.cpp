/* Q8.8 fixed-point arithmetic in a value class: construction from integers and from raw values
   through a named maker, the arithmetic and comparison operators as members and friends,
   compound assignment returning a reference, unary minus, saturation on overflow, const
   tables of coefficients, and a first-order low-pass filter and a polynomial evaluated with it. */
#include <stdint.h>

// Holds a number as a signed 16-bit count of 1/256 steps, so raw 0x0180 is 1.5. Sums, products and
// quotients are worked out in 32 bits and pass through saturate before they are stored, so results
// clamp at the ends of the range. LowPass and evaluate are built on these operators, and main
// returns a different nonzero code for each group of checks that fails.
class Q8 {
public:
  Q8() : raw_(0) {}
  // Unlike the arithmetic operators this does not saturate, so whole must stay within -128..127.
  Q8(int16_t whole) : raw_((int16_t)(whole * 256)) {}
  static Q8 fromRaw(int16_t raw) {
    Q8 q;
    q.raw_ = raw;
    return q;
  }
  int16_t raw() const { return raw_; }
  int16_t whole() const { return (int16_t)(raw_ >> 8); }
  uint8_t fraction() const { return (uint8_t)(raw_ & 0xFF); }

  Q8 &operator+=(const Q8 &other) {
    raw_ = saturate((int32_t)raw_ + other.raw_);
    return *this;
  }
  Q8 &operator-=(const Q8 &other) {
    raw_ = saturate((int32_t)raw_ - other.raw_);
    return *this;
  }
  Q8 &operator*=(const Q8 &other) {
    // The raw product has 16 fraction bits and the shift drops 8 of them: 0x0300 * 0x0180 =
    // 0x48000, stored as 0x0480 (4.5).
    raw_ = saturate(((int32_t)raw_ * other.raw_) >> 8);
    return *this;
  }
  // Negating in 32 bits lets raw INT16_MIN come out clamped to INT16_MAX.
  Q8 operator-() const { return fromRaw(saturate(-(int32_t)raw_)); }

  friend Q8 operator+(Q8 a, const Q8 &b) { return a += b; }
  friend Q8 operator-(Q8 a, const Q8 &b) { return a -= b; }
  friend Q8 operator*(Q8 a, const Q8 &b) { return a *= b; }
  friend Q8 operator/(const Q8 &a, const Q8 &b) {
    // A zero divisor yields the extreme with the sign of a; 0 / 0 takes the positive one.
    if (b.raw_ == 0)
      return fromRaw(a.raw_ < 0 ? INT16_MIN : INT16_MAX);
    return fromRaw(saturate(((int32_t)a.raw_ << 8) / b.raw_));
  }
  friend bool operator==(const Q8 &a, const Q8 &b) { return a.raw_ == b.raw_; }
  friend bool operator!=(const Q8 &a, const Q8 &b) { return !(a == b); }
  friend bool operator<(const Q8 &a, const Q8 &b) { return a.raw_ < b.raw_; }

private:
  static int16_t saturate(int32_t value) {
    if (value > INT16_MAX)
      return INT16_MAX;
    if (value < INT16_MIN)
      return INT16_MIN;
    return (int16_t)value;
  }
  int16_t raw_;
};

inline Q8 abs(const Q8 &q) { return q < Q8() ? -q : q; }

class LowPass {
public:
  explicit LowPass(const Q8 &alpha) : alpha_(alpha), state_(), primed_(false) {}
  const Q8 &update(const Q8 &input) {
    // The first input becomes the state directly, so the output does not have to climb from zero.
    if (!primed_) {
      state_ = input;
      primed_ = true;
    } else {
      state_ += alpha_ * (input - state_);
    }
    return state_;
  }

private:
  const Q8 alpha_;
  Q8 state_;
  bool primed_;
};

struct Polynomial {
  enum { Degree = 3 };
  // Raw Q8 values, lowest power first.
  int16_t coefficients[Degree + 1];
};

static Q8 evaluate(const Polynomial &p, const Q8 &x) {
  Q8 result = Q8::fromRaw(p.coefficients[Polynomial::Degree]);
  // Horner's scheme; i must be signed so that the loop can end at -1. For thermistor at x = 2 the
  // raw result runs 2, -12, 104, 5328, which is about 20.8.
  for (int8_t i = Polynomial::Degree - 1; i >= 0; --i)
    result = result * x + Q8::fromRaw(p.coefficients[i]);
  return result;
}

static const Polynomial thermistor = {{0x1400, 0x0080, -0x0010, 0x0002}};
static const Q8 half = Q8::fromRaw(0x80);

int main() {
  Q8 a(3);
  Q8 b = Q8::fromRaw(0x0180);
  if ((a + b).raw() != 0x0480 || (a - b).raw() != 0x0180 || (a * b).raw() != 0x0480)
    return 1;
  if ((a / b).raw() != 0x0200 || (a / Q8()).raw() != INT16_MAX)
    return 2;
  if (!(-a < b) || abs(-a) != a || (Q8(100) * Q8(100)).raw() != INT16_MAX)
    return 3;
  if (half.fraction() != 0x80 || half.whole() != 0)
    return 4;

  LowPass filter(half);
  static const int16_t samples[] = {8, 8, 0, 0, 0};
  Q8 out;
  for (uint8_t i = 0; i < sizeof samples / sizeof samples[0]; ++i)
    out = filter.update(Q8(samples[i]));
  if (out.raw() != 0x0100)
    return 5;

  Q8 t = evaluate(thermistor, Q8(2));
  return t.whole() == 20 ? 0 : 6;
}
