// Two's complement and unsigned integers of 1 to 128 bits: the whole integer arithmetic, shared
// by the integral types and the pointer types. A stored value is canonical: its five 32-bit
// words hold it sign- or zero-extended to 160 bits. Results wrap to the width and set the
// overflow flag when they did not fit; division by zero keeps the dividend and sets its flag.
#pragma once

#include "compiler_core/util/scalar/SsAbstractType.h"
#include "compiler_core/util/scalar/SsWide.h"

using SsWord160 = SsWide<5>;

class SsIntegralBase : public SsAbstractType {
public:
  // The widest value the five words hold with room for the extension word.
  static constexpr unsigned kCapacity = 128;

  SsIntegralBase(uint8_t width, bool isSigned);

  const SsIntegralBase* AsIntegralBase() const override { return this; }

  void FromText(SsValueData& d, const char* text) const override;
  void FromU64(SsValueData& d, uint32_t low, uint32_t high) const override;
  void FromInt(SsValueData& d, int32_t i) const override;
  void FromU32(SsValueData& d, uint32_t u) const override;
  void FromTargetBytes(SsValueData& d, const uint8_t* bytes) const override;

  void NegateAssign(SsValueData& d) const override;
  void ComplementAssign(SsValueData& d) const override;
  void AbsAssign(SsValueData& d) const override;
  void SignExtend(SsValueData& d, unsigned bits) const override;

  void AddAssign(SsValueData& d, const SsValueData& o, const SsAbstractType& ot) const override;
  void SubAssign(SsValueData& d, const SsValueData& o, const SsAbstractType& ot) const override;
  void MulAssign(SsValueData& d, const SsValueData& o, const SsAbstractType& ot) const override;
  void DivAssign(SsValueData& d, const SsValueData& o, const SsAbstractType& ot) const override;
  void RemAssign(SsValueData& d, const SsValueData& o, const SsAbstractType& ot) const override;
  void ShlAssign(SsValueData& d, const SsValueData& o, const SsAbstractType& ot) const override;
  void ShrAssign(SsValueData& d, const SsValueData& o, const SsAbstractType& ot) const override;
  void AndAssign(SsValueData& d, const SsValueData& o, const SsAbstractType& ot) const override;
  void OrAssign(SsValueData& d, const SsValueData& o, const SsAbstractType& ot) const override;
  void XorAssign(SsValueData& d, const SsValueData& o, const SsAbstractType& ot) const override;
  void CastAssign(SsValueData& d, const SsValueData& src, const SsAbstractType& srcType) const override;
  void CastTo(SsValueData& dst, const SsAbstractType& dstType, const SsValueData& d) const override;

  uint32_t ToValue(const SsValueData& d, unsigned index) const override;
  void ToString(const SsValueData& d, char* buffer, unsigned length, const char* format) const override;
  void ToTargetBytes(const SsValueData& d, uint8_t* bytes) const override;

  bool IsZero(const SsValueData& d) const override;
  bool IsNegative(const SsValueData& d) const override;
  bool Equal(const SsValueData& a, const SsValueData& b) const override;
  bool Less(const SsValueData& a, const SsValueData& b) const override;

  void SetMin(SsValueData& d) const override;
  void SetMax(SsValueData& d) const override;
  void Increment(SsValueData& d) const override;
  void Decrement(SsValueData& d) const override;

  uint8_t BitWidth() const override { return width_; }
  bool IsSigned() const override { return signed_; }

  // The 160-bit value of d, and storing one back (value words only; the flags stay).
  static SsWord160 Load(const SsValueData& d);
  static void Store(SsValueData& d, const SsWord160& v);

protected:
  // Truncates v to this type silently.
  void Truncate(SsWord160& v) const { SsTruncate(v, width_, signed_); }
  // Truncates v to this type, stores it and sets the overflow flag when a bit changed.
  void StoreWithFlag(SsValueData& d, SsWord160 v) const;
  // Stops with `text` unless ot is integral or a pointer of this width and signedness.
  void CheckSameKind(const SsAbstractType& ot, const char* text) const;
  // Writes the value in the format into the buffer; answers false for an unknown format.
  bool WriteText(const SsValueData& d, char* buffer, unsigned length, const char* format) const;

private:
  void WriteRadix(const SsValueData& d, char* buffer, unsigned length, unsigned bitsPerDigit,
                  const char* digits, const char* lengthText) const;
  void WriteDecimal(const SsValueData& d, char* buffer, unsigned length) const;
  // Quotient or remainder of the magnitudes, signs applied, truncated without a flag.
  void Divide(SsValueData& d, const SsValueData& o, bool wantRemainder) const;

  uint8_t width_;
  bool signed_;
};

// Buffer lengths that every scalar ToString accepts: 30 to 254.
inline bool SsIsTextLengthValid(unsigned length) { return static_cast<uint16_t>(length - 30u) <= 224u; }
