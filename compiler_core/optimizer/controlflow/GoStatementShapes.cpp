// Statement queries of the control-flow operations.
#include "compiler_core/optimizer/controlflow/GoStatementShapes.h"

#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoBlockFlow.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"

#include <vector>

// A null root answers false, so the result of a lookup for a previous statement can be passed in
// unchecked.
bool GoIsConditionalJump(const GoRootCvm* root) {
  return root && (root->Kind() == go_jump_if_true || root->Kind() == go_jump_if_false);
}

GoJumpCvm* GoClosingJump(const GoBasicBlock* block) {
  GoRootCvm* last = block->LastRoot();
  return last ? last->AsJump(go_jump) : nullptr;
}

GoJumpCvm* GoBranchBeforeClosing(const GoBasicBlock* block) {
  GoJumpCvm* closing = GoClosingJump(block);
  GoRootCvm* before = closing ? block->PrevRoot(closing) : nullptr;
  // The null test has to come first: GoIsConditionalJump accepts null, but reading the kind after
  // it does not.
  if (!before || (!GoIsConditionalJump(before) && before->Kind() != go_call_with_exit)) return nullptr;
  return before->AsJump(go_any_kind);
}

GoLabelCvm* GoBlockLabel(const GoBasicBlock* block) {
  GoRootCvm* first = block->Roots().First();
  return first ? first->AsLabel() : nullptr;
}

bool GoFedBySwitch(const GoBasicBlock* block) {
  // LastRoot is tested before its kind is asked for, since a predecessor may hold no statement at
  // all.
  for (auto it = block->Predecessors(); GoBasicBlock* previous = it.Current(); it.Next())
    if (previous->LastRoot() && previous->LastRoot()->AsSwitch()) return true;
  return false;
}

// Looks through one store and no further: for x = f() it moves to the stored value and finds the
// call, while for x = f() + 1 it meets the addition and answers null.
GoCallCvm* GoExpressionCall(GoExprCvm* expression) {
  if (expression && expression->Kind() == go_store) expression = expression->Op2();
  return expression ? expression->AsCall(go_any_kind) : nullptr;
}

GoCallCvm* GoStatementCall(const GoRootCvm* root) {
  GoCallCvm* call = root ? GoExpressionCall(const_cast<GoRootCvm*>(root)->Op1()) : nullptr;
  // Without a call the kind becomes -1 and the answer is null; a call node of another form, such
  // as inline assembler, is filtered out here as well.
  const int32_t kind = call ? call->Kind() : -1;
  return kind == go_fcall || kind == go_vcall || kind == go_thunk_call ? call : nullptr;
}

bool GoIsNoReturnCallStatement(const GoRootCvm* root) {
  if (!root || (root->Kind() != go_root_expr && root->Kind() != go_call_with_exit)) return false;
  const GoCallCvm* call = GoStatementCall(root);
  // Bit 0 of the flag is set for a call that returns, so only a clear bit with a call present
  // answers true.
  return call && !(call->CallFlag() & 1);
}

namespace {

// Kinds that change state or whose effect the test does not know count as effects; a target's
// conditional expression, a paired store or a bit-field of a value among them.
bool HasOwnEffect(const GoExprCvm* node) {
  switch (node->Kind()) {
  case go_bit_load:
  case go_load: {
    const GoIndExprCvm* access = node->AsIndExpr(go_any_kind);
    return access && access->IsVolatileAccess();
  }
  case go_negate: case go_complement: case go_add: case go_sub: case go_mul: case go_div: case go_rem:
  case go_shr: case go_shl: case go_and: case go_or: case go_xor:
  case go_convert: case go_gt: case go_lt: case go_ge: case go_le: case go_eq: case go_ne:
  case go_const: case go_func_addr: case go_var_addr: case go_addr_add: case go_sign_extend:
  case go_dependent_load: case go_dependent_load_paired: return false;
  // A kind not listed above counts as an effect, so a newly added kind blocks dropping until it is
  // listed.
  default: return true;
  }
}

}  // namespace

bool GoIsSideEffectFree(const GoRootCvm* root) { return !root->Op1() || GoIsExpressionSideEffectFree(root->Op1()); }

bool GoIsExpressionSideEffectFree(const GoExprCvm* expression) {
  // The expression must not be null, as each popped node is read at once. For a + (b = 1) the
  // addition passes, its right operand is popped next, and the store ends the walk with false.
  std::vector<const GoExprCvm*> work{expression};
  while (!work.empty()) {
    const GoExprCvm* node = work.back();
    work.pop_back();
    if (HasOwnEffect(node)) return false;
    if (node->Op1()) work.push_back(node->Op1());
    if (node->Op2()) work.push_back(node->Op2());
  }
  return true;
}
