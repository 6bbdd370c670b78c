// Module cross-call: instruction sequences that occur at two or more places of a group's
// functions move into one subroutine graph, and every place calls it. Candidates are the
// code nodes a sequence may start at, sorted by the instructions' order and gathered into
// batches of equal first instructions; each batch's sequence tree chooses what to share.
#include "compiler_core/lowlevel/BtBacktraceHandler.h"
#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/lowlevel/EbkCrossCallHandler.h"
#include "compiler_core/lowlevel/EbkCrossCallPrelude.h"
#include "compiler_core/lowlevel/EbkCrossCallTree.h"
#include "compiler_core/lowlevel/EbkGraph.h"
#include "compiler_core/lowlevel/EbkGraphOrder.h"
#include "compiler_core/lowlevel/EbkHandler.h"
#include "compiler_core/lowlevel/EbkInstruction.h"
#include "compiler_core/lowlevel/EbkLabel.h"
#include "compiler_core/lowlevel/EbkLabelNode.h"
#include "compiler_core/lowlevel/EbkOptimizationHandler.h"
#include "compiler_core/lowlevel/EbkOutlineQueries.h"
#include "compiler_core/lowlevel/EbkSequenceMover.h"
#include "compiler_core/lowlevel/EbkSubroutineBuilder.h"
#include "compiler_core/lowlevel/EbkSyncNodes.h"
#include "compiler_core/output/setup/OgOutput.h"
#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/util/GePhaseTimer.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <unordered_map>

