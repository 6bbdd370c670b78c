// Floating arithmetic, conversions and comparisons. Results are formed exactly or with a sticky
// trace of the lost bits, rounded to the 128-bit internal fraction and then to the format;
// the internal fraction is wide enough (at least twice the precision plus two) that the two
// roundings give the correctly rounded result for the 32- and 64-bit formats.
#include "compiler_core/util/scalar/SsFloatType.h"

#include <utility>

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/util/scalar/SsFlags.h"

namespace {

// Normalized significands occupy bits 0 to 143 of the 160-bit word, which leaves room above for
// the carry of an addition.
constexpr unsigned kSignificandBits = 144;

SsFloatWork ZeroOrInfinity(bool infinite, bool negative) {
  return infinite ? SsFloatWork::Infinity(negative) : SsFloatWork::Zero(negative);
}

// Brings the integer bit of a non-zero finite value to its place.
void Normalize(SsFloatWork& v) {
  // The exponent falls by the distance shifted, so the value stays the same. The non-zero
  // precondition matters: no shift could bring a zero to this length.
  unsigned length = v.sig.BitLength();
  v.sig.ShiftLeft(kSignificandBits - length);
  v.exponent -= kSignificandBits - length;
}

// The arithmetic operators go through this check first, so both operands share one width and can
// be aligned directly. The returned type is used to decode the right operand.
const SsFloatType& CheckOperand(const SsFloatType& self, const SsAbstractType& ot) {
  const SsFloatType* other = ot.AsFloat();
  if (other == nullptr || ot.BitWidth() != self.BitWidth()) FatalGeneralError("float addassign");
  return *other;
}

// A NaN operand propagates quietly: the left one stays, else the right one is taken over.
bool PropagateNaN(SsValueData& d, const SsValueData& o) {
  if (SsFloatType::Load(d).IsNaN()) return true;
  if (!SsFloatType::Load(o).IsNaN()) return false;
  // The flags of both operands are merged before the copy, which would otherwise overwrite those
  // of d. When the left operand is the NaN, d is left entirely as it was.
  uint32_t flags = d.flags | o.flags;
  d = o;
  d.flags = flags & 0xFFu;
  return true;
}

}  // namespace

SsFloatWork SsFloatType::Operand(const SsValueData& d) const {
  SsFloatWork v = Load(d);
  // A stored exponent of 0 with a non-zero fraction marks a subnormal, whose scale is that of
  // Emin. Normalizing may take the exponent below Emin, which is fine for a working value. Zeros,
  // infinities and NaNs pass unchanged.
  if (v.exponent == 0 && !v.sig.IsZero()) {
    v.exponent = Emin();
    Normalize(v);
  }
  return v;
}

