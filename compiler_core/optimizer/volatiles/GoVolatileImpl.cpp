// The two sweeps: every block from the dominator tree's leaves up, then again the blocks where
// a volatile read went into a temporary, this time looking past debug markers (which then
// merge) and only into statements that hold no volatile read or call of their own.
#include "compiler_core/optimizer/volatiles/GoVolatileImpl.h"

#include "compiler_core/optimizer/blocktrees/GoBlockTree.h"
#include "compiler_core/optimizer/canonical/GoCanonicalizeImpl.h"
#include "compiler_core/optimizer/controlflow/GoCtrlFlow.h"
#include "compiler_core/optimizer/dataflow/GoDataFlowImpl.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoEffects.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoSyncMerging.h"
#include "compiler_core/optimizer/ir/GoVar.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/parser/tqf_specific/objects/PaTypeToOther.h"

namespace {

// The kinds of statement that may receive a forwarded value. An Op1 is required as well, which is
// why ForwardInto can read statement.Op1() without a null check.
bool VolatileTakesStatement(const GoRootCvm& root) {
  const int32_t kind = root.Kind();
  return root.Op1() && (kind == go_jump_if_true || kind == go_call_with_exit || kind == go_switch ||
                        kind == go_return_value || kind == go_root_expr);
}

bool IsVolatileLoad(const GoExprCvm& node) {
  const GoIndExprCvm* access = node.Kind() == go_load ? const_cast<GoExprCvm&>(node).AsIndExpr(go_load) : nullptr;
  return access && access->IsVolatileAccess();
}

bool HoldsVolatileLoadOrCall(GoRootCvm& statement) {
  for (GoExprCvm* node = statement.FirstLeaf(); node; node = node->PostOrderNext())
    if (node->AsCall(go_any_kind) || IsVolatileLoad(*node)) return true;
  return false;
}

bool IsThunkCall(const GoExprCvm* node) { return node && node->Kind() == go_thunk_call; }

}  // namespace

GoVolatileImpl::GoVolatileImpl(GoFunction& function, bool allTemporaries)
    : function_(function), allTemporaries_(allTemporaries) {}

bool GoVolatileImpl::RunOnFunction(GoFunction& function, bool allTemporaries) {
  GoVolatileImpl pass(function, allTemporaries);
  return pass.Run();
}

bool GoVolatileImpl::Run() {
  const GoCtrlFlow* flow = function_.ControlFlow();
  // The dominator tree gives the block order and the data flow gives the live sets. If either is
  // absent the function is left as it is and the answer is false.
  if (!flow || !flow->DominatorTree() || !function_.DataFlow()) return false;
  secondSweep_ = false;
  for (GoBasicBlock* block : flow->DominatorTree()->PostOrderBlocks()) Sweep(*block);
  // Must be set before the loop below: it makes OnLoad return at once, so volatileBlocks_ does not
  // grow while it is being walked.
  secondSweep_ = true;
  for (GoBasicBlock* block : volatileBlocks_) Sweep(*block);
  if (changed_) function_.MarkChanged();
  return changed_;
}

void GoVolatileImpl::Sweep(GoBasicBlock& block) {
  GoDataFlowImpl* flow = function_.DataFlow();
  // Statements are walked from last to first, so the live set starts as what is live at the
  // block's exit: everything in the universe that is not dead there.
  Live().AssignComplement(flow->DeadAtExit()[static_cast<size_t>(block.Number())], flow->Universe());
  for (GoRootCvm* root = block.LastRoot(); root; root = block.PrevRoot(root)) {
    if (!VolatileTakesStatement(*root)) continue;
    markers_.clear();
    // Forwarding comes before Collect, so that a temporary is tested against the reads of later
    // statements and not against this statement's own read, which would keep its store in place.
    // The loop asks for the previous root only afterwards, so it does not land on a store that was
    // just deleted.
    ForwardInto(*root, block);
    Collect(*root);
  }
}

