// The local sets of each block, the backward solve over successors, and the death marks.
#include "compiler_core/codegen/phases/CgBlockLiveness.h"

#include "compiler_core/codegen/CgCvm.h"
#include "compiler_core/codegen/CgLocationSet.h"
#include "compiler_core/codegen/CgRootDebug.h"
#include "compiler_core/codegen/CgVariableLocation.h"
#include "compiler_core/codegen/CgVariableTab.h"
#include "compiler_core/codegen/flow/CgFlowGraph.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"

namespace {

// Every node of the tree, operands before their operator, in evaluation order.
template <class Visit>
void PostOrder(CgCvm& top, Visit visit) {
  // The walk ends only by reaching top itself, so top must follow its operands in the evaluation
  // order.
  for (CgCvm* node = top.FirstLeaf();; node = node->NextInEvaluationOrder()) {
    visit(*node);
    if (node == &top) return;
  }
}

// Decides whether a write ends the variable's old value; a write that does not pass this test is
// also counted as a use.
bool IsCompleteDefinition(const CgCvm& node) {
  return ((node.Kind() == 49 || node.Kind() == 54) && node.IsComplete()) || node.Kind() == 67;
}

template <class Each>
void ForDebugVariables(const CgRootCvm& root, Each each) {
  if (const CgRootDebug* debug = root.Debug())
    for (const CgLocationSet* set : debug->sets)
      if (set)
        for (uint32_t number : set->Numbers()) each(number);
}

const CgLocationSet* CallLocations(CgCvm& node) {
  CgCallCvmBase* call = node.AsCallBase();
  return call ? call->LocationSet() : nullptr;
}

// The single variable a complete definition writes, or -1.
int64_t WrittenVariable(const CgCvm& node) {
  const CgVariableLocation* written = node.Access().WriteLocation();
  return written && written->Number() >= 0 ? written->Number() : -1;
}

// Variables that live on after the function: those of static storage.
SmallBitSet ExitSet(const CgVariableTab& table) {
  SmallBitSet exit;
  // Locations without a symbol, or whose symbol is not a variable, are left out.
  for (uint32_t number = 0; number < table.LocationCount(); ++number) {
    const CgVariableLocation* location = table.Location(number);
    PaSymbol* symbol = location ? location->Symbol() : nullptr;
    const PaVariableSymbol* variable = symbol ? symbol->AsVariableSymbol() : nullptr;
    if (variable && variable->HasStaticStorage()) exit.Insert(number);
  }
  return exit;
}

}  // namespace

// The sets are indexed by block number, so blockCount must be greater than the highest number, not
// merely the number of blocks in the graph.
CgBlockLiveness::CgBlockLiveness(uint32_t blockCount)
    : liveOut_(blockCount), kill_(blockCount), use_(blockCount), def_(blockCount) {}

// Meaningful only after Compute(), since allReferenced_ is empty before it. The intersection drops
// static variables that no block mentions, which the exit set would otherwise carry along.
SmallBitSet CgBlockLiveness::LiveIn(const CgBasicBlock& block) const {
  SmallBitSet in = SmallBitSet::Union(liveOut_.at(block.Number()), use_.at(block.Number()));
  in.Subtract(kill_.at(block.Number()));
  in.IntersectWith(allReferenced_);
  return in;
}

void CgBlockLiveness::LocalSets(const CgBasicBlock& block) {
  SmallBitSet& use = use_[block.Number()];
  SmallBitSet& def = def_[block.Number()];
  SmallBitSet& kill = kill_[block.Number()];
  use.Clear();
  def.Clear();
  kill.Clear();
  // A number enters kill only if no use came before it in the block, while later reads still enter
  // use. So kill must be subtracted after use is added: "x = y; z = x" has use {x, y} and kill {x,
  // z}, which leaves y live on entry.
  auto killUnlessUsed = [&](uint32_t number) {
    if (!use.Contains(number)) kill.Insert(number);
    def.Insert(number);
  };
  for (CgRootCvm* root = block.FirstRoot(); root; root = root->NextRoot()) {
    ForDebugVariables(*root, [&](uint32_t number) { use.Insert(number); });
    PostOrder(*root, [&](CgCvm& node) {
      if (const CgLocationSet* set = CallLocations(node)) use.UnionWith(set->Numbers());
      const bool complete = IsCompleteDefinition(node);
      // Reads are taken before the node's writes, so a node that reads and overwrites the same
      // variable keeps it out of kill.
      use.UnionWith(node.Access().ReadSet());
      const int64_t written = complete ? WrittenVariable(node) : -1;
      if (written >= 0) {
        killUnlessUsed(uint32_t(written));
      } else {
        def.UnionWith(node.Access().WriteSet());
        // A partial write leaves some of the old value in place, so the variable has to be live
        // before it.
        if (!complete) use.UnionWith(node.Access().WriteSet());
      }
      for (uint32_t number : node.Access().SideEffectSet()) killUnlessUsed(number);
    });
  }
}

