// Building the sequence tree of a cross-call batch, counting its occurrences and choosing the
// sequence that saves the most bytes.
#include "compiler_core/lowlevel/EbkCrossCallTree.h"

#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/lowlevel/EbkCrossCallHandler.h"
#include "compiler_core/lowlevel/EbkGraph.h"
#include "compiler_core/lowlevel/EbkInstruction.h"
#include "compiler_core/lowlevel/EbkLabel.h"
#include "compiler_core/lowlevel/EbkLabelNode.h"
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

// Whether `inner` is one of the first `length` nodes of the occurrence.
bool Covers(const std::vector<EbkNode*>& walked, uint32_t length, const EbkNode* inner) {
  return std::find(walked.begin(), walked.begin() + std::min<size_t>(length, walked.size()), inner) !=
         walked.begin() + std::min<size_t>(length, walked.size());
}

}  // namespace

EbkLabel* EbkCrossCallTree::NamedLabel(const EbkCodeNode& node) {
  const EbkInstruction& instruction = *node.Instruction();
  return instruction.IsBranch() || instruction.IsCall() ? instruction.Destination() : nullptr;
}

namespace {

// A branch to a label of its own function (what it tests or touches on the way goes along).
bool IsSharedBranch(const EbkCodeNode& node) {
  const EbkInstruction& instruction = *node.Instruction();
  return node.IsBranch() && !(node.Flags() & (EbkCodeNode::kEndsFlow | EbkCodeNode::kCrossCall)) &&
         !instruction.IsSpecialFlow() && !instruction.HasExceptionFlow() && !instruction.HasExceptionDestination() &&
         EbkCrossCallTree::NamedLabel(node) && instruction.Destination()->Node() && !MakesCalls(node);
}

// A label entered by falling into it or by plain branches alone, which nothing names otherwise.
bool PlainlyEntered(const EbkLabelNode& node) {
  const EbkLabel& label = *node.Label();
  if (label.Flags() & (EbkLabel::kKept | EbkLabel::kSeparate | EbkLabel::kJumpTable)) return false;
  if (node.Alignment() > 1 || label.EntryOf() || label.HasBtThreads()) return false;
  const EbkObjectNode* previous = node.PreviousObjectNode();
  for (uint32_t flow = 0; flow < node.PredecessorCount(); ++flow) {
    const EbkNode* from = node.Predecessor(flow);
    const EbkCodeNode* code = from->AsCodeNode();
    if (previous && from == previous && previous->HasSuccessor(&node)) continue;
    if (!code || !IsSharedBranch(*code) || code->Instruction()->Destination() != &label) return false;
  }
  return true;
}

}  // namespace

bool EbkCrossCallTree::Joins(EbkCrossCallHandler& handler, const EbkCodeNode& node) {
  if (EndsOrBranches(node) || MakesCalls(node)) return false;
  // Code whose outlining drags other nodes along (the target names them) stays where it is.
  std::vector<EbkCodeNode*> extra;
  return handler.IsOutlinable(const_cast<EbkCodeNode&>(node), false, extra) && extra.empty();
}

// Comments and statement boundaries are passed over (the statements' sync points go with the
// code); a prelude is straight-line code.
EbkCodeNode* EbkCrossCallTree::StepBack(EbkCrossCallHandler& handler, const EbkNode& node) {
  for (EbkNode* next = node.Previous(); next; next = next->Previous()) {
    if (next->AsCommentNode() || next->AsStatementSyncNode()) continue;
    EbkCodeNode* code = next->AsCodeNode();
    return code && Joins(handler, *code) ? code : nullptr;
  }
  return nullptr;
}