void GoVolatileImpl::OnLoad(GoIndExprCvm& load) {
  if (secondSweep_ || !load.IsVolatileAccess()) return;
  const GoIndExprCvm* store = load.Parent() ? load.Parent()->AsIndExpr(go_store) : nullptr;
  if (!store || store->Op2() != &load || !GoIsTemporaryAddress(store->Op1())) return;
  GoBasicBlock* block = load.Block();
  // Comparing with the last entry is enough to keep a block from being listed twice in a row when
  // several of its loads qualify.
  if (block && (volatileBlocks_.empty() || volatileBlocks_.back() != block)) volatileBlocks_.push_back(block);
}

// A structure temporary passes only with `structures` set. Without allTemporaries_ the stored
// value must itself be a volatile load: `t = *p + 1` does not qualify, even where `*p` is
// volatile.
GoIndExprCvm* GoVolatileImpl::MovableStore(GoRootCvm& root, bool structures) const {
  if (root.Kind() != go_root_expr || !root.Op1() || root.Op1()->Kind() != go_store) return nullptr;
  GoIndExprCvm* store = root.Op1()->AsIndExpr(go_store);
  const GoVar* variable = store->Variable();
  if (!variable || !store->IsWholeVariable() || !variable->IsTemporary() || !store->Op2()) return nullptr;
  PaType* type = variable->Type();
  if (type && !structures && PaTypeToOther::Instance().Unwrapped(type)->AsStructure()) return nullptr;
  if (!allTemporaries_ && !IsVolatileLoad(*store->Op2())) return nullptr;
  return store;
}

// The caller forwards on a result of 1 alone, and only then is `only` the load to replace. For `x
// = t + t` the result is 2 and `only` holds the last load met.
int32_t GoVolatileImpl::CountReads(GoRootCvm& statement, const GoVar& variable, GoIndExprCvm** only) const {
  if (variable.KindMark2()) return 0;
  int32_t count = 0;
  for (GoExprCvm* node = statement.FirstLeaf(); node; node = node->PostOrderNext()) {
    GoIndExprCvm* access = node->AsIndExpr(go_any_kind);
    if (!access || access->Variable() != &variable) continue;
    // Any other access of the temporary would see its store gone.
    if (node->Kind() != go_load || !access->IsWholeVariable()) return 3;
    *only = access;
    if (++count == 3) return count;
  }
  return count;
}

// Walks back from the statement and stops at the first store that cannot move. In the first sweep,
// values forwarded earlier can expose further reads: with all temporaries allowed, `a = *p; t = a
// + 1; x = t` first becomes `a = *p; x = a + 1`, then `x = *p + 1`.
void GoVolatileImpl::ForwardInto(GoRootCvm& statement, GoBasicBlock& block) {
  const GoExprCvm* expression = statement.Op1();
  const bool structures = IsThunkCall(expression) || (expression->Kind() == go_store && IsThunkCall(expression->Op2()));
  GoRootCvm* previous = block.PrevRoot(&statement);
  while (secondSweep_ && previous && previous->Kind() == go_sync) {
    markers_.push_back(previous);
    previous = block.PrevRoot(previous);
  }
  while (previous) {
    // Fetched now because `previous` may be deleted below.
    GoRootCvm* before = block.PrevRoot(previous);
    GoIndExprCvm* store = MovableStore(*previous, structures);
    if (!store) return;
    const GoVar& temporary = *store->Variable();
    // A later statement still reads the temporary, so its store has to stay.
    if (temporary.Number() >= 0 && Live().Contains(static_cast<uint32_t>(temporary.Number()))) return;
    // A value with effects of its own stays where it is.
    if (GoHasEffects(*store->Op2(), false)) return;
    if (secondSweep_ && HoldsVolatileLoadOrCall(statement)) return;
    GoIndExprCvm* load = nullptr;
    // Two reads keep the store; the walk does not look past it, since the values before it
    // would move past a store that may read them (or a volatile read of its own).
    if (CountReads(statement, temporary, &load) != 1) return;
    // The value is detached first, so that deleting the store's root below does not take it along.
    // ReplaceWith hands back the old load, which is deleted here.
    delete load->ReplaceWith(store->Op2()->Detach());
    previous->Unlink();
    delete previous;
    changed_ = true;
    if (secondSweep_) {
      if (!markers_.empty()) MergeSkippedSyncs(markers_);
      markers_.clear();
      return;
    }
    if (!before || before->Kind() != go_root_expr) return;
    previous = before;
  }
}
