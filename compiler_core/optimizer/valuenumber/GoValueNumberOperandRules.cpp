// The rewrites of value numbering that look one level into an operand: an and or an or that
// already holds the other operand, complements on both sides, a factor common to two
// products or two like logic operations or shifts, a remainder, a negation or a conversion
// compared with zero, and two constant steps from one base.
#include "compiler_core/optimizer/adapter/GoCvmAdapter.h"
#include "compiler_core/optimizer/adapter/GoNodeUtilities.h"
#include "compiler_core/optimizer/canonical/GoCanonicalizeImpl.h"
#include "compiler_core/optimizer/entry/GoTargetControlAdvanced.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/optimizer/valuenumber/GoValueNumbering.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <tuple>

namespace {

// An integer operand of the node's own type.
bool OfNodeType(const GoExprCvm* node, const GoExprCvm* operand) {
  return operand->Type() == node->Type() && GoIsIntegerType(operand->Type());
}

// Whether `outer` over two `inner` operations with a common operand is `inner` of it and of
// `outer` over the other operands.
bool DistributesOver(int32_t inner, int32_t outer) {
  switch (inner) {
  case go_mul:
    return outer == go_add || outer == go_sub;
  case go_and:
    return outer == go_or || outer == go_xor;
  case go_or:
    return outer == go_and;
  case go_shl:
    return outer == go_add || outer == go_sub || outer == go_and || outer == go_or || outer == go_xor;
  case go_shr:
    return outer == go_and || outer == go_or || outer == go_xor;
  default:
    return false;
  }
}

}  // namespace

bool GoVnIsZeroConstant(const GoExprCvm* node) {
  const GoConstCvm* constant = node->AsConst();
  return constant && constant->ValueStorage().IsZero();
}

GoExprCvm* GoValueNumberImpl::SimplifyNestedLogic(GoExprCvm* node) {
  const int32_t kind = node->Kind();
  GoExprCvm* a = node->Op1();
  GoExprCvm* b = node->Op2();
  if ((kind != go_and && kind != go_or) || !OfNodeType(node, a) || !OfNodeType(node, b)) return nullptr;
  const int32_t other = kind == go_and ? go_or : go_and;
  const uint32_t na = dictionary_.NumberOf(a), nb = dictionary_.NumberOf(b);
  if (GoVnIsPure(a) && GoVnIsPure(b)) {
    // x & (x & y) is the inner and; x & (x | y) is x (and the same with the roles exchanged).
    for (auto [outer, inner, nOuter, nInner] : {std::tuple{a, b, na, nb}, std::tuple{b, a, nb, na}}) {
      if (dictionary_.HasOperand(nInner, kind, nOuter)) return ReplaceByOperand(node, inner);
      if (dictionary_.HasOperand(nInner, other, nOuter)) return ReplaceByOperand(node, outer);
    }
  }
  // ~a & ~b is ~(a | b), ~a | ~b is ~(a & b): one complement where there were two.
  if (a->Kind() != go_complement || b->Kind() != go_complement || !OfNodeType(node, a->Op1()) ||
      !OfNodeType(node, b->Op1()))
    return nullptr;
  GoExprCvm* inner = maker_.MakeBinaryTyped(other, node->Type(), a->Op1()->Detach(), b->Op1()->Detach());
  dictionary_.Lookup(inner);
  GoExprCvm* complement = Replace(node, maker_.MakeBinaryTyped(go_complement, node->Type(), inner, nullptr));
  if (SimplifyByValueNumbers(inner) != inner) dictionary_.Lookup(complement);
  return complement;
}

GoExprCvm* GoValueNumberImpl::SimplifyCommonFactor(GoExprCvm* node) {
  const int32_t kind = node->Kind();
  if (!GoIsIntegerType(node->Type())) return nullptr;
  if (GoExprCvm* factored = FactorOut(node, kind, node->Op1(), node->Op2())) return factored;
  // (u ± a*b) ± a*c is u ± a*(b ± c), the inner sum's sign carried into the factored one.
  GoExprCvm* sum = node->Op1();
  if ((kind != go_add && kind != go_sub) || (sum->Kind() != go_add && sum->Kind() != go_sub) ||
      !OfNodeType(node, sum) || !OfNodeType(node, sum->Op2()))
    return nullptr;
  const int32_t carried = sum->Kind() == go_sub ? (kind == go_add ? go_sub : go_add) : kind;
  if (!FactorOut(sum->Op2(), carried, sum->Op2(), node->Op2())) return nullptr;
  dictionary_.Lookup(sum);
  return ReplaceByOperand(node, sum);
}

