// Target floating-point numbers laid out as IEEE 754 binary formats of W bits with E exponent
// bits. Every operation is computed in a wide internal form and rounded to the format under
// the type's rounding mode; overflow, underflow, division by zero, invalid and inexact go to
// the value's flag word. Text conversion in both directions is exact (correctly rounded).
#pragma once

#include <string>

#include "compiler_core/util/scalar/SsDecimalDigits.h"
#include "compiler_core/util/scalar/SsIntegralBase.h"

// A floating value taken apart for computing. The significand is a 160-bit number whose bit
// 143 is the integer bit, worth 2^(exponent - kBiasK); bits 144-159 take carries and bits 0-15
// are rounding bits that only live between the two rounding steps. Exponent 0 with a non-zero
// significand is a subnormal of the format, read with the format's smallest exponent;
// exponent kSpecial holds infinities (zero significand) and NaNs.
struct SsFloatWork {
  SsWord160 sig;
  int64_t exponent = 0;
  bool negative = false;

  static SsFloatWork Zero(bool negative);
  static SsFloatWork Infinity(bool negative);
  // The NaN that operations produce: every significand bit set, sign 0.
  static SsFloatWork DefaultNaN();

  bool IsZero() const { return exponent == 0 && sig.IsZero(); }
  bool IsNaN() const;
  bool IsInfinity() const;
};

class SsFloatType : public SsAbstractType {
public:
  enum RoundingMode : uint32_t { kTowardZero = 0, kToNearest = 1, kTowardPlus = 2, kTowardMinus = 3 };

  static constexpr int64_t kBiasK = 0x3FFFFFFF;    // exponent of 1.0
  static constexpr int64_t kSpecial = 0x7FFFFFFF;  // exponent of infinities and NaNs
  static constexpr unsigned kIntegerBit = 143;

  // width W up to 128 bits, exponentBits E from 2 to 30, at least 2 bits of precision.
  SsFloatType(uint8_t width, uint8_t exponentBits, bool subnormals, RoundingMode mode);

  const SsFloatType* AsFloat() const override { return this; }

  void FromText(SsValueData& d, const char* text) const override;
  void FromU64(SsValueData& d, uint32_t low, uint32_t high) const override;
  void FromInt(SsValueData& d, int32_t i) const override;
  void FromU32(SsValueData& d, uint32_t u) const override;
  void FromTargetBytes(SsValueData& d, const uint8_t* bytes) const override;

  void NegateAssign(SsValueData& d) const override;
  void AbsAssign(SsValueData& d) const override;
  void FloorAssign(SsValueData& d) const override;
  void RoofAssign(SsValueData& d) const override;

  void AddAssign(SsValueData& d, const SsValueData& o, const SsAbstractType& ot) const override;
  void SubAssign(SsValueData& d, const SsValueData& o, const SsAbstractType& ot) const override;
  void MulAssign(SsValueData& d, const SsValueData& o, const SsAbstractType& ot) const override;
  void DivAssign(SsValueData& d, const SsValueData& o, const SsAbstractType& ot) const override;
  void CastAssign(SsValueData& d, const SsValueData& src, const SsAbstractType& srcType) const override;
  void CastTo(SsValueData& dst, const SsAbstractType& dstType, const SsValueData& d) const override;

  uint32_t ToValue(const SsValueData& d, unsigned index) const override;
  void ToString(const SsValueData& d, char* buffer, unsigned length, const char* format) const override;
  void ToTargetBytes(const SsValueData& d, uint8_t* bytes) const override;

  bool IsZero(const SsValueData& d) const override;
  bool IsNegative(const SsValueData& d) const override;
  bool IsNaN(const SsValueData& d) const override;
  bool IsInfinite(const SsValueData& d) const override;
  bool IsPlusInfinity(const SsValueData& d) const override;
  bool IsMinusInfinity(const SsValueData& d) const override;
  bool IsNormal(const SsValueData& d) const override;

