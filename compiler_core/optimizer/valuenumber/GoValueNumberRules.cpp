// The rewrites of value numbering on operators: constant folding, the unary rules, and the
// identities that known-equal operands or a constant operand allow.
#include "compiler_core/optimizer/adapter/GoCvmAdapter.h"
#include "compiler_core/optimizer/canonical/GoCanonicalizeImpl.h"
#include "compiler_core/optimizer/entry/GoTargetControlAdvanced.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoVar.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/optimizer/valuenumber/GoValueNumbering.h"
#include "compiler_core/optimizer/valuenumber/ValueNumberDictionary.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <memory>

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

// The address of a variable the linker places, which is never 0: the runtime's virtual
// registers hold the bottom of RAM. A variable given an absolute address may lie there.
bool IsPlacedVariableAddress(const GoExprCvm* node) {
  const GoVarAddrCvm* address = node->AsVarAddr();
  if (!address || !address->Variable() || address->Offset() < 0) return false;
  for (const GoVar* variable : {address->Variable(), address->ParentVar()}) {
    PaSymbol* symbol = variable ? variable->Symbol() : nullptr;
    const PaVariableSymbol* data = symbol ? symbol->AsVariableSymbol() : nullptr;
    if (data && data->HasAbsoluteAddress()) return false;
  }
  return true;
}

bool IsNullPointer(const GoExprCvm* node) {
  return GoVnIsZeroConstant(node) && node->Type() && node->Type()->AsPointer();
}

bool IsUnsignedInteger(PaType* type) { return GoIsIntegerType(type) && !type->IsSigned(); }

// An unsigned value, or one widened from a smaller unsigned type: never negative.
bool KnownNonNegative(GoExprCvm* value) {
  if (IsUnsignedInteger(value->Type())) return true;
  return value->Kind() == go_convert && IsUnsignedInteger(value->Op1()->Type()) &&
         value->Op1()->Type()->Size() < value->Type()->Size();
}

}  // namespace

