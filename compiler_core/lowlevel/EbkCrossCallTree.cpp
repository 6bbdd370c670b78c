// Building the sequence tree of a cross-call batch, counting its occurrences and choosing the
// sequence that saves the most bytes.
#include "compiler_core/lowlevel/EbkCrossCallTree.h"

#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/lowlevel/EbkCrossCallHandler.h"
#include "compiler_core/lowlevel/EbkGraph.h"
#include "compiler_core/lowlevel/EbkInstruction.h"
#include "compiler_core/lowlevel/EbkSyncNodes.h"

#include <algorithm>

namespace {

bool EndsOrBranches(const EbkCodeNode& node) {
  const EbkInstruction& instruction = *node.Instruction();
  return (node.Flags() & (EbkCodeNode::kLeavesGraph | EbkCodeNode::kEndsFlow | EbkCodeNode::kCrossCall |
                          EbkCodeNode::kLocalReturn)) ||
         instruction.IsBranch() || instruction.EndsFlowHere(&node, false) || instruction.IsSpecialFlow() ||
         !instruction.FallsThrough() || instruction.StopsFallThrough() || instruction.StopsFallThroughBefore() ||
         instruction.StopsFallThroughAfter() || instruction.HasExceptionFlow() || instruction.HasExceptionDestination();
}

// A call of a function is told, with the caller's frame at it, in the caller's stack usage: it
// stays in the caller, where that frame is known.
bool MakesCalls(const EbkCodeNode& node) {
  if (!node.AttachedSets()) return false;
  for (const EbkAttachedSet& set : *node.AttachedSets())
    for (const auto& [thread, list] : set.Transfers().GetEntries())
      if (list.Calls()) return true;
  return false;
}

// Whether `inner` is one of the first `length` code nodes from `start` on.
bool Covers(const EbkNode* start, uint32_t length, const EbkNode* inner) {
  for (uint32_t step = 0; start && step < length; start = start->Next()) {
    if (start == inner) return true;
    if (start->AsCodeNode()) ++step;
  }
  return false;
}

}  // namespace

bool EbkCrossCallTree::Joins(EbkCrossCallHandler& handler, const EbkCodeNode& node) {
  if (EndsOrBranches(node) || MakesCalls(node)) return false;
  // Code whose outlining drags other nodes along (the target names them) stays where it is.
  std::vector<EbkCodeNode*> extra;
  return handler.IsOutlinable(const_cast<EbkCodeNode&>(node), false, extra) && extra.empty();
}

// Comments and statement boundaries are passed over (the statements' sync points go with the
// code); a label, any other sync point or other node ends the sequence: the code of one
// sequence runs straight from its first node to its last.
EbkCodeNode* EbkCrossCallTree::StepInSequence(EbkCrossCallHandler& handler, const EbkCodeNode& node, bool forward) {
  for (EbkNode* next = forward ? node.Next() : node.Previous(); next; next = forward ? next->Next() : next->Previous()) {
    if (next->AsCommentNode() || next->AsStatementSyncNode()) continue;
    EbkCodeNode* code = next->AsCodeNode();
    return code && Joins(handler, *code) ? code : nullptr;
  }
  return nullptr;
}

EbkCrossCallTree::EbkCrossCallTree(EbkCrossCallHandler& handler, const std::vector<EbkCodeNode*>& starts,
                                   const Positions& positions)
    : handler_(handler), starts_(starts) {
  // Lookups only: nothing walks this map.
  std::unordered_map<const EbkGraph*, uint32_t> graphIndex;
  for (EbkCodeNode* start : starts_) {
    const EbkGraph* graph = start->Graph();
    auto entry = graphIndex.try_emplace(graph, uint32_t(graphIndex.size())).first;
    places_.push_back({graph, entry->second, positions.at(start)});
  }
  if (!starts_.empty()) callSize_ = handler_.LocalCallSize(*starts_.front()->Graph());
  for (uint32_t occurrence = 0; occurrence < starts_.size(); ++occurrence) Insert(occurrence);
}

// The parent's child equal to the node, made when there is none. Children are found by index:
// a new node may move the others.
uint32_t EbkCrossCallTree::ChildFor(std::optional<uint32_t> parent, EbkCodeNode& node, uint32_t depth, uint32_t bytes) {
  for (uint32_t child : parent ? nodes_[*parent].children : roots_) {
    EbkCodeNode& other = *nodes_[child].representative;
    if (handler_.InstrEquals(other.Graph(), node.Graph(), &other, &node, *other.Instruction(), *node.Instruction()))
      return child;
  }
  const uint32_t made = uint32_t(nodes_.size());
  nodes_.push_back({&node, depth, bytes + node.Size(), {}, {}});
  (parent ? nodes_[*parent].children : roots_).push_back(made);
  return made;
}

void EbkCrossCallTree::Insert(uint32_t occurrence) {
  std::optional<uint32_t> parent;
  uint32_t bytes = 0;
  uint32_t depth = 1;
  for (EbkCodeNode* node = starts_[occurrence]; node && depth <= kMaxLength;
       node = NextInSequence(handler_, *node), ++depth) {
    const uint32_t child = ChildFor(parent, *node, depth, bytes);
    nodes_[child].occurrences.push_back(occurrence);
    bytes = nodes_[child].bytes;
    parent = child;
  }
}

// Occurrences that overlap (a repeat of the sequence right behind itself) count once each
// pair: the one met later in the graph gives way.
std::vector<uint32_t> EbkCrossCallTree::Disjoint(const Node& node) const {
  std::vector<uint32_t> order = node.occurrences;
  std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
    const Place& x = places_[a];
    const Place& y = places_[b];
    return x.graphIndex != y.graphIndex ? x.graphIndex < y.graphIndex : x.ordinal < y.ordinal;
  });
  std::vector<uint32_t> kept;
  for (uint32_t occurrence : order) {
    if (!kept.empty() && places_[kept.back()].graph == places_[occurrence].graph &&
        Covers(starts_[kept.back()], node.depth, starts_[occurrence]))
      continue;
    kept.push_back(occurrence);
  }
  std::sort(kept.begin(), kept.end());
  return kept;
}

// Each copy but one becomes a call, and the one left gets a return.
uint32_t EbkCrossCallTree::Profit(uint32_t bytes, uint32_t count) const {
  const uint64_t saved = uint64_t(bytes) * count;
  const uint64_t cost = uint64_t(bytes) + uint64_t(count) * callSize_ + handler_.LocalReturnSize();
  if (saved < cost + handler_.MinCrossCallProfit()) return 0;
  return uint32_t(saved - cost);
}

// Depth first in child order: of equal profits the sequence met first stays.
std::optional<EbkCrossCallTree::Choice> EbkCrossCallTree::Best() const {
  std::optional<Choice> best;
  std::vector<uint32_t> pending(roots_.rbegin(), roots_.rend());
  while (!pending.empty()) {
    const Node& node = nodes_[pending.back()];
    pending.pop_back();
    if (node.occurrences.size() < 2) continue;
    const std::vector<uint32_t> kept = Disjoint(node);
    if (kept.size() >= 2) {
      const uint32_t profit = Profit(node.bytes, uint32_t(kept.size()));
      if (profit > 0 && (!best || profit > best->profit)) {
        best = Choice{{}, node.depth, node.bytes, profit};
        for (uint32_t occurrence : kept) best->starts.push_back(starts_[occurrence]);
      }
    }
    pending.insert(pending.end(), node.children.rbegin(), node.children.rend());
  }
  return best;
}
