// Whether a store's expression may be computed higher up: not into a loop nested in its own,
// nothing it reads written on any path between the two places (nor by the statement that
// closes the higher block, nor earlier in its own block), everything it reads safe to read
// at the higher place, the stores of the temporaries it reads standing above that place, and
// no division by what may be zero in it.
#include "compiler_core/optimizer/blocktrees/GoBlockTree.h"
#include "compiler_core/optimizer/dataflow/GoDataFlowImpl.h"
#include "compiler_core/optimizer/gcse/GoGcseConnector.h"
#include "compiler_core/optimizer/gcse/GoGcseImpl.h"
#include "compiler_core/optimizer/gcse/GoGcseWalk.h"
#include "compiler_core/optimizer/ir/GoBlockFlow.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoVar.h"

#include <algorithm>
#include <vector>

namespace {

bool IsWriteKind(int32_t kind) {
  return (kind >= 21 && kind <= 25) || kind == go_shr_assign || kind == go_shl_assign ||
         (kind >= go_and_assign && kind <= go_xor_assign) || kind == go_bit_store ||
         (kind >= go_store && kind <= go_addr_sub_assign) || kind == go_dependent_store || kind == go_paired_store ||
         kind == go_volatile_use;
}

bool IsReadKind(int32_t kind) {
  return kind == go_load || kind == go_bit_load || kind == go_dependent_load || kind == go_dependent_load_paired;
}

// A loop that stands for the whole function counts as no loop.
const GoLoop* RealLoop(const GoBasicBlock* block) {
  const GoLoop* loop = block->Loop();
  return loop && loop->Parent() ? loop : nullptr;
}

// Whether `outer` is `inner` or encloses it.
bool Encloses(const GoLoop* outer, const GoLoop* inner) {
  for (const GoLoop* loop = inner; loop && loop->Order() <= outer->Order(); loop = loop->Parent())
    if (loop == outer) return true;
  return false;
}

void AddVariable(SmallBitSet& set, const GoVar* variable) {
  if (variable && variable->Number() >= 0) set.Insert(uint32_t(variable->Number()));
}

// Everything the expression writes or may touch by writing, by variable number. An access
// touches what the data flow counts for it: a named variable only itself and its parts, the
// points-to answer only for accesses through a pointer.
void AddWrites(GoDataFlowImpl& flow, GoExprCvm* expression, SmallBitSet& written) {
  GoGcseForEachNode(expression, [&](GoExprCvm* node) {
    if (GoCallCvm* call = node->AsCall(go_any_kind)) {
      SmallBitSet reads(flow.Universe()), writes(flow.Universe());
      uint8_t clobber = 0;
      flow.CallEffect(call, reads, writes, clobber);
      written.UnionWith(writes);
      return;
    }
    GoIndExprCvm* access = node->AsIndExpr(go_any_kind);
    if (!access || !IsWriteKind(node->Kind())) return;
    AddVariable(written, access->Variable());
    if (node->Kind() == go_dependent_store) return;
    SmallBitSet reads(flow.Universe()), writes(flow.Universe());
    GoNodeAccesses(*access, flow, flow.Universe(), reads, writes);
    written.UnionWith(reads);
    written.UnionWith(writes);
  });
}

}  // namespace

bool GoGcseConnector::WrittenBetween(GoBasicBlock* from, GoBasicBlock* to, const std::vector<uint32_t>& variables) {
  const GoBitSetArray& mayWrite = gcse_.DataFlow().MayWrite();
  // Asked per block for the few variables the expression reads: a union of the blocks' sets
  // costs the universe's width per block, and a deep nest makes both grow with its depth.
  auto writes = [&](const GoBasicBlock* block) {
    const size_t number = size_t(block->Number());
    if (number >= mayWrite.size()) return false;
    for (uint32_t variable : variables)
      if (mayWrite[number].Contains(variable)) return true;
    return false;
  };
  // Marks by block number, not a tree of the blocks seen: a walk costs what it visits.
  GoGcseImpl::BlockMarks& marks = gcse_.WalkMarks();
  if (++marks.walk == 0) {
    std::fill(marks.seenBy.begin(), marks.seenBy.end(), 0u);
    marks.walk = 1;
  }
  const auto firstVisit = [&marks](const GoBasicBlock* block) {
    const size_t number = size_t(block->Number());
    if (number >= marks.seenBy.size()) marks.seenBy.resize(number + 1, 0u);
    if (marks.seenBy[number] == marks.walk) return false;
    marks.seenBy[number] = marks.walk;
    return true;
  };
  firstVisit(from);
  firstVisit(to);
  std::vector<GoBasicBlock*> pending{from};
  bool cycle = false;
  while (!pending.empty()) {
    GoBasicBlock* block = pending.back();
    pending.pop_back();
    for (auto it = GoPredecessorIterator::Begin(block); GoBasicBlock* predecessor = it.Current(); it.Next()) {
      // A way back into `from` that avoids `to` runs its whole block, after the store too.
      cycle = cycle || predecessor == from;
      if (!firstVisit(predecessor)) continue;
      if (writes(predecessor)) return true;
      pending.push_back(predecessor);
    }
  }
  return cycle && writes(from);
}