EbkCrossCallTree::LabelUses EbkCrossCallTree::CountLabelUses(const std::vector<EbkGraph*>& layout) {
  LabelUses uses;
  for (const EbkGraph* graph : layout) {
    // The labels of a switch are entered by its table.
    bool switches = false;
    for (EbkNode* node = graph->First(); node && !switches; node = node->Next()) switches = node->AsSwitchNode() || node->AsExceptionSwitchNode();
    if (switches) continue;
    for (EbkNode* node = graph->First(); node; node = node->Next())
      if (const EbkLabelNode* label = node->AsLabelNode(); label && PlainlyEntered(*label))
        uses.try_emplace(label->Label(), 0);
  }
  for (const EbkGraph* graph : layout)
    for (EbkNode* node = graph->First(); node; node = node->Next())
      if (const EbkCodeNode* code = node->AsCodeNode()) {
        if (EbkLabel* landing = code->ExceptionDestinationIfAny()) uses.erase(landing);
        auto named = uses.find(NamedLabel(*code));
        if (named != uses.end()) ++named->second;
      }
  return uses;
}

bool EbkCrossCallTree::Joins(const LabelUses& uses, const EbkLabelNode& node) { return uses.contains(node.Label()); }

void EbkCrossCallTree::DropUses(LabelUses& uses, const std::vector<EbkNode*>& removed) {
  for (const EbkNode* node : removed) {
    if (const EbkLabelNode* label = node->AsLabelNode()) uses.erase(label->Label());
    if (const EbkCodeNode* code = node->AsCodeNode()) {
      auto named = uses.find(NamedLabel(*code));
      if (named != uses.end() && named->second > 0) --named->second;
    }
  }
}

// Comments and statement boundaries are passed over; a label joins when it is entered plainly,
// a branch when it stays inside the function; any other node ends the sequence.
EbkNode* EbkCrossCallTree::NextInSequence(const EbkNode& node) const {
  for (EbkNode* next = node.Next(); next; next = next->Next()) {
    if (next->AsCommentNode() || next->AsStatementSyncNode()) continue;
    if (const EbkLabelNode* label = next->AsLabelNode()) return Joins(uses_, *label) ? next : nullptr;
    EbkCodeNode* code = next->AsCodeNode();
    if (!code) return nullptr;
    auto [known, added] = joins_.try_emplace(code, false);
    if (added) known->second = IsSharedBranch(*code) || Joins(handler_, *code);
    return known->second ? code : nullptr;
  }
  return nullptr;
}

// The nodes from `start` on as far as a sequence can go, cut back until each branch's label is
// among them and each label some node outside enters ends them.
std::vector<EbkCrossCallTree::Element> EbkCrossCallTree::Elements(EbkNode* start) const {
  std::vector<EbkNode*> walk;
  // The label each branch of the walk goes to; null for any other node.
  std::vector<const EbkLabel*> goesTo;
  for (EbkNode* node = start; node && walk.size() < kMaxLength; node = NextInSequence(*node)) {
    walk.push_back(node);
    const EbkCodeNode* code = node->AsCodeNode();
    goesTo.push_back(code && IsSharedBranch(*code) ? code->Instruction()->Destination() : nullptr);
  }
  size_t length = walk.size();
  std::vector<Element> elements;
  for (bool cut = true; cut;) {
    cut = false;
    elements.clear();
    for (size_t at = 0; at < length && !cut; ++at) {
      Element element{walk[at], {}, false, goesTo[at] != nullptr, true};
      if (const EbkLabelNode* label = walk[at]->AsLabelNode()) {
        uint32_t inside = 0;
        for (size_t from = 0; from < length; ++from)
          if (goesTo[from] == label->Label()) {
            element.references.push_back(int32_t(from) - int32_t(at));
            ++inside;
          }
        element.entry = uses_.at(label->Label()) > inside;
        if (element.entry && at + 1 < length) {
          length = at + 1;
          cut = true;
        }
      } else if (goesTo[at]) {
        const EbkNode* destination = goesTo[at]->Node();
        const size_t to = size_t(std::find(walk.begin(), walk.begin() + length, destination) - walk.begin());
        if (to == length) {
          length = at;
          cut = true;
        } else {
          element.references.push_back(int32_t(to) - int32_t(at));
        }
      }
      elements.push_back(std::move(element));
    }
  }
  // The furthest node the nodes so far reach: a jump never ends a sequence, what follows it is
  // entered only by a label further on.
  size_t reach = 0;
  for (size_t at = 0; at < elements.size(); ++at) {
    Element& element = elements[at];
    for (int32_t distance : element.references)
      if (distance > 0) reach = std::max(reach, at + size_t(distance));
    if (const EbkCodeNode* code = element.node->AsCodeNode(); code && code->IsUnconditionalJump())
      reach = std::max(reach, at + 1);
    element.mayEnd = reach <= at;
  }
  return elements;
}

