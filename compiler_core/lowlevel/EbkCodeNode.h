// The code node: one machine instruction (owned), the flag word the cross-call passes and the
// branch clean-up set, the span the branch sizing chose, and the sets the call-frame analysis
// attaches per flow outcome. A code node has two fixed flow slots each way: at most two
// successors and one predecessor.
#pragma once

#include "compiler_core/lowlevel/EbkAttachedSet.h"
#include "compiler_core/lowlevel/EbkInstruction.h"
#include "compiler_core/lowlevel/EbkNode.h"

#include <memory>
#include <vector>

class EbkCodeNode final : public EbkObjectNode {
public:
  // The branch leaves the graph: the flow builder treats it as neither branch nor jump.
  static constexpr uint32_t kLeavesGraph = 0x01;
  // No fall-through successor (a call treated as an exit or a jump).
  static constexpr uint32_t kEndsFlow = 0x08;
  // The return that ends a cross-call subroutine, and the tail jump that replaces one.
  static constexpr uint32_t kLocalReturn = 0x10;
  static constexpr uint32_t kCrossCall = 0x20;

  // The span starts as the instruction's size; the branch sizing grows it.
  explicit EbkCodeNode(EbkInstruction* instruction);
  ~EbkCodeNode() override;
  EBK_KIND_ANSWER(CodeNode)

  uint32_t Size() const override { return span_; }
  EbkNode* Clone() const override;
  void ReplaceDestination(EbkLabel* old, EbkLabel* replacement) override;
  bool HasExceptionFlow() const override { return instruction_->HasExceptionFlow(); }

  EbkInstruction* Instruction() const { return instruction_; }
  void SetSpan(uint32_t span) { span_ = span; }
  uint32_t Flags() const { return flags_; }
  void SetFlags(uint32_t flags) { flags_ = flags; }
  void AddFlags(uint32_t flags) { flags_ |= flags; }
  void ClearFlagBits(uint32_t flags) { flags_ &= ~flags; }

  // The instruction's answers, both false for a branch that leaves the graph.
  bool IsConditionalBranch() const { return !(flags_ & kLeavesGraph) && instruction_->IsConditionalBranch(); }
  bool IsUnconditionalJump() const { return !(flags_ & kLeavesGraph) && instruction_->IsUnconditionalJump(); }
  bool IsJumpOutOfGraph() const { return (flags_ & kLeavesGraph) && instruction_->IsUnconditionalJump(); }
  bool EndsFlow() const { return (flags_ & kEndsFlow) || instruction_->EndsFlowHere(this, false); }
  bool IsLocalCall() const { return !(flags_ & (kLeavesGraph | kCrossCall)) && instruction_->IsCall(); }
  bool IsEndingLocalCall() const { return IsLocalCall() && (flags_ & kEndsFlow); }
  // A branch the sizing grows: one inside the graph.
  bool IsBranchNode() const { return IsConditionalBranch() || IsUnconditionalJump(); }
  bool IsPlainBranch() const { return IsBranchNode() && !instruction_->HasSideEffect(); }
  bool IsPlainConditionalBranch() const { return IsConditionalBranch() && !instruction_->HasSideEffect(); }
  bool IsPlainLocalJump() const { return IsUnconditionalJump() && !instruction_->HasSideEffect(); }
  bool IsPlainOutsideJump() const { return IsJumpOutOfGraph() && !instruction_->HasSideEffect(); }
  // No code after the node runs after it: an ending flag, the end of the flow, a call that
  // does not return, or an instruction that stops the fall-through.
  bool EndsBlock() const;
  // A branch or jump that is not a call into outlined code (those carry kLeavesGraph).
  bool IsBranch() const { return !(flags_ & kLeavesGraph) && IsBranchNode(); }
  bool EndsFlowHere() const { return instruction_->EndsFlowHere(this, true); }
  // The fewest bytes the node can take: a branch's shortest span, else the instruction's size.
  uint32_t MinimalSize() const { return IsBranch() ? instruction_->ShortestSpan() : instruction_->ByteSize(); }
  // Whether the instruction behaves like the other node's branch.
  bool BranchAlike(const EbkCodeNode& other) const;
  bool IsLocalReturn() const { return (flags_ & kLocalReturn) != 0; }
  void SetLocalReturn(bool on) { flags_ = on ? flags_ | kLocalReturn : flags_ & ~kLocalReturn; }
  EbkLabel* ExceptionDestinationIfAny() const;

  // Takes the instruction over (deleting the old one when it differs) and refreshes the span.
  void SetInstruction(EbkInstruction* instruction);
  void ReplaceInstructionClearFlags(EbkInstruction* instruction);
  // The shortest span for a branch, else the byte size; a change clears the graph's caches.
  void RefreshSpan();
  // Moves a branch to its next larger span; without `mayStay` a span that cannot grow is fatal.
  void SetNextSpan(bool mayStay);
  // The smallest span that reaches the node from where this one stands; the node is unchanged.
  uint32_t JumpSize(const EbkNode& destination) const;
  // A copy of the instruction aimed at the label takes the instruction's place.
  void Retarget(EbkLabel* label);
  // Removes the node from the graph that holds it.
  void RemoveFromGraph();
  // Joins another node's copy of this code into this one.
  void MergeFrom(const EbkCodeNode& other);
  // How many flow outcomes the node has, for the sets attached to it.
  uint32_t OutgoingFlowSlots() const;

  void AttachSet(const EbkAttachedSet& set, uint32_t index);
  void AttachOperand(const OgLocationExprRef& operand, uint32_t index);
  // What the code does to the call frame on outcome `index`, after what is attached already.
  void AttachTransfer(const BtTransferList& list, uint32_t index);
  // Null until a set is attached.
  const std::vector<EbkAttachedSet>* AttachedSets() const { return sets_.get(); }
  // Every attached location is a plain one.
  bool AttachedSetsValid() const;

private:
  EbkAttachedSet& SetAt(uint32_t index, const char* where);
  // The caches of the container, which no longer match the node.
  void Changed();
  // The clone of the instruction with its destination made `replacement`.
  void Retarget(EbkLabel* replacement, bool exception);
  [[noreturn]] static void WillNotTerminate(const char* where);

  EbkInstruction* instruction_;
  uint32_t flags_ = 0;
  uint32_t span_;
  std::unique_ptr<std::vector<EbkAttachedSet>> sets_;
  EbkNode* fixedTo_[2] = {};
  EbkNode* fixedFrom_[2] = {};
};
