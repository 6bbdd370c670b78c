// Compound assignments, increments and decrements become a load, the plain operation and a
// store; pointer subtraction, commas, member addresses and statement expressions become
// their plain forms.
#include "compiler_core/optimizer/canonical/GoCanonicalizeImpl.h"

#include "compiler_core/optimizer/adapter/GoNodeUtilities.h"
#include "compiler_core/optimizer/ir/GoFailures.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

namespace {


}  // namespace

GoExprCvm* GoCanonicalizeImpl::OldValue(GoExprCvm* address, PaType* type, const GoIndExprCvm* reference,
                                         State& state) {
  PaType* pointed = address->Type()->PointedToType();
  if (pointed && pointed->IsVolatile()) {
    GoVarAddrCvm* copy = LoadToTemporary(address, type, state, reference, 0);
    return Load(type->Unqualified(), copy, reference, 0, state);
  }
  return Load(type, address, reference, 0, state);
}

GoExprCvm* GoCanonicalizeImpl::FinishUpdate(GoExprCvm* address, GoExprCvm* value, PaType* type,
                                             const GoIndExprCvm* reference, bool used, State& state) {
  if (!used) return Store(type, address, value, reference, 0, state);
  GoVarAddrCvm* temporary = NewTemporary(value, type, state, reference);
  state.PrecedeCurrent(StoreFromTemporary(address, temporary, type, state, reference, 0));
  return Load(type->Unqualified(), temporary, reference, 0, state);
}

GoExprCvm* GoCanonicalizeImpl::CompoundAssignment(GoExprCvm* e, bool used, State& state) {
  GoCanonicalDepth depth(state);
  PaType* objectType = e->Type();
  const GoIndExprCvm* reference = e->AsIndExpr(go_any_kind)->Associated();
  GoExprCvm* address = Operand(e, 1, state)->Detach();
  GoExprCvm* right = Operand(e, 2, state)->Detach();
  PaType* rightType = right->Type();
  PaType* common = CommonType(rightType->Unqualified(), objectType);
  if (!common) common = objectType;
  GoExprCvm* target = address->Clone(maker_);
  GoExprCvm* old = OldValue(address, objectType, reference, state);
  if (NeedsConversion(objectType, common)) old = Convert(old, common, state);
  if (NeedsConversion(rightType, common)) right = Convert(right, common, state);
  GoExprCvm* operation = Expr(maker_.MakeBinary(SimplifyOperator(e->Kind()), old, right), true, state);
  if (!operation->Type()->Unqualified()->IsSame(objectType->Unqualified()))
    operation = Convert(operation, objectType, state);
  state.Dispose(e);
  return FinishUpdate(target, operation, objectType, reference, used, state);
}

GoExprCvm* GoCanonicalizeImpl::ShiftOrPointerAssignment(GoExprCvm* e, bool used, State& state) {
  GoCanonicalDepth depth(state);
  PaType* objectType = e->Type();
  const GoIndExprCvm* reference = e->AsIndExpr(go_any_kind)->Associated();
  GoExprCvm* address = Operand(e, 1, state)->Detach();
  GoExprCvm* right = Operand(e, 2, state)->Detach();
  GoExprCvm* target = address->Clone(maker_);
  GoExprCvm* old = OldValue(address, objectType, reference, state);
  if (e->Kind() == go_addr_sub_assign) right = CheckConstant(maker_.MakeBinary(go_negate, right, nullptr), state,
                                                             go_constant_mode_any);
  GoExprCvm* operation = Expr(maker_.MakeBinary(SimplifyOperator(e->Kind()), old, right), true, state);
  state.Dispose(e);
  return FinishUpdate(target, operation, objectType, reference, used, state);
}

