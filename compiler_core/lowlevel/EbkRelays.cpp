// Relays: where three or more long jumps of a group go to one destination, a small graph
// holding one long jump to it is placed between the graphs of the group, and the jumps become
// short jumps to it. Only with the module's relay bit, and only for jumps of graphs whose own
// relay bit is set.
#include "compiler_core/lowlevel/EbkRelays.h"

#include "compiler_core/lowlevel/BtBacktraceHandler.h"
#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/lowlevel/EbkGraph.h"
#include "compiler_core/lowlevel/EbkGraphOrder.h"
#include "compiler_core/lowlevel/EbkHandler.h"
#include "compiler_core/lowlevel/EbkInstructionHandler.h"
#include "compiler_core/lowlevel/EbkLabel.h"
#include "compiler_core/lowlevel/EbkLabelNode.h"
#include "compiler_core/lowlevel/EbkOptimizationHandler.h"
#include "compiler_core/util/GePhaseTimer.h"

#include <algorithm>
#include <cstdlib>
#include <map>

namespace {

// A relay is entered by jumps, like code several functions share.
constexpr int32_t kRelayGraphKind = 3;
// Room answers this, 4194304 bytes, when no short branch crosses the position; it is also where
// the halving starts from above.
constexpr int32_t kFarthest = 1 << 22;

// The longer-than-shortest jumps to one label. A relay takes its jumps out of the list, so the
// rest can still share another relay at a lower boundary.
struct RelayCandidate {
  EbkLabel* destination;
  std::vector<EbkCodeNode*> jumps;
};

// Run gathers the candidates and tries the boundaries from the last down, with Room and Reaches as
// tests and MakeRelay as the change. Positions hold only until a span or the order changes, so
// whatever changes one calls LayOut before positions are read again.
class EbkRelayStep {
public:
  EbkRelayStep(EbkHandler& handler, EbkGraphGroup& group) : handler_(handler), group_(group) {}
  void Run();

private:
  bool InGroup(const EbkGraph* graph) const {
    return std::find(group_.layout.begin(), group_.layout.end(), graph) != group_.layout.end();
  }
  // The group's graph holding the label; null outside the group.
  EbkGraph* GraphOf(const EbkLabel& label) const {
    // A label with a node belongs to the graph that contains it; otherwise the graph it is the
    // entry of counts, so a graph's entry needs no label node to be a destination.
    EbkGraph* graph = label.Node() && label.Node()->Container() ? label.Node()->Container()->AsGraph()
                                                                : label.EntryOf();
    return InGroup(graph) ? graph : nullptr;
  }
  // A jump to another graph of the group, or a call that ends the flow there; its label.
  EbkLabel* Destination(const EbkCodeNode& code) const;
  void LayOut() const;
  // The bytes that can go in at `position` before a short jump across it is out of range.
  int32_t Room(int32_t position) const;
  // Whether the jump at its shortest span reaches `position` once `inserted` bytes went in
  // there.
  bool Reaches(EbkCodeNode& jump, int32_t position, int32_t inserted) const;
  void MakeRelay(RelayCandidate& candidate, size_t after, const std::vector<EbkCodeNode*>& listed);

