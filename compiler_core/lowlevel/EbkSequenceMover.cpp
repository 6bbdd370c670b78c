// Moving and joining sequences: the outline renumbering of the moved sync nodes and labels,
// the renumbering of the return points the moved outline calls reach, and where a sync
// cluster begins for a call and ends for a return.
#include "compiler_core/lowlevel/EbkSequenceMover.h"

#include "compiler_core/lowlevel/BtBacktraceHandler.h"
#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/lowlevel/EbkGraph.h"
#include "compiler_core/lowlevel/EbkHandler.h"
#include "compiler_core/lowlevel/EbkLabelNode.h"
#include "compiler_core/lowlevel/EbkOutline.h"
#include "compiler_core/lowlevel/EbkSyncNodes.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <algorithm>

namespace {

// Answers list.size() when the outline is absent, so callers must test the index before using it.
size_t IndexOf(const EbkSequenceMover::Outlines& list, const EbkOutline* outline) {
  return static_cast<size_t>(std::find(list.begin(), list.end(), outline) - list.begin());
}

bool Contains(const EbkSequenceMover::Outlines& list, const EbkOutline* outline) {
  return std::find(list.begin(), list.end(), outline) != list.end();
}

// Flows are taken from the back and the count is read again each round, because every removal
// shrinks the list. Incoming flows are removed through the predecessor, which holds them as its
// own successors.
void RemoveAllFlows(EbkNode& node) {
  while (node.SuccessorCount() != 0) node.RemoveFlow(node.Successor(node.SuccessorCount() - 1));
  while (node.PredecessorCount() != 0) node.Predecessor(node.PredecessorCount() - 1)->RemoveFlow(&node);
}

// Takes a snapshot with both ends included, so that callers can unlink or move nodes while
// iterating without following Next() into another graph. If `last` does not come after `first`,
// the list runs to the end of the graph.
std::vector<EbkNode*> NodesOf(EbkNode* first, EbkNode* last) {
  std::vector<EbkNode*> nodes;
  for (EbkNode* node = first; node; node = node->Next()) {
    nodes.push_back(node);
    if (node == last) break;
  }
  return nodes;
}

std::vector<EbkBacktraceReturnPointSyncNode*> ReturnPoints(const std::vector<EbkNode*>& nodes) {
  std::vector<EbkBacktraceReturnPointSyncNode*> points;
  for (EbkNode* node : nodes)
    if (EbkBacktraceReturnPointSyncNode* point = node->AsBacktraceReturnPointSyncNode()) points.push_back(point);
  return points;
}

// Labels kept for entries from other graphs that the joined node does not stand for: the
// existing sequence's own (a chain of callers entering it behind its start).
bool EntryOfExisting(const EbkNode& at, const EbkNode& joined) {
  const EbkLabelNode* label = at.AsLabelNode();
  const EbkLabelNode* other = joined.AsLabelNode();
  return label && (label->Label()->Flags() & EbkLabel::kKept) && !(other && (other->Label()->Flags() & EbkLabel::kKept));
}

}  // namespace

EbkGraph* EbkSequenceMover::CreateGraph(EbkGraph& origin, int32_t type) {
  destination_ = new EbkGraph(origin, type, nullptr);
  destination_->SetDone(true);
  destination_->ClearCaches();
  return destination_;
}

EbkGraph* EbkSequenceMover::Destination() const {
  if (!destination_) FatalGeneralError("Destination graph isn't set");
  return destination_;
}

void EbkSequenceMover::InsertDestinationAfter(EbkGraph* graph, bool keepAfter) {
  handler_.GraphOrder().InsertGraphAfter(Destination(), graph, keepAfter);
}

// The two lists are parallel: with old {a, b} and fresh {x, y}, a node in b goes to y. An outline
// without a partner is fatal, except in a chop-up, where the node keeps its outline.
void EbkSequenceMover::ChangeOutlineNr(EbkSyncWithOutlineNode& node, const Outlines& old, const Outlines& fresh) const {
  const size_t index = IndexOf(old, node.Outline());
  if (index < old.size() && index < fresh.size()) return node.SetOutline(fresh[index]);
  if (kind_ != kChopUp) FatalGeneralError("ChangeOutlineNr went all the way");
}

