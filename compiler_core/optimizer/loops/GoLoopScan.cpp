// The loop scan's step per statement.
#include "compiler_core/optimizer/loops/GoLoopScan.h"
#include "compiler_core/optimizer/loops/GoRootStore.h"

#include "compiler_core/optimizer/adapter/GoNodeUtilities.h"
#include "compiler_core/optimizer/blocktrees/GoBlockTree.h"
#include "compiler_core/optimizer/dataflow/GoDataFlowImpl.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoVar.h"
#include "compiler_core/optimizer/loops/GoCounterTable.h"
#include "compiler_core/optimizer/loops/GoLoopExpressionMap.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <set>

namespace {

// Null passes through: no statement, no block or no loop all give null, so each caller picks its
// own fallback.
GoLoop* LoopOf(const GoCvm* statement) {
  GoBasicBlock* block = statement ? statement->Block() : nullptr;
  return block ? block->Loop() : nullptr;
}

}  // namespace

GoLoopScan::GoLoopScan(GoLoop* root, GoDataFlowImpl& dataFlow, uint32_t variableCount,
                       GoLoopExpressionMap& expressions, GoCounterTable& counters)
    : GoReachingDef(dataFlow, variableCount, false), root_(root), expressions_(expressions), counters_(counters) {}

bool GoLoopScan::CountableType(PaType* type) { return type && (type->AsInteger() || type->AsPointer()); }

// The visits below compare against current_, so it has to name the block's loop before the block's
// statements are visited. It becomes null for a block that lies in no loop.
void GoLoopScan::BlockBegin(const GoBasicBlock& block) { current_ = block.Loop(); }

GoLoop* GoLoopScan::OuterLoopBelow(GoLoop* loop) const {
  if (!loop || !current_) return nullptr;
  GoLoop* common = static_cast<GoLoop*>(BlockTree::CommonAncestor(current_, loop));
  GoLoop* below = nullptr;
  // With loops A around B around C, current_ C and `loop` A, the walk passes C, then B, and stops
  // at A, so B is the answer. When `loop` is current_ or lies inside it, the walk ends at once and
  // the answer is null.
  for (GoLoop* node = current_; node && node != common; node = node->Parent()) below = node;
  return below;
}

void GoLoopScan::Visit(const GoRootCvm& root) {
  if (root.AsPhi()) {
    VisitPhi(root);
    return;
  }
  // Post order brings the loads under an address addition first, so their forms are already noted
  // when VisitArrayIndex asks for the form of the index.
  for (const GoExprCvm* node = root.FirstLeaf(); node; node = node->PostOrderNext()) {
    if (node->Kind() == go_load) VisitLoad(*node);
    if (node->Kind() == go_addr_add) VisitArrayIndex(*node);
  }
}

void GoLoopScan::VisitPhi(const GoRootCvm& root) {
  const GoPhiCvm& phi = *root.AsPhi();
  GoBasicBlock* block = phi.Block();
  GoLoop* loop = block ? block->Loop() : nullptr;
  GoVar* variable = phi.Variable();
  if (!loop || loop->Header() != block || !variable || !CountableType(variable->Type())) return;
  // A clobber hides the last full definition. The null that results invalidates the counter on a
  // back edge, and at the entry leaves it without a start.
  const GoRootCvm* definition = LatestClobber(*variable) ? nullptr : LastFullDefinition(*variable);
  GoRootCvm* key = const_cast<GoRootCvm*>(&root);
  // One phi is met over several edges, and current_ tells them apart: inside the phi's loop it is
  // a back edge, otherwise the loop is being entered. Both cases use the same key, so an update
  // finds the counter that the entry added.
  if (current_ && expressions_.Encloses(loop, current_)) {
    // The value arriving over a back edge: an update of the counter.
    GoLinearForm form;
    const GoIndExprCvm* store = GoStoreOfRoot(definition);
    if (definition && GoRootDefines(*definition, *variable) && store &&
        counters_.LinearForm(store->Op2(), form, false)) {
      counters_.UpdateCounter(key, form);
    } else {
      counters_.InvalidateCounter(key);
    }
    return;
  }
  if (DataFlow().IsDeadAtEntry(*block, *variable)) return;
  // EntryDefinition may answer null; the counter is added all the same, only without a known
  // start.
  counters_.AddCounter(key, const_cast<GoRootCvm*>(EntryDefinition(definition)));
}

