// The rules of the unary operators: no logical-not node is ever made (a comparison is
// inverted, anything else compared with 0), double complements and negations cancel, and a
// negated difference or sum with a constant becomes a subtraction.
#include "compiler_core/lowlevel/ect/EctFactories.h"

using namespace ect;
using Factory = EctValueNumberFactory;

namespace {

int InverseComparison(int op) {
  switch (op) {
  case EctValueConstants::kCmpGt: return EctValueConstants::kCmpLe;
  case EctValueConstants::kCmpGe: return EctValueConstants::kCmpLt;
  case EctValueConstants::kCmpLt: return EctValueConstants::kCmpGe;
  case EctValueConstants::kCmpLe: return EctValueConstants::kCmpGt;
  case EctValueConstants::kCmpEq: return EctValueConstants::kCmpNe;
  case EctValueConstants::kCmpNe: return EctValueConstants::kCmpEq;
  default: return -1;
  }
}

// Replaces a constant operand by the fold of the operator.
bool FoldUnary(int op, Ref& operand) {
  Ref folded = EctValueNumber::FoldConstants(op, operand.Size(), operand, Ref());
  if (folded.IsEmpty()) return false;
  operand = folded;
  return true;
}

}  // namespace

bool Factory::NotFactory::Fold(Ref& operand) const { return FoldUnary(kNot, operand); }

Ref Factory::NotFactory::Canonicalize(const Ref& operand) const {
  // The inverse compares the same whole values: a comparison node no longer knows the width
  // it was asked at (it is one bit wide), so nothing is cut to a width again.
  if (const int inverse = InverseComparison(operand.IsOperator() ? operand.Flag() : -1); inverse >= 0)
    return Create(inverse, 0, First(operand), Second(operand), 10);
  return Create(kCmpEq, operand.Size(), operand, Literal(0), 10);
}

bool Factory::InvFactory::Fold(Ref& operand) const { return FoldUnary(kInv, operand); }

Ref Factory::InvFactory::Simplify(const Ref& operand) const {
  if (Is(operand, kInv)) return First(operand);
  return operand;
}

bool Factory::NegFactory::Fold(Ref& operand) const { return FoldUnary(kNeg, operand); }

Ref Factory::NegFactory::Simplify(const Ref& operand) const {
  if (Is(operand, kNeg)) return First(operand);
  return operand;
}

Ref Factory::NegFactory::Rewrite(const Ref& x, unsigned budget) const {
  if (Is(x, kSub)) return Create(kSub, x.Size(), Second(x), First(x), Less(budget));
  if (IsWithConstant(x, kAdd))
    return Create(kSub, x.Size(), ect::Fold(kNeg, 0, Second(x), Ref()), First(x), Less(budget));
  return x;
}
