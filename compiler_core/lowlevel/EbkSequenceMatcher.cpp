// The matchers of the cross-jump passes. The walk pairs nodes back from the two ends; the
// pairs are then pruned until their labels are entered alike and their branches go alike, and
// cut back to a tail whose copy on side A can go: inside the tail the flows of
// both sides correspond (a branch inside goes to the same place, or to the paired node), and
// nothing from outside enters side A but at its start by fall-through.
#include "compiler_core/lowlevel/EbkSequenceMatcher.h"

#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/lowlevel/EbkCrossCallHandler.h"
#include "compiler_core/lowlevel/EbkLabel.h"
#include "compiler_core/lowlevel/EbkLabelNode.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <unordered_map>
#include <unordered_set>

namespace {

bool IsJumpOut(const EbkNode* node) {
  const EbkCodeNode* code = node ? node->AsCodeNode() : nullptr;
  return code && (code->Flags() & EbkCodeNode::kLeavesGraph) && code->Instruction()->IsUnconditionalJump();
}

// A jump inside the graph: the label after it is not entered by falling through.
bool IsLocalJump(const EbkNode* node) {
  const EbkCodeNode* code = node ? node->AsCodeNode() : nullptr;
  return code && !(code->Flags() & EbkCodeNode::kLeavesGraph) && code->Instruction()->IsUnconditionalJump();
}

bool FallsInto(const EbkNode* previous, const EbkNode& label) { return previous && previous->HasSuccessor(&label); }

}  // namespace

bool EbkSequenceMatcher::Pairs(EbkNode& a, EbkNode& b) {
  if (&a == &b) return false;
  EbkCodeNode* codeA = a.AsCodeNode();
  EbkCodeNode* codeB = b.AsCodeNode();
  if (codeA && codeB) {
    const EbkInstruction& one = *codeA->Instruction();
    const EbkInstruction& other = *codeB->Instruction();
    const bool localA = !(codeA->Flags() & EbkCodeNode::kLeavesGraph);
    const bool localB = !(codeB->Flags() & EbkCodeNode::kLeavesGraph);
    // Where a branch inside the graph goes is the flows' question, not the instruction's.
    if (one.IsBranch() && other.IsBranch() && localA && localB) return one.IsSameKindOfBranch(other);
    return one.IsCall() == other.IsCall() && Equal(*codeA, *codeB);
  }
  const EbkPadNode* padA = a.AsPadNode();
  const EbkPadNode* padB = b.AsPadNode();
  if (padA && padB) return padA->Size() == padB->Size() && padA->Extra() == padB->Extra();
  const EbkLabelNode* labelA = a.AsLabelNode();
  const EbkLabelNode* labelB = b.AsLabelNode();
  if (!labelA || !labelB) return false;
  if ((labelA->Label()->Flags() | labelB->Label()->Flags()) & EbkLabel::kKept) return false;
  return labelA->PredecessorCount() == labelB->PredecessorCount();
}

bool EbkSequenceMatcher::StepBack(EbkNode*& a, EbkNode*& b) const {
  if (a->AsLabelNode()) {
    EbkNode* beforeA = a->PreviousObjectNode();
    EbkNode* beforeB = b->PreviousObjectNode();
    const bool fallThrough = FallsInto(beforeA, *a) && FallsInto(beforeB, *b);
    if (!fallThrough && !(IsLocalJump(beforeA) && IsLocalJump(beforeB))) return false;
    a = beforeA;
    b = beforeB;
    return true;
  }
  if (a->PredecessorCount() == 0 || b->PredecessorCount() == 0) return false;
  a = a->Predecessor(0);
  b = b->Predecessor(0);
  return true;
}

// The pairs' labels are entered alike (falling through, or from paired nodes kept), and their
// branches inside the graph go alike: a branch at the end goes nowhere the match could follow,
// two to one label only inside one graph and where the label is not cut off, two to different
// labels only to labels paired with each other.
size_t EbkSequenceMatcher::Prune(size_t count) const {
  std::unordered_map<const EbkNode*, size_t> sideA, sideB;
  for (size_t index = 0; index < pairs_.size(); ++index) {
    sideA.emplace(pairs_[index].first, index);
    sideB.emplace(pairs_[index].second, index);
  }
  auto below = [&](const std::unordered_map<const EbkNode*, size_t>& side, const EbkNode* node, size_t limit) {
    auto found = side.find(node);
    return found != side.end() && found->second < limit;
  };
  for (size_t index = 0; index < count; ++index) {
    const EbkNode& a = *pairs_[index].first;
    const EbkNode& b = *pairs_[index].second;
    if (a.AsLabelNode()) {
      const EbkNode* fallA = a.PreviousObjectNode();
      const EbkNode* fallB = b.PreviousObjectNode();
      for (uint32_t flow = 0; flow < a.PredecessorCount(); ++flow) {
        const EbkNode* from = a.Predecessor(flow);
        const bool fallThrough = from == fallA && FallsInto(fallA, a);
        if (fallThrough ? !FallsInto(fallB, b)
                        : !below(sideA, from, count) || !b.HasPredecessor(pairs_[sideA.at(from)].second))
          return index;
      }
      continue;
    }
    const EbkCodeNode* codeA = a.AsCodeNode();
    const EbkCodeNode* codeB = b.AsCodeNode();
    if (!codeA || !codeB || (codeA->Flags() & EbkCodeNode::kLeavesGraph) || !codeA->Instruction()->IsBranch())
      continue;
    if (index == 0 && codeA->Instruction()->IsConditionalBranch()) return index;
    const EbkLabel* labelA = codeA->Instruction()->Destination();
    const EbkLabel* labelB = codeB->Instruction()->Destination();
    const EbkNode* nodeA = labelA ? labelA->Node() : nullptr;
    const EbkNode* nodeB = labelB ? labelB->Node() : nullptr;
    if (labelA == labelB) {
      const bool cutOff = (sideA.count(nodeA) && !below(sideA, nodeA, count)) ||
                          (sideB.count(nodeA) && !below(sideB, nodeA, count));
      if (mode_ != 1 || cutOff) return index;
    } else if (!nodeA || !below(sideA, nodeA, count) || !below(sideB, nodeB, count) ||
               sideA.at(nodeA) != sideB.at(nodeB)) {
      return index;
    }
  }
  return count;
}

