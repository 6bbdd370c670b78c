// Node questions of the branch clean-up and the bookkeeping of label nodes' return-point records.
#include "compiler_core/lowlevel/EbkCleanUpQueries.h"

#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/lowlevel/EbkLabel.h"
#include "compiler_core/lowlevel/EbkLabelNode.h"

#include <iterator>
#include <unordered_set>

EbkLabelNode* EbkDestinationNode(const EbkCodeNode& branch) {
  EbkLabel* label = branch.Instruction()->Destination();
  return label ? label->Node() : nullptr;
}

EbkLabelNode* EbkBranchToNextLabel(const EbkCodeNode& branch) {
  if (!branch.IsPlainBranch()) return nullptr;
  EbkObjectNode* next = branch.NextObjectNode();
  EbkLabelNode* label = next ? next->AsLabelNode() : nullptr;
  return label && label == EbkDestinationNode(branch) ? label : nullptr;
}

bool EbkNamesLabel(const EbkObjectNode& node, const EbkLabel* label) {
  const EbkCodeNode* code = node.AsCodeNode();
  if (!code) return false;
  const EbkInstruction& instruction = *code->Instruction();
  if ((instruction.IsBranch() || instruction.IsCall()) && instruction.Destination() == label) return true;
  return code->ExceptionDestinationIfAny() == label;
}

bool EbkJumpChainReturns(EbkLabelNode& start) {
  std::unordered_set<const EbkNode*> seen;
  for (EbkNode* node = &start; node;) {
    if (!seen.insert(node).second) return node == &start;
    if (node->AsLabelNode()) {
      node = node->NextObjectNode();
      continue;
    }
    const EbkCodeNode* code = node->AsCodeNode();
    if (!code || !code->IsUnconditionalJump()) return false;
    node = EbkDestinationNode(*code);
  }
  return false;
}

void EbkMergeReturnPointsInto(EbkLabelNode& label, const EbkReturnPointSet& records) {
  // Records count as equal by their order number, which is what the set order compares.
  for (EbkBacktraceRow* record : records) label.Rows().erase(record);
}

void EbkMergeReturnPointsIntoKeptLabels(EbkNode* from, const EbkReturnPointSet& records) {
  for (EbkNode* node = from; node; node = node->Next())
    if (EbkLabelNode* label = node->AsLabelNode(); label && (label->Label()->Flags() & EbkLabel::kKept))
      EbkMergeReturnPointsInto(*label, records);
}

void EbkDeduplicateReturnPoints(EbkLabelNode& label) {
  const EbkReturnPointSet records(label.Rows().begin(), label.Rows().end());
  label.Rows().clear();
  EbkReturnPointSet duplicates;
  for (auto at = records.begin(); at != records.end(); ++at) {
    EbkBacktraceRow* record = *at;
    if (duplicates.count(record)) continue;
    label.Rows().insert(record);
    if (record->ReturnPoint()) continue;
    for (auto later = std::next(at); later != records.end(); ++later)
      if (!(*later)->ReturnPoint() && (*later)->Parent() == record->Parent()) duplicates.insert(*later);
  }
  if (!duplicates.empty()) EbkMergeReturnPointsIntoKeptLabels(&label, duplicates);
}
