// The fold of a forwarding kept label into the jump after it: the return-point records it
// hands on, the ones of the destination that continue them, and the redirect of every
// reference in the module.
#include "compiler_core/lowlevel/EbkLabelInformation.h"

#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/lowlevel/EbkGraph.h"
#include "compiler_core/lowlevel/EbkGraphEmission.h"
#include "compiler_core/lowlevel/EbkGraphOrder.h"
#include "compiler_core/lowlevel/EbkGroupServices.h"
#include "compiler_core/lowlevel/EbkLabel.h"
#include "compiler_core/lowlevel/EbkLabelNode.h"
#include "compiler_core/lowlevel/EbkSyncNodes.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <algorithm>

namespace {

bool IsKeptLabel(const EbkNode& node) {
  const EbkLabelNode* label = node.AsLabelNode();
  return label && (label->Label()->Flags() & EbkLabel::kKept);
}

// Whether a kept label node before `label` in its graph holds a record of that order number.
bool HeldBefore(const EbkLabelNode& label, EbkBacktraceRow* record) {
  for (const EbkNode* node = label.Previous(); node; node = node->Previous())
    if (IsKeptLabel(*node) && node->AsLabelNode()->Rows().count(record)) return true;
  return false;
}

// A label first in its graph that the graph before runs into: that graph jumps there itself.
void JumpFromGraphBefore(EbkLabelNode& label, const EbkCodeNode& jump, const std::vector<EbkGraph*>& graphs) {
  EbkGraph* graph = label.Graph();
  if (graph->FirstObjectNode() != &label) return;
  auto at = std::find(graphs.begin(), graphs.end(), graph);
  if (at == graphs.end()) FatalGeneralError("Iterator must not be end().");
  if (at == graphs.begin() || !GraphFallsThrough(**(at - 1))) return;
  EbkGraph& before = **(at - 1);
  auto* copy = static_cast<EbkCodeNode*>(jump.Clone());
  before.InsertAfter(copy, before.Last());
  before.ClearCaches();
  copy->Retarget(label.Label());
  before.UnlinkFallThrough(graph);
}

// The records of the label that go on at the destination.
EbkReturnPointSet HandOver(EbkLabelNode& label) {
  EbkReturnPointSet handed(label.Rows().begin(), label.Rows().end());
  if (handed.empty()) return handed;
  label.Rows().clear();
  for (auto at = handed.begin(); at != handed.end();) {
    EbkBacktraceRow* record = *at;
    const bool entry = record->RowKind() == EbkBacktraceRow::kConvention && !record->Parent();
    const bool before = HeldBefore(label, record);
    if (entry || before) label.Rows().insert(record);
    at = before ? handed.erase(at) : std::next(at);
  }
  return handed;
}

// The destination's records that continued the handed-over ones through the return point
// between the label and the jump now continue what those records continued.
void Retie(EbkLabelNode& label, EbkCodeNode& jump, EbkLabelNode& destination, const EbkReturnPointSet& handed) {
  EbkBacktraceReturnPointSyncNode* point = nullptr;
  for (EbkNode* node = jump.Previous(); node && node != &label && !point; node = node->Previous())
    point = node->AsBacktraceReturnPointSyncNode();
  if (!point) return;
  const EbkReturnPointSet records(destination.Rows().begin(), destination.Rows().end());
  for (EbkBacktraceRow* record : records)
    for (EbkBacktraceRow* from : handed)
      if (record->Parent() == from && record->ReturnPoint() == point) record->PassParent();
}

// Of the destination's records without a return point under the parent of the first handed-over
// record, the first stays.
void DropRepeatedRecords(EbkLabelNode& destination, const EbkReturnPointSet& handed) {
  EbkBacktraceRow* parent = (*handed.begin())->Parent();
  EbkReturnPointSet repeated;
  bool first = true;
  for (EbkBacktraceRow* record : destination.Rows()) {
    if (record->Parent() != parent || record->ReturnPoint()) continue;
    if (!first) repeated.insert(record);
    first = false;
  }
  if (!repeated.empty()) EbkMergeReturnPointsIntoKeptLabels(&destination, repeated);
}

}  // namespace

std::vector<EbkCodeNode*> EbkCollectModuleJumpsTo(const EbkLabelNode& label, const EbkGraphOrder& order) {
  std::vector<EbkCodeNode*> jumps;
  for (EbkGraph* graph : order.AllGraphs())
    for (EbkNode* node = graph->First(); node; node = node->Next())
      if (EbkCodeNode* code = node->AsCodeNode();
          code && (code->Flags() & EbkCodeNode::kLeavesGraph) && EbkDestinationNode(*code) == &label)
        jumps.push_back(code);
  return jumps;
}

bool EbkIsTargetOfPieceJump(const EbkLabelNode& label, const EbkGraphOrder& order) {
  const std::vector<EbkCodeNode*> jumps = EbkCollectModuleJumpsTo(label, order);
  return std::any_of(jumps.begin(), jumps.end(), [](const EbkCodeNode* jump) { return jump->Unreached(); });
}

EbkReturnPointSet EbkMoveLabelInformation(EbkLabelNode& label, EbkCodeNode& jump, const EbkGraphOrder& order,
                                          const std::vector<EbkGraph*>& graphs) {
  JumpFromGraphBefore(label, jump, graphs);
  EbkMoveLabelOutlines(label, jump, order);
  const EbkReturnPointSet handed = HandOver(label);
  if (EbkLabelNode* destination = EbkDestinationNode(jump)) {
    Retie(label, jump, *destination, handed);
    if (!handed.empty()) DropRepeatedRecords(*destination, handed);
  }
  ReplaceLabelEverywhere(order, {label.Label()}, jump.Instruction()->Destination());
  return handed;
}