GoExprCvm* GoValueNumberImpl::FactorOut(GoExprCvm* place, int32_t kind, GoExprCvm* left, GoExprCvm* right) {
  const int32_t inner = left->Kind();
  if (right->Kind() != inner || !DistributesOver(inner, kind) || !OfNodeType(place, left) || !OfNodeType(place, right))
    return nullptr;
  // a*b ± a*c is a*(b ± c), and the same for an and under an or or an exclusive or and an or
  // under an and, the factor found by its number in either place of either operand; two
  // shifts by one count are the shift of the combined values. The second factor is no longer
  // evaluated, so it must not matter; a factor taken from second place now runs before the
  // operand it followed, which must not change what the factor reads.
  const bool shifts = inner == go_shl || inner == go_shr;
  PaType* type = place->Type();
  for (int i = shifts ? 1 : 0; i < 2; ++i) {
    for (int j = shifts ? 1 : 0; j < 2; ++j) {
      GoExprCvm* factor = i ? left->Op2() : left->Op1();
      GoExprCvm* dropped = j ? right->Op2() : right->Op1();
      const uint32_t number = dictionary_.NumberOf(factor);
      if (number == 0 || number != dictionary_.NumberOf(dropped) || !GoVnIsPure(dropped) ||
          (!shifts && !OfNodeType(place, factor)))
        continue;
      GoExprCvm* b = i ? left->Op1() : left->Op2();
      GoExprCvm* c = j ? right->Op1() : right->Op2();
      if (!OfNodeType(place, b) || !OfNodeType(place, c) || (i && !shifts && !GoVnIsPure(b))) return nullptr;
      factor->Detach();
      GoExprCvm* combined = maker_.MakeBinaryTyped(kind, type, b->Detach(), c->Detach());
      dictionary_.Lookup(combined);
      GoExprCvm* factored = Replace(place, shifts ? maker_.MakeBinaryTyped(inner, type, combined, factor)
                                                  : maker_.MakeBinaryTyped(inner, type, factor, combined));
      if (SimplifyByValueNumbers(combined) != combined) dictionary_.Lookup(factored);
      return factored;
    }
  }
  return nullptr;
}

bool GoValueNumberImpl::SimplifyZeroCompare(GoExprCvm* node) {
  const int32_t kind = node->Kind();
  GoExprCvm* a = node->Op1();
  if ((kind != go_eq && kind != go_ne) || !GoVnIsZeroConstant(node->Op2()) || !GoIsIntegerType(a->Type()) ||
      a->Type() != node->Op2()->Type())
    return false;
  // A conversion that keeps every bit (to the same width or wider) is non-zero exactly when
  // its operand is: the compare goes to the operand's type. Not to bool, which the code
  // generator compares only as the integer it was widened to.
  GoBinaryExprCvm* compare = node->AsBinaryExpr(go_any_kind);
  if (kind == go_ne && compare && a->Kind() == go_convert && GoIsIntegerType(a->Op1()->Type()) &&
      !GoIsBoolType(a->Op1()->Type()) && GoTypesCompatible(a->Op1()->Type(), a->Type()) <= 3) {
    PaType* type = a->Op1()->Type();
    Replace(node->Op2(), maker_.MakeConst(0, type));
    ReplaceByOperand(a, a->Op1());
    compare->SetType(type);
    return true;
  }
  // -a is zero exactly when a is.
  if (a->Kind() == go_negate && a->Op1()->Type() == a->Type()) {
    ReplaceByOperand(a, a->Op1());
    return true;
  }
  // x % 2^k is zero exactly when the low k bits of x are: shifted to the top, nothing else
  // is left.
  const GoConstCvm* modulus = a->Kind() == go_rem ? a->Op2()->AsConst() : nullptr;
  const int exponent = modulus ? modulus->PowerOfTwoExponent() : 0;
  const int width = GoBitsOf(a->Type());
  if (exponent <= 0 || exponent >= width || a->Op1()->Type() != a->Type() ||
      !target_.MayUseShifts(GoCvmAdapter(node)))
    return false;
  Replace(a, Shifted(go_shl, a->Op1(), width - exponent, a));
  return true;
}

GoExprCvm* GoValueNumberImpl::SimplifyConstantSteps(GoExprCvm* node) {
  const int32_t kind = node->Kind();
  GoExprCvm* inner = node->Op1();
  const GoConstCvm* outer = node->Op2()->AsConst();
  if ((kind != go_addr_add && !(kind == go_add && GoIsIntegerType(node->Type()))) || !outer ||
      inner->Kind() != kind || inner->Type() != node->Type())
    return nullptr;
  const GoConstCvm* step = inner->Op2()->AsConst();
  // The offsets wrap where the sums do.
  if (!step || step->Type() != outer->Type() || !GoIsIntegerType(outer->Type()) ||
      outer->Type()->Size() < node->Type()->Size())
    return nullptr;
  // (a + c1) + c2 is a + (c1 + c2): one step from the base.
  GoExprCvm* sum = maker_.MakeBinaryTyped(go_add, outer->Type(), step->Clone(maker_), outer->Clone(maker_));
  Discard(sum);
  GoExprCvm* folded = sum->Evaluate(maker_);
  if (!folded->AsConst()) {
    delete folded;
    return nullptr;
  }
  dictionary_.Lookup(folded);
  // A sum of the two that is 0 leaves the base alone.
  GoExprCvm* stepped = maker_.MakeBinaryTyped(kind, node->Type(), inner->Op1()->Detach(), folded);
  return SimplifyByValueNumbers(Replace(node, stepped));
}