bool GoGcseConnector::CanMove(GoBasicBlock* from, GoBasicBlock* to, GoDependentStoreCvm* store) {
  const GoLoop* fromLoop = RealLoop(from);
  const GoLoop* toLoop = RealLoop(to);
  if (fromLoop != toLoop) {
    if (toLoop && !fromLoop) return false;
    if (fromLoop && toLoop && Encloses(fromLoop, toLoop)) return false;
  }
  GoDataFlowImpl& flow = gcse_.DataFlow();
  // Everything the expression reads: each load's own variable, and what a plain load touches.
  SmallBitSet read(flow.Universe());
  bool movable = true;
  GoGcseForEachNode(store->Op2(), [&](GoExprCvm* node) {
    // `to` dominates `from` but may run where `from` does not (a guard, a loop that runs no
    // time): a division by what may be zero must stay where the program computes it.
    if ((node->Kind() == go_div || node->Kind() == go_rem) && !GoGcseDivisorKnownSafe(*node)) movable = false;
    if (!movable || !IsReadKind(node->Kind())) return;
    GoIndExprCvm* access = node->AsIndExpr(go_any_kind);
    AddVariable(read, access->Variable());
    if (GoDependentLoadCvm* load = node->AsDependentLoad(go_any_kind)) {
      // The temporary it reads must be stored before the new place.
      for (GoDependentCvm* source : load->Links())
        if (!GoTreeNode::IsAncestorOf(GoDominatorNode(source->Block()), GoDominatorNode(to))) movable = false;
      return;
    }
    SmallBitSet touched(flow.Universe()), unused(flow.Universe());
    GoNodeAccesses(*access, flow, flow.Universe(), touched, unused);
    read.UnionWith(touched);
  });
  if (!movable) return false;
  if (GoRootCvm* last = to->LastRoot()) {
    GoRootCvm* closing = last->Kind() == go_jump ? to->PrevRoot(last) : last;
    const int32_t kind = closing ? closing->Kind() : -1;
    if ((kind == go_switch || kind == go_jump_if_true || kind == go_call_with_exit) && closing->Op1()) {
      SmallBitSet written(flow.Universe());
      AddWrites(flow, closing->Op1(), written);
      if (!written.Disjoint(read)) return false;
    }
  }
  std::vector<uint32_t> variables;
  for (uint32_t variable : read) variables.push_back(variable);
  if (WrittenBetween(from, to, variables)) return false;
  const SmallBitSet available = gcse_.AvailableAt(*to);
  for (uint32_t variable : read)
    if (!available.Contains(variable)) return false;
  return NoWriteBefore(store, read);
}

bool GoGcseConnector::NoWriteBefore(GoDependentStoreCvm* store, const SmallBitSet& read) {
  GoDataFlowImpl& flow = gcse_.DataFlow();
  GoRootCvm* statement = store->RootOfOrNull();
  GoBasicBlock* block = statement->Block();
  for (GoRootCvm* root = block->PrevRoot(statement); root && root->Kind() != go_enter; root = block->PrevRoot(root)) {
    if (root->Kind() == go_asm) return false;
    if (!root->Op1()) continue;
    SmallBitSet written(flow.Universe());
    AddWrites(flow, root->Op1(), written);
    if (!written.Disjoint(read)) return false;
  }
  return true;
}
