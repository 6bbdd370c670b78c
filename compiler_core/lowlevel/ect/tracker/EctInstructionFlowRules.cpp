// The generic flow rules of code nodes.
#include "compiler_core/lowlevel/ect/tracker/EctInstructionFlowRules.h"

#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/lowlevel/ect/tracker/EctEbkInterface.h"

bool EctInstructionFlowRules::LeavesGraph(const EbkCodeNode& node) {
  return (node.Flags() & (EbkCodeNode::kLeavesGraph | EbkCodeNode::kEndsFlow | EbkCodeNode::kLocalReturn)) != 0;
}

bool EctInstructionFlowRules::FallsThrough(const EbkNode& node) const {
  const EbkCodeNode* code = node.AsCodeNode();
  if (!code) return !IsSwitch(node);
  if (EctEbkInterface::FollowingSwitch(node)) return false;
  if (LeavesGraph(*code)) return code->Instruction()->FallsThrough() && !code->EndsFlow();
  return InstructionFallsThrough(*code);
}

bool EctInstructionFlowRules::MayReturn(const EbkNode& node) const {
  const EbkCodeNode* code = node.AsCodeNode();
  if (!code || EctEbkInterface::FollowingSwitch(node)) return false;
  // Leaving the graph, even on a condition, is leaving the function.
  if (LeavesGraph(*code)) return true;
  return InstructionMayReturn(*code);
}

uint32_t EctInstructionFlowRules::FlowCount(const EbkNode& node) const {
  const EbkCodeNode* code = node.AsCodeNode();
  if (!code) return SwitchFlowCount(node);
  if (EctEbkInterface::FollowingSwitch(node)) return SwitchFlowCount(node);
  return LeavesGraph(*code) ? 0 : InstructionFlowCount(*code);
}

EbkLabel* EctInstructionFlowRules::GetFlow(const EbkNode& node, uint32_t index) const {
  const EbkCodeNode* code = node.AsCodeNode();
  if (!code || EctEbkInterface::FollowingSwitch(node)) return SwitchFlow(node, index);
  return InstructionFlow(*code, index);
}

EbkInstruction* EctInstructionFlowRules::ReplaceBranch(EbkNode& node, EbkLabel* old, EbkLabel* replacement,
                                                       bool invert) {
  EbkCodeNode* code = node.AsCodeNode();
  if (!code) return nullptr;
  if (!invert) {
    code->ReplaceDestination(old, replacement);
    return code->Instruction();
  }
  EbkInstruction* copy = Inverted(*code);
  if (copy && copy->Destination() == old) copy->SetDestination(code->Graph(), code->Graph(), replacement);
  return copy;
}

bool EctInstructionFlowRules::InstructionFallsThrough(const EbkCodeNode& node) const {
  return node.Instruction()->FallsThrough() && !node.EndsFlow();
}

bool EctInstructionFlowRules::InstructionMayReturn(const EbkCodeNode& node) const {
  const EbkInstruction& instruction = *node.Instruction();
  return node.EndsFlow() || (instruction.IsCall() && !instruction.FallsThrough());
}

uint32_t EctInstructionFlowRules::InstructionFlowCount(const EbkCodeNode& node) const {
  const EbkInstruction& instruction = *node.Instruction();
  return instruction.IsConditionalBranch() || instruction.IsUnconditionalJump() ? 1 : 0;
}

EbkLabel* EctInstructionFlowRules::InstructionFlow(const EbkCodeNode& node, uint32_t) const {
  return node.Instruction()->Destination();
}

EbkInstruction* EctInstructionFlowRules::Inverted(const EbkCodeNode& node) const {
  return node.Instruction()->IsConditionalBranch() ? node.Instruction()->InvertCondition() : nullptr;
}
