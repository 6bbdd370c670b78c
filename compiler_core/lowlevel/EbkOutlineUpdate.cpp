// The outline update of the module's debug step: which outlines of a graph to update, and
// what each node of an updated outline asks for as the export walk passes it.
#include "compiler_core/lowlevel/EbkOutlineUpdate.h"

#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/lowlevel/EbkGraphEmission.h"
#include "compiler_core/lowlevel/EbkGraphOrder.h"
#include "compiler_core/lowlevel/EbkLabel.h"
#include "compiler_core/lowlevel/EbkLabelNode.h"
#include "compiler_core/lowlevel/EbkSyncNodes.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <algorithm>

namespace {

// Callers compare the count with 2: from two on, paths with different statements meet at the node,
// and the chosen one has to be written out as a copy before later code can rely on it.
size_t StatementCount(const EbkStatementsReachabilityOutlineState& state) {
  return static_cast<size_t>(std::count_if(state.Nodes().begin(), state.Nodes().end(),
                                           [](const EbkSyncWithOutlineNode* node) { return node->AsStatementSyncNode(); }));
}

// Kind 1 counts as shared here, though the constructor updates its default outline without a walk;
// kinds 2 and 3 have their outlines decided by one.
bool IsSharedGraph(const EbkGraph& graph) { return graph.Kind() >= 1 && graph.Kind() <= 3; }

// Only sync nodes of other outlines follow the node to the end of its graph.
bool EndsGraphFor(const EbkNode& node, const EbkOutline* outline) {
  // The search starts behind the node, so the node's own kind plays no part. A comment node ends
  // it with false just as code does, while a sync node that carries no outline is passed over.
  for (const EbkNode* at = node.Next(); at; at = at->Next()) {
    const EbkSyncNode* sync = at->AsSyncNode();
    if (!sync) return false;
    const EbkSyncWithOutlineNode* with = sync->AsSyncWithOutlineNode();
    if (with && with->Outline() == outline) return false;
  }
  return true;
}

EbkGraph* FollowingGraph(const EbkModuleOutlineRecord& record, const EbkGraph& graph) {
  // A graph outside the record's order is fatal, whereas the last graph of its group gives null.
  // Callers have to handle that null.
  if (!record.order.FindGroup(&graph)) FatalGeneralErrorF("Graph not found.");
  return record.order.NextGraphInGroup(&graph);
}

}  // namespace

EbkOutline* EbkModuleOutlineRecord::MappingOf(EbkOutline* outline) const {
  // Null stands both for no entry and for an entry that holds null, so a caller can't tell the two
  // apart.
  auto found = mapping.find(outline);
  return found == mapping.end() ? nullptr : found->second;
}

namespace {

// A new or different value marks the record changed.
template <class Map, class Value>
void Assign(Map& map, EbkOutline* outline, Value value, bool& changed) {
  // Mapping a to b twice sets the flag only the first time, since the second call finds the same
  // value and returns early. A new entry sets it even when its value is null.
  auto [at, made] = map.try_emplace(outline, value);
  if (!made && at->second == value) return;
  at->second = value;
  changed = true;
}

}  // namespace

void EbkModuleOutlineRecord::Map(EbkOutline* outline, EbkOutline* to) { Assign(mapping, outline, to, changed); }

EbkLabel* EbkModuleOutlineRecord::ReturnLabel(EbkOutline* outline) const {
  auto found = returnLabels.find(outline);
  return found == returnLabels.end() ? nullptr : found->second;
}

void EbkModuleOutlineRecord::SetReturnLabel(EbkOutline* outline, EbkLabel* label) {
  Assign(returnLabels, outline, label, changed);
}

bool EbkIsCrossCall(const EbkNode& node) {
  const EbkCodeNode* code = node.AsCodeNode();
  // Both flags have to be set; a node that leaves the graph without kCrossCall is no cross call.
  // Ruling out unconditional jumps keeps this test and EbkIsCrossJump from both holding for one
  // node.
  const uint32_t cross = EbkCodeNode::kLeavesGraph | EbkCodeNode::kCrossCall;
  return code && (code->Flags() & cross) == cross && !code->Instruction()->IsUnconditionalJump();
}

