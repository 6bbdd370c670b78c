// The module's cross-jump, group by group: tail ends are collected per graph, classes of equal
// tail ends are matched pair by pair, and the largest candidates are carried out first, each
// further copy of a moved tail jumping into the graph made for it.
#include "compiler_core/lowlevel/EbkCrossJumpGroup.h"

#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/lowlevel/EbkCrossCallHandler.h"
#include "compiler_core/lowlevel/EbkCrossJumpHelper.h"
#include "compiler_core/lowlevel/EbkGraph.h"
#include "compiler_core/lowlevel/EbkGraphOrder.h"
#include "compiler_core/lowlevel/EbkHandler.h"
#include "compiler_core/lowlevel/EbkLabel.h"
#include "compiler_core/lowlevel/EbkLabelNode.h"
#include "compiler_core/lowlevel/EbkOptimizationHandler.h"
#include "compiler_core/lowlevel/EbkSequenceMatcher.h"
#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/util/GePhaseTimer.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <unordered_map>

namespace {

using Candidate = EbkCrossJumpGroup::Candidate;

bool IsTailEnd(const EbkCodeNode& code, bool jumpsOut) {
  const EbkInstruction& instruction = *code.Instruction();
  const uint32_t flags = code.Flags();
  const bool localTailJump = instruction.IsCall() && (flags & EbkCodeNode::kEndsFlow) &&
                             !(flags & (EbkCodeNode::kCrossCall | EbkCodeNode::kLeavesGraph));
  if (code.IsPlainOutsideJump() || localTailJump) return jumpsOut;
  // A call that does not return is left out: the frames the functions call it with may
  // differ, and one copy of the code has one frame description.
  return (flags & EbkCodeNode::kEndsFlow) || instruction.EndsFlowHere(&code, false) ||
         instruction.StopsFallThrough() || instruction.StopsFallThroughBefore() ||
         instruction.StopsFallThroughAfter();
}

// Larger first, then more instructions; equal keys keep the order they were found in.
void Insert(std::vector<Candidate>& candidates, const Candidate& candidate) {
  auto at = std::find_if(candidates.begin(), candidates.end(), [&](const Candidate& other) {
    return other.byteSize < candidate.byteSize ||
           (other.byteSize == candidate.byteSize && other.count < candidate.count);
  });
  candidates.insert(at, candidate);
}

}  // namespace

bool& EbkCrossJumpGroup::ComparePairwise() {
  static bool compare = std::getenv("EBK_CROSSJUMP_PAIRWISE") != nullptr;
  return compare;
}

bool EbkCrossJumpGroup::TrimToMovable(Candidate& match) {
  // The nodes in step from the ends back, while they pair up one to one.
  std::vector<std::pair<EbkNode*, EbkNode*>> pairs;
  for (EbkNode *a = match.endA, *b = match.endB; a && b; a = a->Previous(), b = b->Previous()) {
    if (!a->AsObjectNode() || !b->AsObjectNode()) break;
    EbkCodeNode* codeA = a->AsCodeNode();
    EbkCodeNode* codeB = b->AsCodeNode();
    EbkLabelNode* labelA = a->AsLabelNode();
    EbkLabelNode* labelB = b->AsLabelNode();
    if (codeA && codeB) {
      // One copy carries one record of what the code does to the frame.
      if (!handler_.InstrEquals(a->Graph(), b->Graph(), codeA, codeB, *codeA->Instruction(), *codeB->Instruction()) ||
          !handler_.AttachedSetsEqual(*codeA, *codeB))
        break;
    } else if (!labelA || !labelB || (labelA->Label()->Flags() & EbkLabel::kKept) ||
               (labelB->Label()->Flags() & EbkLabel::kKept)) {
      break;
    }
    pairs.emplace_back(a, b);
    if (a == match.startA || b == match.startB) break;
  }
  // The longest of those tails whose nodes after its start, and its labels, are entered from
  // inside it alone: grown a pair at a time, with the count of entries from outside kept.
  std::unordered_map<const EbkNode*, uint32_t> outsideEntries;
  uint64_t outside = 0;
  size_t best = 0;
  for (size_t length = 1; length <= pairs.size(); ++length) {
    uint64_t startEntries = 0;
    for (EbkNode* node : {pairs[length - 1].first, pairs[length - 1].second}) {
      // The node is inside now: the entries it makes into the tail no longer come from outside.
      for (uint32_t to = 0; to < node->SuccessorCount(); ++to)
        if (auto entered = outsideEntries.find(node->Successor(to)); entered != outsideEntries.end()) {
          --entered->second;
          --outside;
        }
      uint32_t& entries = outsideEntries[node];
      for (uint32_t from = 0; from < node->PredecessorCount(); ++from)
        if (!outsideEntries.count(node->Predecessor(from))) ++entries;
      outside += entries;
      // The start of the tail may be entered from anywhere, but a label there may not.
      if (!node->AsLabelNode()) startEntries += entries;
    }
    if (outside == startEntries) best = length;
  }
  if (best == 0) return false;
  match.startA = pairs[best - 1].first;
  match.startB = pairs[best - 1].second;
  match.byteSize = match.count = 0;
  for (size_t index = 0; index < best; ++index)
    if (const EbkCodeNode* code = pairs[index].first->AsCodeNode()) {
      match.byteSize += code->Size();
      ++match.count;
    }
  return true;
}