bool EbkSequenceMatcher::Consistent(size_t count) const {
  std::unordered_map<const EbkNode*, size_t> sideA, sideB;
  for (size_t index = 0; index < count; ++index) {
    sideA.emplace(pairs_[index].first, index);
    sideB.emplace(pairs_[index].second, index);
  }
  for (const auto& [node, index] : sideA)
    if (sideB.count(node)) return false;
  for (size_t index = 0; index < count; ++index) {
    const EbkNode& a = *pairs_[index].first;
    const EbkNode& b = *pairs_[index].second;
    if (a.SuccessorCount() != b.SuccessorCount()) return false;
    // Where the ends go on is the pass's to choose (the same label, the same flow end).
    for (uint32_t flow = 0; index != 0 && flow < a.SuccessorCount(); ++flow) {
      auto inA = sideA.find(a.Successor(flow));
      auto inB = sideB.find(b.Successor(flow));
      if (inA == sideA.end() ? a.Successor(flow) != b.Successor(flow) : inB == sideB.end() || inB->second != inA->second)
        return false;
    }
    const EbkNode* previous = a.PreviousObjectNode();
    for (uint32_t flow = 0; flow < a.PredecessorCount(); ++flow) {
      const EbkNode* from = a.Predecessor(flow);
      if (!sideA.count(from) && !(index + 1 == count && from == previous)) return false;
    }
  }
  return true;
}

void EbkSequenceMatcher::Match() {
  std::unordered_set<const EbkNode*> walked;
  for (EbkNode *a = endA_, *b = endB_; a && b && walked.insert(a).second && walked.insert(b).second;) {
    if (!Pairs(*a, *b)) break;
    pairs_.emplace_back(a, b);
    if (!StepBack(a, b)) break;
  }
  size_t count = pairs_.size();
  for (size_t kept = Prune(count); kept != count; kept = Prune(count)) count = kept;
  while (count != 0 && !Consistent(count)) --count;
  pairs_.resize(count);
  if (pairs_.empty()) return;
  found_ = true;
  startA_ = pairs_.back().first;
  startB_ = pairs_.back().second;
  for (const auto& [a, b] : pairs_)
    if (const EbkCodeNode* code = b->AsCodeNode()) {
      ++count_;
      byteSize_ += code->Size();
    }
}

bool EbkSequenceMatcher::IsWorthwhile(bool bySize, uint32_t minSize) const {
  if (!found_) return false;
  if (IsJumpOut(endA_) && IsJumpOut(endB_) && count_ > 1) return true;
  return bySize ? minSize < byteSize_ : count_ > 1;
}

bool SequenceMatcher::Equal(EbkCodeNode& a, EbkCodeNode& b) {
  return handler_.InstrEquals(a.Graph(), b.Graph(), &a, &b, *a.Instruction(), *b.Instruction());
}

InterSequenceMatcher::InterSequenceMatcher(EbkNode* endA, EbkNode* endB, EbkCrossCallHandler& handler)
    : SequenceMatcher(endA, endB, 0, handler) {
  Match();
}

IntraSequenceMatcher::IntraSequenceMatcher(EbkNode* endA, EbkNode* endB, EbkCrossCallHandler& handler)
    : SequenceMatcher(endA, endB, 1, handler) {
  EbkCodeNode* p = endA ? endA->AsCodeNode() : nullptr;
  EbkCodeNode* q = endB ? endB->AsCodeNode() : nullptr;
  if (!p || !q) return;
  if (p == q) FatalGeneralError("SequenceMatcher::SequenceMatcher - identical nodes");
  const bool qClosingJump = !(q->Flags() & EbkCodeNode::kLeavesGraph) && q->Instruction()->IsUnconditionalJump();
  const bool pLocalJump = !(p->Flags() & EbkCodeNode::kLeavesGraph) && p->Instruction()->IsUnconditionalJump();
  if (qClosingJump && !pLocalJump) {
    if (q->PredecessorCount() != 1) return;
    EbkNode* before = q->Predecessor(0);
    if (before == endA || !before->AsCodeNode()) return;
    SetEndB(before);
    skippedJump_ = true;
    jumpInstruction_ = q->Instruction();
  }
  Match();
}

bool IntraSequenceMatcher::Equal(EbkCodeNode& a, EbkCodeNode& b) {
  return SequenceMatcher::Equal(a, b) && handler_.AttachedSetsEqual(a, b);
}

EbkSequenceMatch IntraSequenceMatcher::Result() const {
  return {StartA(), EndA(), StartB(), EndB(), ByteSize(), Count(), jumpInstruction_};
}
