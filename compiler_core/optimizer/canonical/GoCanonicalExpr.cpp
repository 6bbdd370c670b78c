// The expression rules of canonicalisation by node kind: operands first (the last argument
// of a call first), side effects of a used value moved into statements before the current one
// and read back from temporaries, then the constant rules.
#include "compiler_core/optimizer/canonical/GoCanonicalizeImpl.h"

#include "compiler_core/optimizer/adapter/GoCvmAdapter.h"
#include "compiler_core/optimizer/adapter/GoNodeUtilities.h"
#include "compiler_core/optimizer/entry/GoTargetControlAdvanced.h"
#include "compiler_core/optimizer/ir/GoFailures.h"
#include "compiler_core/optimizer/ir/GoTreeDepth.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <vector>

namespace {

bool IsPlainOperator(int32_t kind) {
  return (kind >= go_add && kind <= go_div) || (kind >= go_and && kind <= go_xor) || kind == go_addr_add;
}

bool IsCompoundThroughAddress(int32_t kind) {
  return (kind >= go_add_assign && kind <= go_rem_assign) || (kind >= go_and_assign && kind <= go_xor_assign);
}

bool IsBitFieldKind(int32_t kind) {
  return kind == go_bit_store || kind == go_bit_load || kind == go_bit_of_value ||
         (kind >= go_bit_post_inc && kind <= go_bit_last_assign);
}

// b != 0 where b is a one-bit bit-field read, or a conversion of one.
bool IsOneBitTest(const GoExprCvm* node) {
  if (!node || node->Kind() != go_ne || !GoIsConstantOf(node->Op2(), 0)) return false;
  const GoExprCvm* value = node->Op1();
  if (value->Kind() == go_convert) value = value->Op1();
  return value->Kind() == go_bit_load && value->AsIndExpr(go_bit_load)->AccessSize() == 1;
}

// The value of an alternative, looked for under the statement expressions around it.
const GoExprCvm* ValueOf(const GoExprCvm* node) {
  while (node && node->Kind() == go_stmt_expr) node = node->Op1();
  return node;
}

// The type of a conditional's value: a throw leaves its alternative void, whichever of the
// two it is, and the other alternative gives the value.
PaType* AlternativesType(const GoExprCvm* pair) {
  PaType* first = pair->Op1() ? pair->Op1()->Type() : nullptr;
  if (first && first->AsVoid() && pair->Op2()) return pair->Op2()->Type();
  return first;
}

}  // namespace

GoExprCvm* GoCanonicalizeImpl::Operand(GoExprCvm* parent, int position, State& state) {
  GoExprCvm* operand = position == 1 ? parent->Op1() : parent->Op2();
  if (!operand) return nullptr;
  operand->Detach();
  GoExprCvm* result = Expr(operand, true, state);
  result->PasteInto(parent, position);
  return result;
}

