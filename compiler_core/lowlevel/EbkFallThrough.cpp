// Graphs of a group are written one after the other: a graph whose last instruction only
// continues into the next graph gives it up and falls through, a graph without code gets the
// target's filler, and the outline return points of skipped outline calls are pruned.
#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/lowlevel/EbkCrossCallHandler.h"
#include "compiler_core/lowlevel/EbkGraph.h"
#include "compiler_core/lowlevel/EbkHandler.h"
#include "compiler_core/lowlevel/EbkLabelNode.h"
#include "compiler_core/lowlevel/EbkOutline.h"
#include "compiler_core/lowlevel/EbkSyncNodes.h"

#include <algorithm>
#include <set>
#include <utility>

namespace {

// The padding that keeps the next graph where its alignment puts it, when the last code
// node only continues into it; 0 when it does more.
uint32_t FallThroughPadding(EbkCrossCallHandler& handler, EbkCodeNode& last, EbkGraph& next) {
  const EbkInstruction& instruction = *last.Instruction();
  const uint32_t flags = last.Flags();
  const bool leaves = (flags & EbkCodeNode::kLeavesGraph) != 0;
  if (leaves && instruction.IsUnconditionalJump() && !instruction.HasSideEffect()) {
    if (next.Kind() != EbkGraph::kFunction) {
      EbkObjectNode* first = next.FirstObjectNode();
      const EbkLabelNode* label = first ? first->AsLabelNode() : nullptr;
      if (!label || !(label->Label()->Flags() & EbkLabel::kKept) || instruction.Destination() != label->Label())
        return 0;
      return next.SegmentAlignment();
    }
    if ((flags & EbkCodeNode::kLocalReturn) || instruction.Destination() != next.EntryLabel()) return 0;
    return next.SegmentAlignment();
  }
  const bool call = !leaves && instruction.IsCall() && !(flags & EbkCodeNode::kCrossCall) &&
                    (flags & EbkCodeNode::kEndsFlow) && !(flags & EbkCodeNode::kLocalReturn);
  if (!call || next.Kind() != EbkGraph::kFunction || instruction.Destination() != next.EntryLabel() ||
      !handler.MayFallIntoNextGraph(&last, &next))
    return 0;
  // The call is gone: so are the return points that stood for its return.
  for (EbkNode* node = last.Next(); node && node->AsSyncNode();) {
    EbkNode* after = node->Next();
    if (node->AsReturnPointSyncNode()) last.Graph()->RemoveNode(node);
    node = after;
  }
  return next.SegmentAlignment();
}

bool HasCode(const EbkGraph& graph) {
  for (const EbkNode* node = graph.First(); node; node = node->Next())
    if (node->AsCodeNode()) return true;
  return false;
}

}  // namespace

bool EbkCrossCallHandler::JoinFallThrough(EbkGraphGroup& group) {
  bool changed = false;
  for (size_t index = 0; index + 1 < group.layout.size(); ++index) {
    EbkGraph& graph = *group.layout[index];
    EbkGraph& next = *group.layout[index + 1];
    EbkObjectNode* lastObject = graph.LastObjectNode();
    EbkCodeNode* last = lastObject ? lastObject->AsCodeNode() : nullptr;
    if (!last) continue;
    const uint32_t padding = FallThroughPadding(*this, *last, next);
    if (padding == 0) continue;
    if (last->AttachedSets() && !last->AttachedSets()->empty()) graph.SetTailSet(last->AttachedSets()->front());
    graph.AddGraphLink(&next);
    graph.StartPatchingAt(last->PreviousObjectNode(), false);
    graph.EmitPad(padding);
    graph.StopPatching();
    graph.SetFallsIntoNext(true);
    graph.RemoveNode(last);
    changed = true;
  }
  return changed;
}

bool EbkCrossCallHandler::JoinAllFallThrough() {
  bool changed = false;
  for (const auto& group : Owner()->GraphOrder().GroupList()) changed = JoinFallThrough(*group) || changed;
  return changed;
}