// Subtraction is addition with the sign of o flipped. Special values are settled first, from NaN
// through infinity to zero, so that the general path sees only finite non-zero operands. There the
// larger magnitude goes into a, the smaller is shifted to its exponent, and the significands are
// added or subtracted.
void SsFloatType::AddOrSubtract(SsValueData& d, const SsValueData& o, const SsAbstractType& ot, bool subtract) const {
  const SsFloatType& otherType = CheckOperand(*this, ot);
  if (PropagateNaN(d, o)) return;
  SsFloatWork a = Load(d), b = Load(o);
  b.negative = b.negative != subtract;
  if (a.IsInfinity() && b.IsInfinity()) {
    // Infinities of opposite effective sign have no meaningful sum. With equal signs d already
    // holds the answer.
    if (a.negative != b.negative) {
      Store(d, SsFloatWork::DefaultNaN());
      SsAddFlags(d.flags, kSsInvalid);
    }
    return;
  }
  if (a.IsInfinity()) return;
  if (b.IsInfinity()) {
    Store(d, b);
    return;
  }
  bool exactZero = mode_ == kTowardMinus;  // the sign of an exact zero sum
  if (a.IsZero() && b.IsZero()) {
    // Zeros of equal effective sign keep that sign, so d stays as it is: -0 - (+0) remains -0.
    // With opposite signs the rounding mode decides.
    if (a.negative != b.negative) Store(d, ZeroOrInfinity(false, exactZero));
    return;
  }
  if (b.IsZero()) return;
  if (a.IsZero()) {
    // Operand reads o again with its stored sign, so the effective sign is saved here and put
    // back.
    bool negative = b.negative;
    b = otherType.Operand(o);
    b.negative = negative;
    Finish(d, b);
    return;
  }
  a = Operand(d);
  b = otherType.Operand(o);
  b.negative = b.negative != subtract;
  // With the larger magnitude in a, the distance cannot be negative, the subtraction cannot go
  // below zero, and the sign of a is the sign of the result.
  if (a.exponent < b.exponent || (a.exponent == b.exponent && a.sig.Compare(b.sig) < 0)) std::swap(a, b);
  bool differentSigns = a.negative != b.negative;
  if (a.exponent == b.exponent && a.sig == b.sig) {
    if (differentSigns) {
      Store(d, ZeroOrInfinity(false, exactZero));
      return;
    }
    // Equal magnitudes with equal signs double the value, which only raises the exponent.
    ++a.exponent;
    NormalizeRound(a, d.flags, false, false, true);
    Finish(d, a);
    return;
  }
  int64_t distance = a.exponent - b.exponent;
  // The distance can exceed the word, so it is capped at the word's size, where every bit of b is
  // shifted out. The sticky result records whether non-zero bits were lost.
  bool sticky = b.sig.ShiftRight(distance >= SsWord160::kBits ? SsWord160::kBits : static_cast<unsigned>(distance));
  if (differentSigns) {
    // A trace of an operand that was shifted out entirely keeps the rounding honest.
    if (b.sig.IsZero()) b.sig.SetBit(0);
    a.sig.Sub(b.sig);
  } else {
    a.sig.Add(b.sig);
  }
  // In a subtraction the lost tail of b makes the true result smaller than the computed one, not
  // larger, so the rounding is given differentSigns along with sticky.
  NormalizeRound(a, d.flags, sticky, differentSigns, true);
  Finish(d, a);
}

void SsFloatType::AddAssign(SsValueData& d, const SsValueData& o, const SsAbstractType& ot) const {
  AddOrSubtract(d, o, ot, false);
}

void SsFloatType::SubAssign(SsValueData& d, const SsValueData& o, const SsAbstractType& ot) const {
  AddOrSubtract(d, o, ot, true);
}

void SsFloatType::MulAssign(SsValueData& d, const SsValueData& o, const SsAbstractType& ot) const {
  const SsFloatType& otherType = CheckOperand(*this, ot);
  if (PropagateNaN(d, o)) return;
  SsFloatWork a = Load(d), b = Load(o);
  bool negative = a.negative != b.negative;
  if ((a.IsInfinity() && b.IsZero()) || (a.IsZero() && b.IsInfinity())) {
    Store(d, SsFloatWork::DefaultNaN());
    SsAddFlags(d.flags, kSsInvalid);
    return;
  }
  // Infinity times zero was settled above, so an infinity here decides for infinity and otherwise
  // the result is zero.
  if (a.IsInfinity() || b.IsInfinity() || a.IsZero() || b.IsZero()) {
    Store(d, ZeroOrInfinity(a.IsInfinity() || b.IsInfinity(), negative));
    return;
  }
  a = Operand(d);
  b = otherType.Operand(o);
  SsWide<10> product = SsMultiply(a.sig, b.sig);
  // Two 144-bit significands give 287 or 288 bits; the upper part is kept and the rest survives as
  // sticky.
  bool sticky = product.ShiftRight(kSignificandBits);
  SsFloatWork r;
  r.sig = SsWord160::Resize(product);
  // Both exponents contain the bias, so one is taken off. The 1 makes up for the position of the
  // product: 1.0 * 1.0 is 2^286, shifted to 2^142, one place below the integer bit, and
  // normalizing brings the exponent back to the bias.
  r.exponent = a.exponent + b.exponent - kBiasK + 1;
  r.negative = negative;
  NormalizeRound(r, d.flags, sticky, false, true);
  Finish(d, r);
}