bool EbkIsCrossJump(const EbkNode& node) {
  const EbkCodeNode* code = node.AsCodeNode();
  return code && (code->Flags() & EbkCodeNode::kLeavesGraph) && code->Instruction()->IsUnconditionalJump();
}

EbkLabelNode* EbkDestinationLabelNode(const EbkCodeNode& code) {
  EbkLabel* label = code.Instruction()->Destination();
  return label ? label->Node() : nullptr;
}

EbkOutlinePointSyncNode* EbkClusterOutlinePoint(const EbkNode& node, const EbkOutline* outline, bool call) {
  // The walk back ends at the first node that is neither sync nor comment, so a point in front of
  // an earlier instruction is never taken for this one. Points of other outlines inside the
  // cluster are skipped and don't end it.
  for (EbkNode* at = node.Previous(); at && (at->AsSyncNode() || at->AsCommentNode()); at = at->Previous()) {
    EbkOutlinePointSyncNode* point = at->AsOutlinePointSyncNode();
    if (!point || point->Outline() != outline) continue;
    if (call ? point->AsOutlineCallPointSyncNode() != nullptr : point->AsOutlineReturnPointSyncNode() != nullptr)
      return point;
  }
  return nullptr;
}

EbkUpdateOutlineInformationExporter::EbkUpdateOutlineInformationExporter(EbkModuleOutlineRecord& record,
                                                                         EbkGraph& graph)
    : record_(record), graph_(graph) {
  // Kinds 4 and 5 are accepted but leave update_ empty, which makes ExportOutline return at once
  // for each of their outlines.
  const int32_t kind = graph.Kind();
  if (kind > 5) FatalGeneralError("Unknown graph type");
  if (kind == 0 || kind == 1)
    update_.insert(graph.DefaultOutline());
  else if (kind == 2 || kind == 3)
    DecideSharedOutlines();
}

// Shared code is updated for the outlines whose entries reach a statement before the code
// leaves the graph: for those the statement current at the entry means something.
void EbkUpdateOutlineInformationExporter::DecideSharedOutlines() {
  // A label that lists several outlines is an entry for each of them, and one outline can have
  // several entry labels. They are gathered in layout order, and WalkFrom then judges each outline
  // over all its entries together.
  std::map<EbkOutline*, std::vector<EbkLabelNode*>, EbkOutlineOrder> entries;
  for (EbkNode* node = graph_.First(); node; node = node->Next())
    if (EbkLabelNode* label = node->AsLabelNode())
      for (EbkOutline* outline : label->Outlines()) entries[outline].push_back(label);
  for (const auto& [outline, labels] : entries) {
    Start start = WalkFrom(outline, labels);
    // A subroutine outline for which no path decided anything counts as leaving first. It isn't
    // updated now, but changed_ keeps the graph in the worklist.
    if (graph_.Kind() == 3 && start == Start::kUndecided) {
      start = Start::kLeavesFirst;
      changed_ = true;
    }
    // The handled set lives in the module record, so an outline is taken for update once in the
    // whole step even if a later exporter looks at the same graph. It is entered only when a
    // statement comes first; an outline passed over now can still be taken later.
    if (start == Start::kStatementFirst && record_.handled.insert(outline).second) update_.insert(outline);
  }
}

