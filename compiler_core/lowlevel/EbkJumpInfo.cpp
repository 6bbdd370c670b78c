// The inter-jump step: collecting the entries of a group, removing jumps to the next entry
// and growing spans until every destination in the group is in range.
#include "compiler_core/lowlevel/EbkJumpInfo.h"

#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/lowlevel/EbkGraph.h"
#include "compiler_core/lowlevel/EbkGroupServices.h"
#include "compiler_core/lowlevel/EbkHandler.h"
#include "compiler_core/lowlevel/EbkLabelNode.h"
#include "compiler_core/lowlevel/EbkRelays.h"
#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/util/GePhaseTimer.h"

#include <algorithm>
#include <unordered_map>

EbkLabel* EbkJumpInfoNode::Label() const {
  if (kind_ != kFunctionStart && kind_ != kLabel)
    MsConsole::Instance().InternalError("EbkJumpInfoNode::Label", "Expected label or function");
  return label_;
}

EbkLabel* EbkJumpInfoNode::Destination() const {
  if (!IsSized()) MsConsole::Instance().InternalError("EbkJumpInfoNode::Destination", "Expected branch or call");
  return label_;
}

namespace {

bool EndsTheFlow(const EbkCodeNode& code) {
  const EbkInstruction& instruction = *code.Instruction();
  return code.EndsFlow() || instruction.StopsFallThrough() || instruction.StopsFallThroughBefore() ||
         instruction.StopsFallThroughAfter() || (instruction.IsCall() && !instruction.FallsThrough());
}

// The entry of a code node, or none (kind above kLabel).
EbkJumpInfoNode::Kind KindOf(const EbkCodeNode& code, EbkLabel* destination, bool callsToo) {
  const EbkInstruction& instruction = *code.Instruction();
  const uint32_t flags = code.Flags();
  const bool leaves = (flags & EbkCodeNode::kLeavesGraph) != 0;
  const bool crossCall = leaves && (flags & EbkCodeNode::kCrossCall);
  const bool plainCall = instruction.IsCall() && !leaves && !(flags & EbkCodeNode::kCrossCall);
  if (destination) {
    if (!leaves && instruction.IsConditionalBranch()) return EbkJumpInfoNode::kConditional;
    if (instruction.IsUnconditionalJump() || (plainCall && (flags & EbkCodeNode::kEndsFlow)))
      return EbkJumpInfoNode::kJump;
    const bool hookedCrossCall = crossCall && !instruction.IsUnconditionalJump() &&
                                 instruction.IsBranchAlike(code.Graph(), code.Graph(), instruction);
    if (callsToo && (plainCall || hookedCrossCall || (flags & EbkCodeNode::kEndsFlow))) return EbkJumpInfoNode::kCall;
  }
  return EndsTheFlow(code) ? EbkJumpInfoNode::kExit : static_cast<EbkJumpInfoNode::Kind>(EbkJumpInfoNode::kLabel + 1);
}

}  // namespace

void EbkJumpInfoHandler::Collect(EbkGraphGroup& group, bool update) {
  entries_.clear();
  const bool callsToo = Owner()->Optimization() && Owner()->Optimization()->TargetFlag();
  for (EbkGraph* graph : group.layout) {
    graph->BuildFlow(true);
    if (graph->Kind() == EbkGraph::kFunction)
      entries_.emplace_back(EbkJumpInfoNode::kFunctionStart, nullptr, graph, graph->EntryLabel());
    for (EbkNode* node = graph->First(); node; node = node->Next()) {
      if (EbkCodeNode* code = node->AsCodeNode()) {
        EbkLabel* destination = CallDestinationLabel(*code, group);
        const EbkJumpInfoNode::Kind kind = KindOf(*code, destination, callsToo);
        if (kind <= EbkJumpInfoNode::kCall) entries_.emplace_back(kind, code, graph, destination);
        if (kind == EbkJumpInfoNode::kExit) entries_.emplace_back(kind, code, graph, nullptr);
      } else if (EbkLabelNode* label = node->AsLabelNode()) {
        entries_.emplace_back(EbkJumpInfoNode::kLabel, label, graph, label->Label());
      } else if (node->AsSwitchNode()) {
        entries_.emplace_back(EbkJumpInfoNode::kSwitch, node, graph, nullptr);
      }
    }
  }
  if (!update) return;
  RefreshSizes();
  MarkCrossedGraphs(group);
  LayOutGroup(group);
}

// Every table of a switch is of a fixed kind here (the targets' switch information says so),
// so only branches and calls start short again.
void EbkJumpInfoHandler::RefreshSizes() {
  for (const EbkJumpInfoNode& entry : entries_) {
    if (!entry.IsSized()) continue;
    EbkCodeNode& code = *entry.Node()->AsCodeNode();
    const uint32_t span = code.Instruction()->ShortestSpan();
    if (span == code.Size()) continue;
    code.SetSpan(span);
    entry.Graph()->ClearCaches();
  }
}

void EbkJumpInfoHandler::MarkCrossedGraphs(const EbkGraphGroup& group) const {
  std::unordered_map<const EbkGraph*, size_t> index;
  for (size_t at = 0; at < group.layout.size(); ++at) index[group.layout[at]] = at;
  for (const EbkJumpInfoNode& entry : entries_) {
    if (!entry.IsSized()) continue;
    const EbkLabel* label = entry.Destination();
    const EbkGraph* target = label->Node() ? label->Node()->Graph() : label->EntryOf();
    auto from = index.find(entry.Graph());
    auto to = index.find(target);
    if (from == index.end() || to == index.end()) FatalGeneralError("Should never come here");
    for (size_t at = std::min(from->second, to->second); at < std::max(from->second, to->second); ++at)
      group.layout[at]->SetCrossed();
  }
}