// The return points of the outline calls in the sequence, and of those the sequence's jumps
// lead to, name the new outlines.
void EbkSequenceMover::RenumberReturns(EbkNode* first, EbkNode* last, const Outlines& old,
                                       const Outlines& fresh) const {
  // One stretch still to scan. A null `last` marks a walk that began at a jump's label and ends at
  // a local return or the end of the graph; `watched` holds the outlines whose points matter
  // there.
  struct Walk {
    EbkNode* start;
    EbkNode* last;
    Outlines watched;
  };
  std::vector<Walk> pending{{first, last, old}};
  while (!pending.empty()) {
    Walk walk = std::move(pending.back());
    pending.pop_back();
    Outlines collected;
    EbkNode* node = walk.start;
    // The node becomes null after the walk's last one, while the break at a local return leaves it
    // set. The fall-through test behind the loop relies on that difference.
    for (; node; node = node == walk.last ? nullptr : node->Next()) {
      if (EbkOutlinePointSyncNode* point = node->AsOutlinePointSyncNode(); point && Contains(walk.watched, point->Outline())) {
        // A call point only contributes the outlines it lists, which later walks then watch for.
        // Any other outline point is a place returned to, so its own list is rewritten.
        if (point->AsOutlineCallPointSyncNode()) {
          for (EbkOutline* listed : point->OutlineList())
            if (!Contains(collected, listed)) collected.push_back(listed);
        } else {
          Outlines list = point->OutlineList();
          // The mapping goes through `old` and `fresh`, not through the watched list: watching
          // selects the point, and entries that are not in `old` stay as they are.
          for (EbkOutline*& listed : list)
            if (const size_t index = IndexOf(old, listed); index < old.size() && index < fresh.size()) listed = fresh[index];
          point->SetOutlineList(std::move(list));
        }
      }
      const EbkCodeNode* code = node->AsCodeNode();
      if (!code) continue;
      if ((code->Flags() & EbkCodeNode::kLeavesGraph) && !collected.empty() && code->Instruction()->IsBranch())
        if (EbkLabel* label = code->Instruction()->Destination(); label && label->Node()) {
          pending.push_back({label->Node(), nullptr, collected});
          // Each jump hands on just the outlines collected since the previous one, so the next
          // jump's walk does not look for them again.
          collected.clear();
        }
      if (code->IsLocalReturn()) break;
    }
    // A walk from a label runs on into the graph its graph falls into.
    if (!node && !walk.last && !collected.empty() && walk.start->Graph()->FallsIntoNext())
      if (EbkGraph* next = handler_.GraphOrder().NextGraphInGroup(walk.start->Graph()); next && next->First())
        pending.push_back({next->First(), nullptr, collected});
  }
}

// Only kept labels carry outlines to renumber. A chop-up moves the outline objects themselves, so
// references to them stay valid; the other kinds make new outlines in the destination and must
// then replace the old ones in every outline point there is, not just in those of the sequence.
void EbkSequenceMover::RenumberLabel(EbkNode& node, const Outlines&, const Outlines&) {
  EbkLabelNode* label = node.AsLabelNode();
  if (!label || !(label->Label()->Flags() & EbkLabel::kKept)) return;
  if (kind_ == kChopUp) {
    for (EbkOutline* outline : label->Outlines()) outline->MoveTo(Destination());
    return;
  }
  std::vector<std::pair<EbkOutline*, EbkOutline*>> renamed;
  std::vector<EbkOutline*> made;
  for (EbkOutline* outline : label->Outlines()) {
    made.push_back(Destination()->NewOutline());
    renamed.emplace_back(outline, made.back());
  }
  label->SetOutlines(made);
  for (EbkOutlinePointSyncNode* point : EbkOutlinePointSyncNode::All()) {
    Outlines list = point->OutlineList();
    for (EbkOutline*& listed : list)
      for (const auto& [from, to] : renamed)
        if (listed == from) listed = to;
    point->SetOutlineList(std::move(list));
  }
}

