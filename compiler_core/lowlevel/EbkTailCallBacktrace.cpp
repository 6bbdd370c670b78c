// The backtrace records of a call into another graph that becomes a tail jump. The called code
// was entered under records derived from the caller's, each returning through the backtrace
// return point in front of the call; after the jump nothing returns there, so those records
// go on where the caller's records go on. Records are shared by every label and set that
// names them, so rewriting the ones the called code is entered under rewrites them everywhere.
#include "compiler_core/lowlevel/EbkTailCallBacktrace.h"

#include "compiler_core/lowlevel/BtBacktraceHandler.h"
#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/lowlevel/EbkCrossCallHandler.h"
#include "compiler_core/lowlevel/EbkGraph.h"
#include "compiler_core/lowlevel/EbkHandler.h"
#include "compiler_core/lowlevel/EbkLabel.h"
#include "compiler_core/lowlevel/EbkLabelNode.h"
#include "compiler_core/lowlevel/EbkSyncNodes.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <algorithm>
#include <unordered_set>

namespace {

bool IsSubroutineGraph(const EbkGraph& graph) { return graph.Kind() == 2 || graph.Kind() == 3; }

// The label node that starts the graph after `graph` in `graphs`, which `graph` runs into.
EbkNode* FallThroughLabel(const EbkGraph& graph, const std::vector<EbkGraph*>& graphs) {
  auto at = std::find(graphs.begin(), graphs.end(), &graph);
  if (at == graphs.end() || at + 1 == graphs.end()) return nullptr;
  for (EbkNode* node = (*(at + 1))->First(); node; node = node->Next())
    if (node->AsLabelNode()) return node;
  FatalGeneralError("Must find a label");
}

// The path's records that the label's records continue step to them.
void StepAtLabel(const EbkLabelNode& label, EbkReturnPath& path, EbkReturnPathWalk& walk) {
  walk.labels.push_back(&label);
  EbkReturnPointSet next;
  EbkReturnPointSet continued;
  for (EbkBacktraceRow* record : label.Rows())
    if (record->ReturnPoint() == path.point && path.records.count(record->Parent())) {
      walk.steps.emplace_back(record->Parent(), record);
      continued.insert(record->Parent());
      next.insert(record);
    }
  for (EbkBacktraceRow* record : path.records)
    if (!continued.count(record)) next.insert(record);
  path.records = std::move(next);
}

// The nearest backtrace return point among the sync and comment nodes in front of the node.
EbkBacktraceReturnPointSyncNode* ReturnPointBefore(const EbkNode& node) {
  for (EbkNode* at = node.Previous(); at && !at->AsObjectNode(); at = at->Previous())
    if (EbkBacktraceReturnPointSyncNode* point = at->AsBacktraceReturnPointSyncNode()) return point;
  return nullptr;
}

}  // namespace

EbkReturnPointSet EbkCollectReturnPointsBefore(const EbkNode& node) {
  const EbkGraph* graph = node.Graph();
  EbkReturnPointSet records;
  if (!IsSubroutineGraph(*graph)) {
    if (graph->EntryRow()) records.insert(graph->EntryRow());
    return records;
  }
  for (const EbkNode* at = graph->First(); at && at != &node; at = at->Next())
    if (const EbkLabelNode* label = at->AsLabelNode(); label && (label->Label()->Flags() & EbkLabel::kKept))
      records.insert(label->Rows().begin(), label->Rows().end());
  return records;
}

EbkCodeNode* EbkFollowReturnPath(EbkNode* node, EbkReturnPath& path, const std::vector<EbkGraph*>& graphs,
                                 EbkReturnPathWalk& walk) {
  // A chain of jumps may come back to where it started: each node is walked once.
  std::unordered_set<const EbkNode*> walked;
  while (node && walked.insert(node).second) {
    if (const EbkLabelNode* label = node->AsLabelNode()) StepAtLabel(*label, path, walk);
    if (EbkCodeNode* code = node->AsCodeNode()) {
      if (code->IsJumpOutOfGraph()) {
        EbkLabel* destination = code->Instruction()->Destination();
        node = destination ? destination->Node() : nullptr;
        continue;
      }
      if (code->EndsBlock()) return code;
    }
    node = node->Next() ? node->Next() : FallThroughLabel(*node->Graph(), graphs);
  }
  return nullptr;
}

void EbkCrossCallHandler::MergeTailCallBacktrace(EbkCodeNode& ret, EbkCodeNode& call,
                                                  const std::vector<EbkGraph*>& graphs) {
  const std::vector<EbkAttachedSet>* callSets = call.AttachedSets();
  if (!(call.Flags() & EbkCodeNode::kLeavesGraph)) {
    const std::vector<EbkAttachedSet>* retSets = ret.AttachedSets();
    if (!retSets || retSets->front().IsEmpty()) return;
    if (!callSets || callSets->front().IsEmpty()) return call.AttachSet(retSets->front(), 0);
    return call.AttachSet(Owner()->Backtrace().MergeAttachedSets(callSets->front(), retSets->front()), 0);
  }
  EbkBacktraceReturnPointSyncNode* point = ReturnPointBefore(call);
  EbkLabel* destination = call.Instruction()->Destination();
  if (!point || !destination || !destination->Node()) return;
  EbkReturnPath path{EbkCollectReturnPointsBefore(call), point};
  const EbkReturnPointSet entered = path.records;
  EbkReturnPathWalk walk;
  EbkFollowReturnPath(destination->Node(), path, graphs, walk);
  // The walk is done before anything changes: a rewritten record no longer names the return
  // point the walk matches.
  for (const auto& [from, record] : walk.steps)
    if (entered.count(from)) record->PassParent();
  for (const EbkLabelNode* label : walk.labels) Owner()->Backtrace().PassReturnPoint(*label, *point);
}
