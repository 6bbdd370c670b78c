// Questions the passes ask of constants: limits of a type, ones and minus ones, sign bits and
// single set or clear bits, all read in the target arithmetic of the constant's own type.
#include "compiler_core/optimizer/ir/GoMaker.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <bit>

// Makes neighbouring constants and compares a constant with type limits and bit patterns. Limit
// questions go through LimitOf, which converts the limit to the constant's own type so that both
// sides compare in one type. Most bit questions go through WidthBits, which drops what lies above
// the type's width. The queries that answer a bit position or exponent give -1 for no match, since
// 0 is a real answer.
GoConstCvm* GoConstCvm::MakeNegated(GoMakerBase& maker) const { return maker.CreateConst(value_.Negate(), Type()); }

GoConstCvm* GoConstCvm::MakeIncremented(GoMakerBase& maker) const {
  SsValue v = value_;
  v.Increment();
  return maker.CreateConst(v, Type());
}

GoConstCvm* GoConstCvm::MakeDecremented(GoMakerBase& maker) const {
  SsValue v = value_;
  v.Decrement();
  return maker.CreateConst(v, Type());
}

const GoExprCvm* StripWideningConversion(const GoExprCvm* node) {
  if (node->Kind() != go_convert || !node->Op1()) return node;
  PaType* target = node->Type();
  PaType* source = node->Op1()->Type();
  if (!target->AsInteger() || !source->AsInteger() || target->Size() <= source->Size()) return node;
  // The source range must survive the widening. Unsigned 8-bit to signed 32-bit keeps 0 to 255 and
  // is stripped; signed 8-bit to unsigned 32-bit turns -1 into 4294967295, so the conversion
  // stays.
  return target->IsSigned() || !source->IsSigned() ? node->Op1() : node;
}

// For an unsigned 8-bit value widened to a signed 32-bit one, the maximum is 255, so the constant
// 255 is the maximum and 256 is above it.
SsValue GoConstCvm::LimitOf(const GoExprCvm* node, bool maximum) const {
  PaType* type = StripWideningConversion(node)->Type();
  SsValue limit = SsValue::Zero(*type->SsType());
  if (maximum)
    limit.SetMax();
  else
    limit.SetMin();
  return SsValue::Convert(limit, *value_.Type());
}

bool GoConstCvm::IsMaxOf(const GoExprCvm* node) const { return value_ == LimitOf(node, true); }
bool GoConstCvm::IsAboveMaxOf(const GoExprCvm* node) const { return value_ > LimitOf(node, true); }
bool GoConstCvm::IsAtLeastMaxOf(const GoExprCvm* node) const { return value_ >= LimitOf(node, true); }
bool GoConstCvm::IsMinOf(const GoExprCvm* node) const { return value_ == LimitOf(node, false); }
bool GoConstCvm::IsAtMostMinOf(const GoExprCvm* node) const { return value_ <= LimitOf(node, false); }
bool GoConstCvm::IsBelowMinOf(const GoExprCvm* node) const { return value_ < LimitOf(node, false); }

bool GoConstCvm::IsMinPlusOneOf(const GoExprCvm* node) const {
  SsValue limit = LimitOf(node, false);
  // The step is taken after the conversion, in the constant's type: for a signed 8-bit node the
  // limit goes from -128 to -127.
  limit.Increment();
  return value_ == limit;
}

bool GoConstCvm::IsOne() const { return IsInteger() && Value64() == 1; }

bool GoConstCvm::IsMinusOne() const {
  SsValue minusOne = SsValue::Zero(*value_.Type());
  minusOne.Decrement();
  return value_ == minusOne;
}

bool GoConstCvm::IsSignedMinusOne() const {
  SsValue minusOne = SsValue::Zero(*value_.Type());
  minusOne.Decrement();
  // The sign test rules out unsigned types, whose zero decremented is their largest value;
  // IsMinusOne accepts that value.
  return minusOne.IsNegative() && value_ == minusOne;
}

bool GoConstCvm::HasSignBit() const {
  if (!IsInteger()) return false;
  const unsigned width = value_.Type()->BitWidth();
  return (WidthBits() >> (width - 1)) & 1;
}

uint64_t GoConstCvm::WidthBits() const {
  const unsigned width = value_.Type()->BitWidth();
  const uint64_t bits = static_cast<uint64_t>(Value64());
  // Shifting a 64-bit value by 64 is undefined in C++, so the full width is returned unmasked. At
  // 8 bits, -1 becomes 255.
  return width >= 64 ? bits : bits & ((uint64_t{1} << width) - 1);
}

int GoConstCvm::SingleSetBit() const {
  if (!IsInteger()) return -1;
  const uint64_t bits = WidthBits();
  return std::popcount(bits) == 1 ? std::countr_zero(bits) : -1;
}

int GoConstCvm::SingleClearBit() const {
  if (!IsInteger()) return -1;
  const unsigned width = value_.Type()->BitWidth();
  const uint64_t mask = width >= 64 ? ~uint64_t{0} : (uint64_t{1} << width) - 1;
  // The mask keeps the bits above the width from counting as clear: at 8 bits, 247 leaves only 8,
  // which is bit 3.
  const uint64_t clear = ~WidthBits() & mask;
  return std::popcount(clear) == 1 ? std::countr_zero(clear) : -1;
}

int GoConstCvm::MagnitudeExponent() const {
  if (!IsInteger()) return -1;
  const unsigned width = value_.Type()->BitWidth();
  int64_t v = static_cast<int64_t>(WidthBits());
  // The pattern is read as signed whatever the type: at 8 bits, 248 becomes -8, so the exponent is
  // 3.
  if (width < 64 && (v >> (width - 1)) & 1) v -= int64_t{1} << width;
  // Negating in unsigned arithmetic keeps the lowest 64-bit value from overflowing; its exponent
  // is 63.
  const uint64_t magnitude = v < 0 ? uint64_t(0) - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  return std::popcount(magnitude) == 1 ? std::countr_zero(magnitude) : -1;
}

int GoConstCvm::PowerOfTwoExponent() const {
  if (!IsInteger()) return -1;
  // The value is not cut to the type's width, unlike in SingleSetBit: a Value64 of -128 has 57
  // bits set and gives -1 here.
  const uint64_t bits = static_cast<uint64_t>(Value64());
  return std::popcount(bits) == 1 ? std::countr_zero(bits) : -1;
}