  EbkHandler& handler_;
  EbkGraphGroup& group_;
};

EbkLabel* EbkRelayStep::Destination(const EbkCodeNode& code) const {
  const uint32_t flags = code.Flags();
  const bool tailCall = code.Instruction()->IsCall() && (flags & EbkCodeNode::kEndsFlow) &&
                        !(flags & (EbkCodeNode::kLeavesGraph | EbkCodeNode::kCrossCall));
  if (!code.IsJumpOutOfGraph() && !tailCall) return nullptr;
  EbkLabel* label = code.Instruction()->Destination();
  return label && GraphOf(*label) ? label : nullptr;
}

void EbkRelayStep::LayOut() const {
  int32_t end = 0;
  for (EbkGraph* graph : group_.layout) {
    graph->ClearCaches();
    graph->BuildFlow(true);
    // Each graph starts where the one before ended, so a changed size moves everything behind it
    // and the whole group is laid out again.
    end = graph->EndPosition(end);
  }
}

int32_t EbkRelayStep::Room(int32_t position) const {
  int32_t room = kFarthest;
  for (EbkGraph* graph : group_.layout)
    for (EbkNode* node = graph->First(); node; node = node->Next()) {
      EbkCodeNode* code = node->AsCodeNode();
      if (!code || !code->Instruction()->IsBranch() || code->Size() != code->Instruction()->ShortestSpan()) continue;
      const EbkLabel* label = code->Instruction()->Destination();
      const EbkGraph* target = label ? GraphOf(*label) : nullptr;
      if (!target) continue;
      const int32_t to = label->Node() ? label->Node()->NodePosition() : target->StartPosition();
      const int32_t from = code->NodePosition();
      // The far end is included, the near one not: with a branch at 10 to 20, bytes put in at 20
      // push the target away, but at 10 they move both ends alike.
      if (!(std::min(from, to) < position && position <= std::max(from, to))) continue;
      const int32_t distance = label->Node() ? code->DistanceTo(*label->Node()).distance
                                             : code->DistanceToPosition(to).distance;
      // Inserted bytes lengthen the distance away from zero: 20 bytes turn -100 into -120 and 100
      // into 120.
      const int32_t step = distance < 0 ? -1 : 1;
      // The most that still reaches, found by halving.
      int32_t low = 0, high = kFarthest;
      while (low < high) {
        // Rounding up makes the loop end: with low 4 and high 5 the middle is 5, so either outcome
        // closes the gap. Rounded down, it could stay at 4 forever.
        const int32_t middle = low + (high - low + 1) / 2;
        if (code->Instruction()->IsOutOfRange(distance + step * middle, code->Size()))
          high = middle - 1;
        else
          low = middle;
      }
      room = std::min(room, low);
    }
  return room;
}

bool EbkRelayStep::Reaches(EbkCodeNode& jump, int32_t position, int32_t inserted) const {
  const uint32_t span = jump.Size();
  jump.SetSpan(jump.Instruction()->ShortestSpan());
  LayOut();
  // A jump behind the insertion moves along while the relay starts at the position. A jump at 500
  // with 4 bytes inserted at 400 is measured to 396, the same as from 504 to 400.
  const int32_t shifted = jump.NodePosition() >= position ? position - inserted : position;
  const bool reaches = !jump.Instruction()->IsOutOfRange(jump.DistanceToPosition(shifted).distance, jump.Size());
  // The trial leaves no trace: the old span comes back and the group is laid out again before
  // positions are read elsewhere.
  jump.SetSpan(span);
  LayOut();
  return reaches;
}

void EbkRelayStep::MakeRelay(RelayCandidate& candidate, size_t after, const std::vector<EbkCodeNode*>& listed) {
  EbkGraph& before = *group_.layout[after];
  auto* relay = new EbkGraph(before, kRelayGraphKind, nullptr);
  relay->SetDone(true);
  auto* label = new EbkLabel(0);
  label->EnsureSymbol(relay->Name(), handler_.Output());
  relay->EmitLabel(label);
  label->AddFlags(EbkLabel::kKept);
  EbkCodeNode* jump = relay->EmitInstruction(
      handler_.Instructions()->MakeUncondJump(relay, GraphOf(*candidate.destination), candidate.destination));
  jump->AddFlags(EbkCodeNode::kLeavesGraph);
  jump->SetSpan(jump->Instruction()->LongestSpan());
  handler_.GraphOrder().InsertGraphAfter(relay, &before, false);
  for (EbkCodeNode* redirected : listed) {
    redirected->Retarget(label);
    redirected->AddFlags(EbkCodeNode::kLeavesGraph);
    redirected->SetSpan(redirected->Instruction()->ShortestSpan());
    handler_.Backtrace().ShareCode(*label, *redirected->Graph());
    candidate.jumps.erase(std::find(candidate.jumps.begin(), candidate.jumps.end(), redirected));
  }
  LayOut();
}

void EbkRelayStep::Run() {
  LayOut();
  std::vector<RelayCandidate> candidates;
  std::map<const EbkLabel*, size_t> byLabel;
  for (EbkGraph* graph : group_.layout) {
    if (!(graph->OptionFlags() & EbkGraph::kRelayFlag)) continue;
    for (EbkNode* node = graph->First(); node; node = node->Next()) {
      EbkCodeNode* code = node->AsCodeNode();
      EbkLabel* label = code ? Destination(*code) : nullptr;
      if (!label || code->Size() == code->Instruction()->ShortestSpan()) continue;
      auto [found, made] = byLabel.emplace(label, candidates.size());
      if (made) candidates.push_back({label, {}});
      candidates[found->second].jumps.push_back(code);
    }
  }
  // Destinations with more jumps get the room first, and ties keep walk order. The indexes in
  // byLabel are stale from here on.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const RelayCandidate& a, const RelayCandidate& b) { return a.jumps.size() > b.jumps.size(); });
  candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                  [](const RelayCandidate& candidate) { return candidate.jumps.size() < 3; }),
                   candidates.end());
  if (candidates.empty() || group_.layout.size() < 2) return;
  // One size, taken from a jump of the largest candidate, stands for the relay of every candidate.
  const auto relaySize = static_cast<int32_t>(candidates.front().jumps.front()->Instruction()->LongestSpan());
  // With three graphs the boundaries are 2 and 1, behind graphs 1 and 0. Going down, a relay put
  // in at one boundary leaves the indexes still to come naming the same graphs.
  for (size_t boundary = group_.layout.size() - 1; boundary >= 1; --boundary)
    for (RelayCandidate& candidate : candidates) {
      if (candidate.jumps.size() < 3) continue;
      const int32_t position = group_.layout[boundary - 1]->EndPosition();
      if (Room(position) < relaySize) continue;
      std::vector<EbkCodeNode*> listed;
      for (EbkCodeNode* jump : candidate.jumps)
        if (Reaches(*jump, position, relaySize)) listed.push_back(jump);
      if (listed.size() < 3) continue;
      // A relay is put off to the next lower boundary while there is room there and all listed
      // jumps reach it; it is made here when either fails. Testing boundary == 1 first keeps
      // boundary - 2 from wrapping below zero.
      const bool lastChance = boundary == 1 || Room(group_.layout[boundary - 2]->EndPosition()) < relaySize;
      const bool someStop = std::any_of(listed.begin(), listed.end(), [&](EbkCodeNode* jump) {
        return boundary >= 2 && !Reaches(*jump, group_.layout[boundary - 2]->EndPosition(), relaySize);
      });
      if (lastChance || someStop) MakeRelay(candidate, boundary - 1, listed);
    }
  LayOut();
}

}  // namespace

bool EbkRelayModule(EbkHandler& handler, EbkGraphGroup& group) {
  if (!EbkOptimizationHandler::TestFlags(EbkOptimizationHandler::kRelays)) return false;
  GePhaseTimer timer("Module LowLevel Relay");
  EbkRelayStep(handler, group).Run();
  return true;
}
