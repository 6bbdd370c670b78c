// Return labels of outlines that enter shared code, the pass that hands them on and ties the
// outline return points to them, and the outline points' debug records.
#include "compiler_core/lowlevel/EbkReturnLabels.h"

#include "compiler_core/codegen/base/BeOutputGenerator.h"
#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/lowlevel/EbkGraphEmission.h"
#include "compiler_core/lowlevel/EbkGraphOrder.h"
#include "compiler_core/lowlevel/EbkLabel.h"
#include "compiler_core/lowlevel/EbkLabelNode.h"
#include "compiler_core/lowlevel/EbkSyncNodes.h"
#include "compiler_core/output/generator/OgAsmLabel.h"
#include "compiler_core/util/FatalGeneralError.h"

namespace {

// The outlines the outline call points directly before the node list, nearest first.
template <class Visit>
void ForClusterCallPoints(const EbkNode* node, bool included, Visit visit) {
  // Comments between the points are passed over; the first node that is neither a sync node nor a
  // comment ends the cluster, so call points farther back are left out.
  for (const EbkNode* at = included ? node : node->Previous(); at && (at->AsSyncNode() || at->AsCommentNode());
       at = at->Previous())
    if (const EbkOutlineCallPointSyncNode* call = at->AsOutlineCallPointSyncNode()) visit(*call);
}

void MapListed(EbkModuleOutlineRecord& record, const EbkNode& node, bool included, EbkLabel* label) {
  ForClusterCallPoints(&node, included, [&](const EbkOutlineCallPointSyncNode& call) {
    for (EbkOutline* listed : call.OutlineList()) record.SetReturnLabel(listed, label);
  });
}

EbkCodeNode* NextCodeNode(const EbkNode& node) {
  for (EbkNode* at = node.Next(); at; at = at->Next())
    if (EbkCodeNode* code = at->AsCodeNode()) return code;
  return nullptr;
}

// Output labels are numbered from 0, so a gate names its label by the number after it.
uint32_t GateOf(const EbkLabel* label) {
  // A label numbered 0 gives gate 1, which leaves 0 to mean no label or one without a symbol.
  return label && label->Symbol() ? label->Symbol()->CreationNumber() + 1 : 0;
}

// Where the code after a call point at the end of its graph starts: the first label of the
// graphs that follow that has code after it, or the last label met on the way.
EbkLabel* FallThroughDestination(const EbkModuleOutlineRecord& record, const EbkGraph& graph) {
  EbkLabel* remembered = nullptr;
  const EbkGraph* at = &graph;
  for (;;) {
    EbkGraph* next = record.order.NextGraphInGroup(at);
    if (!next) FatalGeneralErrorF("Found no non-empty graph");
    at = next;
    EbkObjectNode* first = next->FirstObjectNode();
    if (!first) continue;
    EbkLabelNode* label = first->AsLabelNode();
    // Example: if the next graph holds only label A and the one after starts with B and has code,
    // B is the answer. Were that second graph of kind 0, the search would stop and A would be it.
    // Graphs without object nodes are skipped.
    if (next->Kind() == 0 || !label) break;
    remembered = label->Label();
    if (first->NextObjectNode()) return remembered;
  }
  if (!remembered) FatalGeneralErrorF("Graph doesn't start with label.");
  return remembered;
}

}  // namespace

// Settles returns in one walk and three ways: a cross call comes back to the label after it, a
// cross jump or a fall-through end records null, and a return point before a cross jump takes that
// jump's destination. EbkReturnLabelHandler builds on these entries to pass labels on.
void EbkCollectReturnLabels(EbkModuleOutlineRecord& record, EbkGraph& graph) {
  const int32_t kind = graph.Kind();
  for (EbkNode* node = graph.First(); node; node = node->Next()) {
    if (EbkIsCrossCall(*node)) {
      EbkObjectNode* next = node->NextObjectNode();
      EbkLabelNode* label = next ? next->AsLabelNode() : nullptr;
      if (!label) {
        label = new EbkLabelNode(new EbkLabel(0));
        graph.InsertAfter(label, node);
        graph.ClearCaches();
      }
      MapListed(record, *node, false, label->Label());
    } else if (EbkIsCrossJump(*node) && (kind == 0 || kind == 1)) {
      MapListed(record, *node, false, nullptr);
    } else if (EbkOutlineReturnPointSyncNode* back = node->AsOutlineReturnPointSyncNode();
               back && (kind == 1 || kind == 2)) {
      EbkCodeNode* jump = NextCodeNode(*node);
      if (!jump || !EbkIsCrossJump(*jump) || !jump->InUse()) continue;
      EbkLabel* destination = jump->Instruction()->Destination();
      EbkLabelNode* target = destination ? destination->Node() : nullptr;
      if (!target || !(destination->Flags() & EbkLabel::kKept) || target->InUse()) continue;
      record.SetReturnLabel(back->Outline(), destination);
      back->SetLink(destination);
    }
  }
  // The last node can be a call point itself, so the search starts at it, unlike the cases above,
  // where the node is the call or jump.
  if (graph.Last() && GraphFallsThrough(graph)) MapListed(record, *graph.Last(), true, nullptr);
}

