// The copy must be the only way into its block: a copy that another predecessor also reaches
// would go for that path too.
#include "compiler_core/optimizer/cleanups/GoCallResultForwarding.h"

#include "compiler_core/optimizer/adapter/GoNodeUtilities.h"
#include "compiler_core/optimizer/dataflow/GoDataFlowImpl.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoBlockFlow.h"
#include "compiler_core/optimizer/ir/GoBlockList.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoVar.h"

namespace {

GoRootCvm* PrevSkippingMarkers(const GoBasicBlock& block, GoRootCvm* root) {
  while (root && root->Kind() == go_sync) root = block.PrevRoot(root);
  return root;
}

GoIndExprCvm* WholeAccess(GoExprCvm* node, int32_t kind) {
  GoIndExprCvm* access = node && node->Kind() == kind ? node->AsIndExpr(kind) : nullptr;
  return access && GoPlainWholeVariable(*access) ? access : nullptr;
}

bool IsCall(const GoExprCvm* node) { return node && node->AsCall(go_any_kind); }

// Whether V's value may be read after `from` in the block: a whole read of V before a whole
// write, or V live at the block's end.
bool NeededAfter(const GoBasicBlock& block, GoRootCvm* from, const GoVar& variable, GoDataFlowImpl& flow) {
  for (GoRootCvm* root = block.NextRoot(from); root; root = block.NextRoot(root)) {
    for (GoExprCvm* node = root->FirstLeaf(); node; node = node->PostOrderNext()) {
      const GoIndExprCvm* access = node->AsIndExpr(go_any_kind);
      if (!access || access->Variable() != &variable) continue;
      if (node->Kind() == go_store && access->IsWholeVariable()) return false;
      // Any other access reads V or part of it, or changes it in place.
      return true;
    }
  }
  return !flow.IsDeadAtExit(block, variable);
}

}  // namespace

bool GoCallResultForwarding::Run(GoFunction& function) {
  GoDataFlowImpl* flow = function.DataFlow();
  if (!flow) return false;
  bool changed = false;
  for (GoBasicBlock* block = function.Blocks().First(); block; block = block->NextBlock())
    changed |= ForwardBlock(*block, *flow);
  if (changed) function.MarkChanged();
  return changed;
}

bool GoCallResultForwarding::ForwardBlock(GoBasicBlock& block, GoDataFlowImpl& flow) {
  GoRootCvm* last = PrevSkippingMarkers(block, block.LastRoot());
  GoJumpCvm* jump = last ? last->AsJump(go_jump) : nullptr;
  GoRootCvm* before = jump ? PrevSkippingMarkers(block, block.PrevRoot(last)) : nullptr;
  GoJumpCvm* callJump = before ? before->AsJump(go_call_with_exit) : nullptr;
  GoIndExprCvm* result = callJump ? WholeAccess(callJump->Op1(), go_store) : nullptr;
  if (!result || !IsCall(result->Op2()) || !jump->Target() || !callJump->Target()) return false;
  GoBasicBlock* next = jump->Target()->Block();
  GoBasicBlock* landing = callJump->Target()->Block();
  if (!next || !landing || next == &block || GoCountUses(next, 2) != 1) return false;
  GoRootCvm* copy = next->NextRoot(next->Roots().First());
  while (copy && copy->Kind() == go_sync) copy = next->NextRoot(copy);
  GoIndExprCvm* store = copy && copy->Kind() == go_root_expr ? WholeAccess(copy->Op1(), go_store) : nullptr;
  if (!store || !store->Op2()) return false;
  GoExprCvm* value = store->Op2();
  while (value->Kind() == go_convert && value->Op1()) value = value->Op1();
  GoIndExprCvm* read = WholeAccess(value, go_load);
  const GoVar& variable = *result->Variable();
  if (!read || read->Variable() != &variable || store->Variable() == &variable) return false;
  if (!flow.IsDeadAtEntry(*landing, *store->Variable())) return false;
  // A variable outside the frame may be read by any call or access through a pointer after
  // the copy, which the scan for V's own accesses does not see.
  if (!variable.IsLocal() || variable.TestFlag() || NeededAfter(*next, copy, variable, flow)) return false;
  delete read->ReplaceWith(result->Op2()->Detach());
  delete result->ReplaceWith(store->Detach());
  copy->Unlink();
  delete copy;
  return true;
}
