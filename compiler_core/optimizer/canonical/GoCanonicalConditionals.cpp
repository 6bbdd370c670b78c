// Conditional control flow: a conditional expression becomes a jump over the first
// alternative, each alternative with a value stored into the destination (a throw has none),
// and labels; a conditional jump on a logical or becomes two jumps to its target, one on a
// logical and a jump over the second test.
#include "compiler_core/optimizer/canonical/GoCanonicalizeImpl.h"

#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

GoExprCvm* GoCanonicalizeImpl::Conditional(GoExprCvm* conditional, PaType* type, State& state) {
  const bool hasValue = type && !type->AsVoid();
  GoVarAddrCvm* destination = hasValue ? maker_.MakeTemporaryAddress(type->Unqualified(), 0, 0) : nullptr;
  return LowerConditional(conditional, type, destination, nullptr, state);
}

GoExprCvm* GoCanonicalizeImpl::LowerConditional(GoExprCvm* conditional, PaType* type, GoExprCvm* destination,
                                                 const GoIndExprCvm* reference, State& state) {
  GoLabelCvm* otherwise = maker_.MakeLabel(0);
  GoLabelCvm* end = maker_.MakeLabel(0);
  GoExprCvm* condition = conditional->Op1()->Detach();
  GoExprCvm* pair = conditional->Op2();
  GoExprCvm* values[2] = {pair->Op1()->Detach(), pair->Op2()->Detach()};
  state.PrecedeCurrent(Root(maker_.MakeJumpOfKind(go_jump_if_false, otherwise, condition), state));
  state.EndSequence();
  PaType* stored = destination ? destination->Type()->PointedToType()->Unqualified() : nullptr;
  for (int arm = 0; arm < 2; ++arm) {
    GoExprCvm* value = values[arm];
    // A throw leaves its alternative without a value: it is a statement of its own.
    if (destination && !value->Type()->AsVoid()) {
      if (value->Kind() == go_convert && value->Op1()->Type()->Unqualified()->IsSame(stored)) {
        GoExprCvm* operand = value->Op1()->Detach();
        state.Dispose(value);
        value = operand;
      } else if (!value->Type()->Unqualified()->IsSame(type->Unqualified())) {
        value = Convert(value, type, state);
      }
      value = Store(type, destination->Clone(maker_), value, reference, 0, state);
    }
    state.PrecedeCurrent(Statement(value, state));
    if (arm == 0) {
      state.PrecedeCurrent(maker_.MakeJump(end));
      state.PrecedeCurrent(otherwise);
    }
  }
  state.PrecedeCurrent(end);
  state.Dispose(conditional);
  return destination ? Load(type, destination, reference, 0, state) : nullptr;
}

GoRootCvm* GoCanonicalizeImpl::SplitOrJump(GoJumpCvm* jump, State& state) {
  GoExprCvm* either = jump->Expr()->Detach();
  GoExprCvm* first = either->Op1()->Detach();
  GoExprCvm* second = either->Op2()->Detach();
  state.Dispose(either);
  state.PrecedeCurrent(Root(maker_.MakeJumpOfKind(jump->Kind(), jump->Target(), first), state));
  state.EndSequence();
  second->PasteInto(jump, 1);
  return Root(jump, state);
}

GoRootCvm* GoCanonicalizeImpl::SplitAndJump(GoJumpCvm* jump, State& state) {
  GoExprCvm* both = jump->Expr()->Detach();
  GoExprCvm* first = both->Op1()->Detach();
  GoExprCvm* second = both->Op2()->Detach();
  state.Dispose(both);
  GoLabelCvm* skip = maker_.MakeLabel(0);
  state.PrecedeCurrent(Root(maker_.MakeJumpOfKind(jump->Kind(), skip, NegateTest(first, state)), state));
  state.EndSequence();
  skip->InsertAfter(jump);
  jump->Unlink();
  second->PasteInto(jump, 1);
  state.PrecedeCurrent(Root(jump, state));
  return skip;
}