  bool Equal(const SsValueData& a, const SsValueData& b) const override;
  bool NotEqual(const SsValueData& a, const SsValueData& b) const override;
  bool Less(const SsValueData& a, const SsValueData& b) const override;
  bool LessEqual(const SsValueData& a, const SsValueData& b) const override;
  bool Greater(const SsValueData& a, const SsValueData& b) const override;
  bool GreaterEqual(const SsValueData& a, const SsValueData& b) const override;
  bool IsRepresentationEqual(const SsValueData& a, const SsValueData& b) const override;
  bool IsRepresentationLessThan(const SsValueData& a, const SsValueData& b) const override;

  void SetMin(SsValueData& d) const override;
  void SetMax(SsValueData& d) const override;
  void Increment(SsValueData& d) const override;
  void Decrement(SsValueData& d) const override;

  uint8_t BitWidth() const override { return width_; }
  bool IsSigned() const override { return true; }

  // Precision in bits (hidden bit included), internal exponents of the smallest normal and the
  // largest finite numbers, and the number of significant decimal digits printed.
  unsigned Precision() const { return width_ - exponentBits_; }
  int64_t Emin() const { return kBiasK + 2 - (int64_t{1} << (exponentBits_ - 1)); }
  int64_t Emax() const { return kBiasK + (int64_t{1} << (exponentBits_ - 1)) - 1; }
  unsigned DecimalDigits() const;

  static SsFloatWork Load(const SsValueData& d);
  // Stores the value words; the flags stay.
  static void Store(SsValueData& d, const SsFloatWork& v);

  // Brings a working significand back to a normalized 128-bit fraction, rounding at its last
  // bit when `round` is set. `sticky` says non-zero bits were lost before; `subtracted` that
  // they were lost from a subtracted operand, so the kept result is slightly too large.
  void NormalizeRound(SsFloatWork& v, uint32_t& flags, bool sticky, bool subtracted, bool round) const;
  // Rounds to the type's precision and exponent range ("finish"). `sticky` says non-zero bits
  // below the significand's 144 were lost before.
  void RoundToFormat(SsFloatWork& v, uint32_t& flags, bool sticky = false) const;
  // The exact value of a 64-bit magnitude and sign, normalized but not yet rounded.
  static SsFloatWork ConvertInteger(uint64_t magnitude, bool negative);
  // The first DecimalDigits() + 1 significant decimal digits of the value, exactly, with the
  // decimal exponent of the first one.
  SsDecimalDigits ToDecimalDigits(const SsValueData& d) const;

private:
  SsWord160 Encode(const SsFloatWork& v, uint32_t flags) const;
  SsFloatWork Decode(const SsWord160& pattern) const;
  // Rounds v to the format and stores it into d with the flags it raised.
  void Finish(SsValueData& d, SsFloatWork v, bool sticky = false) const;
  void AddOrSubtract(SsValueData& d, const SsValueData& o, const SsAbstractType& ot, bool subtract) const;
  // The operand as a normalized working value (subnormals get the integer bit).
  SsFloatWork Operand(const SsValueData& d) const;
  void Floor(SsFloatWork& v) const;
  void Step(SsValueData& d, bool up) const;
  // Three-way comparison for ordered operands (neither a NaN).
  int Compare(const SsFloatWork& a, const SsFloatWork& b) const;

  void FromDecimalText(SsValueData& d, const char* text, const char* digitsStart, bool negative) const;
  void FromHexText(SsValueData& d, const char* hexText, bool negative) const;
  // Stores the exact value sig * 2^scale (`sticky`: non-zero bits below sig were lost) rounded
  // once to the format; values far outside the format's range are clamped first.
  void FinishExact(SsValueData& d, SsWord160 sig, int64_t scale, bool sticky, bool negative) const;
  std::string ToDecimalText(const SsValueData& d) const;

  RoundingMode mode_;
  uint8_t exponentBits_;
  bool subnormals_;
  uint8_t width_;
};
