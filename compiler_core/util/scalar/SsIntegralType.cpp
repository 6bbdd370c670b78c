// Conversions into an integral type: integers are reinterpreted through the source's width and
// this one's without a flag; other sources convert themselves.
#include "compiler_core/util/scalar/SsIntegralType.h"

#include "compiler_core/util/FatalGeneralError.h"

void SsIntegralType::CastAssign(SsValueData& d, const SsValueData& src, const SsAbstractType& srcType) const {
  if (srcType.AsIntegral() == nullptr) {
    srcType.CastTo(d, *this, src);
    return;
  }
  SsWord160 v = Load(src);
  SsTruncate(v, srcType.BitWidth(), srcType.IsSigned());
  Truncate(v);
  Store(d, v);
}

void SsIntegralType::CastTo(SsValueData&, const SsAbstractType&, const SsValueData&) const {
  FatalGeneralError("integral castTo");
}
