// The scalar type of a target integer (1 to 128 bits, signed or unsigned); a bool is the
// 1-bit unsigned type. Adds conversions to the shared integer arithmetic.
#pragma once

#include "compiler_core/util/scalar/SsIntegralBase.h"

class SsIntegralType : public SsIntegralBase {
public:
  SsIntegralType(uint8_t width, bool isSigned) : SsIntegralBase(width, isSigned) {}

  const SsIntegralType* AsIntegral() const override { return this; }

  void CastAssign(SsValueData& d, const SsValueData& src, const SsAbstractType& srcType) const override;
  void CastTo(SsValueData& dst, const SsAbstractType& dstType, const SsValueData& d) const override;
};
