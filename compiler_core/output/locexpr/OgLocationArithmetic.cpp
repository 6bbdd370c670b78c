// The node-building helpers on handles: each is one maker call.
#include "compiler_core/output/locexpr/OgLocationNodes.h"

using E = OgLocationExpr;
using Ref = OgLocationExprRef;

Ref operator-(Ref x) { return E::MakeUnary(E::kNegate, std::move(x)); }
Ref operator~(Ref x) { return E::MakeUnary(E::kComplement, std::move(x)); }
Ref LogicalNot(Ref x) { return E::MakeUnary(E::kLogicalNot, std::move(x)); }

Ref operator+(Ref a, Ref b) { return E::MakeBinary(E::kAdd, std::move(a), std::move(b)); }
Ref operator-(Ref a, Ref b) { return E::MakeBinary(E::kSub, std::move(a), std::move(b)); }
Ref operator*(Ref a, Ref b) { return E::MakeBinary(E::kMul, std::move(a), std::move(b)); }
Ref operator/(Ref a, Ref b) { return E::MakeBinary(E::kDiv, std::move(a), std::move(b)); }
Ref operator%(Ref a, Ref b) { return E::MakeBinary(E::kMod, std::move(a), std::move(b)); }
Ref operator^(Ref a, Ref b) { return E::MakeBinary(E::kXor, std::move(a), std::move(b)); }
Ref operator&(Ref a, Ref b) { return E::MakeBinary(E::kAnd, std::move(a), std::move(b)); }
Ref operator|(Ref a, Ref b) { return E::MakeBinary(E::kOr, std::move(a), std::move(b)); }
Ref operator<<(Ref a, Ref b) { return E::MakeBinary(E::kLShift, std::move(a), std::move(b)); }
Ref operator>>(Ref a, Ref b) { return E::MakeBinary(E::kRShiftL, std::move(a), std::move(b)); }
Ref RShiftA(Ref a, Ref b) { return E::MakeBinary(E::kRShiftA, std::move(a), std::move(b)); }

Ref& operator+=(Ref& x, Ref a) { return x = x + std::move(a); }
Ref& operator-=(Ref& x, Ref a) { return x = x - std::move(a); }
Ref& operator*=(Ref& x, Ref a) { return x = x * std::move(a); }
Ref& operator/=(Ref& x, Ref a) { return x = x / std::move(a); }
Ref& operator%=(Ref& x, Ref a) { return x = x % std::move(a); }
Ref& operator^=(Ref& x, Ref a) { return x = x ^ std::move(a); }
Ref& operator&=(Ref& x, Ref a) { return x = x & std::move(a); }
Ref& operator|=(Ref& x, Ref a) { return x = x | std::move(a); }
Ref& operator<<=(Ref& x, Ref a) { return x = x << std::move(a); }
Ref& operator>>=(Ref& x, Ref a) { return x = x >> std::move(a); }
Ref& RShiftAAssign(Ref& x, Ref a) { return x = RShiftA(x, std::move(a)); }

Ref Eq(Ref a, Ref b) { return E::MakeBinary(E::kEq, std::move(a), std::move(b)); }
Ref Ne(Ref a, Ref b) { return E::MakeBinary(E::kNe, std::move(a), std::move(b)); }
Ref Lt(Ref a, Ref b) { return E::MakeBinary(E::kLt, std::move(a), std::move(b)); }
Ref Le(Ref a, Ref b) { return E::MakeBinary(E::kLe, std::move(a), std::move(b)); }
Ref Gt(Ref a, Ref b) { return E::MakeBinary(E::kGt, std::move(a), std::move(b)); }
Ref Ge(Ref a, Ref b) { return E::MakeBinary(E::kGe, std::move(a), std::move(b)); }

Ref Ref::Select(Ref whenNonZero, Ref whenZero) const {
  return E::MakeTrinary(E::kIf, *this, std::move(whenNonZero), std::move(whenZero));
}
Ref Ref::Deref() const { return E::MakeLoad(*this, E::kDefaultLoadSize, E::kDataSegment); }
Ref Ref::Deref(std::uint8_t size) const { return E::MakeLoad(*this, size, E::kDataSegment); }
Ref Ref::DerefIn(std::int32_t segmentType) const { return E::MakeLoad(*this, E::kDefaultLoadSize, segmentType); }
Ref Ref::Deref(std::uint8_t size, std::int32_t segmentType) const { return E::MakeLoad(*this, size, segmentType); }
Ref Ref::operator[](Ref index) const { return (*this + std::move(index)).Deref(); }

void Ref::SignExtend(Ref bits) {
  const Ref count = E::MakeLiteralHandle(32) - std::move(bits);
  *this = RShiftA(*this << count, count);
}

Ref Ref::SignExtended(Ref bits) const {
  Ref result = *this;
  result.SignExtend(std::move(bits));
  return result;
}

Ref& Ref::operator++() { return *this += E::MakeLiteralHandle(1); }
Ref& Ref::operator--() { return *this -= E::MakeLiteralHandle(1); }

Ref Ref::operator++(int) {
  Ref old = *this;
  ++*this;
  return old;
}

Ref Ref::operator--(int) {
  Ref old = *this;
  --*this;
  return old;
}
