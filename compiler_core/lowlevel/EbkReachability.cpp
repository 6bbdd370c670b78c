// The forward solver over a graph's runs and the per-outline reachability of sync points.
#include "compiler_core/lowlevel/EbkReachability.h"

#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/lowlevel/EbkGraph.h"
#include "compiler_core/lowlevel/EbkGraphEmission.h"
#include "compiler_core/lowlevel/EbkLabel.h"
#include "compiler_core/lowlevel/EbkLabelNode.h"
#include "compiler_core/lowlevel/EbkSyncNodes.h"

#include <algorithm>
#include <unordered_map>

// Ordering by number rather than by address makes iteration the same from run to run. It relies on
// distinct numbers: two nodes with equal ones would count as a single member of a set.
bool EbkNodeCreationOrder::operator()(const EbkNode* a, const EbkNode* b) const { return a->Number() < b->Number(); }

bool EndsOutlineTracking(const EbkNode& node) {
  const EbkCodeNode* code = node.AsCodeNode();
  if (!code) return false;
  const EbkInstruction& instruction = *code->Instruction();
  if ((code->Flags() & EbkCodeNode::kEndsFlow) || instruction.EndsFlowHere(code, false)) return true;
  if (instruction.StopsFallThrough() || instruction.StopsFallThroughBefore() || instruction.StopsFallThroughAfter())
    return true;
  // A call that doesn't fall through still keeps the outlines if it has an exception destination,
  // since the flow can go on there.
  return instruction.IsCall() && !instruction.FallsThrough() && !instruction.HasExceptionDestination();
}

void EbkSyncReachabilityOutlineState::Add(EbkSyncWithOutlineNode* node) {
  // The set guards the vector against duplicates, so both hold the same nodes while the vector
  // keeps the order of arrival. Changing one without the other would break comparison or
  // iteration.
  if (members_.insert(node).second) nodes_.push_back(node);
}

void EbkSyncReachabilityOutlineState::Clear() {
  nodes_.clear();
  members_.clear();
}

void EbkSyncReachabilityOutlineState::Join(const EbkSyncReachabilityOutlineState& other) {
  for (EbkSyncWithOutlineNode* node : other.nodes_) Add(node);
}

void EbkSyncReachabilityOutlineState::Transfer(EbkOutline* outline, EbkSyncWithOutlineNode& node) {
  if (!IsRelevant(node)) return;
  // A relevant node replaces whatever was passed before it; several nodes can stand together only
  // after a join of paths.
  Clear();
  // A point that does not stand for its own outline leaves that outline with nothing passed.
  if (const EbkOutlinePointSyncNode* point = node.AsOutlinePointSyncNode()) {
    // For outline A, a point listing only B leaves A's state empty, while a point whose list
    // includes A becomes its single member.
    const std::vector<EbkOutline*>& list = point->OutlineList();
    if (std::find(list.begin(), list.end(), outline) == list.end()) return;
  }
  Add(&node);
}

bool EbkSyncReachabilityOutlineState::Contains(const EbkSyncWithOutlineNode* node) const {
  return members_.count(node) != 0;
}

bool EbkStatementsReachabilityOutlineState::IsRelevant(const EbkSyncWithOutlineNode& node) const {
  // Outline points are not relevant here, so they neither replace nor clear the statement passed
  // last.
  return node.AsStatementSyncNode() != nullptr;
}

template <class State>
const State* EbkDataflowForward<State>::InState(const EbkNode* node) const {
  auto found = in_.find(node);
  return found == in_.end() ? nullptr : found->second.get();
}

template <class State>
const State* EbkDataflowForward<State>::OutState(const EbkNode* node) const {
  // Out-states are filed under the last node of a run and in-states under its first, so asking for
  // a node inside a run gives null.
  auto found = out_.find(node);
  return found == out_.end() ? nullptr : found->second.get();
}

template <class State>
void EbkDataflowForward<State>::JoinOut(State& state, const EbkNode* key) const {
  // A predecessor that has not been solved yet adds nothing. If it lies later in the layout, the
  // next pass brings its state in.
  if (const State* out = OutState(key)) Join(state, *out);
}

template <class State>
void EbkDataflowForward<State>::GatherInto(State& state, EbkNode& node) const {
  EbkObjectNode* previous = node.PreviousObjectNode();
  if (node.AsObjectNode()) {
    for (uint32_t i = 0; i < node.PredecessorCount(); ++i) {
      EbkNode* predecessor = node.Predecessor(i);
      if (!predecessor->AsObjectNode()) continue;
      // For the predecessor directly before in the layout, the state is taken after the
      // neighbouring node, so sync nodes between the two objects count. Another predecessor jumps
      // past them.
      JoinOut(state, predecessor == previous ? node.Previous() : predecessor);
    }
    if (node.AsLabelNode() && !previous && node.Previous()) JoinOut(state, node.Previous());
    return;
  }
  EbkObjectNode* following = node.NextObjectNode();
  // A sync or comment node has no flow edges of its own to gather from. It takes the state of the
  // object before it only if the flow really runs on, either to the next object or out of the
  // graph's end; behind a plain jump it gets nothing.
  if (previous && following && previous->HasSuccessor(following)) {
    JoinOut(state, previous);
  } else if (previous && !following && GraphFallsThrough(graph_)) {
    if (const State* out = OutState(previous)) state = *Copy(*out);
  }
}