void SsFloatType::DivAssign(SsValueData& d, const SsValueData& o, const SsAbstractType& ot) const {
  const SsFloatType& otherType = CheckOperand(*this, ot);
  if (PropagateNaN(d, o)) return;
  SsFloatWork a = Load(d), b = Load(o);
  bool negative = a.negative != b.negative;
  if ((a.IsZero() && b.IsZero()) || (a.IsInfinity() && b.IsInfinity())) {
    Store(d, SsFloatWork::DefaultNaN());
    SsAddFlags(d.flags, kSsInvalid);
    return;
  }
  // This stands before the zero-divisor test, so infinity / 0 is a plain infinity without the
  // division-by-zero flag.
  if (a.IsInfinity() || b.IsInfinity() || a.IsZero()) {
    Store(d, ZeroOrInfinity(a.IsInfinity(), negative));
    return;
  }
  if (b.IsZero()) {
    Store(d, ZeroOrInfinity(true, negative));
    SsAddFlags(d.flags, kSsDivisionByZero);
    return;
  }
  a = Operand(d);
  b = otherType.Operand(o);
  SsWide<10> dividend = SsWide<10>::Resize(a.sig), quotient, remainder;
  // Shifting the dividend first gives the integer quotient its fraction bits: 1.0 / 1.0 yields
  // exactly the integer bit. The biases cancel in the exponent difference, so one is added back
  // below.
  dividend.ShiftLeft(kIntegerBit);
  SsDivide(dividend, SsWide<10>::Resize(b.sig), quotient, remainder);
  SsFloatWork r;
  r.sig = SsWord160::Resize(quotient);
  r.exponent = a.exponent - b.exponent + kBiasK;
  r.negative = negative;
  // A non-zero remainder means the quotient was cut off, and it serves as the sticky bit.
  NormalizeRound(r, d.flags, !remainder.IsZero(), false, true);
  Finish(d, r);
}

void SsFloatType::NegateAssign(SsValueData& d) const {
  SsFloatWork v = Load(d);
  if (v.IsNaN()) return;
  v.negative = !v.negative;
  Finish(d, v);
}

void SsFloatType::AbsAssign(SsValueData& d) const {
  SsFloatWork v = Load(d);
  if (v.IsNaN()) return;
  v.negative = false;
  Finish(d, v);
}

void SsFloatType::Floor(SsFloatWork& v) const {
  // Magnitudes below 1 become 0 or -1. Callers must filter out zeros, because a negative zero
  // would come out as -1 here.
  if (v.exponent < kBiasK) {
    bool negative = v.negative;
    v = SsFloatWork();
    if (negative) v = ConvertInteger(1, true);
    return;
  }
  int64_t integerBits = v.exponent - kBiasK + 1;
  if (integerBits >= 128) return;
  // For 2.5 there are two integer bits, so the fraction starts below bit 142. For -2.5 clearing it
  // leaves 2, and adding one at bit 142 gives 3, hence -3.
  unsigned firstFractionBit = kSignificandBits - static_cast<unsigned>(integerBits);
  bool hadFraction = v.sig.AnyBelow(firstFractionBit);
  v.sig.ClearBelow(firstFractionBit);
  if (!v.negative || !hadFraction) return;
  // One more unit of magnitude: the floor of a negative number lies below it.
  SsWord160 one;
  one.SetBit(firstFractionBit);
  v.sig.Add(one);
  // The added unit can carry past the integer bit, as when -3.5 becomes -4; the shift and the
  // higher exponent restore the normalized form.
  if (v.sig.BitLength() > kSignificandBits) {
    v.sig.ShiftRight(1);
    ++v.exponent;
  }
}

void SsFloatType::FloorAssign(SsValueData& d) const {
  SsFloatWork v = Load(d);
  if (v.exponent == kSpecial || v.IsZero()) return;
  Floor(v);
  Finish(d, v);
}

void SsFloatType::RoofAssign(SsValueData& d) const {
  SsFloatWork v = Load(d);
  if (v.exponent == kSpecial || v.IsZero()) return;
  // Uses ceil(x) = -floor(-x): 2.5 becomes -2.5, then -3, then 3.
  v.negative = !v.negative;
  Floor(v);
  v.negative = !v.negative;
  Finish(d, v);
}

