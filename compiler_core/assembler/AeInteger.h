// The integer of the assembler: a signed 64-bit two's-complement value whose arithmetic
// wraps (computed on the unsigned pattern, so that no operation is undefined); comparisons
// yield 1 or 0. Division and remainder leave the zero divisor and the one overflowing
// quotient to the caller.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

class AeInteger {
public:
  constexpr AeInteger() = default;
  constexpr AeInteger(int64_t v) : value_(v) {}
  static constexpr AeInteger FromSigned32(int32_t v) { return AeInteger(int64_t(v)); }
  static constexpr AeInteger FromUnsigned32(uint32_t v) { return AeInteger(int64_t(v)); }
  // As the C library's 64-bit conversion reads the text in the radix.
  static AeInteger Parse(const std::string& text, int radix);

  constexpr int64_t Value() const { return value_; }
  constexpr uint64_t Bits() const { return uint64_t(value_); }

  friend constexpr AeInteger operator-(AeInteger a) { return Wrap(0 - a.Bits()); }
  friend constexpr AeInteger operator~(AeInteger a) { return Wrap(~a.Bits()); }
  friend constexpr AeInteger operator+(AeInteger a, AeInteger b) { return Wrap(a.Bits() + b.Bits()); }
  friend constexpr AeInteger operator-(AeInteger a, AeInteger b) { return Wrap(a.Bits() - b.Bits()); }
  friend constexpr AeInteger operator*(AeInteger a, AeInteger b) { return Wrap(a.Bits() * b.Bits()); }
  friend constexpr AeInteger operator&(AeInteger a, AeInteger b) { return Wrap(a.Bits() & b.Bits()); }
  friend constexpr AeInteger operator|(AeInteger a, AeInteger b) { return Wrap(a.Bits() | b.Bits()); }
  friend constexpr AeInteger operator^(AeInteger a, AeInteger b) { return Wrap(a.Bits() ^ b.Bits()); }
  // Truncating; the caller rules out b == 0 and the overflowing MIN / -1.
  friend constexpr AeInteger operator/(AeInteger a, AeInteger b) { return AeInteger(a.value_ / b.value_); }
  friend constexpr AeInteger operator%(AeInteger a, AeInteger b) { return AeInteger(a.value_ % b.value_); }
  // The count is the low 8 bits of b; 64 or more shifts everything out (right: the sign).
  friend constexpr AeInteger operator<<(AeInteger a, AeInteger b) {
    unsigned count = unsigned(b.Bits() & 0xFF);
    return count >= 64 ? AeInteger(0) : Wrap(a.Bits() << count);
  }
  friend constexpr AeInteger operator>>(AeInteger a, AeInteger b) {
    unsigned count = unsigned(b.Bits() & 0xFF);
    if (count >= 64) return AeInteger(a.value_ < 0 ? -1 : 0);
    return AeInteger(a.value_ >> count);
  }
  AeInteger& operator+=(AeInteger b) { return *this = *this + b; }
  AeInteger& operator-=(AeInteger b) { return *this = *this - b; }
  AeInteger& operator*=(AeInteger b) { return *this = *this * b; }
  AeInteger& operator&=(AeInteger b) { return *this = *this & b; }
  AeInteger& operator|=(AeInteger b) { return *this = *this | b; }
  AeInteger& operator^=(AeInteger b) { return *this = *this ^ b; }
  AeInteger& operator<<=(AeInteger b) { return *this = *this << b; }
  AeInteger& operator>>=(AeInteger b) { return *this = *this >> b; }

  friend constexpr AeInteger operator==(AeInteger a, AeInteger b) { return a.value_ == b.value_; }
  friend constexpr AeInteger operator!=(AeInteger a, AeInteger b) { return a.value_ != b.value_; }
  friend constexpr AeInteger operator<(AeInteger a, AeInteger b) { return a.value_ < b.value_; }
  friend constexpr AeInteger operator<=(AeInteger a, AeInteger b) { return a.value_ <= b.value_; }
  friend constexpr AeInteger operator>(AeInteger a, AeInteger b) { return a.value_ > b.value_; }
  friend constexpr AeInteger operator>=(AeInteger a, AeInteger b) { return a.value_ >= b.value_; }
  static constexpr AeInteger UnsignedGreater(AeInteger a, AeInteger b) { return a.Bits() > b.Bits(); }
  static constexpr AeInteger UnsignedLess(AeInteger a, AeInteger b) { return a.Bits() < b.Bits(); }

private:
  static constexpr AeInteger Wrap(uint64_t bits) { return AeInteger(int64_t(bits)); }
  int64_t value_ = 0;
};

std::ostream& operator<<(std::ostream& stream, AeInteger value);