// Picks the outlines whose return labels this graph passes on. Kinds 0 and 1 take the default
// outline; kinds 2 and 3 take those of call points with a known label not claimed by an earlier
// handler. Kinds 4 and 5 take none.
EbkReturnLabelHandler::EbkReturnLabelHandler(EbkModuleOutlineRecord& record, EbkGraph& graph) : record_(record) {
  const int32_t kind = graph.Kind();
  if (kind > 5) FatalGeneralError("Unknown function type (2)");
  if (kind == 0 || kind == 1) {
    handled_.insert(graph.DefaultOutline());
  } else if (kind == 2 || kind == 3) {
    for (EbkNode* node = graph.First(); node; node = node->Next()) {
      const EbkOutlineCallPointSyncNode* call = node->AsOutlineCallPointSyncNode();
      const EbkObjectNode* next = call ? call->NextObjectNode() : nullptr;
      if (!call || (next && EbkIsCrossCall(*next))) continue;
      if (!record.HasReturnLabel(call->Outline())) {
        if (kind == 3) changed_ = true;
      } else if (!record.returnsHandled.count(call->Outline())) {
        handled_.insert(call->Outline());
      }
    }
  }
  // Claiming them in the shared record keeps a later handler for another graph of kind 2 or 3 from
  // taking the same outlines again.
  record.returnsHandled.insert(handled_.begin(), handled_.end());
}

// Called for each outline live at a node, it acts only where the node is that outline's own point,
// so an outline merely passing through changes nothing.
void EbkReturnLabelHandler::ExportOutline(EbkOutline* outline, const EbkStatementsReachabilityOutlineState&,
                                          EbkNode& node) {
  if (!handled_.count(outline)) return;
  EbkOutlinePointSyncNode* point = node.AsOutlinePointSyncNode();
  if (!point || point->Outline() != outline) return;
  if (point->AsOutlineCallPointSyncNode()) {
    const EbkObjectNode* next = point->NextObjectNode();
    // Before a cross call the listed outlines already got the label after the call from
    // EbkCollectReturnLabels; the outline's own label would be the wrong one.
    if ((next && EbkIsCrossCall(*next)) || !record_.HasReturnLabel(outline)) return;
    EbkLabel* label = record_.ReturnLabel(outline);
    for (EbkOutline* listed : point->OutlineList()) record_.SetReturnLabel(listed, label);
  } else if (EbkLabel* label = record_.ReturnLabel(outline)) {
    // GateOf answers 0 for a label without a symbol, so the symbol is made here for the records to
    // name it. With no return label the point stays unlinked.
    label->EnsureSymbol("CrossCallReturnLabel", GetOutputGenerator());
    point->AsOutlineReturnPointSyncNode()->SetLink(label);
  }
}

void EbkWriteOutlineRecords(const EbkModuleOutlineRecord& record, EbkGraph& graph) {
  for (EbkNode* node = graph.First(); node; node = node->Next()) {
    EbkOutlinePointSyncNode* point = node->AsOutlinePointSyncNode();
    if (!point) continue;
    const uint32_t own = static_cast<uint32_t>(point->Outline()->Number());
    auto* info = new EbkSyncInfo;
    if (point->AsOutlineReturnPointSyncNode()) {
      const EbkOutline* first = point->OutlineList().empty() ? nullptr : point->OutlineList().front();
      info->AddOverlayGate(GateOf(record.ReturnLabel(point->Outline())), static_cast<int32_t>(own),
                           first ? static_cast<uint32_t>(first->Number()) : 0);
    } else {
      const EbkObjectNode* next = point->NextObjectNode();
      const EbkCodeNode* code = next ? next->AsCodeNode() : nullptr;
      EbkLabel* destination = code && (code->Flags() & EbkCodeNode::kLeavesGraph) ? code->Instruction()->Destination()
                                                                                  : FallThroughDestination(record, graph);
      // Example: a point of outline 7 listing 3 and 5, bound for a label numbered 11, gets the
      // gates 12, 7, 3 and 12, 7, 5.
      for (const EbkOutline* listed : point->OutlineList())
        info->AddOverlayGate(GateOf(destination), static_cast<int32_t>(own), static_cast<uint32_t>(listed->Number()));
    }
    point->SetInfo(info);
  }
}