template <class State>
void EbkDataflowForward<State>::Solve() {
  graph_.BuildFlow(true);
  // Layout order inside one graph is chain order: counted once, whatever the positions say.
  std::unordered_map<const EbkNode*, size_t> place;
  for (EbkNode* node = graph_.First(); node; node = node->Next()) place.emplace(node, place.size());
  passes_ = 0;
  bool stable = false;
  while (!stable) {
    stable = true;
    ++passes_;
    for (EbkNode* node = graph_.First(); node; node = node->Next()) {
      std::unique_ptr<State> state = InitialState(*node);
      GatherInto(*state, *node);
      auto& in = in_[node];
      // The same in-state would lead to the same out-state, so the run is skipped and its recorded
      // result stays. On the first visit there is no record, so each run is worked through at
      // least once.
      if (in && Equal(*in, *state)) {
        while (!EbkNode::EndsBlock(*node)) node = node->Next();
        continue;
      }
      in = Copy(*state);
      EbkNode* end = node;
      for (;;) {
        Transfer(*state, *end);
        if (EbkNode::EndsBlock(*end)) break;
        end = end->Next();
      }
      for (uint32_t i = 0; end->AsObjectNode() && i < end->SuccessorCount(); ++i) {
        // Only an edge back, or to the run's own end, calls for another pass. A run ending at
        // place 7 with a successor at 3 does; a successor at 8 is still ahead in this pass.
        // Without such edges one pass is enough.
        auto where = place.find(end->Successor(i));
        if (where != place.end() && where->second <= place[end]) stable = false;
      }
      out_[end] = std::move(state);
      node = end;
    }
  }
}

template <class S>
auto EbkPerOutlineAnalyzer<S>::Copy(const State& state) const -> std::unique_ptr<State> {
  return std::make_unique<State>(state);
}

template <class S>
void EbkPerOutlineAnalyzer<S>::Join(State& into, const State& from) const {
  if (&into == &from) return;
  // An outline known on only one of the joined paths stays live with that path's nodes; outlines
  // known on both get the union.
  if (into.outlines.empty()) {
    into.outlines = from.outlines;
    return;
  }
  for (const auto& [outline, state] : from.outlines) {
    auto [where, inserted] = into.outlines.emplace(outline, state);
    if (!inserted) where->second.Join(state);
  }
}

template <class S>
void EbkPerOutlineAnalyzer<S>::Transfer(State& state, EbkNode& node) const {
  if (const EbkLabelNode* label = node.AsLabelNode()) {
    if (label->Label()->Flags() & EbkLabel::kKept)
      for (EbkOutline* outline : label->Outlines()) state.outlines.try_emplace(outline);
    return;
  }
  if (EndsOutlineTracking(node)) {
    state.outlines.clear();
    return;
  }
  if (EbkSyncWithOutlineNode* sync = node.AsSyncWithOutlineNode()) {
    auto entry = state.outlines.find(sync->Outline());
    // A sync node doesn't make its outline live; without an entry it is ignored.
    if (entry != state.outlines.end()) entry->second.Transfer(sync->Outline(), *sync);
  }
}

template <class S>
bool EbkPerOutlineAnalyzer<S>::Equal(const State& a, const State& b) const {
  // The sizes must match first, because this form of std::equal reads as many entries from b as a
  // has.
  if (a.outlines.size() != b.outlines.size()) return false;
  return std::equal(a.outlines.begin(), a.outlines.end(), b.outlines.begin(), [](const auto& x, const auto& y) {
    return x.first == y.first && x.second == y.second;
  });
}

template <class S>
auto EbkPerOutlineAnalyzer<S>::InitialState(const EbkNode& node) const -> std::unique_ptr<State> {
  auto state = std::make_unique<State>();
  EbkGraph& graph = this->Graph();
  // A function graph starts its default outline at its first node, a kind 1 graph at each kept
  // label. In other graphs nothing is live until a kept label lists an outline.
  bool entry = graph.Kind() == EbkGraph::kFunction && &node == graph.First();
  if (graph.Kind() == 1 && node.AsLabelNode()) entry = (node.AsLabelNode()->Label()->Flags() & EbkLabel::kKept) != 0;
  if (entry) state->outlines.try_emplace(graph.DefaultOutline());
  return state;
}

// The template bodies are in this source file, so a new kind of outline state needs its own two
// instantiations here or its users won't link.
template class EbkDataflowForward<EbkPerOutlineDataflowState<EbkSyncReachabilityOutlineState>>;
template class EbkDataflowForward<EbkPerOutlineDataflowState<EbkStatementsReachabilityOutlineState>>;
template class EbkPerOutlineAnalyzer<EbkSyncReachabilityOutlineState>;
template class EbkPerOutlineAnalyzer<EbkStatementsReachabilityOutlineState>;