GoExprCvm* GoCanonicalizeImpl::IncrementUsed(GoExprCvm* e, State& state) {
  GoCanonicalDepth depth(state);
  PaType* type = e->Type();
  const GoIndExprCvm* reference = e->AsIndExpr(go_any_kind)->Associated();
  GoExprCvm* address = Operand(e, 1, state)->Detach();
  GoExprCvm* target = address->Clone(maker_);
  GoVarAddrCvm* old = LoadToTemporary(address, type, state, reference, 0);
  GoExprCvm* sum = maker_.MakeBinary(PaIsPointer(type) ? go_addr_add : go_add,
                                     Load(type->Unqualified(), old->Clone(maker_), reference, 0, state),
                                     GetIncrement(e));
  GoExprCvm* store = Store(type, target, sum, reference, 0, state);
  state.PrecedeCurrent(store);
  state.Dispose(e);
  return Load(type->Unqualified(), old, reference, 0, state);
}

GoExprCvm* GoCanonicalizeImpl::Increment(GoExprCvm* e, bool used, State& state) {
  GoCanonicalDepth depth(state);
  PaType* type = e->Type();
  const GoIndExprCvm* reference = e->AsIndExpr(go_any_kind)->Associated();
  GoExprCvm* address = Operand(e, 1, state)->Detach();
  GoExprCvm* target = address->Clone(maker_);
  GoExprCvm* old = OldValue(address, type, reference, state);
  GoExprCvm* sum = maker_.MakeBinary(PaIsPointer(type) ? go_addr_add : go_add, old, GetIncrement(e));
  state.Dispose(e);
  return FinishUpdate(target, sum, type, reference, used, state);
}

GoExprCvm* GoCanonicalizeImpl::PointerMinus(GoExprCvm* e, State& state) {
  Operand(e, 1, state);
  Operand(e, 2, state);
  GoExprCvm* pointer = e->Op1()->Detach();
  GoExprCvm* offset = e->Op2()->Detach();
  GoExprCvm* negated = CheckConstant(maker_.MakeBinary(go_negate, offset, nullptr), state, go_constant_mode_any);
  GoExprCvm* sum = maker_.MakeBinary59Typed(e->Type(), pointer, negated);
  state.Dispose(e);
  return CheckConstant(sum, state, go_constant_mode_keep);
}

GoExprCvm* GoCanonicalizeImpl::Sequence(GoExprCvm* e, bool used, State& state) {
  state.PrecedeCurrent(Statement(e->Op1()->Detach(), state));
  state.EndSequence();
  GoExprCvm* second = e->Op2()->Detach();
  state.Dispose(e);
  return Expr(second, used, state);
}

GoExprCvm* GoCanonicalizeImpl::MemberAddress(GoExprCvm* e, State& state) {
  Operand(e, 1, state);
  Operand(e, 2, state);
  GoExprCvm* load = e->Op1();
  if (load->Kind() != go_load) GoInternalError("GoCanonicalizeImpl::Expr", "no variable left of .");
  PaType* containing = load->Op1()->Type();
  GoExprCvm* offset = e->Op2()->Detach();
  PaType* index = containing->PointerIndexType();
  if (index && !GoSameType(offset->Type(), index)) offset = Convert(offset, index, state);
  PaType* member = e->Type()->PointedToType();
  PaType* object = containing->PointedToType();
  if (object->HasMemoryAttribute()) member = member->WithMemoryAttribute(object->MemoryAttribute());
  GoExprCvm* base = load->Op1()->Detach();
  GoExprCvm* result = maker_.MakeBinary59Typed(member->PointerTo(), base, offset);
  state.Dispose(e);
  return result;
}

GoExprCvm* GoCanonicalizeImpl::StatementExpression(GoExprCvm* e, bool used, State& state) {
  GoStmtExprCvm* statements = e->AsStmtExpr();
  if (GoRootCvm* head = statements->TakeStatement()) {
    // The walk stops at a label that only marks the end of the list.
    GoRootCvm* end = maker_.MakeLabel(0);
    end->InsertBefore(head);
    Block(head, end);
    GoRootCvm* first = end->Next();
    end->Unlink();
    delete end;
    if (first != end) state.PrecedeCurrent(first);
  }
  GoExprCvm* value = e->Op1() ? e->Op1()->Detach() : nullptr;
  state.Dispose(e);
  return value ? Expr(value, used, state) : nullptr;
}
