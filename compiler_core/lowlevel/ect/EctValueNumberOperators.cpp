// The handle's operators: each passes its request to creation with the budget of 10, the
// binary ones at the wider operand's size; and the bit tests built from them.
#include "compiler_core/lowlevel/ect/EctValueNumber.h"

namespace {

constexpr unsigned kBudget = 10;

using Ref = EctValueNumberRef;
using Op = EctValueConstants;

Ref Widest(int op, const Ref& first, const Ref& second) {
  return EctValueNumber::CreateWidest(op, first, second, kBudget);
}

}  // namespace

Ref Ref::operator==(const Ref& other) const { return Widest(Op::kCmpEq, *this, other); }
Ref Ref::operator!=(const Ref& other) const { return Widest(Op::kCmpNe, *this, other); }
Ref Ref::operator>(const Ref& other) const { return Widest(Op::kCmpGt, *this, other); }
Ref Ref::operator>=(const Ref& other) const { return Widest(Op::kCmpGe, *this, other); }
Ref Ref::operator<(const Ref& other) const { return Widest(Op::kCmpLt, *this, other); }
Ref Ref::operator<=(const Ref& other) const { return Widest(Op::kCmpLe, *this, other); }
Ref Ref::operator!() const { return EctValueNumber::Create(Op::kNot, *this, kBudget); }
Ref Ref::Negate() const { return EctValueNumber::Create(Op::kNeg, *this, kBudget); }
Ref Ref::operator~() const { return EctValueNumber::Create(Op::kInv, *this, kBudget); }
Ref Ref::operator+(const Ref& other) const { return Widest(Op::kAdd, *this, other); }
Ref Ref::operator-(const Ref& other) const { return Widest(Op::kSub, *this, other); }
Ref Ref::operator*(const Ref& other) const { return Widest(Op::kMul, *this, other); }
Ref Ref::operator/(const Ref& other) const { return Widest(Op::kDiv, *this, other); }
Ref Ref::operator%(const Ref& other) const { return Widest(Op::kMod, *this, other); }
Ref Ref::operator&(const Ref& other) const { return Widest(Op::kAnd, *this, other); }
Ref Ref::operator|(const Ref& other) const { return Widest(Op::kIor, *this, other); }
Ref Ref::operator^(const Ref& other) const { return Widest(Op::kXor, *this, other); }
Ref Ref::operator<<(const Ref& other) const { return Widest(Op::kLSL, *this, other); }
Ref Ref::operator>>(const Ref& other) const { return Widest(Op::kLSR, *this, other); }

Ref Ref::Asr(const Ref& other, uint32_t size) const {
  return EctValueNumber::Create(Op::kASR, size, *this, other, kBudget);
}

Ref Ref::SDiv(const Ref& other, uint32_t size) const {
  return EctValueNumber::Create(Op::kSDiv, size, *this, other, kBudget);
}

Ref Ref::SMod(const Ref& other, uint32_t size) const {
  return EctValueNumber::Create(Op::kSMod, size, *this, other, kBudget);
}

Ref Ref::Cast(uint32_t toSize, uint32_t fromSize, bool isSigned) const {
  return EctValueNumber::CreateCast(toSize, fromSize, isSigned, *this, kBudget);
}

Ref Ref::LowBits(unsigned n) const { return EctValueNumber::CreateLowBits(*this, n, kBudget); }

Ref Ref::Bit(unsigned n) const { return (*this >> FromConstant(n)).LowBits(1); }

Ref Ref::InvertedBit(unsigned n) const { return ((*this >> FromConstant(n)) ^ FromConstant(1)).LowBits(1); }

Ref Ref::SignBit(unsigned bits) const { return (*this >> FromConstant(bits - 1)).LowBits(1); }

Ref Ref::LowBitsZero(unsigned bits) const { return (*this & LowMask(bits)) == FromConstant(0); }

Ref Ref::Carry(int op, uint32_t size, const Ref& first, const Ref& second, const Ref& third) {
  return EctValueNumberFactory::CreateCarry(op, size, first, second, third);
}

Ref AddC(const Ref& first, const Ref& second, const Ref& carry, uint32_t size) {
  return EctValueNumber::Create(Op::kAddC, size, first, second, carry);
}

Ref SubC(const Ref& first, const Ref& second, const Ref& carry, uint32_t size) {
  return EctValueNumber::Create(Op::kSubC, size, first, second, carry);
}

Ref SubB(const Ref& first, const Ref& second, const Ref& borrow, uint32_t size) {
  return EctValueNumber::Create(Op::kSubB, size, first, second, borrow);
}
