// Cross-jumping inside one function: of two equal tails that run into the same label, or that
// end in the same flow-ending instruction, one stays and the other becomes a jump to it. The
// matchers find the tails; a tail goes only when the sync nodes in it are statements (outline
// and return points keep their places).
#include "compiler_core/lowlevel/EbkCrossCallHandler.h"

#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/lowlevel/EbkGraph.h"
#include "compiler_core/lowlevel/EbkHandler.h"
#include "compiler_core/lowlevel/EbkLabel.h"
#include "compiler_core/lowlevel/EbkLabelNode.h"
#include "compiler_core/lowlevel/EbkOptimizationHandler.h"
#include "compiler_core/lowlevel/EbkSequenceMatcher.h"
#include "compiler_core/lowlevel/EbkSyncNodes.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_set>
#include <vector>

namespace {

using Removed = std::unordered_set<const EbkNode*>;

// The nodes of side A, in order.
std::vector<EbkNode*> SideA(const EbkSequenceMatch& match) {
  std::vector<EbkNode*> nodes;
  for (EbkNode* node = match.startA; node; node = node == match.endA ? nullptr : node->Next()) nodes.push_back(node);
  return nodes;
}

// Side A can go: none of the match's nodes went with an earlier tail, the label the tails run
// into is not in it, and its sync nodes are only statements.
bool Replaceable(const EbkSequenceMatch& match, const Removed& removed, const EbkNode* kept) {
  for (const EbkNode* node : {match.startA, match.endA, match.startB, match.endB})
    if (removed.count(node)) return false;
  for (const EbkNode* node : SideA(match)) {
    if (node == kept) return false;
    const EbkSyncNode* sync = node->AsSyncNode();
    if (sync && !node->AsStatementSyncNode()) return false;
  }
  return true;
}

// Ends of blocks the code does not go on from but by the instruction itself: returns, jumps
// out of the graph, tail jumps and jumps inside the graph.
bool IsFlowEnd(const EbkCodeNode& code) {
  return code.EndsBlock() && code.PredecessorCount() == 1 &&
         (code.SuccessorCount() == 0 || code.Instruction()->IsUnconditionalJump());
}

bool Covers(const EbkSequenceMatch& match, const EbkNode* node) {
  for (const EbkNode* at : SideA(match))
    if (at == node) return true;
  return false;
}

// Side A becomes a jump to a new label in front of side B.
void ReplaceTailByJump(EbkGraph& graph, const EbkSequenceMatch& match, EbkInstructionHandler& instructions,
                          Removed& removed) {
  auto* label = new EbkLabel(0);
  graph.StartPatchingAt(match.startA, true);
  graph.EmitInstruction(
      instructions.MakeJump(&graph, &graph, label, const_cast<EbkInstruction*>(match.jumpInstruction)));
  graph.StopPatching();
  graph.StartPatchingAt(match.startB, true);
  graph.EmitLabel(label);
  graph.StopPatching();
  for (EbkNode* node : SideA(match)) {
    removed.insert(node);
    graph.RemoveNode(node);
  }
  graph.ClearCaches();
}

// The matches of one merge label and of one class of flow ends are carried out together.
class IntraCrossJumper {
public:
  IntraCrossJumper(EbkCrossCallHandler& handler, EbkGraph& graph)
      : handler_(handler), graph_(graph), instructions_(*handler.Owner()->Instructions()) {}

  bool MergeLabels() {
    bool changed = false;
    for (EbkNode* node = graph_.First(); node; node = node->Next())
      if (EbkLabelNode* label = node->AsLabelNode(); label && label->PredecessorCount() > 1)
        changed = MergeInto(*label) || changed;
    return changed;
  }

  bool MergeFlowEnds();

private:
  bool Replace(std::vector<EbkSequenceMatch>& matches, const EbkNode* kept) {
    bool changed = false;
    for (const EbkSequenceMatch& match : matches) {
      if (!Replaceable(match, removed_, kept)) continue;
      ReplaceTailByJump(graph_, match, instructions_, removed_);
      changed = true;
    }
    if (changed) graph_.BuildFlow(true);
    return changed;
  }