EbkUpdateOutlineInformationExporter::Start EbkUpdateOutlineInformationExporter::WalkFrom(
    EbkOutline* outline, const std::vector<EbkLabelNode*>& labels) {
  const bool subroutine = graph_.Kind() == 3;
  // Each pending path carries what it has met so far, so a decision made before a branch holds on
  // both sides of it. The labels are pushed in reverse so that the first one is walked first.
  std::vector<std::pair<EbkNode*, Start>> paths;
  for (auto label = labels.rbegin(); label != labels.rend(); ++label) paths.emplace_back(*label, Start::kUndecided);
  std::set<const EbkNode*, EbkNodeCreationOrder> passed;
  Start result = Start::kUndecided;
  while (!paths.empty()) {
    auto [node, value] = paths.back();
    paths.pop_back();
    while (node) {
      // Only labels are remembered, which is enough to stop a loop that comes back through a
      // label. A path that reaches a label already passed ends there, but its value so far still
      // goes into the result.
      if (node->AsLabelNode() && !passed.insert(node).second) break;
      const EbkSyncWithOutlineNode* sync = node->AsSyncWithOutlineNode();
      if (sync && sync->Outline() == outline && node->AsStatementSyncNode() && value == Start::kUndecided)
        value = Start::kStatementFirst;
      const EbkCodeNode* code = node->AsCodeNode();
      const bool leaves = code && (code->Flags() & EbkCodeNode::kLeavesGraph);
      // For a subroutine, an outline point of this outline or code leaving the graph decides the
      // path if no statement came before. In a kind 2 graph this step never runs, so a path there
      // ends either undecided or with a statement first.
      if (subroutine && ((sync && sync->Outline() == outline && node->AsOutlinePointSyncNode()) || leaves)) {
        if (value == Start::kUndecided) value = Start::kLeavesFirst, changed_ = true;
        else if (leaves && value == Start::kLeavesFirst) changed_ = true;
      }
      if (!node->AsObjectNode()) {
        node = node->Next();
        continue;
      }
      if (node->SuccessorCount() == 0) break;
      // The first successor is walked at once and the others wait. With three successors, index 2
      // is pushed and then index 1, so they are taken up in the order 0, 1, 2.
      for (uint32_t index = node->SuccessorCount(); index-- > 1;) paths.emplace_back(node->Successor(index), value);
      EbkNode* first = node->Successor(0);
      // When the flow simply runs on to the next object node, the walk steps to the direct
      // neighbour instead, so the sync nodes between the two are seen. A jump elsewhere goes
      // straight to its target.
      node = first == node->AsObjectNode()->NextObjectNode() ? node->Next() : first;
    }
    // Leaving first wins; undecided yields to either.
    if (value == Start::kLeavesFirst || result == Start::kUndecided) result = std::max(result, value);
  }
  return result;
}

size_t EbkUpdateOutlineInformationExporter::Place(EbkNode* node) {
  // Places are numbered anew only after an insertion has marked them stale, so a run of queries
  // between insertions shares one numbering. A node outside this graph gets 0, the same as the
  // first node.
  if (placesStale_) {
    place_.clear();
    size_t at = 0;
    for (EbkNode* walk = graph_.First(); walk; walk = walk->Next()) place_.emplace(walk, at++);
    placesStale_ = false;
  }
  auto found = place_.find(node);
  return found == place_.end() ? 0 : found->second;
}

// Of the statements passed last, the one placed latest before the node, or else the earliest.
EbkStatementSyncNode* EbkUpdateOutlineInformationExporter::ChosenStatement(
    const EbkStatementsReachabilityOutlineState& state, EbkNode& node) {
  // With statements at places 4, 9 and 20, a node at 12 gets the one at 9. A node at 2 has none
  // before it, as when the statements come round a loop, and gets the one at 4. The result is null
  // when the state holds no statement.
  const size_t here = Place(&node);
  EbkStatementSyncNode *before = nullptr, *earliest = nullptr;
  size_t beforePlace = 0, earliestPlace = 0;
  for (EbkSyncWithOutlineNode* passed : state.Nodes()) {
    EbkStatementSyncNode* statement = passed->AsStatementSyncNode();
    if (!statement) continue;
    const size_t place = Place(statement);
    if (place < here && (!before || place > beforePlace)) before = statement, beforePlace = place;
    if (!earliest || place < earliestPlace) earliest = statement, earliestPlace = place;
  }
  return before ? before : earliest;
}

EbkStatementSyncNode* EbkUpdateOutlineInformationExporter::CopyBefore(EbkStatementSyncNode& statement,
                                                                      EbkOutline* outline, EbkNode& before) {
  // The copy belongs to the outline passed in, which may differ from the statement's own. A null
  // Previous() puts it at the start of the container.
  return Insert(new EbkStatementSyncNode(statement.Info() ? statement.Info()->Copy() : nullptr, outline), before,
                before.Previous());
}

EbkStatementSyncNode* EbkUpdateOutlineInformationExporter::CopyAfter(EbkStatementSyncNode& statement,
                                                                     EbkOutline* outline, EbkNode& after) {
  return Insert(new EbkStatementSyncNode(statement.Info() ? statement.Info()->Copy() : nullptr, outline), after,
                &after);
}

