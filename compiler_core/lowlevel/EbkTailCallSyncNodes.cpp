// The outline sync nodes of a call and the return after it when the clean-up makes the pair one
// tail jump: the nodes between them move to where their outline goes on (after a cross call
// that enters the outline, or in front of the outline return point of the called code), and
// the outline points around the pair are paired up and pruned from the called code.
#include "compiler_core/lowlevel/EbkCrossCallHandler.h"

#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/lowlevel/EbkGraph.h"
#include "compiler_core/lowlevel/EbkGraphEmission.h"
#include "compiler_core/lowlevel/EbkGraphOrder.h"
#include "compiler_core/lowlevel/EbkHandler.h"
#include "compiler_core/lowlevel/EbkLabel.h"
#include "compiler_core/lowlevel/EbkLabelNode.h"
#include "compiler_core/lowlevel/EbkSyncNodes.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

template <class Node>
std::vector<Node*> SyncNodesBefore(const EbkNode& node, Node* (EbkNode::*as)()) {
  std::vector<Node*> found;
  for (EbkNode* at = node.Previous(); at && (at->AsSyncNode() || at->AsCommentNode()); at = at->Previous())
    if (Node* wanted = (at->*as)()) found.push_back(wanted);
  return found;
}

bool Lists(const EbkOutlinePointSyncNode& point, const EbkOutline* outline) {
  return std::find(point.OutlineList().begin(), point.OutlineList().end(), outline) != point.OutlineList().end();
}

EbkLabelNode* DestinationOf(const EbkCodeNode& code) {
  EbkLabel* label = code.Instruction()->Destination();
  return label ? label->Node() : nullptr;
}

bool IsCrossCall(const EbkCodeNode& code) {
  const uint32_t cross = EbkCodeNode::kLeavesGraph | EbkCodeNode::kCrossCall;
  return (code.Flags() & cross) == cross && !code.Instruction()->IsUnconditionalJump();
}

// The cross calls of the graphs whose destination is placed, each to be used once.
std::vector<EbkCodeNode*> CrossCallsOf(const std::vector<EbkGraph*>& graphs) {
  std::vector<EbkCodeNode*> calls;
  for (EbkGraph* graph : graphs)
    for (EbkNode* node = graph->First(); node; node = node->Next())
      if (EbkCodeNode* code = node->AsCodeNode(); code && IsCrossCall(*code) && DestinationOf(*code))
        calls.push_back(code);
  return calls;
}

// The nodes of the group take the outline and stand, in order, in front of `position`.
void MoveGroupBefore(const std::vector<EbkSyncWithOutlineNode*>& group, EbkOutline* outline, EbkNode* position) {
  for (EbkSyncWithOutlineNode* node : group) {
    node->SetOutline(outline);
    position->Container()->MoveNode(node, position);
  }
}

void MoveGroupAfter(const std::vector<EbkSyncWithOutlineNode*>& group, EbkOutline* outline, EbkNode* position) {
  for (EbkSyncWithOutlineNode* node : group) {
    node->SetOutline(outline);
    position->Container()->MoveNodeAfter(node, position);
    position = node;
  }
}

// From the called code on: the outline return point that `outline` continues through, for a
// call point listing the outlines; jumps to other graphs after an outline call point of a
// listed outline take the search along.
EbkOutlineReturnPointSyncNode* ReturnPointFor(EbkNode* start, const EbkOutlineCallPointSyncNode& call,
                                              EbkOutline* outline) {
  std::vector<std::pair<EbkNode*, const EbkOutlineCallPointSyncNode*>> pending{{start, &call}};
  std::vector<const EbkNode*> searched;
  while (!pending.empty()) {
    auto [from, point] = pending.back();
    pending.pop_back();
    if (!from || std::find(searched.begin(), searched.end(), from) != searched.end()) continue;
    searched.push_back(from);
    for (EbkNode* node = from; node; node = node->Next()) {
      if (EbkOutlineReturnPointSyncNode* back = node->AsOutlineReturnPointSyncNode();
          back && Lists(*point, back->Outline()) && Lists(*back, outline))
        return back;
      const EbkOutlineCallPointSyncNode* further = node->AsOutlineCallPointSyncNode();
      if (!further || !Lists(*point, further->Outline())) continue;
      EbkObjectNode* next = further->NextObjectNode();
      EbkCodeNode* jump = next ? next->AsCodeNode() : nullptr;
      if (jump && jump->IsJumpOutOfGraph()) pending.push_back({DestinationOf(*jump), further});
    }
  }
  return nullptr;
}

}  // namespace

