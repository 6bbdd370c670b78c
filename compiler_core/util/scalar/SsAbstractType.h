// The interface of every target scalar type. A type object fixes width, signedness and
// representation of its values; its operations compute exactly the target's results on the
// SsValueData of a value and record overflow, rounding and the like in the value's flag word.
// Misuse (an unsuitable operand type, an unsupported operation) stops the compiler.
#pragma once

#include <cstdint>

#include "compiler_core/util/scalar/SsValueData.h"

class SsPlainPointerType;
class SsSegmentedPointerType;
class SsIntegralType;
class SsIntegralBase;
class SsFloatType;

class SsAbstractType {
public:
  virtual ~SsAbstractType() = default;

  virtual const SsPlainPointerType* AsPlainPointer() const { return nullptr; }
  virtual const SsSegmentedPointerType* AsSegmentedPointer() const { return nullptr; }
  virtual const SsIntegralType* AsIntegral() const { return nullptr; }
  virtual const SsIntegralBase* AsIntegralBase() const { return nullptr; }
  virtual const SsFloatType* AsFloat() const { return nullptr; }
  virtual bool IsPointer() const;

  virtual void FromText(SsValueData& d, const char* text) const = 0;
  virtual void FromU64(SsValueData& d, uint32_t low, uint32_t high) const = 0;
  virtual void FromInt(SsValueData& d, int32_t i) const = 0;
  virtual void FromU32(SsValueData& d, uint32_t u) const = 0;
  // Reads ceil(BitWidth() / 8) bytes, the most significant first.
  virtual void FromTargetBytes(SsValueData& d, const uint8_t* bytes) const = 0;

  virtual void NegateAssign(SsValueData& d) const;
  virtual void ComplementAssign(SsValueData& d) const;
  virtual void AbsAssign(SsValueData& d) const;
  virtual void FloorAssign(SsValueData& d) const;
  virtual void RoofAssign(SsValueData& d) const;
  virtual void SignExtend(SsValueData& d, unsigned bits) const;

  virtual void AddAssign(SsValueData& d, const SsValueData& o, const SsAbstractType& ot) const;
  virtual void SubAssign(SsValueData& d, const SsValueData& o, const SsAbstractType& ot) const;
  virtual void MulAssign(SsValueData& d, const SsValueData& o, const SsAbstractType& ot) const;
  virtual void DivAssign(SsValueData& d, const SsValueData& o, const SsAbstractType& ot) const;
  virtual void RemAssign(SsValueData& d, const SsValueData& o, const SsAbstractType& ot) const;
  // o holds the shift count.
  virtual void ShlAssign(SsValueData& d, const SsValueData& o, const SsAbstractType& ot) const;
  virtual void ShrAssign(SsValueData& d, const SsValueData& o, const SsAbstractType& ot) const;
  virtual void AndAssign(SsValueData& d, const SsValueData& o, const SsAbstractType& ot) const;
  virtual void OrAssign(SsValueData& d, const SsValueData& o, const SsAbstractType& ot) const;
  virtual void XorAssign(SsValueData& d, const SsValueData& o, const SsAbstractType& ot) const;
  // d receives the source value converted into this type.
  virtual void CastAssign(SsValueData& d, const SsValueData& src, const SsAbstractType& srcType) const;
  // Called on the source type: converts d into the destination type.
  virtual void CastTo(SsValueData& dst, const SsAbstractType& dstType, const SsValueData& d) const;
  // Leaves d - o in d and answers the type of the difference.
  virtual const SsAbstractType& PointerDifference(SsValueData& d, const SsValueData& o,
                                                  const SsAbstractType& ot) const;

  // 32-bit word `index` of the value, word 0 least significant.
  virtual uint32_t ToValue(const SsValueData& d, unsigned index) const = 0;
  // Formats "d", "D", "b", "o", "x", "X"; length 30 to 254.
  virtual void ToString(const SsValueData& d, char* buffer, unsigned length, const char* format) const = 0;
  // Writes ceil(BitWidth() / 8) bytes, the most significant first.
  virtual void ToTargetBytes(const SsValueData& d, uint8_t* bytes) const = 0;

  virtual bool IsZero(const SsValueData& d) const = 0;
  virtual bool IsNegative(const SsValueData& d) const = 0;
  virtual bool IsNaN(const SsValueData& d) const;
  virtual bool IsInfinite(const SsValueData& d) const;
  virtual bool IsPlusInfinity(const SsValueData& d) const;
  virtual bool IsMinusInfinity(const SsValueData& d) const;
  virtual bool IsNormal(const SsValueData& d) const;

  virtual bool Equal(const SsValueData& a, const SsValueData& b) const = 0;
  virtual bool NotEqual(const SsValueData& a, const SsValueData& b) const;
  virtual bool Less(const SsValueData& a, const SsValueData& b) const = 0;
  virtual bool LessEqual(const SsValueData& a, const SsValueData& b) const;
  virtual bool Greater(const SsValueData& a, const SsValueData& b) const;
  virtual bool GreaterEqual(const SsValueData& a, const SsValueData& b) const;
  virtual bool IsRepresentationEqual(const SsValueData& a, const SsValueData& b) const;
  virtual bool IsRepresentationLessThan(const SsValueData& a, const SsValueData& b) const;

  virtual void SetMin(SsValueData& d) const = 0;
  virtual void SetMax(SsValueData& d) const = 0;
  virtual void Increment(SsValueData& d) const = 0;
  virtual void Decrement(SsValueData& d) const = 0;

  virtual uint8_t BitWidth() const = 0;
  virtual bool IsSigned() const = 0;

  // Bytes of the target encoding.
  unsigned ByteWidth() const { return (BitWidth() + 7u) / 8u; }
};