GoExprCvm* GoValueNumberImpl::VisitOperator(GoExprCvm* node) {
  if (mode_ != 0) CancelCommonComponents(node);
  if (GoExprCvm* folded = FoldConstants(node)) return folded;
  if (mode_ != 0 && node->Op2()) {
    GoExprCvm* simplified = SimplifyByValueNumbers(node);
    if (simplified != node) return simplified;
    if (GoExprCvm* known = MaskedConstant(node)) return known;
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
  // A constant goes second in an operator whose operands commute, where the rules look for it.
  if (GoVnCommutes(node) && node->Op1()->AsConst() && !node->Op2()->AsConst()) node->Op1()->SwapWith(node->Op2());
  GoExprCvm* a = node->Op1();
  GoExprCvm* b = node->Op2();
  const uint32_t na = dictionary_.NumberOf(a);
  const uint32_t nb = dictionary_.NumberOf(b);
  const bool integerOperands = GoIsIntegerType(a->Type()) && GoIsIntegerType(b->Type());
  const int32_t kind = node->Kind();
  if (na != 0 && na == nb && integerOperands && GoIsIntegerType(node->Type()) && GoVnIsPure(a) && GoVnIsPure(b)) {
    switch (kind) {
    case go_sub: case go_xor: case go_rem: case go_ne: case go_lt: case go_gt:
      return Constant(0, node);
    case go_div: case go_eq: case go_ge: case go_le:
      return Constant(1, node);
    case go_and: case go_or:
      if (a->Type() != node->Type()) break;
      return ReplaceByOperand(node, a);
    default:
      break;
    }
  }
  // 0 / x and 0 % x are 0 wherever the division is defined.
  if ((kind == go_div || kind == go_rem) && integerOperands && a->Type() == node->Type() && a->AsConst() &&
      a->AsConst()->ValueStorage().IsZero() && GoVnIsPure(b))
    return Constant(0, node);
  // x & ~x has no bit set and x | ~x every one.
  if ((kind == go_and || kind == go_or) && integerOperands && a->Type() == node->Type() &&
      b->Type() == node->Type() && dictionary_.IsComplementPair(na, nb) && GoVnIsPure(a) && GoVnIsPure(b))
    return Constant(kind == go_and ? 0 : -1, node);
  // Operands certainly different decide equality: x + 1 == x is false.
  if ((kind == go_eq || kind == go_ne) && integerOperands && GoIsIntegerType(node->Type()) &&
      dictionary_.KnownDifferent(na, nb) && GoVnIsPure(a) && GoVnIsPure(b))
    return Constant(kind == go_ne ? 1 : 0, node);
  // &v == 0 is false and &v != 0 true, either way round.
  if ((kind == go_eq || kind == go_ne) && ((IsPlacedVariableAddress(a) && IsNullPointer(b)) ||
                                           (IsPlacedVariableAddress(b) && IsNullPointer(a))))
    return Decided(node, kind == go_ne);
  if (SimplifyBoolComplement(node)) return SimplifyByValueNumbers(node);
  if (GoExprCvm* logic = SimplifyNestedLogic(node)) return logic;
  if (GoExprCvm* factored = SimplifyCommonFactor(node)) return factored;
  if (SimplifyZeroCompare(node)) return SimplifyByValueNumbers(node);
  if (GoExprCvm* stepped = SimplifyConstantSteps(node)) return stepped;
  if (GoExprCvm* bounded = SimplifyRangeCompare(node)) return bounded;
  const GoConstCvm* constant = b->AsConst();
  if (!constant || !integerOperands || a->Type() != node->Type()) return node;
  return SimplifyWithConstant(node, *constant);
}

GoExprCvm* GoValueNumberImpl::SimplifyWithConstant(GoExprCvm* node, const GoConstCvm& constant) {
  GoExprCvm* a = node->Op1();
  PaType* type = node->Type();
  const int32_t kind = node->Kind();
  const bool pure = GoVnIsPure(a);
  // The operand alone, or a value that no longer needs it.
  if (constant.ValueStorage().IsZero()) {
    switch (kind) {
    case go_add: case go_sub: case go_or: case go_xor: case go_shl: case go_shr:
      return ReplaceByOperand(node, a);
    case go_mul: case go_and:
      return pure ? Constant(0, node) : node;
    default:
      return node;
    }
  }
  // x - c is x + (-c), where the sums' rules look for it.
  if (kind == go_sub) {
    GoExprCvm* negated = constant.MakeNegated(maker_);
    dictionary_.Lookup(negated);
    a->Detach();
    return Replace(node, maker_.MakeBinaryTyped(go_add, type, a, negated));
  }
  if (constant.IsOne()) {
    if (kind == go_mul || kind == go_div) return ReplaceByOperand(node, a);
    if (kind == go_rem && pure) return Constant(0, node);
  }
  if (constant.IsMinusOne()) {
    if (kind == go_and) return ReplaceByOperand(node, a);
    if (kind == go_or && pure) return Constant(-1, node);
    if (kind == go_mul || (kind == go_div && type->IsSigned())) return Negated(node, a);
  }
  const int exponent = constant.PowerOfTwoExponent();
  const bool nonNegative = KnownNonNegative(a);
  // A signed quotient rounds toward zero, which the shift sequence copies by reading x twice:
  // a dividend that is no plain load is read from a temporary first (asked last: it moves x).
  const bool signedDivision = kind == go_div && !nonNegative && mode_ > 2;
  auto readTwice = [&] { return GoVnIsPlainLoad(a) || DividendInTemporary(a); };
  if (exponent > 0) {
    if ((kind == go_mul || (kind == go_div && nonNegative)) && target_.MayUseShifts(GoCvmAdapter(node)))
      return Replace(node, Shifted(kind == go_mul ? go_shl : go_shr, a, exponent, node));
    if (kind == go_rem && nonNegative) {
      GoExprCvm* mask = maker_.MakeConst(static_cast<int64_t>((uint64_t{1} << exponent) - 1), type);
      dictionary_.Lookup(mask);
      a->Detach();
      return Replace(node, maker_.MakeBinaryTyped(go_and, type, a, mask));
    }
    if (kind == go_rem && GoVnIsPlainLoad(a) && target_.MayUseShifts(GoCvmAdapter(node)))
      return RemainderByShifts(node, exponent);
    if (signedDivision && target_.MayUseShifts(GoCvmAdapter(node)) && readTwice())
      return DivisionByShifts(node, exponent, false);
    return node;
  }
  // x * -(2^k) is -(x << k), and x / -(2^k) the negated quotient by 2^k.
  if ((kind == go_mul || signedDivision) && type->IsSigned() && constant.HasSignBit() &&
      target_.MayUseShifts(GoCvmAdapter(node))) {
    std::unique_ptr<GoConstCvm> magnitude(constant.MakeNegated(maker_));
    const int negated = magnitude->PowerOfTwoExponent();
    if (negated > 0 && kind == go_div) return readTwice() ? DivisionByShifts(node, negated, true) : node;
    if (negated > 0) {
      GoExprCvm* shift = Shifted(go_shl, a, negated, node);
      dictionary_.Lookup(shift);
      return Replace(node, maker_.MakeBinaryTyped(go_negate, type, shift, nullptr));
    }
  }
  return node;
}

GoExprCvm* GoValueNumberImpl::Shifted(int32_t kind, GoExprCvm* operand, int count, const GoExprCvm* like) {
  GoExprCvm* shiftCount = maker_.MakeConst(count, GoShiftCountType(like->Op2()->Type()));
  dictionary_.Lookup(shiftCount);
  operand->Detach();
  return maker_.MakeBinaryTyped(kind, like->Type(), operand, shiftCount);
}

GoExprCvm* GoValueNumberImpl::Negated(GoExprCvm* node, GoExprCvm* operand) {
  operand->Detach();
  return Replace(node, maker_.MakeBinaryTyped(go_negate, node->Type(), operand, nullptr));
}
