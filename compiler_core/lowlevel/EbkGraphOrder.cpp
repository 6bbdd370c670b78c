// The module order of the graphs: groups by segment and primary entry, insertion behind a
// graph and the chain of graphs it runs into, removal, lookups, and the order of a group by
// the jumps between its graphs.
#include "compiler_core/lowlevel/EbkGraphOrder.h"

#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/lowlevel/EbkGraph.h"
#include "compiler_core/lowlevel/EbkGraphEmission.h"
#include "compiler_core/lowlevel/EbkLabelNode.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <algorithm>
#include <queue>
#include <unordered_map>

namespace {

bool Links(const EbkGraph* from, const EbkGraph* to) {
  const std::vector<EbkGraph*>& links = from->GraphLinks();
  return std::find(links.begin(), links.end(), to) != links.end();
}

// Behind `after` in the list, and behind the graphs it runs into unless `keepAfter`.
void InsertBehind(std::vector<EbkGraph*>& list, EbkGraph* graph, EbkGraph* after, bool keepAfter) {
  auto at = std::find(list.begin(), list.end(), after);
  if (at == list.end()) return;
  while (!keepAfter && at + 1 != list.end() && Links(*at, *(at + 1))) ++at;
  list.insert(at + 1, graph);
}

void Erase(std::vector<EbkGraph*>& list, const EbkGraph* graph) {
  auto found = std::find(list.begin(), list.end(), graph);
  if (found != list.end()) list.erase(found);
}

// The graph a label lies in: its node's, or the graph it is the entry of.
EbkGraph* GraphOfLabel(const EbkLabel* label) {
  if (!label) return nullptr;
  if (label->Node()) return label->Node()->Graph();
  return label->EntryOf();
}

}  // namespace

EbkGraphGroup* EbkGraphOrder::AdmittingGroup(const EbkGraph* graph) const {
  if (graph->IsPrimaryEntry()) return nullptr;
  for (const auto& group : groups_)
    if (group->segment == graph->Segment() && !group->layout.empty() && !group->layout.front()->IsPrimaryEntry())
      return group.get();
  return nullptr;
}

void EbkGraphOrder::AddDistinct(EbkGraph* graph) {
  if (distinct_.insert(graph).second) distinctGraphs_.push_back(graph);
}

void EbkGraphOrder::InsertGraph(EbkGraph* graph) {
  if (inOrder_.count(graph)) MsConsole::Instance().InternalError("EbkGraphOrder::InsertGraph", "Graph inserted twice.");
  EbkGraphGroup* group = AdmittingGroup(graph);
  if (!group) {
    groups_.push_back(std::make_unique<EbkGraphGroup>());
    group = groups_.back().get();
    group->segment = graph->Segment();
  }
  group->layout.push_back(graph);
  group->insertion.push_back(graph);
  auto at = allGraphs_.end();
  if (graph->IsPrimaryEntry())
    at = std::find_if(allGraphs_.begin(), allGraphs_.end(), [&](const EbkGraph* other) {
      return other->Segment() == graph->Segment() && !other->IsPrimaryEntry();
    });
  allGraphs_.insert(at, graph);
  inOrder_.insert(graph);
  AddDistinct(graph);
}

void EbkGraphOrder::InsertGraphAfter(EbkGraph* graph, EbkGraph* after, bool keepAfter) {
  const char* where = "EbkGraphOrder::InsertGraphAfter";
  if (inOrder_.count(graph)) MsConsole::Instance().InternalError(where, "Graph inserted twice.");
  EbkGraphGroup* group = FindGroup(after);
  if (!group) MsConsole::Instance().InternalError(where, "Graph not found.");
  InsertBehind(group->layout, graph, after, keepAfter);
  group->insertion.push_back(graph);
  InsertBehind(allGraphs_, graph, after, keepAfter);
  inOrder_.insert(graph);
  AddDistinct(graph);
}

void EbkGraphOrder::RemoveGraph(EbkGraph* graph) {
  for (auto group = groups_.begin(); group != groups_.end(); ++group) {
    if (std::find((*group)->layout.begin(), (*group)->layout.end(), graph) == (*group)->layout.end()) continue;
    Erase((*group)->layout, graph);
    Erase((*group)->insertion, graph);
    if ((*group)->layout.empty()) groups_.erase(group);
    break;
  }
  Erase(allGraphs_, graph);
  inOrder_.erase(graph);
  Erase(distinctGraphs_, graph);
  distinct_.erase(graph);
}