void EbkJumpInfoHandler::LayOutGroup(const EbkGraphGroup& group) {
  int32_t end = 0;
  for (EbkGraph* graph : group.layout) {
    graph->BuildFlow(true);
    end = graph->EndPosition(end);
  }
}

int32_t EbkJumpInfoHandler::DistanceOf(const EbkJumpInfoNode& entry) {
  const EbkLabel* label = entry.Destination();
  if (label->Node()) return entry.Node()->DistanceTo(*label->Node()).distance;
  return entry.Node()->DistanceToPosition(label->EntryOf()->StartPosition()).distance;
}

void EbkJumpInfoHandler::RemoveJumpsToNext(EbkGraphGroup& group) {
  const bool functionsToo = !EbkOptimizationHandler::TestFlags(EbkOptimizationHandler::kInterJumpSizeFirst);
  for (size_t index = 0; index + 1 < entries_.size();) {
    const EbkJumpInfoNode& entry = entries_[index];
    const EbkJumpInfoNode& next = entries_[index + 1];
    EbkCodeNode* code = entry.Node() ? entry.Node()->AsCodeNode() : nullptr;
    const bool kind = entry.EntryKind() == EbkJumpInfoNode::kConditional || entry.EntryKind() == EbkJumpInfoNode::kJump;
    const bool sideEffect = code && code->IsBranchNode() && code->Instruction()->HasSideEffect();
    const bool toFunction = next.EntryKind() == EbkJumpInfoNode::kFunctionStart;
    const bool landing = next.EntryKind() == EbkJumpInfoNode::kLabel || (toFunction && functionsToo);
    if (!kind || sideEffect || !landing || next.Label() != entry.Destination() || DistanceOf(entry) != 0 ||
        (toFunction && code->IsLocalReturn())) {
      ++index;
      continue;
    }
    EbkGraph* graph = entry.Graph();
    if (next.Graph() != graph) {
      graph->AddGraphLink(next.Graph());
      graph->SetFallsIntoNext(true);
      graph->SetCrossed();
      if (graph->SegmentAlignment() > 1) {
        graph->StartPatchingAt(code, false);
        graph->EmitPad(graph->SegmentAlignment());
        graph->StopPatching();
      }
    }
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
    graph->RemoveNode(code);
    // The entries after it are measured at their new places.
    LayOutGroup(group);
  }
}

// Every branch is measured on the one layout before any of them grows: growing one makes the
// positions of its graph stale.
bool EbkJumpInfoHandler::GrowOutOfRange() {
  std::vector<EbkCodeNode*> tooShort;
  for (const EbkJumpInfoNode& entry : entries_) {
    if (!entry.IsSized()) continue;
    EbkCodeNode& code = *entry.Node()->AsCodeNode();
    if (code.Instruction()->IsOutOfRange(DistanceOf(entry), code.Size())) tooShort.push_back(&code);
  }
  for (EbkCodeNode* code : tooShort) {
    if (code->Instruction()->NextSpan(code->Size()) == code->Size())
      MsConsole::Instance().InternalError("EbkJumpInfoHandler::SizeInterGraphJumps",
                                          "Jump size optimization will not terminate!");
    code->SetNextSpan(true);
  }
  return !tooShort.empty();
}

void EbkJumpInfoHandler::SizeInterGraphJumps(EbkGraphGroup& group) {
  RefreshSizes();
  for (bool extraPass = false;;) {
    do LayOutGroup(group);
    while (GrowOutOfRange());
    if (extraPass) return;
    EbkOptimizationHandler* optimization = Owner()->Optimization();
    const bool another = optimization && std::any_of(group.layout.begin(), group.layout.end(), [&](EbkGraph* graph) {
                           return optimization->OptionalQuery(graph);
                         });
    if (!another) return;
    extraPass = true;
    Collect(group, false);
  }
}

bool EbkInterJump(EbkHandler& handler, EbkGraphGroup& group) {
  GePhaseTimer timer("Module LowLevel inter-jump");
  MsConsole::Instance().CheckStopRequest();
  EbkJumpInfoHandler jumps(handler);
  jumps.Collect(group, true);
  if (EbkOptimizationHandler::TestFlags(EbkOptimizationHandler::kInterJump)) jumps.RemoveJumpsToNext(group);
  if (EbkOptimizationHandler::TestFlags(EbkOptimizationHandler::kInterJumpSizeFirst)) {
    jumps.SizeInterGraphJumps(group);
    jumps.Collect(group, false);
  }
  EbkGraphsJumpOptimizeHandler* optimize = handler.JumpOptimize();
  if (optimize && std::any_of(group.layout.begin(), group.layout.end(),
                              [&](EbkGraph* graph) { return optimize->NeedsNewJumpInfo(*graph); }))
    jumps.Collect(group, true);
  jumps.SizeInterGraphJumps(group);
  // Relays, once made, need the entries collected and sized again.
  if (EbkRelayModule(handler, group)) {
    jumps.Collect(group, false);
    jumps.SizeInterGraphJumps(group);
  }
  return true;
}

bool EbkGraphsJumpOptimizeHandler::InterJump(EbkGraphGroup& group) {
  if (!EbkOptimizationHandler::TestFlags(EbkOptimizationHandler::kInterJump |
                                         EbkOptimizationHandler::kInterJumpSizeFirst))
    return false;
  return EbkInterJump(*Owner(), group);
}