EbkNode* EbkSequenceMover::MoveSequence(EbkNode* first, EbkNode* last, const Outlines& old, const Outlines& fresh) {
  EbkGraph* source = first->Graph();
  EbkNode* before = first->Previous();
  // The list is taken before anything moves, as is the node in front that the method answers.
  const std::vector<EbkNode*> nodes = NodesOf(first, last);
  PrepareRows(first, last);
  RegisterRows(ReturnPoints(nodes));
  // Must run before the loop below: it recognises the sequence's points by their old outlines,
  // which ChangeOutlineNr replaces.
  RenumberReturns(first, last, old, fresh);
  for (EbkNode* node : nodes) {
    RemoveAllFlows(*node);
    if (EbkSyncWithOutlineNode* sync = node->AsSyncWithOutlineNode()) ChangeOutlineNr(*sync, old, fresh);
    RenumberLabel(*node, old, fresh);
  }
  source->ClearCaches();
  // The end is exclusive, hence the node after `last`. It has to be read while the sequence still
  // hangs in its source graph.
  Destination()->MoveNodes(*source, first, last->Next(), nullptr);
  Destination()->StopPatching();
  Destination()->StartPatchingAt(Destination()->Last(), false);
  return before;
}

EbkNode* EbkSequenceMover::JoinSequence(EbkNode* existing, EbkNode* first, EbkNode* last, const Outlines& old,
                                        const Outlines& fresh) {
  EbkGraph* source = first->Graph();
  EbkNode* before = first->Previous();
  // Rows made for the previous sequence are set aside for MadeRows and the map is emptied.
  // Otherwise DeriveEntryRows would find an entry row already mapped and reuse a row derived for
  // the earlier return point.
  for (const auto& [from, made] : rowMap_) joinedRows_.insert(made);
  rowMap_.clear();
  const std::vector<EbkNode*> joined = NodesOf(first, last);
  RenumberReturns(first, last, old, fresh);
  // The object nodes pair up in order; the existing sequence's other nodes are passed over.
  std::vector<EbkNode*> sourceNodes;
  std::vector<std::pair<EbkNode*, EbkNode*>> pairs;
  EbkNode* at = existing;
  for (EbkNode* node : joined) {
    if (!node->AsObjectNode()) continue;
    // Passed-over nodes still go into sourceNodes, because PairReturnPoints needs the return
    // points among them. With joined objects J1, J2 and existing nodes s, E1, a kept label L, E2,
    // the pairs are (J1, E1) and (J2, E2), and sourceNodes holds s, E1, L, E2.
    while (at && (!at->AsObjectNode() || EntryOfExisting(*at, *node))) {
      sourceNodes.push_back(at);
      at = at->Next();
    }
    // The existing sequence has run out; the remaining joined objects stay unpaired and are moved
    // behind the last pair further down.
    if (!at) break;
    sourceNodes.push_back(at);
    pairs.emplace_back(node, at);
    at = at->Next();
  }
  for (const auto& [node, kept] : pairs) {
    if (EbkCodeNode* code = node->AsCodeNode(); code && kept->AsCodeNode()) {
      EbkCodeNode& into = *kept->AsCodeNode();
      into.MergeFrom(*code);
      // Rewrites the joined node's sets to the derived rows before they are merged. The node must
      // still be in its old graph, where its entry rows are looked up.
      PrepareRows(code, code);
      if (const std::vector<EbkAttachedSet>* sets = code->AttachedSets())
        for (uint32_t index = 0; index < sets->size(); ++index) {
          // Read again each round, since AttachSet changes this same node. With one set here and
          // two on the joined node, index 0 is merged and index 1 is taken over as it is.
          const std::vector<EbkAttachedSet>* mine = into.AttachedSets();
          into.AttachSet(mine && index < mine->size()
                             ? handler_.Backtrace().MergeAttachedSets((*mine)[index], (*sets)[index])
                             : (*sets)[index],
                         index);
        }
    } else if (EbkLabelNode* label = node->AsLabelNode(); label && kept->AsLabelNode()) {
      kept->AsLabelNode()->MergeFrom(*label);
      if (!label->InUse()) kept->AsLabelNode()->SetInUse(false);
    }
  }
  // Has to come before the pairing: it finds table rows by the joined return points, and pairing
  // redirects those rows to the existing ones.
  RegisterRows(ReturnPoints(joined));
  // Pairing removes the joined sequence's return points.
  std::vector<EbkNode*> rest;
  for (EbkNode* node : joined)
    if (!node->AsBacktraceReturnPointSyncNode()) rest.push_back(node);
  PairReturnPoints(sourceNodes, joined);
  // The joined object nodes go; the sync nodes move in front of their counterpart's cluster;
  // what the existing graph has no counterpart for moves behind its last paired node.
  EbkNode* lastKept = pairs.empty() ? nullptr : pairs.back().second;
  EbkGraph* target = lastKept ? lastKept->Graph() : Destination();
  EbkNode* behind = lastKept;
  // Pairs were made in sequence order and stop at the first miss, so this counter alone tells
  // whether an object node has a partner: the first pairs.size() of them do.
  size_t paired = 0;
  for (EbkNode* node : rest) {
    RemoveAllFlows(*node);
    if (node->AsObjectNode()) {
      if (paired < pairs.size()) {
        ++paired;
        source->RemoveNode(node);
        continue;
      }
      if (EbkSyncWithOutlineNode* sync = node->AsSyncWithOutlineNode()) ChangeOutlineNr(*sync, old, fresh);
      RenumberLabel(*node, old, fresh);
      target->MoveNodeAfter(node, behind);
      behind = node;
    } else if (EbkSyncNode* sync = node->AsSyncNode()) {
      if (EbkSyncWithOutlineNode* withOutline = sync->AsSyncWithOutlineNode()) ChangeOutlineNr(*withOutline, old, fresh);
      // The next pair not yet reached, so a sync node standing between J1 and J2 goes in front of
      // E2.
      EbkNode* counterpart = paired < pairs.size() ? pairs[paired].second : nullptr;
      if (counterpart)
        target->MoveNode(node, ClusterStartForCall(counterpart));
      else
        target->MoveNodeAfter(node, behind ? behind : target->Last());
      // Moving the anchor along keeps the moved nodes in their order.
      if (!counterpart) behind = node;
    } else {
      source->RemoveNode(node);
    }
  }
  source->ClearCaches();
  target->ClearCaches();
  return before;
}

// Finds the first call mark in the run of sync nodes around the position, else the first node
// behind the run, which is null if the run ends the graph. The position may be the code node after
// the run: for s1, s2, code it gives s2 if s2 marks a call, and the code node if neither does.
EbkNode* EbkSequenceMover::ClusterStartForCall(EbkNode* position) {
  EbkNode* start = position;
  while (start->Previous() && start->Previous()->AsSyncNode()) start = start->Previous();
  for (EbkNode* node = start; node && node->AsSyncNode(); node = node->Next())
    if (node->AsSyncNode()->MarksCall()) return node;
  EbkNode* after = position;
  while (after && after->AsSyncNode()) after = after->Next();
  return after;
}

// Prefers the last return mark from the position onwards, then the nearest one before it, and
// falls back to the position itself.
EbkNode* EbkSequenceMover::ClusterEndForReturn(EbkNode* position) {
  EbkNode* found = nullptr;
  for (EbkNode* node = position; node && node->AsSyncNode(); node = node->Next())
    if (node->AsSyncNode()->MarksReturn()) found = node;
  if (found) return found;
  for (EbkNode* node = position; node && node->AsSyncNode(); node = node->Previous())
    if (node->AsSyncNode()->MarksReturn()) return node;
  return position;
}