void EbkCrossJumpGraphEntry::CollectTails(uint32_t minSize, bool jumpsOut) {
  tails_.clear();
  for (EbkNode* node = graph_->Last(); node; node = node->Previous()) {
    EbkCodeNode* code = node->AsCodeNode();
    if (!code || !IsTailEnd(*code, jumpsOut)) continue;
    if (minSize < code->Size() || code->PreviousObjectNode()) tails_.push_back(code);
  }
}

EbkCrossJumpGroup::~EbkCrossJumpGroup() {
  for (EbkCrossJumpGraphEntry& entry : entries_) {
    if (!entry.Changed()) continue;
    EbkGraph& graph = *entry.Graph();
    const uint32_t options = graph.OptionFlags();
    graph.SetOptionFlags(options & mask_);
    handler_.RemoveBranchesFully(graph);
    graph.SetOptionFlags(options);
  }
}

EbkCrossJumpGraphEntry& EbkCrossJumpGroup::EntryOf(const EbkGraph* graph) {
  for (EbkCrossJumpGraphEntry& entry : entries_)
    if (entry.Graph() == graph) return entry;
  FatalGeneralError("EbkCrossJumpGroup: a tail of a graph outside the group");
}

bool EbkCrossJumpGroup::MatchPair(EbkCodeNode* endA, EbkCodeNode* endB, uint32_t minSize, Candidate& out) {
  InterSequenceMatcher matcher(endA, endB, handler_);
  if (!matcher.Found()) return false;
  Candidate match{matcher.ByteSize(), matcher.Count(), endA,           endB, matcher.StartA(),
                  matcher.EndA(),     matcher.StartB(), matcher.EndB()};
  if (!TrimToMovable(match)) return false;
  const bool bothJumpOut = endA->IsPlainOutsideJump() && endB->IsPlainOutsideJump();
  if (!((bothJumpOut && match.count > 1) || minSize < match.byteSize)) return false;
  out = match;
  return true;
}

bool EbkCrossJumpGroup::Run(EbkInterproceduralCrossJumpHelper& plugin) {
  if (entries_.empty()) return false;
  plugin.BeginGroup(entries_.front().Graph());
  const auto minSize = static_cast<uint16_t>(handler_.MinCrossJumpMatchSize());
  const bool jumpsOut = handler_.TailEndsIncludeJumpsOut();
  for (EbkCrossJumpGraphEntry& entry : entries_) {
    entry.Graph()->ClearCaches();
    entry.Graph()->BuildFlow(true);
    entry.CollectTails(minSize, jumpsOut);
  }
  bool changed = false;
  for (;;) {
    std::vector<EbkCodeNode*> members;
    for (EbkCrossJumpGraphEntry& entry : entries_) {
      std::vector<EbkCodeNode*>& tails = entry.Tails();
      for (auto tail = tails.begin(); tail != tails.end();) {
        EbkCodeNode* first = members.empty() ? *tail : members.front();
        if (members.empty() || handler_.InstrEquals(first->Graph(), (*tail)->Graph(), first, *tail,
                                                    *first->Instruction(), *(*tail)->Instruction())) {
          members.push_back(*tail);
          tail = tails.erase(tail);
        } else {
          ++tail;
        }
      }
    }
    if (members.empty()) break;
    changed = CarryOutClass(plugin, members) || changed;
  }
  plugin.EndGroup();
  return changed;
}

std::vector<std::pair<size_t, size_t>> EbkCrossJumpGroup::PairsToMatch(const std::vector<EbkCodeNode*>& members) {
  const uint32_t minSize = handler_.MinCrossJumpMatchSize();
  auto less = [this](const EbkCodeNode* a, const EbkCodeNode* b) { return handler_.InstrLessThan(*a, *b); };
  std::map<const EbkCodeNode*, std::vector<size_t>, decltype(less)> buckets(less);
  std::vector<size_t> open;
  for (size_t index = 0; index < members.size(); ++index) {
    const EbkObjectNode* before = members[index]->PreviousObjectNode();
    const EbkCodeNode* code = before ? before->AsCodeNode() : nullptr;
    if (code && code->Instruction()->HasOrder() && members[index]->Size() <= minSize)
      buckets[code].push_back(index);
    else
      open.push_back(index);
  }
  std::vector<std::pair<size_t, size_t>> pairs;
  for (const auto& [key, bucket] : buckets)
    for (size_t f = 0; f < bucket.size(); ++f)
      for (size_t g = f + 1; g < bucket.size(); ++g) pairs.emplace_back(bucket[f], bucket[g]);
  for (size_t other : open)
    for (size_t index = 0; index < members.size(); ++index)
      if (index != other) pairs.emplace_back(std::min(index, other), std::max(index, other));
  std::sort(pairs.begin(), pairs.end());
  pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
  return pairs;
}