template <class Node>
Node* EbkUpdateOutlineInformationExporter::Insert(Node* made, EbkNode& near, EbkNode* after) {
  // The container comes from the neighbour, not from graph_, because entry statements are also
  // placed in the shared graph. New nodes should go through here: otherwise Place would answer
  // from old numbers and the record would not show the change.
  near.Container()->InsertAfter(made, after);
  placesStale_ = true;
  record_.changed = true;
  return made;
}

// The statement current at the entry goes on in the shared code for every outline the call
// point lists that does not start with a statement of its own there.
void EbkUpdateOutlineInformationExporter::PlaceEntryStatements(EbkOutlinePointSyncNode& call,
                                                               EbkStatementSyncNode& statement) {
  EbkNode* destination = nullptr;
  EbkObjectNode* next = call.NextObjectNode();
  const EbkCodeNode* code = next ? next->AsCodeNode() : nullptr;
  // An instruction that leaves the graph names the entry by its destination label, which must
  // already be placed. Otherwise the call point can only stand where the graph runs on into the
  // next one of its group.
  if (code && (code->Flags() & EbkCodeNode::kLeavesGraph)) {
    EbkLabel* label = code->Instruction()->Destination();
    if (!label) FatalGeneralErrorF("Interprocedural code without destination.");
    if (!label->Node()) FatalGeneralErrorF("Destination label not inserted.");
    destination = label->Node();
  } else {
    EbkGraph& graph = *call.Graph();
    if (!GraphFallsThrough(graph)) FatalGeneralError("Graph must be fallthrough");
    EbkGraph* following = FollowingGraph(record_, graph);
    EbkObjectNode* first = following ? following->FirstObjectNode() : nullptr;
    if (!first) return;
    // Copies go directly behind the destination. A label is itself the destination, so they land
    // after it; for another kind of first object the node before it is used, so they land in front
    // of that object.
    destination = first->AsLabelNode() || !first->Previous() ? first : first->Previous();
  }
  std::set<const EbkOutline*> started;
  // This covers the unbroken run of statements behind the destination, where copies from earlier
  // entries also stand. A second entry that lists the same outline therefore adds no second copy.
  for (EbkNode* at = destination->Next(); at && at->AsStatementSyncNode(); at = at->Next())
    started.insert(at->AsStatementSyncNode()->Outline());
  // Each copy is put right behind the destination, so for a list of A and B the order becomes
  // destination, B, A.
  for (EbkOutline* listed : call.OutlineList())
    if (!started.count(listed)) CopyAfter(statement, listed, *destination);
}

// The last statement of the outline the called code passes, following the code it calls and
// jumps to in turn.
EbkStatementSyncNode* EbkUpdateOutlineInformationExporter::CalleeStatement(EbkNode* start, EbkOutline* outline) {
  if (!start) FatalGeneralErrorF("node can't be zero here");
  // Code that calls itself would search forever.
  if (!searching_.emplace(start, outline).second) return nullptr;
  EbkStatementSyncNode* result = nullptr;
  const EbkOutlinePointSyncNode* armed = nullptr;
  // The outlines the point lists are tried in order and the first one with a statement wins. A
  // null target yields null for all of them.
  auto descend = [&](EbkNode* into, const EbkOutlinePointSyncNode& point) -> EbkStatementSyncNode* {
    for (EbkOutline* listed : point.OutlineList())
      if (EbkStatementSyncNode* found = into ? CalleeStatement(into, listed) : nullptr) return found;
    return nullptr;
  };
  EbkNode* node = start;
  for (; node; node = node->Next()) {
    // Later statements replace earlier ones. If the code passes S1, then a call point listing P
    // and a call whose last statement for P is S2, the result is S2; a statement S3 of this
    // outline after the call would replace it again.
    if (EbkStatementSyncNode* statement = node->AsStatementSyncNode())
      if (statement->Outline() == outline) result = statement;
    if (const EbkOutlinePointSyncNode* point = node->AsOutlinePointSyncNode())
      if (point->Outline() == outline) armed = point;
    if (!armed) continue;
    if (EbkIsCrossCall(*node)) {
      const EbkOutlinePointSyncNode& point = *armed;
      // A call uses up its point, so a further call is followed only if another point of the
      // outline precedes it.
      armed = nullptr;
      if (EbkStatementSyncNode* found = descend(EbkDestinationLabelNode(*node->AsCodeNode()), point)) result = found;
    } else if (EbkIsCrossJump(*node)) {
      // A jump doesn't come back, so the nodes behind it are not looked at. The target's statement
      // is the last one passed; if it has none, the last one found here stands.
      EbkStatementSyncNode* found = descend(EbkDestinationLabelNode(*node->AsCodeNode()), *armed);
      searching_.erase({start, outline});
      return found ? found : result;
    }
  }
  EbkGraph& graph = *start->Graph();
  // The loop ended without a followed jump. If a point is still armed and the graph runs on, the
  // first following graph that has nodes is searched as if it had been jumped to, and no graph
  // after it.
  if (armed && GraphFallsThrough(graph)) {
    for (EbkGraph* next = FollowingGraph(record_, graph); next; next = record_.order.NextGraphInGroup(next)) {
      if (!next->First()) continue;
      if (EbkStatementSyncNode* found = descend(next->First(), *armed)) result = found;
      break;
    }
  }
  searching_.erase({start, outline});
  return result;
}

