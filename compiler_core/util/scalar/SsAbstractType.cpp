// What the scalar type interface does for operations that a class leaves alone: most
// arithmetic does nothing, multiplication is a misuse, and the comparisons derive from Equal
// and Less.
#include "compiler_core/util/scalar/SsAbstractType.h"

#include "compiler_core/util/FatalGeneralError.h"

// Runs for a concrete scalar type wherever it does not override the virtual method. An inherited
// in-place operation or cast returns with its destination's value and flag word unchanged, so
// nothing tells the caller that no work was done. The queries are layered on smaller virtual ones:
// overriding the two pointer views, the two signed infinity tests, or Equal and Less also changes
// the answers built on them here. No state is kept; the values travel entirely in the SsValueData
// arguments.
bool SsAbstractType::IsPointer() const { return AsPlainPointer() != nullptr || AsSegmentedPointer() != nullptr; }

void SsAbstractType::NegateAssign(SsValueData&) const {}
void SsAbstractType::ComplementAssign(SsValueData&) const {}
void SsAbstractType::AbsAssign(SsValueData&) const {}
void SsAbstractType::FloorAssign(SsValueData&) const {}
void SsAbstractType::RoofAssign(SsValueData&) const {}
void SsAbstractType::SignExtend(SsValueData&, unsigned) const {}

void SsAbstractType::AddAssign(SsValueData&, const SsValueData&, const SsAbstractType&) const {}
void SsAbstractType::SubAssign(SsValueData&, const SsValueData&, const SsAbstractType&) const {}
// Unlike its neighbours, an inherited multiplication is reported as fatal, so a type that is to be
// multiplied must override it.
void SsAbstractType::MulAssign(SsValueData&, const SsValueData&, const SsAbstractType&) const {
  FatalGeneralError("MulAssign");
}
void SsAbstractType::DivAssign(SsValueData&, const SsValueData&, const SsAbstractType&) const {}
void SsAbstractType::RemAssign(SsValueData&, const SsValueData&, const SsAbstractType&) const {}
void SsAbstractType::ShlAssign(SsValueData&, const SsValueData&, const SsAbstractType&) const {}
void SsAbstractType::ShrAssign(SsValueData&, const SsValueData&, const SsAbstractType&) const {}
void SsAbstractType::AndAssign(SsValueData&, const SsValueData&, const SsAbstractType&) const {}
void SsAbstractType::OrAssign(SsValueData&, const SsValueData&, const SsAbstractType&) const {}
void SsAbstractType::XorAssign(SsValueData&, const SsValueData&, const SsAbstractType&) const {}
void SsAbstractType::CastAssign(SsValueData&, const SsValueData&, const SsAbstractType&) const {}
void SsAbstractType::CastTo(SsValueData&, const SsAbstractType&, const SsValueData&) const {}

// The subtraction dispatches virtually to the concrete type's SubAssign, and the difference is
// reported as having this same type. A type whose difference has another type must override this.
const SsAbstractType& SsAbstractType::PointerDifference(SsValueData& d, const SsValueData& o,
                                                        const SsAbstractType& ot) const {
  SubAssign(d, o, ot);
  return *this;
}

bool SsAbstractType::IsNaN(const SsValueData&) const { return false; }
bool SsAbstractType::IsInfinite(const SsValueData& d) const { return IsPlusInfinity(d) || IsMinusInfinity(d); }
bool SsAbstractType::IsPlusInfinity(const SsValueData&) const { return false; }
bool SsAbstractType::IsMinusInfinity(const SsValueData&) const { return false; }
bool SsAbstractType::IsNormal(const SsValueData&) const { return true; }

bool SsAbstractType::NotEqual(const SsValueData& a, const SsValueData& b) const { return !Equal(a, b); }
bool SsAbstractType::LessEqual(const SsValueData& a, const SsValueData& b) const { return Less(a, b) || Equal(a, b); }
// These negated forms hold only if any two values are ordered. With an unordered pair, where Less
// and Equal are both false, Greater and GreaterEqual would answer true; SsFloatType overrides them
// because NaNs are such values.
bool SsAbstractType::Greater(const SsValueData& a, const SsValueData& b) const { return !Less(a, b) && !Equal(a, b); }
bool SsAbstractType::GreaterEqual(const SsValueData& a, const SsValueData& b) const { return !Less(a, b); }
bool SsAbstractType::IsRepresentationEqual(const SsValueData& a, const SsValueData& b) const { return Equal(a, b); }
bool SsAbstractType::IsRepresentationLessThan(const SsValueData& a, const SsValueData& b) const { return Less(a, b); }
