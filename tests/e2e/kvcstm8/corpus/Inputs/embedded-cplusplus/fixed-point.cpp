/* A Q8.8 fixed-point number class for a control loop: constructors from integers and raw
   values, arithmetic and comparison operators as members and non-members, a conversion back
   to an integer, and a first-order filter written with them. */
#include <stdint.h>

class Fixed {
public:
  Fixed() : raw_(0) {}
  Fixed(int16_t whole) : raw_((int16_t)(whole << 8)) {}
  static Fixed fromRaw(int16_t raw) {
    Fixed f;
    f.raw_ = raw;
    return f;
  }

  int16_t raw() const { return raw_; }
  int16_t toInt() const { return (int16_t)(raw_ >> 8); }

  Fixed &operator+=(const Fixed &other) {
    raw_ = (int16_t)(raw_ + other.raw_);
    return *this;
  }
  Fixed operator-() const { return fromRaw((int16_t)-raw_); }

private:
  int16_t raw_;
};

inline Fixed operator+(Fixed a, const Fixed &b) { return a += b; }
inline Fixed operator-(const Fixed &a, const Fixed &b) { return a + -b; }
inline Fixed operator*(const Fixed &a, const Fixed &b) {
  return Fixed::fromRaw((int16_t)(((int32_t)a.raw() * b.raw()) >> 8));
}
inline bool operator<(const Fixed &a, const Fixed &b) { return a.raw() < b.raw(); }

class LowPass {
public:
  explicit LowPass(Fixed alpha) : alpha_(alpha), state_() {}
  Fixed update(Fixed input) {
    state_ += alpha_ * (input - state_);
    return state_;
  }

private:
  Fixed alpha_;
  Fixed state_;
};

int main() {
  LowPass filter(Fixed::fromRaw(64));
  Fixed out;
  for (uint8_t i = 0; i < 32; ++i)
    out = filter.update(Fixed(100));
  return out < Fixed(50) ? 1 : 0;
}