GoExprCvm* GoCanonicalizeImpl::Expr(GoExprCvm* e, bool used, State& state) {
  GoDepthGuard guard("GoCanonicalizeImpl::Expr");
  const int32_t kind = e->Kind();
  switch (kind) {
  case go_arg_end: case go_const: case go_func_addr: case go_var_addr: case go_asm_arg_end: return e;
  case go_icall: case go_asm: Operand(e, 1, state); return e;
  case go_arg:
  case go_asm_arg:
    Operand(e, 1, state);
    Operand(e, 2, state);
    return e;
  case go_fcall: case go_vcall: case go_thunk_call: return Call(e, used, state);
  case go_negate: case go_complement: case go_sign_extend:
    Operand(e, 1, state);
    return CheckConstant(e, state, go_constant_mode_any);
  case go_rem: return Remainder(e, state);
  case go_shr: return ShiftRight(e, state);
  case go_shl: return ShiftLeft(e, state);
  case go_convert: return Conversion(e, state);
  case go_gt: case go_lt: case go_ge: case go_le: case go_eq: case go_ne: case go_logical_and: case go_logical_or:
    return Expr(TestToValue(e, e->Type()), used, state);
  case go_logical_not: return LogicalNot(e, state);
  case go_load: return LoadRule(e, state);
  case go_store: return StoreRule(e, used, state);
  case go_shr_assign: case go_shl_assign: case go_addr_add_assign: case go_addr_sub_assign:
    if (!GoIsIntegerType(e->Op2()->Type())) return CompoundAssignment(e, used, state);
    return ShiftOrPointerAssignment(e, used, state);
  case go_post_inc: case go_post_dec:
    return used ? IncrementUsed(e, state) : Increment(e, false, state);
  case go_pre_inc: case go_pre_dec: return Increment(e, used, state);
  case go_addr_sub: return PointerMinus(e, state);
  case go_sequence: return Sequence(e, used, state);
  case go_alternatives: GoInternalError("GoCanonicalizeImpl::Expr", ": found alone");
  case go_qmark: return Conditional(e, AlternativesType(e->Op2()), state);
  case go_field_addr: return MemberAddress(e, state);
  case go_stmt_expr: return StatementExpression(e, used, state);
  }
  if (IsPlainOperator(kind)) return OperatorChain(e, state);
  if (IsCompoundThroughAddress(kind)) return CompoundAssignment(e, used, state);
  if (IsBitFieldKind(kind)) return BitField(e, used, state);
  GoInternalError("GoCanonicalizeImpl::Expr", "illegal CVM");
}

// a + b + c ... nests down the first operands as deep as the source has terms: the chain is
// walked with a list, the deepest operator first, as the recursion would.
GoExprCvm* GoCanonicalizeImpl::OperatorChain(GoExprCvm* e, State& state) {
  std::vector<GoExprCvm*> chain{e};
  while (chain.back()->Op1() && IsPlainOperator(chain.back()->Op1()->Kind())) chain.push_back(chain.back()->Op1());
  Operand(chain.back(), 1, state);
  for (size_t i = chain.size(); i-- > 1;) {
    GoExprCvm* node = chain[i];
    Operand(node, 2, state);
    node->Detach();
    CheckConstant(node, state, go_constant_mode_keep)->PasteInto(chain[i - 1], 1);
  }
  Operand(e, 2, state);
  return CheckConstant(e, state, go_constant_mode_keep);
}

GoExprCvm* GoCanonicalizeImpl::Call(GoExprCvm* e, bool used, State& state) {
  if (e->Kind() != go_vcall && e->Op2()) Operand(e, 2, state);
  Operand(e, 1, state);
  state.EndSequence();
  PaType* type = e->Type();
  if (!used || !type || type->AsVoid()) return e;
  const GoIndExprCvm* reference = e->AsIndExpr(go_any_kind)->Associated();
  return Load(type->Unqualified(), NewTemporary(e, type, state, reference), reference, 0, state);
}

GoExprCvm* GoCanonicalizeImpl::LoadRule(GoExprCvm* e, State& state) {
  Operand(e, 1, state);
  GoIndExprCvm* load = e->AsIndExpr(go_load);
  PaType* pointed = e->Op1()->Type()->PointedToType();
  // Only a pointer to data has a rule; any other load stays as it is.
  if (!pointed || !pointed->AsData()) return e;
  if (!pointed->IsVolatile() || pointed->AsVoid()) {
    state.RecordRead(load);
    return e;
  }
  GoVarAddrCvm* copy = LoadToTemporary(e->Op1()->Detach(), e->Type(), state, load->Associated(), 0);
  GoExprCvm* result = Load(e->Type()->Unqualified(), copy, load->Associated(), load->AccessSize(), state);
  state.Dispose(e);
  return result;
}

