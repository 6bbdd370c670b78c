// The rewrites of value numbering on operators: constant folding, the unary rules, and the
// identities that known-equal operands or a constant operand allow.
#include "compiler_core/optimizer/adapter/GoCvmAdapter.h"
#include "compiler_core/optimizer/canonical/GoCanonicalizeImpl.h"
#include "compiler_core/optimizer/entry/GoTargetControlAdvanced.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/optimizer/valuenumber/GoValueNumbering.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

namespace {

// The operators the IR's evaluation folds.
bool IsFoldable(int32_t kind) {
  switch (kind) {
  case go_negate: case go_complement: case go_convert:
  case go_add: case go_sub: case go_mul: case go_div: case go_rem: case go_shr: case go_shl:
  case go_and: case go_or: case go_xor: case go_lt: case go_ge: case go_eq: case go_ne: case go_addr_add:
    return true;
  default:
    return false;
  }
}

bool IsUnsignedInteger(PaType* type) { return GoIsIntegerType(type) && !type->IsSigned(); }

}  // namespace

GoExprCvm* GoValueNumberImpl::VisitOperator(GoExprCvm* node) {
  if (mode_ != 0) CancelCommonComponents(node);
  if (GoExprCvm* folded = FoldConstants(node)) return folded;
  if (mode_ != 0 && node->Op2()) {
    GoExprCvm* simplified = SimplifyByValueNumbers(node);
    if (simplified != node) return simplified;
  }
  // -(-a) is a and ~(~a) is a, in every arithmetic that wraps.
  const int32_t kind = node->Kind();
  if ((kind == go_negate || kind == go_complement) && node->Op1()->Kind() == kind && !node->Op1()->Op2() &&
      node->Op1()->Type() == node->Type() && GoIsIntegerType(node->Type())) {
    return ReplaceByOperand(node, node->Op1()->Op1());
  }
  dictionary_.Lookup(node);
  return node;
}

GoExprCvm* GoValueNumberImpl::FoldConstants(GoExprCvm* node) {
  if (!IsFoldable(node->Kind()) || !node->Op1() || !node->Op1()->AsConst()) return nullptr;
  if (node->Op2() ? !node->Op2()->AsConst() : node->Kind() != go_negate && node->Kind() != go_complement &&
                                                 node->Kind() != go_convert)
    return nullptr;
  if (!node->Type() || node->Type()->AsVoid()) return nullptr;
  GoExprCvm* folded = node->Evaluate(maker_);
  if (!folded->AsConst()) {
    delete folded;
    return nullptr;
  }
  return Replace(node, folded);
}

GoExprCvm* GoValueNumberImpl::SimplifyByValueNumbers(GoExprCvm* node) {
  GoExprCvm* a = node->Op1();
  GoExprCvm* b = node->Op2();
  const uint32_t na = dictionary_.NumberOf(a);
  const uint32_t nb = dictionary_.NumberOf(b);
  const bool integerOperands = GoIsIntegerType(a->Type()) && GoIsIntegerType(b->Type());
  const int32_t kind = node->Kind();
  if (na != 0 && na == nb && integerOperands && GoIsIntegerType(node->Type()) && GoVnIsPure(a) && GoVnIsPure(b)) {
    switch (kind) {
    case go_sub: case go_xor: case go_ne: case go_lt: case go_gt:
      return Constant(0, node);
    case go_eq: case go_ge: case go_le:
      return Constant(1, node);
    case go_and: case go_or:
      if (a->Type() != node->Type()) break;
      return ReplaceByOperand(node, a);
    default:
      break;
    }
  }
  // Operands certainly different decide equality: x + 1 == x is false.
  if ((kind == go_eq || kind == go_ne) && integerOperands && GoIsIntegerType(node->Type()) &&
      dictionary_.KnownDifferent(na, nb) && GoVnIsPure(a) && GoVnIsPure(b))
    return Constant(kind == go_ne ? 1 : 0, node);
  const GoConstCvm* constant = b->AsConst();
  if (!constant || !integerOperands || a->Type() != node->Type()) return node;
  const int exponent = constant->PowerOfTwoExponent();
  if (exponent <= 0) return node;
  if (kind == go_mul && target_.MayUseShifts(GoCvmAdapter(node))) {
    GoExprCvm* count = maker_.MakeConst(exponent, GoShiftCountType(b->Type()));
    dictionary_.Lookup(count);
    a->Detach();
    return Replace(node, maker_.MakeBinaryTyped(go_shl, node->Type(), a, count));
  }
  if (kind == go_rem && IsUnsignedInteger(node->Type())) {
    GoExprCvm* mask = maker_.MakeConst(static_cast<int64_t>((uint64_t{1} << exponent) - 1), node->Type());
    dictionary_.Lookup(mask);
    a->Detach();
    return Replace(node, maker_.MakeBinaryTyped(go_and, node->Type(), a, mask));
  }
  return node;
}
