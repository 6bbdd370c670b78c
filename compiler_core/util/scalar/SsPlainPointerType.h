// Flat target addresses of some width. They share the integer representation, conversions and
// comparisons, but only take an index of their own index type added or subtracted, and the
// difference of two addresses is a value of that index type; all other arithmetic is misuse.
#pragma once

#include "compiler_core/util/scalar/SsIntegralType.h"

class SsPlainPointerType : public SsIntegralBase {
public:
  // The index type is not owned; it must live as long as this type.
  SsPlainPointerType(uint8_t width, bool isSigned, const SsIntegralType& indexType)
      : SsIntegralBase(width, isSigned), indexType_(indexType) {}

  const SsPlainPointerType* AsPlainPointer() const override { return this; }
  const SsIntegralType& IndexType() const { return indexType_; }

  void NegateAssign(SsValueData& d) const override;
  void ComplementAssign(SsValueData& d) const override;
  void AbsAssign(SsValueData& d) const override;
  void FloorAssign(SsValueData& d) const override;
  void RoofAssign(SsValueData& d) const override;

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
  const SsAbstractType& PointerDifference(SsValueData& d, const SsValueData& o,
                                          const SsAbstractType& ot) const override;

  // "d" prints uppercase hexadecimal digits, "D" decimal ones.
  void ToString(const SsValueData& d, char* buffer, unsigned length, const char* format) const override;

private:
  // Adds or subtracts an index: the overflow flag marks a crossing of the middle of the
  // address space, not a wrap through zero.
  void MoveBy(SsValueData& d, const SsValueData& index, bool subtract) const;

  const SsIntegralType& indexType_;
};