// Expects lastReference to be all null and at least as long as the highest variable number
// requires, and leaves it null again for the next block. It needs the solved liveOut_.
void CgBlockLiveness::Deaths(const CgBasicBlock& block, std::vector<CgCvm*>& lastReference) {
  std::vector<uint32_t> touched;
  auto reference = [&](uint32_t number, CgCvm* node) {
    // A number can be listed twice when a debug set or a call resets its entry in between; the
    // closing loop then finds null the second time and does nothing.
    if (!lastReference[number]) touched.push_back(number);
    lastReference[number] = node;
    // Clears a mark from an earlier run, since a reference gets its mark only once it proves to be
    // the last.
    if (node->Access().IsEnding(number)) node->Access().UnmarkEnding(number);
  };
  auto redefine = [&](uint32_t number, CgCvm& node) {
    // The previous reference is marked before reference() overwrites the entry; in the other order
    // the mark would land on the new definition.
    if (CgCvm* last = lastReference[number]) last->Access().MarkEnding(number);
    reference(number, &node);
    if (node.AsInd() && node.RawOp1())
      if (CgVarCvm* destination = node.RawOp1()->AsVar()) destination->SetSecondFlag(1);
  };
  for (CgRootCvm* root = block.FirstRoot(); root; root = root->NextRoot()) {
    // Forgetting the last reference keeps the earlier node from being marked as the death of a
    // variable that the debug information still names here. Call location sets below are handled
    // the same way.
    ForDebugVariables(*root, [&](uint32_t number) { lastReference[number] = nullptr; });
    PostOrder(*root, [&](CgCvm& node) {
      if (const CgLocationSet* set = CallLocations(node))
        for (uint32_t number : set->Numbers()) lastReference[number] = nullptr;
      for (uint32_t number : node.Access().ReadSet()) reference(number, &node);
      const bool complete = IsCompleteDefinition(node);
      const int64_t written = complete ? WrittenVariable(node) : -1;
      if (written >= 0)
        redefine(uint32_t(written), node);
      else if (!complete)
        for (uint32_t number : node.Access().WriteSet()) reference(number, &node);
      for (uint32_t number : node.Access().SideEffectSet()) redefine(number, node);
    });
  }
  const SmallBitSet& liveOut = liveOut_[block.Number()];
  for (uint32_t number : touched) {
    CgCvm* last = lastReference[number];
    // A variable that is live out goes on into a successor or past the function, so its last
    // reference in this block is no death.
    if (last && !liveOut.Contains(number)) last->Access().MarkEnding(number);
    lastReference[number] = nullptr;
  }
}

// The order is fixed: the solve needs the local sets of all blocks, and the death marks need the
// final liveOut_ sets.
void CgBlockLiveness::Compute(const CgFlowGraph& graph, const CgVariableTab& table) {
  const std::vector<CgBasicBlock*> blocks = graph.ListOrder();
  std::vector<std::vector<CgBasicBlock*>> successors;
  successors.reserve(blocks.size());
  for (CgBasicBlock* block : blocks) {
    LocalSets(*block);
    successors.push_back(block->Successors());
  }
  const SmallBitSet exit = ExitSet(table);
  SmallBitSet returnValue;
  if (const CgVariableLocation* location = table.ReturnLocation()) returnValue.Insert(uint32_t(location->Number()));
  // A block that the function leaves from starts with what lives on after it; the solve never
  // changes it.
  for (size_t i = 0; i < blocks.size(); ++i)
    liveOut_[blocks[i]->Number()] = successors[i].empty() ? exit : SmallBitSet();
  // Going through the blocks from last to first lets most facts reach the predecessors in few
  // rounds. The sets only grow, so the loop ends once a full round adds nothing.
  for (bool changed = true; changed;) {
    changed = false;
    for (size_t i = blocks.size(); i-- > 0;) {
      SmallBitSet& out = liveOut_[blocks[i]->Number()];
      for (CgBasicBlock* successor : successors[i]) {
        SmallBitSet in = SmallBitSet::Union(liveOut_[successor->Number()], use_[successor->Number()]);
        in.Subtract(kill_[successor->Number()]);
        // The return location is taken out of everything passed to a predecessor, so it never
        // becomes live out of a block through this solve.
        in.Subtract(returnValue);
        if (out.UnionWithChanged(in)) changed = true;
      }
    }
  }
  allReferenced_.Clear();
  for (CgBasicBlock* block : blocks) {
    allReferenced_.UnionWith(use_[block->Number()]);
    allReferenced_.UnionWith(def_[block->Number()]);
    allReferenced_.UnionWith(kill_[block->Number()]);
  }
  // One vector serves all blocks, because Deaths() resets just the entries it touched.
  std::vector<CgCvm*> lastReference(table.LocationCount(), nullptr);
  for (CgBasicBlock* block : blocks) Deaths(*block, lastReference);
}

// After this LiveIn() no longer gives the number for this block. Other blocks, allReferenced_ and
// the death marks already set on nodes stay as they are.
void CgBlockLiveness::Forget(const CgBasicBlock& block, uint32_t number) {
  for (std::vector<SmallBitSet>* sets : {&liveOut_, &kill_, &use_, &def_}) sets->at(block.Number()).Erase(number);
}