bool EbkCrossJumpGroup::CarryOutClass(EbkInterproceduralCrossJumpHelper& plugin, std::vector<EbkCodeNode*>& members) {
  const auto minSize = static_cast<uint16_t>(handler_.MinCrossJumpMatchSize());
  auto search = [&](const std::vector<std::pair<size_t, size_t>>& pairs) {
    std::vector<Candidate> candidates;
    for (const auto& [f, g] : pairs) {
      Candidate candidate;
      if (plugin.PairAllowed(members[f], members[g]) && MatchPair(members[f], members[g], minSize, candidate))
        Insert(candidates, candidate);
    }
    return candidates;
  };
  std::vector<Candidate> candidates = search(PairsToMatch(members));
  if (ComparePairwise()) {
    std::vector<std::pair<size_t, size_t>> all;
    for (size_t f = 0; f < members.size(); ++f)
      for (size_t g = f + 1; g < members.size(); ++g) all.emplace_back(f, g);
    const std::vector<Candidate> pairwise = search(all);
    const bool same = std::equal(candidates.begin(), candidates.end(), pairwise.begin(), pairwise.end(),
                                 [](const Candidate& a, const Candidate& b) {
                                   return a.byteSize == b.byteSize && a.count == b.count && a.startA == b.startA &&
                                          a.endA == b.endA && a.startB == b.startB && a.endB == b.endB;
                                 });
    if (!same) FatalGeneralError("EbkCrossJumpGroup: the bucketed search differs from the pairwise one");
  }
  used_.clear();
  bool changed = false;
  while (!candidates.empty() && candidates.front().byteSize >= handler_.MinCrossJumpCandidateSize()) {
    const Candidate chosen = candidates.front();
    changed = true;
    std::vector<EbkGraph*> inside, atEnd;
    auto note = [&](EbkCodeNode* end, EbkNode* last) {
      EntryOf(end->Graph()).MarkChanged();
      (last->NextObjectNode() ? inside : atEnd).push_back(end->Graph());
    };
    note(chosen.endNodeB, chosen.endB);
    note(chosen.endNodeA, chosen.endA);
    EbkGraph* after = plugin.PlaceTailGraphAfter(atEnd.empty() ? inside : atEnd);
    int32_t position = 0;
    if (after) {
      EbkCodeNode* end = after == chosen.endNodeA->Graph() ? chosen.endNodeA : chosen.endNodeB;
      end->Graph()->ComputePositions(0);
      position = end->NodePosition();
    }
    EbkGraph* tail = CreateTailGraph(chosen);
    used_.insert(chosen.endNodeA);
    used_.insert(chosen.endNodeB);
    for (const Candidate& later : candidates) {
      if (later.endNodeA != chosen.endNodeA && later.endNodeB != chosen.endNodeA) continue;
      EbkCodeNode* other = later.endNodeA == chosen.endNodeA ? later.endNodeB : later.endNodeA;
      if (used_.count(other) || (after && !plugin.FurtherTailAllowed(other, after, position, later.byteSize)))
        continue;
      const bool otherAtEnd = !other->NextObjectNode();
      EbkGraph* graph = other->Graph();
      if (!RedirectTail(*tail, other)) continue;
      used_.insert(other);
      EntryOf(graph).MarkChanged();
      (otherAtEnd ? atEnd : inside).push_back(graph);
    }
    const bool placedByPlugin = after != nullptr;
    if (!placedByPlugin) {
      const std::vector<EbkGraph*>& list = atEnd.empty() ? inside : atEnd;
      after = list[list.size() / 2];
    }
    handler_.Owner()->GraphOrder().InsertGraphAfter(tail, after, false);
    plugin.TailGraphPlaced(tail, after);
    if (!placedByPlugin) {
      plugin.TailGraphLists(atEnd, inside);
      handler_.NoteTailGraphPlaced(tail, atEnd, inside);
    }
    candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                    [this](const Candidate& candidate) {
                                      return used_.count(candidate.endNodeA) || used_.count(candidate.endNodeB);
                                    }),
                     candidates.end());
  }
  return changed;
}