void EbkCrossCallHandler::FillEmptyGraphs(EbkGraphGroup& group) {
  for (size_t index = 0; index < group.layout.size(); ++index) {
    EbkGraph& graph = *group.layout[index];
    if (graph.Kind() != EbkGraph::kFunction || HasCode(graph)) continue;
    EbkGraph* next = index + 1 < group.layout.size() ? group.layout[index + 1] : nullptr;
    // Nothing follows the last graph of a group: it is always filled.
    const bool bothEmptyBodies = next && next->Kind() == EbkGraph::kFunction && graph.EmptyBody() && next->EmptyBody();
    if (next && !bothEmptyBodies && RestrictEmptyFill()) continue;
    graph.StartPatchingAt(nullptr, false);
    Owner()->Instructions()->FillEmptyGraph(graph);
    graph.StopPatching();
  }
}

void EbkCrossCallHandler::FillAllEmptyGraphs() {
  for (const auto& group : Owner()->GraphOrder().GroupList()) FillEmptyGraphs(*group);
}

namespace {

// One walk of the pruning: the outlines listed, and the label node the walk starts at.
struct PruneWalk {
  std::vector<EbkOutline*> listed;
  EbkNode* start;
};

EbkCodeNode* JumpOutAfter(const EbkNode& point) {
  EbkObjectNode* next = point.NextObjectNode();
  EbkCodeNode* jump = next ? next->AsCodeNode() : nullptr;
  return jump && jump->IsJumpOutOfGraph() ? jump : nullptr;
}

void RemoveFirst(std::vector<EbkOutline*>& list, EbkOutline* outline) {
  auto found = std::find(list.begin(), list.end(), outline);
  if (found != list.end()) list.erase(found);
}

// Runs the walks, each once per start node and outline; `visit` answers the walks a node of
// the outline leads to.
template <class Visit>
void Prune(PruneWalk first, Visit visit) {
  std::vector<PruneWalk> pending{std::move(first)};
  std::set<std::pair<uint64_t, int32_t>> walked;
  while (!pending.empty()) {
    PruneWalk walk = std::move(pending.back());
    pending.pop_back();
    if (!walk.start) continue;
    for (EbkOutline* outline : walk.listed) {
      if (!walked.insert({walk.start->Number(), outline->Number()}).second) continue;
      for (EbkNode* node = walk.start; node;) {
        EbkNode* next = node->Next();
        EbkOutlinePointSyncNode* point = node->AsOutlinePointSyncNode();
        if (point && point->Outline() == outline) visit(*point, pending);
        node = next;
      }
    }
  }
}

}  // namespace

void EbkCrossCallHandler::DropOutlineReturn(EbkOutlineReturnPointSyncNode& returnPoint, EbkOutline* outline,
                                            const Outlines& listed, EbkLabel* destination) {
  Prune({listed, destination ? destination->Node() : nullptr},
        [&](EbkOutlinePointSyncNode& point, std::vector<PruneWalk>& pending) {
          if (point.AsOutlineReturnPointSyncNode()) {
            std::vector<EbkOutline*> list = point.OutlineList();
            RemoveFirst(list, outline);
            for (EbkOutline* other : returnPoint.OutlineList())
              if (std::find(list.begin(), list.end(), other) == list.end()) list.push_back(other);
            point.SetOutlineList(std::move(list));
          } else if (EbkCodeNode* jump = JumpOutAfter(point)) {
            EbkLabel* label = jump->Instruction()->Destination();
            pending.push_back({point.OutlineList(), label ? label->Node() : nullptr});
          }
        });
}

void EbkCrossCallHandler::DropOutlineReturnDeep(EbkOutline* outline, const Outlines& listed, EbkLabel* destination,
                                                const ContinuationMap& continuations) {
  Prune({listed, destination ? destination->Node() : nullptr},
        [&](EbkOutlinePointSyncNode& point, std::vector<PruneWalk>& pending) {
          if (point.AsOutlineReturnPointSyncNode()) {
            std::vector<EbkOutline*> list = point.OutlineList();
            RemoveFirst(list, outline);
            const bool empty = list.empty();
            point.SetOutlineList(std::move(list));
            if (empty) point.Graph()->RemoveNode(&point);
          } else if (EbkCodeNode* jump = JumpOutAfter(point)) {
            EbkLabel* label = jump->Instruction()->Destination();
            pending.push_back({point.OutlineList(), label ? label->Node() : nullptr});
          } else if (!point.NextObjectNode()) {
            auto continuation = continuations.find(point.Graph());
            if (continuation == continuations.end()) return;
            EbkObjectNode* object = continuation->second->FirstObjectNode();
            pending.push_back({point.OutlineList(), object && object->AsLabelNode() ? object : nullptr});
          }
        });
}
