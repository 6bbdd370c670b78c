// A stand-in for the context tracker's value numbers, under the tracker's own names, until
// the tracker lands: leaves are constants (unsized 64-bit, folded by every operator), label
// locations, symbolic strings and unknown values; an operator on anything but constants
// stops with "<operator>: not built yet". Only compiler_core/stm8/model/TaValueNumbers.h
// includes it, so that the real header replaces it in one place.
#pragma once

#include <cstdint>
#include <string>

class EbkLabel;
class EctValueNumber;

struct EctValueConstants {
  enum Operator : int32_t {
    kNot = 0, kInv = 1, kNeg = 2, kUCast = 3, kSCast = 4, kMul = 5, kDiv = 6, kMod = 7, kSDiv = 8, kSMod = 9,
    kAdd = 10, kSub = 11, kLSL = 12, kLSR = 13, kASR = 14, kCmpGt = 15, kCmpGe = 16, kCmpLt = 17, kCmpLe = 18,
    kCmpEq = 19, kCmpNe = 20, kAnd = 21, kXor = 22, kIor = 23,
  };
};

class EctValueNumberRef {
public:
  EctValueNumberRef() = default;
  EctValueNumberRef(const EctValueNumberRef& other);
  EctValueNumberRef(EctValueNumberRef&& other) noexcept : number_(other.number_) { other.number_ = nullptr; }
  EctValueNumberRef& operator=(const EctValueNumberRef& other);
  EctValueNumberRef& operator=(EctValueNumberRef&& other) noexcept;
  ~EctValueNumberRef() { Release(); }
  void Release();

  static EctValueNumberRef FromConstant(int32_t value);
  static EctValueNumberRef FromConstant(uint64_t value);
  static EctValueNumberRef LowMask(uint32_t bits);
  static EctValueNumberRef MakeUnknown(uint32_t size);
  static EctValueNumberRef MakeString(uint32_t size, const std::string& text, bool isStatic);
  // The location of a code label; only the label adapter of the STM8 model calls it.
  static EctValueNumberRef MakeLabelLocation(uint32_t size, EbkLabel* label);

  bool IsEmpty() const { return number_ == nullptr; }
  bool IsUnknown() const;
  bool IsConstant() const;
  bool IsLocation() const;
  bool IsConstantEqual(int32_t value) const;
  bool IsConstantInRange(int64_t low, int64_t high) const;
  int32_t Log2() const;
  bool SameValue(const EctValueNumberRef& other) const { return number_ && number_ == other.number_; }
  // The constant's low `bits` bits, sign-extended when asked.
  uint64_t GetValue64(uint32_t bits, bool isSigned) const;
  // The label of a label location; null for any other value.
  EbkLabel* LocationLabel() const;
  // Constants as "0x" and lower-case hexadecimal digits; "[Undefined]" for the empty handle.
  std::string Text() const;

  EctValueNumberRef operator==(const EctValueNumberRef& other) const;
  EctValueNumberRef operator!=(const EctValueNumberRef& other) const;
  EctValueNumberRef operator+(const EctValueNumberRef& other) const;
  EctValueNumberRef operator-(const EctValueNumberRef& other) const;
  EctValueNumberRef operator*(const EctValueNumberRef& other) const;
  EctValueNumberRef operator/(const EctValueNumberRef& other) const;
  EctValueNumberRef operator%(const EctValueNumberRef& other) const;
  EctValueNumberRef operator&(const EctValueNumberRef& other) const;
  EctValueNumberRef operator|(const EctValueNumberRef& other) const;
  EctValueNumberRef operator^(const EctValueNumberRef& other) const;
  EctValueNumberRef operator<<(const EctValueNumberRef& other) const;
  EctValueNumberRef operator>>(const EctValueNumberRef& other) const;
  EctValueNumberRef operator~() const;
  EctValueNumberRef Negate() const;
  EctValueNumberRef Asr(const EctValueNumberRef& count, uint32_t size) const;
  EctValueNumberRef Cast(uint32_t toSize, uint32_t fromSize, bool isSigned) const;
  EctValueNumberRef LowBits(uint32_t bits) const;
  EctValueNumberRef SignBit(uint32_t bits) const;
  EctValueNumberRef LowBitsZero(uint32_t bits) const;
  // The carry (kAdd) or borrow (kSub) out of bit size - 1 of first +/- second = result.
  static EctValueNumberRef Carry(int32_t op, uint32_t size, const EctValueNumberRef& first,
                                 const EctValueNumberRef& second, const EctValueNumberRef& result);

private:
  explicit EctValueNumberRef(EctValueNumber* number);
  EctValueNumber* number_ = nullptr;
};
