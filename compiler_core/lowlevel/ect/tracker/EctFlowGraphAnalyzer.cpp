// The flow-graph analyzer: reachability kept per change, dominators by the iterative
// intersection over reverse post-order, frontiers and natural loops from them.
#include "compiler_core/lowlevel/ect/tracker/EctFlowGraphAnalyzer.h"

#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/lowlevel/ect/tracker/EctFlowGraph.h"

#include <algorithm>

EctFlowGraphAnalyzer::Callback::Callback(EctFlowGraphAnalyzer& analyzer) : analyzer_(analyzer) {
  analyzer_.callbacks_.push_back(this);
}

EctFlowGraphAnalyzer::Callback::~Callback() {
  auto& list = analyzer_.callbacks_;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

EctFlowGraphAnalyzer::EctFlowGraphAnalyzer(EctFlowGraph& graph) : graph_(graph) { graph_.AddCallback(this); }

EctFlowGraphAnalyzer::~EctFlowGraphAnalyzer() { graph_.RemoveCallback(this); }

bool EctFlowGraphAnalyzer::IsUnreachable(const EctBasicBlock& block) const {
  return unreachable_.Contains(block.Number());
}

void EctFlowGraphAnalyzer::Initialize() {
  const uint32_t slots = graph_.BlockSlots();
  std::vector<bool> reached(slots, false);
  std::vector<uint32_t> work;
  if (EctBasicBlock* entry = graph_.Entry()) {
    reached[entry->Number()] = true;
    work.push_back(entry->Number());
  }
  while (!work.empty()) {
    const uint32_t number = work.back();
    work.pop_back();
    EctForEachMember(graph_.Successors(*graph_.Block(number)), [&](uint32_t to) {
      if (!reached[to]) {
        reached[to] = true;
        work.push_back(to);
      }
    });
  }
  unreachable_.Clear();
  for (uint32_t number = 0; number < slots; ++number) {
    EctBasicBlock* block = graph_.Block(number);
    if (!block || reached[number]) continue;
    unreachable_.Insert(number);
    const SmallBitSet successors = graph_.Successors(*block);
    EctForEachMember(successors, [&](uint32_t to) { graph_.RemoveArcRaw(*block, *graph_.Block(to)); });
  }
  Changed();
}

void EctFlowGraphAnalyzer::EnsureDominators() {
  if (dominatorsValid_) return;
  const uint32_t slots = graph_.BlockSlots();
  idom_.assign(slots, kNone);
  order_.assign(slots, kNone);
  std::vector<uint32_t> postorder;
  EctBasicBlock* entry = graph_.Entry();
  if (entry && !IsUnreachable(*entry)) {
    struct Frame {
      uint32_t block;
      uint32_t next;
    };
    std::vector<bool> seen(slots, false);
    std::vector<Frame> stack{{entry->Number(), 0}};
    seen[entry->Number()] = true;
    while (!stack.empty()) {
      Frame& frame = stack.back();
      const uint32_t member = graph_.Successors(*graph_.Block(frame.block)).NextAtOrAfter(frame.next);
      if (member == SmallBitSet::kNoMember) {
        order_[frame.block] = static_cast<uint32_t>(postorder.size());
        postorder.push_back(frame.block);
        stack.pop_back();
        continue;
      }
      frame.next = member + 1;
      if (!seen[member] && !unreachable_.Contains(member)) {
        seen[member] = true;
        stack.push_back({member, 0});
      }
    }
    const uint32_t root = entry->Number();
    idom_[root] = root;
    auto intersect = [this](uint32_t a, uint32_t b) {
      while (a != b) {
        while (order_[a] < order_[b]) a = idom_[a];
        while (order_[b] < order_[a]) b = idom_[b];
      }
      return a;
    };
    for (bool changed = true; changed;) {
      changed = false;
      for (auto it = postorder.rbegin(); it != postorder.rend(); ++it) {
        if (*it == root) continue;
        uint32_t chosen = kNone;
        EctForEachMember(graph_.Predecessors(*graph_.Block(*it)), [&](uint32_t from) {
          if (order_[from] == kNone || idom_[from] == kNone) return;
          chosen = chosen == kNone ? from : intersect(from, chosen);
        });
        if (chosen != idom_[*it]) {
          idom_[*it] = chosen;
          changed = true;
        }
      }
    }
    idom_[root] = kNone;
  }
  // The dominator tree in pre-order: a block dominates the blocks from its place to the
  // last of its subtree, so dominance is two comparisons and a dominated set a stretch.
  std::vector<std::vector<uint32_t>> children(slots);
  for (uint32_t number : postorder)
    if (idom_[number] != kNone) children[idom_[number]].push_back(number);
  pre_.assign(slots, kNone);
  last_.assign(slots, kNone);
  preorder_.clear();
  if (!postorder.empty()) {
    std::vector<std::pair<uint32_t, uint32_t>> stack{{entry->Number(), 0}};
    pre_[entry->Number()] = 0;
    preorder_.push_back(entry->Number());
    while (!stack.empty()) {
      auto& [block, next] = stack.back();
      if (next == children[block].size()) {
        last_[block] = uint32_t(preorder_.size() - 1);
        stack.pop_back();
        continue;
      }
      const uint32_t child = children[block][next++];
      pre_[child] = uint32_t(preorder_.size());
      preorder_.push_back(child);
      stack.push_back({child, 0});
    }
  }
  dominatorsValid_ = true;
}

bool EctFlowGraphAnalyzer::Dominates(const EctBasicBlock& a, const EctBasicBlock& b) {
  EnsureDominators();
  const uint32_t x = a.Number();
  const uint32_t y = b.Number();
  if (x >= pre_.size() || y >= pre_.size() || pre_[x] == kNone || pre_[y] == kNone) return false;
  return pre_[x] <= pre_[y] && pre_[y] <= last_[x];
}

EctBasicBlock* EctFlowGraphAnalyzer::ImmediateDominator(const EctBasicBlock& block) {
  EnsureDominators();
  const uint32_t number = block.Number();
  return number < idom_.size() && idom_[number] != kNone ? graph_.Block(idom_[number]) : nullptr;
}

SmallBitSet EctFlowGraphAnalyzer::DominatedSet(const EctBasicBlock& block) {
  EnsureDominators();
  SmallBitSet set;
  const uint32_t number = block.Number();
  if (number >= pre_.size() || pre_[number] == kNone) return set;
  for (uint32_t at = pre_[number]; at <= last_[number]; ++at) set.Insert(preorder_[at]);
  return set;
}

const std::vector<uint32_t>& EctFlowGraphAnalyzer::DominatorPreorder() {
  EnsureDominators();
  return preorder_;
}

bool EctFlowGraphAnalyzer::CutOffWithout(const EctBasicBlock& from, const EctBasicBlock& to) {
  if (&to == graph_.Entry() || IsUnreachable(to)) return false;
  bool enteredElsewhere = false;
  EctForEachMember(graph_.Predecessors(to), [&](uint32_t member) {
    if (enteredElsewhere || member == from.Number() || unreachable_.Contains(member)) return;
    enteredElsewhere = !Dominates(to, *graph_.Block(member));
  });
  return !enteredElsewhere;
}

void EctFlowGraphAnalyzer::BlockCreated(EctBasicBlock&) { Changed(); }

void EctFlowGraphAnalyzer::RemovingBasicBlock(EctBasicBlock& block) {
  if (!IsUnreachable(block)) {
    EnsureDominators();
    for (uint32_t number = 0; number < idom_.size(); ++number)
      if (idom_[number] == block.Number())
        MsConsole::Instance().InternalError("EctFlowGraphAnalyzer::RemovingBasicBlock",
                                            "Removing dominator node with children");
  }
  unreachable_.Erase(block.Number());
  Changed();
}

void EctFlowGraphAnalyzer::BlockSplit(EctBasicBlock& old, EctBasicBlock& created) {
  if (IsUnreachable(old)) unreachable_.Insert(created.Number());
  Changed();
}

void EctFlowGraphAnalyzer::MergingBlocks(EctBasicBlock&, EctBasicBlock&) { Changed(); }

void EctFlowGraphAnalyzer::AddFlowArc(EctBasicBlock& from, EctBasicBlock& to) {
  if (!IsUnreachable(from) && IsUnreachable(to)) revive_ = &to;
}

void EctFlowGraphAnalyzer::FlowArcAdded(EctBasicBlock&, EctBasicBlock& to) {
  Changed();
  if (revive_ == &to) Revive(to);
  revive_ = nullptr;
}

void EctFlowGraphAnalyzer::Revive(EctBasicBlock& block) {
  // A region cut off earlier lost its arcs out: they come back from its code.
  std::vector<EctBasicBlock*> work{&block};
  unreachable_.Erase(block.Number());
  const std::vector<Callback*> callbacks = callbacks_;
  while (!work.empty()) {
    EctBasicBlock* current = work.back();
    work.pop_back();
    for (Callback* callback : callbacks) callback->BlockRevived(*current);
    graph_.RestoreArcs(*current);
    EctForEachMember(graph_.Successors(*current), [&](uint32_t to) {
      if (unreachable_.Erase(to)) work.push_back(graph_.Block(to));
    });
  }
}

void EctFlowGraphAnalyzer::RemovingFlowArc(EctBasicBlock& from, EctBasicBlock& to) {
  if (IsUnreachable(from) || !graph_.Successors(from).Contains(to.Number())) return;
  if (CutOffWithout(from, to)) cutOff_ = DominatedSet(to);
}

void EctFlowGraphAnalyzer::FlowArcRemoved(EctBasicBlock&, EctBasicBlock&) {
  Changed();
  if (cutOff_.Empty()) return;
  const SmallBitSet region = std::move(cutOff_);
  cutOff_.Clear();
  unreachable_.UnionWith(region);
  const std::vector<Callback*> callbacks = callbacks_;
  EctForEachMember(region, [&](uint32_t member) {
    for (Callback* callback : callbacks) callback->BlockUnreachable(*graph_.Block(member));
  });
}

bool EctFlowGraphAnalyzer::RemoveUnreachableBlocks() {
  const SmallBitSet blocks = unreachable_;
  bool changed = false;
  EctForEachMember(blocks, [&](uint32_t member) {
    EctBasicBlock* block = graph_.Block(member);
    for (EctBlockNode* node = block ? block->First() : nullptr; node; node = node->Next())
      if (node->Code()) changed = true;
  });
  EctForEachMember(blocks, [&](uint32_t member) {
    if (EctBasicBlock* block = graph_.Block(member); block && !graph_.DeleteBlock(*block)) changed = true;
  });
  return changed;
}