EbkCrossCallTree::EbkCrossCallTree(EbkCrossCallHandler& handler, const std::vector<EbkNode*>& starts,
                                   const Positions& positions, const LabelUses& uses, JoinsCache& joins)
    : handler_(handler), uses_(uses), joins_(joins), starts_(starts), walked_(starts.size()) {
  // Lookups only: nothing walks this map.
  std::unordered_map<const EbkGraph*, uint32_t> graphIndex;
  for (EbkNode* start : starts_) {
    const EbkGraph* graph = start->Graph();
    auto entry = graphIndex.try_emplace(graph, uint32_t(graphIndex.size())).first;
    places_.push_back({graph, entry->second, positions.at(start)});
  }
  if (!starts_.empty()) callSize_ = handler_.LocalCallSize(*starts_.front()->Graph());
  for (uint32_t occurrence = 0; occurrence < starts_.size(); ++occurrence) Insert(occurrence);
}

// Branches of one kind to the same place of the sequence, labels entered from the same places,
// otherwise equal instructions.
bool EbkCrossCallTree::Equal(const Element& a, const Element& b) const {
  if (a.references != b.references || a.entry != b.entry) return false;
  if (a.branch != b.branch) return false;
  const EbkCodeNode* x = a.node->AsCodeNode();
  const EbkCodeNode* y = b.node->AsCodeNode();
  if (!x || !y) return !x && !y;
  if (a.branch) return x->Instruction()->IsSameKindOfBranch(*y->Instruction());
  EbkCodeNode& one = const_cast<EbkCodeNode&>(*x);
  EbkCodeNode& other = const_cast<EbkCodeNode&>(*y);
  return handler_.InstrEquals(one.Graph(), other.Graph(), &one, &other, *one.Instruction(), *other.Instruction());
}

// The parent's child equal to the element, made when there is none. Children are found by
// index: a new node may move the others.
uint32_t EbkCrossCallTree::ChildFor(std::optional<uint32_t> parent, const Element& element, uint32_t depth,
                                    uint32_t bytes) {
  for (uint32_t child : parent ? nodes_[*parent].children : roots_)
    if (Equal(nodes_[child].element, element)) return child;
  const uint32_t made = uint32_t(nodes_.size());
  nodes_.push_back({element, depth, bytes + (element.node->AsCodeNode() ? element.node->AsCodeNode()->Size() : 0), {}, {}});
  (parent ? nodes_[*parent].children : roots_).push_back(made);
  return made;
}

void EbkCrossCallTree::Insert(uint32_t occurrence) {
  std::optional<uint32_t> parent;
  uint32_t bytes = 0;
  uint32_t depth = 1;
  for (const Element& element : Elements(starts_[occurrence])) {
    const uint32_t child = ChildFor(parent, element, depth++, bytes);
    nodes_[child].occurrences.push_back(occurrence);
    walked_[occurrence].push_back(element.node);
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
        Covers(walked_[kept.back()], node.depth, starts_[occurrence]))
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
    const std::vector<uint32_t> kept = node.element.mayEnd ? Disjoint(node) : std::vector<uint32_t>{};
    if (kept.size() >= 2) {
      const uint32_t profit = Profit(node.bytes, uint32_t(kept.size()));
      if (profit > 0 && (!best || profit > best->profit)) {
        best = Choice{{}, {}, node.element.entry, node.depth, node.bytes, profit};
        for (uint32_t occurrence : kept) {
          best->starts.push_back(starts_[occurrence]);
          best->ends.push_back(walked_[occurrence][node.depth - 1]);
        }
      }
    }
    pending.insert(pending.end(), node.children.rbegin(), node.children.rend());
  }
  return best;
}