void EbkCrossCallHandler::MoveOutlineSyncNodesForTailCall(EbkCodeNode& call, EbkCodeNode& ret,
                                                          const std::vector<EbkGraph*>& graphs) {
  std::vector<std::vector<EbkSyncWithOutlineNode*>> groups;
  std::map<const EbkOutline*, size_t> groupOf;
  for (EbkNode* node = call.Next(); node && node != &ret; node = node->Next()) {
    EbkSyncWithOutlineNode* sync = node->AsSyncWithOutlineNode();
    if (!sync || node->AsOutlineReturnPointSyncNode()) continue;
    auto [at, added] = groupOf.try_emplace(sync->Outline(), groups.size());
    if (added) groups.emplace_back();
    groups[at->second].push_back(sync);
  }
  std::vector<EbkCodeNode*> crossCalls;
  bool collected = false;
  for (const std::vector<EbkSyncWithOutlineNode*>& group : groups) {
    EbkOutline* outline = group.front()->Outline();
    bool placed = false;
    for (EbkOutlineReturnPointSyncNode* back : SyncNodesBefore(ret, &EbkNode::AsOutlineReturnPointSyncNode)) {
      if (back->Outline() != outline) continue;
      if (!collected) crossCalls = CrossCallsOf(graphs);
      collected = true;
      auto entering = std::find_if(crossCalls.begin(), crossCalls.end(), [&](EbkCodeNode* cross) {
        const std::vector<EbkOutlineCallPointSyncNode*> before =
            SyncNodesBefore(*cross, &EbkNode::AsOutlineCallPointSyncNode);
        return !before.empty() && Lists(*back, before.front()->Outline());
      });
      if (entering == crossCalls.end()) continue;
      EbkOutlineCallPointSyncNode* point = SyncNodesBefore(**entering, &EbkNode::AsOutlineCallPointSyncNode).front();
      MoveGroupAfter(group, point->Outline(), *entering);
      crossCalls.erase(entering);
      placed = true;
      break;
    }
    for (EbkOutlineCallPointSyncNode* point : SyncNodesBefore(call, &EbkNode::AsOutlineCallPointSyncNode)) {
      if (placed) break;
      if (point->Outline() != outline) continue;
      if (EbkOutlineReturnPointSyncNode* back = ReturnPointFor(DestinationOf(call), *point, outline)) {
        MoveGroupBefore(group, back->Outline(), back);
        placed = true;
      }
    }
    if (placed) continue;
    for (EbkSyncWithOutlineNode* node : group) node->Graph()->RemoveNode(node);
  }
}

void EbkCrossCallHandler::MoveOutlinePointsForTailCall(EbkCodeNode& call, EbkCodeNode& ret) {
  std::vector<EbkOutlineCallPointSyncNode*> calls = SyncNodesBefore(call, &EbkNode::AsOutlineCallPointSyncNode);
  EbkLabel* destination = call.Instruction()->Destination();
  std::vector<EbkOutlineReturnPointSyncNode*> paired;
  for (EbkOutlineReturnPointSyncNode* back : SyncNodesBefore(ret, &EbkNode::AsOutlineReturnPointSyncNode)) {
    for (auto at = calls.begin(); at != calls.end();) {
      if ((*at)->Outline() != back->Outline()) {
        ++at;
        continue;
      }
      DropOutlineReturn(*back, (*at)->Outline(), (*at)->OutlineList(), destination);
      at = calls.erase(at);
      if (std::find(paired.begin(), paired.end(), back) == paired.end()) paired.push_back(back);
    }
  }
  for (EbkOutlineReturnPointSyncNode* back : paired) back->Graph()->RemoveNode(back);
  ContinuationMap continuations;
  if (Owner())
    for (const auto& group : Owner()->GraphOrder().GroupList())
      for (size_t index = 0; index + 1 < group->layout.size(); ++index)
        if (GraphFallsThrough(*group->layout[index])) continuations[group->layout[index]] = group->layout[index + 1];
  for (EbkOutlineCallPointSyncNode* point : calls)
    DropOutlineReturnDeep(point->Outline(), point->OutlineList(), destination, continuations);
  EbkNode* before = call.Previous();
  if (!before) return;
  for (EbkOutlineReturnPointSyncNode* back : SyncNodesBefore(ret, &EbkNode::AsOutlineReturnPointSyncNode))
    before->Container()->MoveNodeAfter(back, before);
}