// Moves d to the neighbouring value of the format by adding or subtracting one unit in magnitude.
// Infinities and NaNs stay as they are.
void SsFloatType::Step(SsValueData& d, bool up) const {
  SsFloatWork v = Load(d);
  if (v.exponent == kSpecial) return;
  if (v.IsZero()) {
    // Zero takes the sign of the direction, so the step leads away from it. Without subnormals the
    // neighbour is the smallest normal value; otherwise a unit is added at the scale of Emin
    // below.
    v.negative = !up;
    if (!subnormals_) {
      v.sig.SetBit(kIntegerBit);
      v.exponent = Emin();
      Finish(d, v);
      return;
    }
  }
  bool normal = v.exponent != 0;
  if (!normal) v.exponent = Emin();
  // One unit in the last place; below a power of two the spacing halves, so stepping toward
  // zero from there takes half a unit.
  bool towardZero = !SsFloatType::Load(d).IsZero() && v.negative == up;
  unsigned unitBit = kSignificandBits - Precision();
  SsWord160 powerOfTwo;
  powerOfTwo.SetBit(kIntegerBit);
  // With 24 bits of precision, going down from 1.0 must subtract 2^-24, not 2^-23. At Emin the
  // spacing below is the same as above, so the unit is not halved there.
  if (towardZero && normal && v.sig == powerOfTwo && v.exponent > Emin()) --unitBit;
  SsWord160 unit;
  unit.SetBit(unitBit);
  if (towardZero)
    v.sig.Sub(unit);
  else
    v.sig.Add(unit);
  // Stepping from the smallest subnormal toward zero ends at a zero that keeps its sign.
  if (v.sig.IsZero()) {
    Store(d, ZeroOrInfinity(false, v.negative));
    return;
  }
  NormalizeRound(v, d.flags, false, false, false);
  Finish(d, v);
}

void SsFloatType::Increment(SsValueData& d) const { Step(d, true); }

void SsFloatType::Decrement(SsValueData& d) const { Step(d, false); }

void SsFloatType::CastAssign(SsValueData& d, const SsValueData& src, const SsAbstractType& srcType) const {
  if (const SsFloatType* source = srcType.AsFloat()) {
    SsFloatWork v = Load(src);
    if (v.IsNaN()) {
      // The payload keeps its leading bits; a NaN whose payload lay only in the dropped bits
      // must not turn into an infinity pattern.
      v.sig.ClearBelow(kSignificandBits - Precision());
      if (!v.sig.AnyBelow(kIntegerBit)) v.sig.SetBit(kIntegerBit - 1);
      Store(d, v);
      return;
    }
    if (v.IsInfinity()) {
      Store(d, v);
      return;
    }
    // The scale of a subnormal belongs to the source format, so its Emin is used, not this type's.
    // In a wider format the value can then become a normal one.
    if (v.exponent == 0 && !v.sig.IsZero()) v.exponent = source->Emin();
    NormalizeRound(v, d.flags, false, false, false);
    Finish(d, v);
    return;
  }
  // Sources that are neither floating nor integral know their own representation, so the
  // conversion is handed to them with the roles reversed.
  if (srcType.AsIntegral() == nullptr) {
    srcType.CastTo(d, *this, src);
    return;
  }
  bool isSigned = srcType.IsSigned();
  uint32_t low = src.words[0];
  // A signed source of up to 32 bits is widened by its sign, which is read from the top bit of the
  // highest word.
  uint32_t high = srcType.BitWidth() > 32 ? src.words[1] : (isSigned && (src.words[4] >> 31) != 0 ? 0xFFFFFFFFu : 0u);
  uint64_t bits = (static_cast<uint64_t>(high) << 32) | low;
  bool negative = isSigned && static_cast<int64_t>(bits) < 0;
  // Negating in unsigned arithmetic also works for the most negative 64-bit value, whose magnitude
  // 2^63 has no signed counterpart.
  Finish(d, ConvertInteger(negative ? 0 - bits : bits, negative));
}

