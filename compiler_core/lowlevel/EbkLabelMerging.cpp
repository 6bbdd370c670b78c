// Label merging of the branch clean-up: adjacent labels become one (a kept label passes its
// visibility and return-point records on to the survivor, and every reference in the module
// follows), and labels only the fall-through reaches go.
#include "compiler_core/lowlevel/EbkCrossCallHandler.h"

#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/lowlevel/EbkCleanUpQueries.h"
#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/lowlevel/EbkGraph.h"
#include "compiler_core/lowlevel/EbkGroupServices.h"
#include "compiler_core/lowlevel/EbkHandler.h"
#include "compiler_core/lowlevel/EbkLabel.h"
#include "compiler_core/lowlevel/EbkLabelNode.h"
#include "compiler_core/lowlevel/EbkOptimizationHandler.h"

#include <vector>

namespace {

using Flags = EbkOptimizationHandler;
constexpr const char* kWhere = "EbkCrossCallHandler()->ForceRemoveLabels()";

EbkLabelNode* NextLabelNode(const EbkNode& node) {
  EbkObjectNode* next = node.NextObjectNode();
  return next ? next->AsLabelNode() : nullptr;
}

bool HasFlag(const EbkLabelNode& node, uint16_t flag) { return (node.Label()->Flags() & flag) != 0; }

// Q takes the kept label P over, and the kept labels that only P runs into with it; the last
// of the chain is handed back to stand for P.
EbkLabelNode* TakeOverKeptLabels(EbkGraph& graph, EbkLabelNode& q, EbkLabelNode* p, const EbkGraphOrder* order) {
  std::vector<EbkLabelNode*> chain = {p};
  for (EbkLabelNode* next = NextLabelNode(*p); next && HasFlag(*next, EbkLabel::kKept) &&
                                               !HasFlag(*next, EbkLabel::kSeparate) && next->PredecessorCount() == 1;
       next = NextLabelNode(*next))
    chain.push_back(next);
  std::vector<EbkLabel*> labels;
  for (EbkLabelNode* node : chain) {
    labels.push_back(node->Label());
    if (HasFlag(q, EbkLabel::kKept)) {
      q.MergeFrom(*node);
    } else {
      q.Label()->AddFlags(EbkLabel::kKept);
      for (EbkOutline* outline : node->Outlines()) q.AddOutline(outline);
    }
    q.Rows().insert(node->Rows().begin(), node->Rows().end());
  }
  // References are redirected while the labels still exist: removing a node deletes its label.
  if (order) ReplaceLabelEverywhere(*order, labels, q.Label());
  if (graph.Kind() == 2) EbkDeduplicateReturnPoints(q);
  for (size_t index = 0; index + 1 < chain.size(); ++index) {
    chain[index]->RemoveFlow(chain[index + 1]);
    graph.RemoveNodeAndFlows(chain[index]);
  }
  return chain.back();
}

// P goes into Q: its entries become Q's; answers false when nothing was merged.
bool MergeNextLabel(EbkGraph& graph, EbkLabelNode& q, const EbkGraphOrder* order) {
  EbkLabelNode* p = NextLabelNode(q);
  if (!p || HasFlag(*p, EbkLabel::kSeparate)) return false;
  while (p->PredecessorCount() != 0) {
    EbkNode* from = p->Predecessor(p->PredecessorCount() - 1);
    from->RemoveFlow(p);
    if (from == &q) continue;
    from->AddFlow(&q);
    if (EbkObjectNode* object = from->AsObjectNode()) object->ReplaceDestination(p->Label(), q.Label());
  }
  if (HasFlag(*p, EbkLabel::kKept)) p = TakeOverKeptLabels(graph, q, p, order);
  if (p->SuccessorCount() > 1) MsConsole::Instance().InternalError(kWhere, "too many flows");
  if (p->SuccessorCount() == 1) {
    EbkNode* successor = p->Successor(0);
    p->RemoveFlow(successor);
    q.AddFlow(successor);
  }
  graph.RemoveNode(p);
  return true;
}

// Labels that only the node before runs into; an exception destination ends the step.
bool RemoveFallThroughLabels(EbkGraph& graph) {
  bool changed = false;
  for (EbkNode* node = graph.First(); node;) {
    EbkNode* next = node->Next();
    EbkLabelNode* label = node->AsLabelNode();
    if (label && !HasFlag(*label, EbkLabel::kKept | EbkLabel::kSeparate) && label->PredecessorCount() == 1 &&
        label->IsEnteredByFallThrough()) {
      const EbkObjectNode* before = label->PreviousObjectNode();
      const EbkCodeNode* code = before->AsCodeNode();
      if (code && code->Instruction()->HasExceptionDestination() &&
          code->Instruction()->ExceptionDestination() == label->Label())
        return changed;
      // A branch that also names the label (one with a side effect) still needs it.
      if (!EbkNamesLabel(*before, label->Label())) {
        graph.RemoveNodeAndFlows(label);
        changed = true;
      }
    }
    node = next;
  }
  return changed;
}

}  // namespace

bool EbkCrossCallHandler::ForceRemoveLabels(EbkGraph& graph) {
  if (!(graph.OptionFlags() & (Flags::kLabelMerge | Flags::kBranchCleanUp)) || graph.PassDone(Flags::kLabelMerge))
    return false;
  graph.BuildFlow(true);
  const EbkGraphOrder* order = Owner() ? &Owner()->GraphOrder() : nullptr;
  bool changed = false;
  for (EbkNode* node = graph.First(); node; node = node->Next()) {
    EbkLabelNode* label = node->AsLabelNode();
    if (!label) continue;
    while (MergeNextLabel(graph, *label, order)) changed = true;
  }
  for (EbkNode* node = graph.First(); node; node = node->Next())
    if (node->AsLabelNode() && node->SuccessorCount() > 1)
      MsConsole::Instance().InternalError(kWhere, "too many flows from label");
  changed = RemoveFallThroughLabels(graph) || changed;
  // Only a run that found nothing to do may spare the next one its work.
  if (!changed) graph.SetPassDone(Flags::kLabelMerge);
  return changed;
}