void EbkUpdateOutlineInformationExporter::ExportOutline(EbkOutline* outline,
                                                        const EbkStatementsReachabilityOutlineState& state,
                                                        EbkNode& node) {
  if (!update_.count(outline)) return;
  const EbkSyncWithOutlineNode* sync = node.AsSyncWithOutlineNode();
  // Sync nodes of other outlines are left alone, while code and the remaining nodes are looked at
  // for every updated outline that is handed in.
  if (sync && sync->Outline() != outline) return;
  EbkOutlinePointSyncNode* point = node.AsOutlinePointSyncNode();
  if (point && point->AsOutlineReturnPointSyncNode() && !record_.MappingOf(outline) && !point->OutlineList().empty())
    record_.Map(outline, point->OutlineList().front());
  if (point && point->AsOutlineCallPointSyncNode()) {
    EbkObjectNode* next = node.NextObjectNode();
    if (next && !next->AsCodeNode()) FatalGeneralErrorF("Outline Call Point not before code node");
    // A cross call returns to this outline, so the listed outlines stand for it. Any other entry
    // passes on the outline's own caller: if O calls S and S jumps to T, S maps to O and T also
    // maps to O, not to S.
    EbkOutline* to = next && EbkIsCrossCall(*next) ? outline : record_.MappingOf(outline);
    if (to)
      for (EbkOutline* listed : point->OutlineList()) record_.Map(listed, to);
  }
  EbkCodeNode* code = node.AsCodeNode();
  // This step comes before the cross call is continued below, because the call point it inserts is
  // what ContinueAfterCrossCall then finds in the cluster in front of the code.
  if (code && (code->Flags() & EbkCodeNode::kLeavesGraph) && !EbkClusterOutlinePoint(node, outline, true) &&
      !(code->InUse() && EbkClusterOutlinePoint(node, outline, false)))
    EnterSharedCode(outline, state, *code);
  const size_t statements = StatementCount(state);
  if (code && EbkIsCrossCall(*code))
    if (EbkStatementSyncNode* chosen = ChosenStatement(state, node))
      ContinueAfterCrossCall(outline, chosen, statements, *code);
  // A local return with no return point gets one that names the caller's outline. While the
  // outline has no mapping yet, nothing is inserted.
  if (code && (code->Flags() & EbkCodeNode::kLocalReturn) && !EbkClusterOutlinePoint(node, outline, false))
    if (EbkOutline* caller = record_.MappingOf(outline))
      Insert(new EbkOutlineReturnPointSyncNode({caller}, outline), node, node.Previous());
  FallIntoSharedCode(outline, ChosenStatement(state, node), statements, node);
  if (point && point->AsOutlineCallPointSyncNode())
    if (EbkStatementSyncNode* chosen = ChosenStatement(state, node)) {
      // Where several statements arrive, the chosen one is written out in front of the call point,
      // so that a single one is current when the shared code is entered.
      if (statements >= 2) chosen = CopyBefore(*chosen, outline, node);
      PlaceEntryStatements(*point, *chosen);
    }
}