namespace {

constexpr size_t kBatchLimit = 100;
constexpr size_t kCandidateReserve = 8000;
// The handler's "no limit": each round shares bytes, so the rounds end by themselves, but a
// group is searched no more often than this.
constexpr int32_t kRoundsWithoutLimit = 16;

using Batch = std::vector<EbkNode*>;

struct ChangedNodeOrder {
  bool operator()(const EbkNode* a, const EbkNode* b) const { return a->Number() < b->Number(); }
};
using NodeSet = std::set<const EbkNode*, ChangedNodeOrder>;

bool TakesPart(const EbkGraph& graph) {
  return (graph.OptionFlags() & EbkGraph::kCrossCallFlag) &&
         (graph.Kind() != EbkGraph::kFunction || graph.FunctionClass() != 3);
}

// A start: a code node a sequence may begin with, or a loop's head with the number of object
// nodes from it to the first of its predecessors behind it.
struct CallStart {
  EbkNode* node;
  int32_t loopDistance;
};

// The loop distance of each label of the graph a sequence may hold that has a predecessor
// behind it.
std::unordered_map<const EbkNode*, int32_t> LoopHeads(const EbkGraph& graph, const EbkCrossCallTree::LabelUses& uses) {
  std::unordered_map<const EbkNode*, int32_t> ordinal;  // looked up, never walked
  for (EbkNode* node = graph.First(); node; node = node->Next())
    if (node->AsCodeNode() || node->AsLabelNode() || node->AsPadNode()) ordinal.emplace(node, int32_t(ordinal.size()));
  std::unordered_map<const EbkNode*, int32_t> heads;  // looked up, never walked
  for (EbkNode* node = graph.First(); node; node = node->Next()) {
    const EbkLabelNode* label = node->AsLabelNode();
    if (!label || !EbkCrossCallTree::Joins(uses, *label)) continue;
    const int32_t at = ordinal.at(node);
    int32_t distance = -1;
    for (uint32_t flow = 0; flow < node->PredecessorCount(); ++flow) {
      auto from = ordinal.find(node->Predecessor(flow));
      if (from != ordinal.end() && from->second > at && (distance < 0 || from->second - at < distance))
        distance = from->second - at;
    }
    if (distance > 0) heads.emplace(node, distance);
  }
  return heads;
}

std::vector<CallStart> CollectCandidates(EbkCrossCallHandler& handler, const std::vector<EbkGraph*>& layout,
                                         const EbkCrossCallTree::LabelUses& uses) {
  std::vector<CallStart> candidates;
  candidates.reserve(kCandidateReserve);
  for (EbkGraph* graph : layout) {
    if (!TakesPart(*graph)) continue;
    const std::unordered_map<const EbkNode*, int32_t> heads = LoopHeads(*graph, uses);
    for (EbkNode* node = graph->First(); node; node = node->Next()) {
      if (auto head = heads.find(node); head != heads.end()) candidates.push_back({node, head->second});
      if (EbkCodeNode* code = node->AsCodeNode())
        if (EbkCrossCallTree::Joins(handler, *code) && handler.MayOutline(*code)) candidates.push_back({code, 0});
    }
  }
  return candidates;
}

// Equal first instructions make a batch; neighbouring batches are merged up to the limit, so
// that a tree covers more than one kind of start but stays small.
std::vector<Batch> MakeBatches(EbkCrossCallHandler& handler, const std::vector<CallStart>& candidates) {
  std::vector<uint32_t> order(candidates.size());
  for (uint32_t index = 0; index < order.size(); ++index) order[index] = index;
  // Loop heads first, the shortest loops first; then the instructions in their order.
  auto ordered = [&](uint32_t a, uint32_t b) {
    const EbkCodeNode* x = candidates[a].node->AsCodeNode();
    const EbkCodeNode* y = candidates[b].node->AsCodeNode();
    if (!x || !y) return !x && (y || candidates[a].loopDistance < candidates[b].loopDistance);
    return x->Instruction()->HasOrder() && y->Instruction()->HasOrder() && handler.InstrLessThan(*x, *y);
  };
  std::stable_sort(order.begin(), order.end(), ordered);
  // A start is compared only with the later ones of its equality key: the others never equal
  // it. Each key's positions are in sorted order, so the first peer ordered after the start
  // ends its search, as the first such position did. Loop heads are equal to each other.
  std::unordered_map<uint64_t, std::vector<size_t>> peersOfKey;  // looked up, never walked
  std::vector<size_t> heads;
  std::vector<const std::vector<size_t>*> peers(order.size());
  std::vector<size_t> rank(order.size());
  for (size_t at = 0; at < order.size(); ++at) {
    const EbkCodeNode* code = candidates[order[at]].node->AsCodeNode();
    std::vector<size_t>& same = code ? peersOfKey[handler.InstrEqualityKey(*code)] : heads;
    rank[at] = same.size();
    same.push_back(at);
    peers[at] = &same;
  }
  auto match = [&](uint32_t first, uint32_t next) {
    EbkCodeNode* a = candidates[first].node->AsCodeNode();
    EbkCodeNode* b = candidates[next].node->AsCodeNode();
    return !a || handler.InstrEquals(a->Graph(), b->Graph(), a, b, *a->Instruction(), *b->Instruction());
  };
  std::vector<bool> taken(candidates.size(), false);
  std::vector<std::pair<uint32_t, Batch>> keyed;
  for (size_t at = 0; at < order.size(); ++at) {
    const uint32_t first = order[at];
    if (taken[first]) continue;
    Batch batch{candidates[first].node};
    uint32_t key = first;
    const std::vector<size_t>& same = *peers[at];
    for (size_t peer = rank[at] + 1; peer < same.size() && !ordered(first, order[same[peer]]); ++peer) {
      const uint32_t next = order[same[peer]];
      if (taken[next] || !match(first, next)) continue;
      taken[next] = true;
      batch.push_back(candidates[next].node);
      key = std::min(key, next);
    }
    if (batch.size() >= 2) keyed.emplace_back(key, std::move(batch));
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Batch> batches;
  for (auto& [key, batch] : keyed) {
    if (!batches.empty() && batches.back().size() + batch.size() <= kBatchLimit) {
      batches.back().insert(batches.back().end(), batch.begin(), batch.end());
    } else {
      batches.push_back(std::move(batch));
    }
  }
  // Within a batch the starts keep the order they were collected in.
  for (auto& batch : batches)
    std::stable_sort(batch.begin(), batch.end(), [](const EbkNode* a, const EbkNode* b) {
      return a->Number() < b->Number();
    });
  return batches;
}

// A copy from the first instruction of its prelude to the last of the sequence, and the number
// of prelude instructions it has (its chain).
struct Occurrence {
  EbkNode* first;
  EbkNode* last;
  uint32_t depth;
  EbkNode* start;  // where the sequence proper begins
};

// The graph the subroutine is written after: one whose copy is followed by the graph's final
// flow-ending instruction, else any of the graphs involved, as the handler picks.
EbkGraph* SubroutineHome(EbkCrossCallHandler& handler, const std::vector<Occurrence>& occurrences) {
  std::vector<EbkGraph*> atEnd, all;
  for (const Occurrence& occurrence : occurrences) {
    EbkGraph* graph = occurrence.first->Graph();
    if (std::find(all.begin(), all.end(), graph) == all.end()) all.push_back(graph);
    const EbkObjectNode* after = occurrence.last->NextObjectNode();
    const EbkCodeNode* code = after ? after->AsCodeNode() : nullptr;
    if (code && code->EndsFlowHere() && !code->NextObjectNode() &&
        std::find(atEnd.begin(), atEnd.end(), graph) == atEnd.end())
      atEnd.push_back(graph);
  }
  return handler.ChooseSubroutineGraph(atEnd.empty() ? all : atEnd);
}

void RebuildFlows(EbkGraph& graph) {
  graph.ClearCaches();
  graph.BuildFlow(true);
}

// The copies, the deepest chain first; each starts its chain's number of instructions before
// the sequence.
std::vector<Occurrence> Occurrences(EbkCrossCallHandler& handler, const EbkCrossCallTree::Choice& choice) {
  std::vector<Occurrence> occurrences;
  const EbkCrossCallPrelude::Chains chains = EbkCrossCallPrelude::Find(handler, choice.starts, choice.ends);
  for (auto chain = chains.rbegin(); chain != chains.rend(); ++chain)
    for (EbkNode* start : chain->second) {
      EbkNode* first = start;
      for (uint32_t step = 0; first && step < chain->first; ++step) first = EbkCrossCallTree::StepBack(handler, *first);
      const size_t index = size_t(std::find(choice.starts.begin(), choice.starts.end(), start) - choice.starts.begin());
      if (!first || index == choice.ends.size()) FatalGeneralError("Mismatch in cross call count.");
      occurrences.push_back({first, choice.ends[index], chain->first, start});
    }
  return occurrences;
}

// The label the copy ends at is entered from outside it too: it stays in the function, behind
// the call, and the copy's branches to it go to a label of their own at the copy's end instead.
// Answers the node the copy now ends before.
EbkNode* StayBehind(EbkGraph& graph, const Occurrence& occurrence) {
  EbkLabelNode* entry = occurrence.last->AsLabelNode();
  EbkLabel* own = nullptr;
  for (EbkNode* node = occurrence.first; node != entry; node = node->Next()) {
    EbkCodeNode* code = node->AsCodeNode();
    if (!code || EbkCrossCallTree::NamedLabel(*code) != entry->Label()) continue;
    if (!own) {
      own = new EbkLabel(0);
      graph.StartPatchingAt(entry, true);
      graph.EmitLabel(own);
      graph.StopPatching();
    }
    code->ReplaceDestination(entry->Label(), own);
  }
  return entry;
}

// The labels the chains call: the subroutine's first for the deepest, one in front of the
// node each shallower chain's copies begin with (the moved copy's start, its chain's number of
// instructions back).
std::map<uint32_t, EbkLabel*> MakeEntries(EbkCrossCallHandler& handler, EbkGraph& subroutine, EbkLabel* first,
                                          const std::vector<Occurrence>& occurrences) {
  const uint32_t deepest = occurrences.front().depth;
  std::map<uint32_t, EbkLabel*> entries{{deepest, first}};
  for (const Occurrence& occurrence : occurrences) {
    if (entries.contains(occurrence.depth)) continue;
    EbkNode* at = occurrences.front().start;
    for (uint32_t step = 0; at && step < occurrence.depth; ++step) at = EbkCrossCallTree::StepBack(handler, *at);
    if (!at) FatalGeneralError("Start node in preludePath not in path.");
    auto* label = new EbkLabel(0);
    label->EnsureSymbol(subroutine.Name() + "_" + std::to_string(occurrence.depth), handler.Owner()->Output());
    subroutine.StartPatchingAt(at, true);
    subroutine.EmitLabel(label);
    subroutine.StopPatching();
    label->AddFlags(EbkLabel::kKept);
    entries[occurrence.depth] = label;
  }
  return entries;
}

// The first copy of the deepest chain moves into the new subroutine, which returns at its end;
// every later copy is joined with it there (its statements go in front of the code they stood
// before, under outlines of its own), and every copy leaves a call of its chain's entry in its
// place. Answers the nodes that changed.
// A graph a copy leaves loses its flows and gets them back once the group's extractions are
// done: nothing in between reads them, and rebuilding a large function after each copy made
// the pass quadratic in its size.
NodeSet Extract(EbkCrossCallHandler& handler, const EbkCrossCallTree::Choice& choice, std::vector<EbkGraph*>& stale,
                EbkCrossCallTree::LabelUses& uses) {
  EbkHandler& owner = *handler.Owner();
  const std::vector<Occurrence> occurrences = Occurrences(handler, choice);
  EbkGraph& origin = *occurrences.front().first->Graph();
  EbkSequenceMover mover(EbkSequenceMover::kCrossCall, owner, handler.Picker(nullptr));
  EbkSubroutineBuilder builder(owner, mover, origin, nullptr);
  EbkGraph& subroutine = *builder.Subroutine();
  // Its code is no function's tail: cross-jumping never enters it.
  subroutine.SetOptionFlags(subroutine.OptionFlags() & ~EbkGraph::kCrossJumpFlag);
  builder.InsertAfter(SubroutineHome(handler, occurrences));
  NodeSet changed;
  std::map<uint32_t, EbkLabel*> entries;
  for (size_t index = 0; index < occurrences.size(); ++index) {
    const Occurrence& occurrence = occurrences[index];
    EbkGraph& graph = *occurrence.first->Graph();
    if (std::find(stale.begin(), stale.end(), &graph) == stale.end()) {
      graph.DropFlows();
      stale.push_back(&graph);
    }
    EbkNode* end = choice.endsAtEntry ? StayBehind(graph, occurrence) : occurrence.last->Next();
    std::vector<EbkNode*> range;
    for (EbkNode* node = occurrence.first; node != end; node = node->Next()) range.push_back(node);
    changed.insert(range.begin(), range.end());
    EbkCrossCallTree::DropUses(uses, range);
    EbkLabel* entry = index == 0 ? builder.BuilderLabel() : entries.at(occurrence.depth);
    builder.AddSequence(occurrence.first, range.back(), index == 0 ? nullptr : entry->Node()->Next());
    builder.EmitCrossCall(graph, entry);
    builder.EmitReturn();
    if (index == 0) entries = MakeEntries(handler, subroutine, entry, occurrences);
    graph.SetCreationFlag(2);
    graph.ClearCaches();
  }
  subroutine.SetCreationFlag(2);
  RebuildFlows(subroutine);
  handler.SubroutineCreated(&subroutine, &origin);
  if (handler.KeepCallsIntoSubroutine(subroutine.FirstObjectNode(), subroutine.LastObjectNode(), true))
    subroutine.SetKeepCallMark(true);
  owner.Backtrace().EnteredByCalls(subroutine);
  return changed;
}

}  // namespace

bool EbkCrossCallHandler::CrossCallGroup(const std::vector<EbkGraph*>& layout) {
  // Batches hold nodes that the extraction removes: they stay allocated until the pass ends.
  EbkDeferredNodeDeletion deferred;
  EbkCrossCallTree::LabelUses uses = EbkCrossCallTree::CountLabelUses(layout);
  EbkCrossCallTree::JoinsCache joins;
  const std::vector<CallStart> candidates = CollectCandidates(*this, layout, uses);
  // Collected graph by graph along the chain, the candidates' numbers order the starts of one
  // graph; extraction only takes nodes out and puts calls in their place, so they stay true.
  EbkCrossCallTree::Positions positions;
  for (uint32_t index = 0; index < candidates.size(); ++index) positions.emplace(candidates[index].node, index);
  std::vector<Batch> batches = MakeBatches(*this, candidates);
  NodeSet changed;
  std::vector<EbkGraph*> stale;
  bool any = false;
  for (Batch& batch : batches) {
    for (;;) {
      std::erase_if(batch, [&](const EbkNode* node) { return changed.contains(node); });
      if (batch.size() < 2) break;
      const std::optional<EbkCrossCallTree::Choice> choice = EbkCrossCallTree(*this, batch, positions, uses, joins).Best();
      if (!choice) break;
      changed.merge(Extract(*this, *choice, stale, uses));
      any = true;
    }
  }
  for (EbkGraph* graph : stale) RebuildFlows(*graph);
  return any;
}

bool EbkCrossCallHandler::ModuleCrossCall() {
  using Flags = EbkOptimizationHandler;
  GePhaseTimer timer("Module Lowlevel Crosscall");
  if (!Flags::TestFlags(Flags::kCrossCall) || !Flags::TestFlags(Flags::kModulePasses)) return false;
  SetModulePassesRan();
  EbkHandler& owner = *Owner();
  const int32_t limit = MaxCrossCallRounds() < 0 ? kRoundsWithoutLimit : MaxCrossCallRounds();
  bool changed = false;
  std::vector<EbkGraphGroup*> groups;
  for (const auto& group : owner.GraphOrder().GroupList()) groups.push_back(group.get());
  for (EbkGraphGroup* group : groups)
    for (int32_t round = 0; round < limit; ++round) {
      // A round also shares code of the subroutines the rounds before made.
      const std::vector<EbkGraph*> layout = group->layout;
      owner.Backtrace().RefreshGroup(*group);
      if (!CrossCallGroup(layout)) break;
      changed = true;
      ++rounds_;
    }
  owner.Backtrace().RefreshModule(owner.GraphOrder());
  for (const auto& group : owner.GraphOrder().GroupList())
    for (EbkGraph* graph : group->layout) {
      graph->ClearCaches();
      RemoveUnneededBranches(*graph);
    }
  return changed;
}