GoExprCvm* GoCanonicalizeImpl::StoreRule(GoExprCvm* e, bool used, State& state) {
  if (!used) {
    Operand(e, 1, state);
    Operand(e, 2, state);
    return CheckConstant(e, state, go_constant_mode_keep);
  }
  GoIndExprCvm* store = e->AsIndExpr(go_store);
  GoExprCvm* address;
  GoExprCvm* value;
  {
    GoCanonicalDepth depth(state);
    address = Operand(e, 1, state)->Detach();
    value = Operand(e, 2, state)->Detach();
    // The value of an assignment is the value the object then holds, in the object's type.
    PaType* type = e->Type();
    const bool readBack = value->Kind() == go_load && GoIsTemporaryAddress(value->Op1()) &&
                          GoSameType(value->Type(), type);
    if (!readBack) value = Load(type->Unqualified(), NewTemporary(value, type, state, store->Associated()),
                                store->Associated(), 0, state);
  }
  GoExprCvm* write = maker_.MakeStoreWidth(e->Type(), address, value->Clone(maker_), store->Associated(),
                                           store->AccessSize());
  state.RecordWrite(write->AsIndExpr(go_store));
  state.PrecedeCurrent(write);
  state.Dispose(e);
  return value;
}

GoExprCvm* GoCanonicalizeImpl::Remainder(GoExprCvm* e, State& state) {
  // The operands go first, so that the side effects of a remainder that folds stay.
  Operand(e, 1, state);
  Operand(e, 2, state);
  PaType* type = e->Type();
  const bool integer = GoIsIntegerType(type);
  if (integer && e->Op2()->AsConst()) {
    const GoConstCvm* c = e->Op2()->AsConst();
    if (GoIsConstantOf(c, 1) || GoIsConstantOf(c, -1)) {
      state.Dispose(e);
      return maker_.MakeConst(0, type);
    }
    if (GoIsConstantOf(c, 2) && !type->IsSigned()) {
      GoExprCvm* value = e->Op1()->Detach();
      state.Dispose(e);
      return Binary(go_and, value, maker_.MakeConst(1, type), state, go_constant_mode_keep);
    }
    GoCvmAdapter adapter(e);
    if (c->PowerOfTwoExponent() > 0 && (!type->IsSigned() || target_.MayUseShifts(adapter)))
      return CheckConstant(e, state, go_constant_mode_keep);
  }
  if (integer && splitRemainder_ && target_.SplitsRemainder(reinterpret_cast<GoWord>(e))) {
    PaType* first = e->Op1()->Type();
    GoVarAddrCvm* t1 = NewTemporary(e->Op1()->Detach(), type, state, nullptr);
    GoVarAddrCvm* t2 = NewTemporary(e->Op2()->Detach(), type, state, nullptr);
    auto load = [&](GoVarAddrCvm* t) { return Load(first, t->Clone(maker_), nullptr, 0, state); };
    GoExprCvm* quotient = maker_.MakeBinaryTyped(go_div, first, load(t1), load(t2));
    GoExprCvm* product = maker_.MakeBinaryTyped(go_mul, first, quotient, load(t2));
    GoExprCvm* result = maker_.MakeBinaryTyped(go_sub, first, load(t1), product);
    state.Dispose(t1);
    state.Dispose(t2);
    state.Dispose(e);
    return result;
  }
  return CheckConstant(e, state, go_constant_mode_keep);
}

GoExprCvm* GoCanonicalizeImpl::ShiftRight(GoExprCvm* e, State& state) {
  Operand(e, 1, state);
  Operand(e, 2, state);
  PaType* left = e->Op1()->Type();
  if (const GoConstCvm* count = e->Op2()->AsConst(); count && GoIsIntegerType(count->Type())) {
    const int64_t n = GoSignedValue(count);
    const int32_t width = GoBitsOf(left);
    if (n < 0 || (n > width - 1 && !left->IsSigned())) {
      state.Dispose(e);
      return maker_.MakeConst(0, left);
    }
    if (n > width - 1) state.Dispose(e->Op2()->ReplaceWith(maker_.MakeConst(width - 1, count->Type())));
  }
  PaType* countType = GoShiftCountType(e->Op2()->Type());
  if (!GoSameType(e->Op2()->Type(), countType)) {
    GoExprCvm* count = e->Op2()->Detach();
    Convert(count, countType, state)->PasteInto(e, 2);
  }
  return CheckConstant(e, state, go_constant_mode_any);
}

