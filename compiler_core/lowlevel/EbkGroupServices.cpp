// Look-ups and label replacement over the graphs of a group or of the module.
#include "compiler_core/lowlevel/EbkGroupServices.h"

#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/lowlevel/EbkGraph.h"
#include "compiler_core/lowlevel/EbkGraphOrder.h"
#include "compiler_core/lowlevel/EbkLabelNode.h"
#include "compiler_core/lowlevel/EbkSyncNodes.h"

#include <algorithm>

namespace {

bool InGroup(const EbkGraphGroup& group, const EbkGraph* graph) {
  return std::find(group.layout.begin(), group.layout.end(), graph) != group.layout.end();
}

}  // namespace

EbkLabel* CallDestinationLabel(const EbkCodeNode& node, const EbkGraphGroup& group) {
  const EbkInstruction& instruction = *node.Instruction();
  if (!instruction.IsBranch() && !instruction.IsCall()) return nullptr;
  EbkLabel* label = instruction.Destination();
  if (!label) return nullptr;
  if (const EbkGraph* entryOf = label->EntryOf())
    return entryOf->Kind() == EbkGraph::kFunction && InGroup(group, entryOf) ? label : nullptr;
  if (!label->Node() || !label->Node()->Container()) return nullptr;
  const EbkGraph* graph = label->Node()->Graph();
  const EbkGraph* own = node.Graph();
  return graph == own || (graph->OwnerFunction() && graph->OwnerFunction() == own->OwnerFunction()) ? label : nullptr;
}

EbkGraph* FindGraphByLabel(const EbkGraphGroup& group, const EbkLabel* label) {
  if (label->Node()) return label->Node()->Graph();
  for (EbkGraph* graph : group.layout)
    if (graph->Kind() == EbkGraph::kFunction && graph->EntryLabel() == label) return graph;
  return nullptr;
}

EbkGraph* FindGraphByFunction(const EbkGraphGroup& group, const PaSymbol* function) {
  for (EbkGraph* graph : group.layout)
    if (graph->Kind() == EbkGraph::kFunction && graph->FunctionSymbol() == function) return graph;
  return nullptr;
}

void ResetJumpSizes(const EbkGraphGroup& group) {
  for (EbkGraph* graph : group.layout) {
    for (EbkNode* node = graph->First(); node; node = node->Next()) {
      EbkCodeNode* code = node->AsCodeNode();
      if (!code) continue;
      const EbkInstruction& instruction = *code->Instruction();
      const uint32_t flags = code->Flags();
      const bool leaves = (flags & EbkCodeNode::kLeavesGraph) != 0;
      const bool crossCall = leaves && (flags & EbkCodeNode::kCrossCall) && !instruction.IsUnconditionalJump();
      const bool hookedCall = instruction.IsCall() && !(flags & EbkCodeNode::kCrossCall) &&
                              instruction.IsBranchAlike(graph, graph, instruction);
      if ((leaves && instruction.IsBranch()) || crossCall || hookedCall) code->SetSpan(instruction.LongestSpan());
    }
    graph->ClearCaches();
  }
}

void ReplaceLabelEverywhere(const EbkGraphOrder& order, const std::vector<EbkLabel*>& oldLabels, EbkLabel* label) {
  auto isOld = [&](const EbkLabel* candidate) {
    return std::find(oldLabels.begin(), oldLabels.end(), candidate) != oldLabels.end();
  };
  for (EbkGraph* graph : order.AllGraphs()) {
    for (EbkNode* node = graph->First(); node; node = node->Next()) {
      if (EbkCodeNode* code = node->AsCodeNode()) {
        if ((code->Flags() & EbkCodeNode::kLeavesGraph) || code->ExceptionDestinationIfAny())
          for (EbkLabel* old : oldLabels) code->ReplaceDestination(old, label);
      } else if (EbkExceptionSwitchNode* exceptions = node->AsExceptionSwitchNode()) {
        for (EbkLabel* old : oldLabels) exceptions->ReplaceDestination(old, label);
      } else if (EbkBacktraceReturnPointSyncNode* point = node->AsBacktraceReturnPointSyncNode()) {
        if (isOld(point->ReturnLabel())) point->SetReturnLabel(label);
      }
    }
  }
}