  // The predecessors of the label that the matched tail on side A takes with it.
  void CoverTail(const EbkLabelNode& label, const EbkSequenceMatch& match, std::vector<bool>& covered) const {
    for (uint32_t index = 0; index < label.PredecessorCount(); ++index)
      if (Covers(match, label.Predecessor(index))) covered[index] = true;
  }

  bool MergeInto(EbkLabelNode& label);

  EbkCrossCallHandler& handler_;
  EbkGraph& graph_;
  EbkInstructionHandler& instructions_;
  Removed removed_;
};

bool IntraCrossJumper::MergeInto(EbkLabelNode& label) {
  EbkObjectNode* before = label.PreviousObjectNode();
  const EbkCodeNode* code = before ? before->AsCodeNode() : nullptr;
  EbkNode* fall = before;
  if (code && ((code->Instruction()->IsUnconditionalJump() && !(code->Flags() & EbkCodeNode::kLeavesGraph)) ||
               (code->Instruction()->IsCall() && !code->Instruction()->FallsThrough())))
    fall = nullptr;
  if (fall && !label.HasPredecessor(fall)) fall = nullptr;
  const uint32_t count = label.PredecessorCount();
  std::vector<bool> covered(count, false);
  bool changed = false;
  if (fall) {
    std::vector<EbkSequenceMatch> matches;
    for (uint32_t index = 0; index < count; ++index) {
      EbkNode* from = label.Predecessor(index);
      if (from == fall || covered[index]) continue;
      IntraSequenceMatcher matcher(fall, from, handler_);
      if (!matcher.IsWorthwhileIntra(false, 0)) continue;
      EbkSequenceMatch match = matcher.Result();
      covered[index] = true;
      CoverTail(label, match, covered);
      handler_.NoteIntraMerge(match.startB, match.endB, match.startA, match.endA);
      // The jumping predecessor's tail goes; the one that falls into the label stays.
      match.SwapSides();
      matches.push_back(match);
    }
    changed = Replace(matches, &label);
  }
  // Jumps against jumps, nearest to the label first.
  std::vector<std::pair<uint32_t, uint32_t>> order;
  graph_.ComputePositions(0);
  for (uint32_t index = 0; index < label.PredecessorCount(); ++index) {
    EbkNode* from = label.Predecessor(index);
    const EbkCodeNode* jump = from->AsCodeNode();
    if (from == fall || (jump && jump->Instruction()->HasExceptionDestination() &&
                         jump->Instruction()->ExceptionDestination() == label.Label()))
      continue;
    order.emplace_back(static_cast<uint32_t>(std::abs(from->DistanceTo(label).distance)), index);
  }
  std::sort(order.begin(), order.end());
  std::vector<bool> done(label.PredecessorCount(), false);
  std::vector<EbkSequenceMatch> matches;
  for (size_t g = 0; g < order.size(); ++g) {
    if (done[order[g].second]) continue;
    for (size_t m = g + 1; m < order.size(); ++m) {
      if (done[order[m].second]) continue;
      IntraSequenceMatcher matcher(label.Predecessor(order[m].second), label.Predecessor(order[g].second), handler_);
      if (!matcher.IsWorthwhileIntra(false, 0)) continue;
      const EbkSequenceMatch match = matcher.Result();
      done[order[m].second] = true;
      CoverTail(label, match, done);
      matches.push_back(match);
    }
  }
  return Replace(matches, &label) || changed;
}

// Classes of equal flow ends; in each, the pair with the largest common tail merges first and
// the others are matched against the tail that stays.
bool IntraCrossJumper::MergeFlowEnds() {
  std::vector<EbkCodeNode*> ends;
  for (EbkNode* node = graph_.First(); node; node = node->Next())
    if (EbkCodeNode* code = node->AsCodeNode(); code && IsFlowEnd(*code)) ends.push_back(code);
  const uint32_t maxJump = handler_.MaxJumpSize();
  bool changed = false;
  while (ends.size() >= 2) {
    std::vector<EbkCodeNode*> members{ends.front()}, rest;
    for (size_t index = 1; index < ends.size(); ++index)
      (handler_.InstrEquals(&graph_, &graph_, ends.front(), ends[index], *ends.front()->Instruction(),
                            *ends[index]->Instruction())
           ? members
           : rest)
          .push_back(ends[index]);
    ends = std::move(rest);
    while (members.size() >= 2) {
      size_t bestG = 0, bestL = 0;
      uint32_t bestSize = 0, bestCount = 0;
      for (size_t g = 0; g < members.size(); ++g)
        for (size_t l = g + 1; l < members.size(); ++l) {
          IntraSequenceMatcher matcher(members[g], members[l], handler_);
          if (!matcher.IsWorthwhileIntra(true, maxJump)) continue;
          if (bestCount == 0 || matcher.ByteSize() > bestSize ||
              (matcher.ByteSize() == bestSize && matcher.Count() > bestCount)) {
            bestG = g, bestL = l, bestSize = matcher.ByteSize(), bestCount = matcher.Count();
          }
        }
      if (bestCount == 0) break;
      EbkCodeNode* kept = members[bestL];
      std::vector<EbkSequenceMatch> matches{IntraSequenceMatcher(members[bestG], kept, handler_).Result()};
      members.erase(members.begin() + static_cast<std::ptrdiff_t>(bestL));
      members.erase(members.begin() + static_cast<std::ptrdiff_t>(bestG));
      std::vector<std::pair<uint32_t, EbkCodeNode*>> joining;
      for (auto member = members.begin(); member != members.end();) {
        IntraSequenceMatcher matcher(*member, kept, handler_);
        if (!matcher.IsWorthwhileIntra(true, maxJump)) {
          ++member;
          continue;
        }
        joining.emplace_back(matcher.ByteSize(), *member);
        member = members.erase(member);
      }
      std::stable_sort(joining.begin(), joining.end(),
                       [](const auto& a, const auto& b) { return a.first > b.first; });
      // Each later match is made on the graph as the earlier replacements left it.
      changed = Replace(matches, nullptr) || changed;
      for (const auto& [size, member] : joining) {
        if (removed_.count(member) || removed_.count(kept)) continue;
        std::vector<EbkSequenceMatch> one{IntraSequenceMatcher(member, kept, handler_).Result()};
        changed = Replace(one, nullptr) || changed;
      }
      members.erase(std::remove_if(members.begin(), members.end(),
                                   [this](const EbkCodeNode* node) { return removed_.count(node) != 0; }),
                    members.end());
      ends.erase(std::remove_if(ends.begin(), ends.end(),
                                [this](const EbkCodeNode* node) { return removed_.count(node) != 0; }),
                 ends.end());
    }
  }
  return changed;
}

}  // namespace

bool EbkCrossCallHandler::IntraCrossJump(EbkGraph& graph) {
  using Flags = EbkOptimizationHandler;
  const uint32_t options = graph.OptionFlags();
  if (!(options & Flags::kIntraCrossJump) || !(options & (Flags::kUnreachableCode | Flags::kBranchCleanUp)) ||
      graph.PassDone(Flags::kIntraCrossJump))
    return false;
  if (modulePassesRan_) FatalGeneralError("Trying to run intracrossjump after module optimizations");
  bool changed = ForceRemoveLabels(graph);
  changed = RemoveUnreachableCode(graph, false) || changed;
  graph.BuildFlow(true);
  IntraCrossJumper jumper(*this, graph);
  changed = jumper.MergeLabels() || changed;
  changed = jumper.MergeFlowEnds() || changed;
  if (graph.FlowsValid() && graph.PositionsValid()) graph.SetPassDone(Flags::kIntraCrossJump);
  return changed;
}