void SsFloatType::CastTo(SsValueData& dst, const SsAbstractType& dstType, const SsValueData& d) const {
  if (dstType.AsIntegralBase() == nullptr) FatalGeneralError("float castto oper1");
  SsFloatWork v = Load(d);
  SsWord160 result;
  bool invalid = false;
  if (v.exponent == kSpecial) {
    // NaNs and infinities have no integer value. Magnitudes below 1 take neither branch and give 0
    // without a flag, even a negative one going to an unsigned type.
    invalid = true;
  } else if (v.exponent >= kBiasK) {
    int64_t integerBits = v.exponent - kBiasK + 1;
    if (integerBits > dstType.BitWidth() || (!dstType.IsSigned() && v.negative)) {
      invalid = true;
    } else {
      result = v.sig;
      // Shifting the magnitude before negating truncates toward zero: -2.7 becomes -2.
      result.ShiftRight(kSignificandBits - static_cast<unsigned>(integerBits));
      if (v.negative) result.Negate();
      SsWord160 check = result;
      // The bit count above cannot tell the signed limits apart: 128 and -128 both need 8 bits,
      // but only -128 fits a signed 8-bit type. The test works on a copy, so result keeps its
      // value.
      if (dstType.IsSigned() && SsTruncate(check, dstType.BitWidth(), true)) invalid = true;
    }
  }
  if (invalid) {
    result = SsWord160();
    SsAddFlags(dst.flags, kSsInvalid);
  }
  SsIntegralBase::Store(dst, result);
}

// Orders two non-NaN values; callers must exclude NaNs first. Zeros are equal whatever their
// signs, and for two negative values the order of the magnitudes is reversed.
int SsFloatType::Compare(const SsFloatWork& a, const SsFloatWork& b) const {
  if (a.IsZero() && b.IsZero()) return 0;
  if (a.negative != b.negative) return a.negative ? -1 : 1;
  int magnitude = a.exponent != b.exponent ? (a.exponent < b.exponent ? -1 : 1) : a.sig.Compare(b.sig);
  return a.negative ? -magnitude : magnitude;
}

bool SsFloatType::Equal(const SsValueData& a, const SsValueData& b) const {
  SsFloatWork x = Load(a), y = Load(b);
  return !x.IsNaN() && !y.IsNaN() && Compare(x, y) == 0;
}

bool SsFloatType::NotEqual(const SsValueData& a, const SsValueData& b) const { return !Equal(a, b); }

bool SsFloatType::Less(const SsValueData& a, const SsValueData& b) const {
  SsFloatWork x = Load(a), y = Load(b);
  return !x.IsNaN() && !y.IsNaN() && Compare(x, y) < 0;
}

// Tests for NaN itself instead of negating Less(b, a), which would answer true for unordered
// operands.
bool SsFloatType::LessEqual(const SsValueData& a, const SsValueData& b) const {
  SsFloatWork x = Load(a), y = Load(b);
  return !x.IsNaN() && !y.IsNaN() && Compare(x, y) <= 0;
}

bool SsFloatType::Greater(const SsValueData& a, const SsValueData& b) const { return Less(b, a); }

bool SsFloatType::GreaterEqual(const SsValueData& a, const SsValueData& b) const { return LessEqual(b, a); }

// Compares encoded patterns, not numbers: +0 and -0 differ here although Equal accepts them, and a
// NaN matches an identical NaN.
bool SsFloatType::IsRepresentationEqual(const SsValueData& a, const SsValueData& b) const {
  return Encode(Load(a), a.flags) == Encode(Load(b), b.flags);
}

bool SsFloatType::IsRepresentationLessThan(const SsValueData& a, const SsValueData& b) const {
  SsFloatWork x = Load(a), y = Load(b);
  SsWord160 ex = Encode(x, a.flags), ey = Encode(y, b.flags);
  // Different signs settle the order at once, which places -0 before +0.
  if (x.negative != y.negative) return x.negative;
  // Sign and magnitude: among negative values a larger pattern is the smaller value.
  return x.negative ? ey.Compare(ex) < 0 : ex.Compare(ey) < 0;
}