GoExprCvm* GoCanonicalizeImpl::ShiftLeft(GoExprCvm* e, State& state) {
  Operand(e, 1, state);
  Operand(e, 2, state);
  PaType* left = e->Op1()->Type();
  if (const GoConstCvm* count = e->Op2()->AsConst(); count && GoIsIntegerType(count->Type())) {
    const int64_t n = GoSignedValue(count);
    if (n < 0 || n > GoBitsOf(left) - 1) {
      state.Dispose(e);
      return maker_.MakeConst(0, left);
    }
  }
  return CheckConstant(e, state, go_constant_mode_any);
}

GoExprCvm* GoCanonicalizeImpl::Conversion(GoExprCvm* e, State& state) {
  PaType* type = e->Type();
  GoExprCvm* operand = e->Op1();
  const int32_t kind = operand->Kind();
  PaType* operandType = operand->Type();
  // The conversion of a conditional goes into its alternatives when the target agrees.
  const bool intoAlternatives =
      kind == go_qmark && ((GoIsIntegerType(type) && operandType->AsScalar() && type->AsScalar()) ||
                           (type->AsFloat() && operandType->AsFloat() && operandType->Size() > type->Size()));
  if (intoAlternatives && target_.ConvertsInsideAlternatives(GoCvmAdapter(ValueOf(operand->Op2()->Op1())),
                                                             GoCvmAdapter(ValueOf(operand->Op2()->Op2())), type)) {
    operand->Detach();
    state.Dispose(e);
    return Conditional(operand, type, state);
  }
  if (GoIsIntegerType(type)) {
    if (kind == go_logical_not && IsOneBitTest(operand->Op1())) return NotBitTest(operand->Op1(), e, state);
    if ((kind >= go_gt && kind <= go_ne) || kind == go_logical_and || kind == go_logical_or || kind == go_logical_not) {
      operand->Detach();
      TestToValue(operand, type)->PasteInto(e, 1);
      return Expr(e, true, state);
    }
  }
  Operand(e, 1, state);
  if (type->AsVoid()) {
    GoExprCvm* value = e->Op1()->Detach();
    state.Dispose(e);
    return CheckConstant(value, state, go_constant_mode_any);
  }
  return CheckConstant(e, state, go_constant_mode_any);
}

GoExprCvm* GoCanonicalizeImpl::LogicalNot(GoExprCvm* e, State& state) {
  GoExprCvm* operand = e->Op1();
  if (IsOneBitTest(operand)) return NotBitTest(operand, e, state);
  if (operand->Kind() == go_ne && GoIsConstantOf(operand->Op2(), 0) && operand->Op1()->Kind() == go_convert &&
      GoIsBoolType(operand->Op1()->Op1()->Type())) {
    // A truth value of the boolean type is 0 or 1: its negation flips the one bit.
    GoExprCvm* value = operand->Op1()->Op1()->Detach();
    PaType* boolean = value->Type();
    GoExprCvm* flipped = maker_.MakeBinaryTyped(go_xor, boolean, value, maker_.MakeConst(1, boolean));
    GoExprCvm* result = maker_.MakeUnary(flipped, e->Type(), 1);
    state.Dispose(e);
    return Expr(result, true, state);
  }
  return Expr(TestToValue(e, e->Type()), true, state);
}

GoExprCvm* GoCanonicalizeImpl::NotBitTest(GoExprCvm* compare, GoExprCvm* replaced, State& state) {
  GoExprCvm* bit = Expr(compare->Op1()->Detach(), true, state);
  PaType* type = bit->Type();
  GoExprCvm* flipped = Binary(go_xor, bit, maker_.MakeConst(1, type), state);
  GoExprCvm* result = Binary(go_and, flipped, maker_.MakeConst(1, type), state);
  if (!type->Unqualified()->IsSame(replaced->Type()->Unqualified())) result = Convert(result, replaced->Type(), state);
  if (replaced->Parent()) replaced->Detach();
  state.Dispose(replaced);
  return result;
}
