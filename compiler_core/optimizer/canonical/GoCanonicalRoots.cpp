// The statement walk of canonicalisation: each root with a fresh state, the statements it
// queued spliced in before it, and the forms of the root kinds and of expressions whose value
// is not used.
#include "compiler_core/optimizer/canonical/GoCanonicalizeImpl.h"

#include "compiler_core/optimizer/ir/GoFailures.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoSwitchTable.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <vector>

void GoCanonicalizeImpl::Block(GoRootCvm* first, GoRootCvm* stop) {
  GoRootCvm* root = first;
  do {
    State state(function_, settings_);
    GoRootCvm* done = Root(root, state);
    state.EndSequence();
    if (state.Pending()) {
      state.ForwardUpdates(done);
      if (GoRootCvm* chain = state.TakePending()) {
        std::vector<GoRootCvm*> inserted;
        GoRootCvm* at = chain;
        do {
          inserted.push_back(at);
          at = at->Next();
        } while (at != chain);
        chain->InsertBefore(done);
        for (GoRootCvm* statement : inserted) state.Tidy(statement);
      }
    }
    root = done->Next();
    state.Tidy(done);
  } while (root != stop);
}

namespace {

GoExprCvm* TakeOperand(GoRootCvm* root) {
  GoExprCvm* operand = root->Op1();
  return operand ? operand->Detach() : nullptr;
}

void PutOperand(GoRootCvm* root, GoExprCvm* operand) {
  if (operand) operand->PasteInto(root, 1);
}

}  // namespace

GoRootCvm* GoCanonicalizeImpl::Root(GoRootCvm* root, State& state) {
  switch (root->Kind()) {
  case go_jump_if_false: {
    GoJumpCvm* jump = root->AsJump(go_jump_if_false);
    GoExprCvm* test = NegateTest(Test(TakeOperand(jump), state), state);
    GoJumpCvm* taken = maker_.MakeJumpOfKind(go_jump_if_true, jump->Target(), test);
    jump->ReplaceWith(taken);
    state.Dispose(jump);
    return Root(taken, state);
  }
  case go_jump_if_true: {
    GoJumpCvm* jump = root->AsJump(go_jump_if_true);
    GoExprCvm* test = Test(TakeOperand(jump), state);
    PutOperand(jump, test);
    if (test->Kind() == go_logical_or) return SplitOrJump(jump, state);
    if (test->Kind() == go_logical_and) return SplitAndJump(jump, state);
    if (test->Kind() == go_logical_not) {
      GoExprCvm* operand = TakeOperand(jump)->Op1()->Detach();
      state.Dispose(test);
      PutOperand(jump, NegateTest(operand, state));
      return Root(jump, state);
    }
    PutOperand(jump, CheckConstant(Comparison(TakeOperand(jump), state), state, go_constant_mode_keep));
    return jump;
  }
  case go_switch: {
    GoSwitchCvm* choice = root->AsSwitch();
    GoExprCvm* selector = Expr(TakeOperand(choice), true, state);
    PaType* type = selector->Type();
    if (type->AsInteger() && type->IsSigned()) {
      PaType* unsignedType = type->UnsignedType();
      selector = Convert(selector, unsignedType, state);
      choice->Table()->ChangeType(unsignedType, function_);
    }
    PutOperand(choice, selector);
    return choice;
  }
  case go_call_with_exit: {
    // Made by this pass; met again only when a function is canonicalised once more.
    GoExprCvm* operand = root->Op1();
    if (operand->Kind() == go_store) {
      Operand(operand, 1, state);
      StoredCallOperands(operand, state);
    } else {
      if (operand->Op2()) Operand(operand, 2, state);
      Operand(operand, 1, state);
    }
    return root;
  }
  case go_label: case go_jump: case go_enter: case go_leave: case go_asm: case go_sync: case go_exception_switch:
    return root;
  case go_return_value: {
    PaType* type = root->Op1() ? root->Op1()->Type() : nullptr;
    if (type && !type->AsVoid()) {
      PutOperand(root, Expr(TakeOperand(root), true, state));
      return root;
    }
    GoRootCvm* statement = maker_.MakeRootExpr(TakeOperand(root));
    root->ReplaceWith(statement);
    state.Dispose(root);
    return Root(statement, state);
  }
  case go_root_expr: {
    GoExprCvm* operand = TakeOperand(root);
    PutOperand(root, operand ? Statement(operand, state) : nullptr);
    return root;
  }
  }
  GoInternalError("GoCanonicalize::Expression", "illegal root CVM");
}

GoExprCvm* GoCanonicalizeImpl::CallJumpStep(GoExprCvm* result, State& state) {
  GoCallCvm* call = result ? result->AsCall(go_any_kind) : nullptr;
  if (!call || !call->LinkedRoot()) return result;
  state.PrecedeCurrent(maker_.MakeJumpOfKind(go_call_with_exit, call->LinkedRoot(), result));
  return nullptr;
}

void GoCanonicalizeImpl::StoredCallOperands(GoExprCvm* store, State& state) {
  GoExprCvm* call = store->Op2();
  if (call->AsCall(go_any_kind)->LinkedRoot()) {
    Operand(store, 2, state);
    return;
  }
  if (call->Op2()) Operand(call, 2, state);
  Operand(call, 1, state);
}

GoExprCvm* GoCanonicalizeImpl::Statement(GoExprCvm* e, State& state) {
  switch (e->Kind()) {
  case go_fcall:
    if (e->Op2()) Operand(e, 2, state);
    Operand(e, 1, state);
    return CallJumpStep(e, state);
  case go_vcall:
    Operand(e, 1, state);
    return CallJumpStep(e, state);
  case go_store: {
    Operand(e, 1, state);
    GoExprCvm* value = e->Op2();
    if (GoIsDirectVariableAddress(e->Op1()) && (value->Kind() == go_fcall || value->Kind() == go_vcall)) {
      StoredCallOperands(e, state);
      return e;
    }
    if (e->Op1()->AsVarAddr() && value->Kind() == go_qmark) {
      GoExprCvm* conditional = value->Detach();
      GoExprCvm* destination = e->Op1()->Detach();
      state.Dispose(LowerConditional(conditional, e->Type(), destination, e->AsIndExpr(go_store)->Associated(), state));
      state.Dispose(e);
      return nullptr;
    }
    Operand(e, 2, state);
    state.RecordWrite(e->AsIndExpr(go_store));
    return e;
  }
  case go_asm:
    if (e->Op1() && e->Op1()->Kind() != go_asm_arg_end) Operand(e, 1, state);
    return e;
  case go_volatile_use: return e;
  }
  return CallJumpStep(Expr(e, false, state), state);
}