EbkGraphGroup* EbkGraphOrder::FindGroup(const EbkGraph* graph) const {
  for (const auto& group : groups_)
    if (std::find(group->layout.begin(), group->layout.end(), graph) != group->layout.end()) return group.get();
  return nullptr;
}

EbkGraphGroup& EbkGraphOrder::GroupOf(const EbkGraph* graph) const {
  EbkGraphGroup* group = FindGroup(graph);
  if (!group) FatalGeneralError("Couldn't find the graph");
  return *group;
}

EbkGraphGroup& EbkGraphOrder::GroupOfInInsertionList(const EbkGraph* graph) const {
  for (const auto& group : groups_)
    if (std::find(group->insertion.begin(), group->insertion.end(), graph) != group->insertion.end())
      return *group;
  FatalGeneralError("Couldn't find the graph");
}

namespace {

std::vector<EbkGraph*>::const_iterator PlaceIn(const std::vector<EbkGraph*>& layout, const EbkGraph* graph) {
  auto at = std::find(layout.begin(), layout.end(), graph);
  if (at == layout.end()) FatalGeneralError("Iterator must not be end().");
  return at;
}

}  // namespace

EbkGraph* EbkGraphOrder::NextGraphInGroup(const EbkGraph* graph) const {
  const std::vector<EbkGraph*>& layout = GroupOf(graph).layout;
  auto at = PlaceIn(layout, graph) + 1;
  return at == layout.end() ? nullptr : *at;
}

EbkGraph* EbkGraphOrder::PreviousGraphInGroup(const EbkGraph* graph) const {
  const std::vector<EbkGraph*>& layout = GroupOf(graph).layout;
  auto at = PlaceIn(layout, graph);
  return at == layout.begin() ? nullptr : *(at - 1);
}

EbkGraph* EbkGraphOrder::FallThroughChainEnd(const std::vector<EbkGraph*>& layout, EbkGraph* start) {
  auto at = std::find(layout.begin(), layout.end(), start);
  if (at == layout.end()) return start;
  while (at + 1 != layout.end() && ((*at)->FallsIntoNext() || Links(*at, *(at + 1)))) ++at;
  return *at;
}

std::vector<EbkGraph*> EbkGraphOrder::OrderGroupByJumps(const EbkGraphGroup& group) {
  const std::vector<EbkGraph*>& layout = group.layout;
  std::unordered_map<const EbkGraph*, size_t> index;
  for (size_t i = 0; i < layout.size(); ++i) index[layout[i]] = i;
  std::vector<std::vector<size_t>> links(layout.size());
  std::vector<uint32_t> incoming(layout.size(), 0);
  auto link = [&](size_t from, size_t to) {
    links[from].push_back(to);
    ++incoming[to];
  };
  for (size_t i = 0; i < layout.size(); ++i) {
    for (EbkNode* node = layout[i]->First(); node; node = node->Next()) {
      const EbkCodeNode* code = node->AsCodeNode();
      if (!code || !(code->Flags() & EbkCodeNode::kLeavesGraph)) continue;
      const EbkInstruction& instruction = *code->Instruction();
      if (!instruction.IsBranch() && !instruction.IsCall()) continue;
      auto target = index.find(GraphOfLabel(instruction.Destination()));
      if (target != index.end() && target->second != i) link(i, target->second);
    }
    if (i + 1 < layout.size() && GraphFallsThrough(*layout[i])) link(i, i + 1);
  }
  // The first graph in layout order that no graph still waiting jumps into; with none, the
  // first graph still waiting.
  std::priority_queue<size_t, std::vector<size_t>, std::greater<>> ready;
  for (size_t i = 0; i < layout.size(); ++i)
    if (incoming[i] == 0) ready.push(i);
  std::vector<bool> taken(layout.size(), false);
  size_t firstWaiting = 0;
  std::vector<EbkGraph*> ordered;
  while (ordered.size() < layout.size()) {
    while (!ready.empty() && taken[ready.top()]) ready.pop();
    while (taken[firstWaiting]) ++firstWaiting;
    size_t next = firstWaiting;
    if (!ready.empty()) {
      next = ready.top();
      ready.pop();
    }
    taken[next] = true;
    ordered.push_back(layout[next]);
    for (size_t to : links[next])
      if (--incoming[to] == 0 && !taken[to]) ready.push(to);
  }
  return ordered;
}