// An entry into shared code without a call point of the outline gets one, listing a new
// outline of the shared graph.
void EbkUpdateOutlineInformationExporter::EnterSharedCode(EbkOutline* outline,
                                                          const EbkStatementsReachabilityOutlineState& state,
                                                          EbkCodeNode& code) {
  EbkLabelNode* destination = EbkDestinationLabelNode(code);
  EbkGraph* shared = destination ? destination->Graph() : nullptr;
  EbkStatementSyncNode* chosen = ChosenStatement(state, code);
  // Returning before NewOutline keeps the shared graph free of an outline that would have neither
  // a call point nor a statement.
  if (!shared || !chosen) return;
  EbkOutline* entry = shared->NewOutline();
  auto* call = Insert(new EbkOutlineCallPointSyncNode({entry}, outline), code, code.Previous());
  // Listing the new outline on the label is what makes it an entry there: the reachability solver
  // and DecideSharedOutlines both read outlines from labels.
  destination->AddOutline(entry);
  if (StatementCount(state) >= 2) chosen = CopyBefore(*chosen, outline, *call);
  PlaceEntryStatements(*call, *chosen);
  if (EbkIsCrossCall(code))
    record_.Map(entry, outline);
  else if (EbkIsCrossJump(code)) {
    // A jump never returns to this outline, so the entry stands for whatever this outline stands
    // for, and stays unmapped if that is not known.
    if (EbkOutline* caller = record_.MappingOf(outline)) record_.Map(entry, caller);
  } else {
    FatalGeneralErrorF("Interprocedural, but neither CrossCall nor CrossJump");
  }
}

// After the call the caller's outline goes on with the statement at which the called code ended.
void EbkUpdateOutlineInformationExporter::ContinueAfterCrossCall(EbkOutline* outline, EbkStatementSyncNode* chosen,
                                                                 size_t statements, EbkCodeNode& code) {
  if (EbkOutlinePointSyncNode* entry = EbkClusterOutlinePoint(code, outline, true)) {
    // The copy goes in front of the call point rather than directly before the code, so the point
    // stays in the cluster of its instruction.
    if (statements >= 2) chosen = CopyBefore(*chosen, outline, *entry);
    EbkLabelNode* destination = EbkDestinationLabelNode(code);
    for (EbkOutline* listed : entry->OutlineList())
      if (EbkStatementSyncNode* found = destination ? CalleeStatement(destination, listed) : nullptr) {
        chosen = found;
        break;
      }
  }
  // If the called code yields no statement, or there is no call point, the statement current
  // before the call carries on behind it.
  CopyAfter(*chosen, outline, code);
}

// A graph that runs into shared code enters it as a cross jump would.
void EbkUpdateOutlineInformationExporter::FallIntoSharedCode(EbkOutline* outline, EbkStatementSyncNode* chosen,
                                                             size_t statements, EbkNode& node) {
  // Only the last node that matters to the outline gets past this test, so the entry is made at
  // the end of the graph.
  if (!EndsGraphFor(node, outline) || !GraphFallsThrough(graph_)) return;
  const EbkOutlinePointSyncNode* own = node.AsOutlinePointSyncNode();
  // The cluster search begins at the node before this one, so a call point that is itself the last
  // node needs its own test. Either way the entry already exists.
  if ((own && own->Outline() == outline && own->AsOutlineCallPointSyncNode()) ||
      EbkClusterOutlinePoint(node, outline, true))
    return;
  EbkGraph* next = FollowingGraph(record_, graph_);
  if (!next) FatalGeneralErrorF("Fall through to non-existing graph.");
  if (!IsSharedGraph(*next)) return;
  if (!next->First()) FatalGeneralErrorF("Cross Jump graph contains no nodes.");
  EbkLabelNode* start = next->First()->AsLabelNode();
  if (!start) FatalGeneralErrorF("First node of cross jump graph not label.");
  // The label must be kept because the solver starts outlines only at kept labels; an entry listed
  // on another label would never become live.
  if (!(start->Label()->Flags() & EbkLabel::kKept)) FatalGeneralErrorF("Start label of cross jump graph not interprocedural.");
  EbkOutline* entry = next->NewOutline();
  auto* call = Insert(new EbkOutlineCallPointSyncNode({entry}, outline), node, &node);
  start->AddOutline(entry);
  if (chosen && statements >= 2) CopyBefore(*chosen, outline, *call);
  // As with a cross jump, the new outline takes over the caller of this one, if it has a mapping.
  if (EbkOutline* caller = record_.MappingOf(outline)) record_.Map(entry, caller);
}