void GoLoopScan::VisitLoad(const GoExprCvm& node) {
  const GoIndExprCvm& load = *node.AsIndExpr(go_load);
  // A volatile load may change without any definition, so it belongs to no loop and gets no form.
  if (!load.HasVariable() || !load.HasOffset() || load.IsVolatileAccess()) return;
  GoVar* variable = load.Variable();
  const int32_t offset = load.Offset();
  if (offset < 0 || static_cast<uint64_t>(offset) >= variable->Type()->Size()) return;
  const GoRootCvm* last = LastFullDefinitionByNumber(static_cast<uint32_t>(load.VariableNumber()));
  const GoRootCvm* clobber = LatestClobber(*variable);
  // A clobber outranks the last full definition. With neither, the value comes from before all the
  // loops, and root_ stands for that.
  GoLoop* defining = clobber ? LoopOf(clobber) : last ? LoopOf(last) : root_;
  if (!defining) defining = root_;
  if (variable->IsIndirectMemory() && variable->PointerVariable()) {
    const GoRootCvm* pointerDefinition = ReachingDefinition(*variable->PointerVariable());
    const GoBasicBlock* merged = DeadMergeSince(*variable->PointerVariable(), pointerDefinition);
    GoLoop* pointerLoop = merged ? merged->Loop() : pointerDefinition ? LoopOf(pointerDefinition) : root_;
    // An indirect load changes when either the memory or the pointer does, so the inner of the two
    // loops counts: memory written in A and a pointer set in B inside A make B the defining loop.
    if (pointerLoop && expressions_.Encloses(defining, pointerLoop)) defining = pointerLoop;
  }
  GoLoop* below = OuterLoopBelow(defining);
  const GoIndExprCvm* store = GoStoreOfRoot(last);
  if (!clobber && store && store->IsWholeVariable() && !GoIsPartialAccessOf(*store, *variable)) {
    // A load of a wholly stored value can change no more often than the stored expression. If that
    // expression is registered with a wider loop, the load takes the wider one, even where `below`
    // was null because the store sits in the current loop.
    GoLoop* valueRegion = expressions_.Lookup(store->Op2());
    if (valueRegion && expressions_.Encloses(valueRegion, below ? below : current_)) below = valueRegion;
  }
  GoRootCvm* definition = const_cast<GoRootCvm*>(clobber ? clobber : last);
  if (below) expressions_.Register(&node, below, definition);
  if (clobber || !last || !CountableType(node.Type()) || GoIsPartialAccessOf(load, *variable)) return;
  GoLinearForm form;
  if (const GoPhiCvm* phi = last->AsPhi()) {
    GoLoopCounter* counter = counters_.CounterOf(phi);
    GoLoop* phiLoop = LoopOf(phi);
    // Outside the phi's loop the counter no longer runs, so a load there gets no form over it. The
    // check on formLoop below keeps the same rule.
    if (!counter || !phiLoop || !current_ || !expressions_.Encloses(phiLoop, current_)) return;
    form.InitFromCounter(counter);
  } else {
    const GoRootExprCvm* expression = last->AsRootExpr(go_root_expr);
    const GoExprCvm* operand = expression ? expression->Expr() : nullptr;
    if (!operand || operand->Kind() == go_volatile_use || operand->Kind() == go_asm || !operand->Op2()) return;
    if (!counters_.LinearForm(operand->Op2(), form, false)) return;
    GoLoop* formLoop = form.Loop();
    if (!formLoop || !current_ || !expressions_.Encloses(formLoop, current_)) return;
  }
  counters_.NoteLoadForm(&node, form);
  counters_.NoteFormReach(form.Loop(), current_);
}

void GoLoopScan::VisitArrayIndex(const GoExprCvm& node) {
  PaType* array = GoElementIndexedArray(node);
  if (!array || array->ElementCount() == 0 || array->ElementType()->Size() == 0) return;
  GoLinearForm form;
  // An index whose form has no counter does not move with a loop and is not noted.
  if (!counters_.LinearForm(node.Op2(), form, false) || !form.Counter()) return;
  // Noted as a multiple only once the counter's loop is known to reach it on every trip.
  counters_.NoteArrayIndex(&node, static_cast<uint32_t>(array->ElementCount()));
}

const GoRootCvm* GoLoopScan::EntryDefinition(const GoRootCvm* definition) const {
  if (!definition) return nullptr;
  // A phi is a value in itself, with no stored expression whose variables could have changed
  // since.
  if (definition->AsPhi()) return definition;
  const GoIndExprCvm* store = GoStoreOfRoot(definition);
  if (!store || !store->Op2()) return nullptr;
  const GoBasicBlock* block = definition->Block();
  // The reaching definitions of the stored value's variables that lie in the definition's
  // own block must all come before it; one in a block it dominates means a loop around it.
  std::set<const GoRootCvm*> inBlock;
  const GoExprCvm* value = store->Op2();
  // Stopping at `value` keeps the walk from climbing into the store around it.
  for (const GoExprCvm* node = value->FirstLeaf(); node; node = node == value ? nullptr : node->PostOrderNext()) {
    if (node->Kind() != go_load) continue;
    const GoIndExprCvm* load = node->AsIndExpr(go_load);
    if (!load->HasVariable() || load->IsVolatileAccess()) return nullptr;
    const GoRootCvm* reaching = ReachingDefinition(*load->Variable());
    // The start's variables need not be live here: a merge where one is dead changes it too.
    if (const GoBasicBlock* merged = DeadMergeSince(*load->Variable(), reaching)) {
      // A merge dominated by the definition's block may come after the definition, so the variable
      // may differ by the time the loop is entered.
      if (GoTreeNode::IsAncestorOf(block->DominatorNode(), merged->DominatorNode())) return nullptr;
      continue;
    }
    if (!reaching) continue;
    if (reaching->Block() == block) {
      inBlock.insert(reaching);
    } else if (reaching->Block() &&
               GoTreeNode::IsAncestorOf(block->DominatorNode(), reaching->Block()->DominatorNode())) {
      return nullptr;
    }
  }
  // Definitions met before `definition` are erased; what stays in the set comes at or after it.
  // For i = n followed by n = n + 1, the second statement reaches the loop and stays, so the
  // answer is null. The same holds for i = i + 1, where the reaching definition of i is
  // `definition` itself and the walk stops short of it.
  for (const GoRootCvm* root = block->Roots().First(); root && root != definition; root = block->NextRoot(root)) {
    inBlock.erase(root);
  }
  return inBlock.empty() ? definition : nullptr;
}
