// The STM8 machine-level pass schedule of a function's graph.
#include "compiler_core/stm8/passes/TaPassSchedule.h"

#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/lowlevel/EbkGraph.h"
#include "compiler_core/stm8/emit/TaPseudo.h"
#include "compiler_core/stm8/function/TEbkFunctionInfo.h"
#include "compiler_core/stm8/model/TaInstr.h"
#include "compiler_core/stm8/passes/TEbkHandler.h"
#include "compiler_core/stm8/passes/TaRounds.h"
#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/util/GePhaseTimer.h"

namespace {

// Null for a node that holds no code, so callers test the result first. The cast is unchecked: a
// code node's instruction has to be a TaInstr.
const TaInstr* InstructionOf(const EbkNode* node) {
  const EbkCodeNode* code = node->AsCodeNode();
  return code ? static_cast<const TaInstr*>(code->Instruction()) : nullptr;
}

bool IsDivWorkaround(const TaInstr& instruction) {
  return instruction.IsPseudo() && instruction.Pseudo()->IsKind(TaPseudo::kDivWorkaround);
}

// From Begin to End, by the function's level (1 or more).
void RunTrackerPasses(EbkGraph& graph, const TEbkFunctionInfo& info, TaTrackerPasses& tracker) {
  const int32_t level = info.Level();
  tracker.Begin(graph);
  // Sets the tracker back to level 1, so each repetition below starts from plain flow information
  // and raises the level again.
  auto flow = [&tracker] {
    tracker.SetLevel(1);
    TaRepeatRounds("STM8 flow passes: 16 rounds, stopped", [&tracker] {
      const bool simplified = tracker.FlowSimplification();
      // The pass call stands left of the || so that it runs even when the earlier pass already
      // reported a change; swapped, short-circuiting would skip it. The two loops below do the
      // same.
      return tracker.FlowOptimize() || simplified;
    });
  };
  if (level == 1) {
    flow();
  } else {
    for (int repetition = 0; repetition < 3; ++repetition) {
      flow();
      tracker.RaiseLevel(3);
      TaRepeatRounds("STM8 dead-code passes: 16 rounds, stopped", [&tracker] {
        const bool dead = tracker.DeadCode();
        const bool light = tracker.PeepholeLight();
        return tracker.FlowOptimize() || dead || light;
      });
      // Value numbering runs only in the middle repetition; the third repeats flow and dead-code
      // passes over what it left. Level 2 thus runs flow, dead, flow, dead, value, flow, dead.
      if (repetition != 1) continue;
      // Memory is tracked only at level 3, and only when the function's information asks for it.
      tracker.RaiseLevel(level == 3 && info.TracksMemory() ? 5 : 4);
      TaRepeatRounds("STM8 value-number passes: 16 rounds, stopped", [&tracker] {
        const bool redundant = tracker.RedundantCode();
        const bool heavy = tracker.PeepholeHeavy();
        return tracker.FlowOptimize() || redundant || heavy;
      });
    }
  }
  tracker.End();
}

}  // namespace

bool ExpandPseudos(EbkGraph& graph, uint32_t mask, bool rescan) {
  GePhaseTimer timer("STM8 Pseudo Expansion");
  bool expanded = false;
  for (EbkNode* node = graph.First(); node;) {
    const TaInstr* instruction = InstructionOf(node);
    if (!instruction || !instruction->IsPseudo() || !instruction->Pseudo()->IsKind(mask)) {
      node = node->Next();
      continue;
    }
    // Both neighbours are read before the node is removed, since either may be where the walk
    // resumes.
    EbkNode* before = node->Previous();
    EbkNode* after = node->Next();
    graph.StartPatchingAt(node, true);
    TaPseudo::ExpandPseudo(*instruction, graph, mask);
    graph.StopPatching();
    // Removed only after the expansion, which still reads the node's instruction.
    graph.RemoveNodeAndFlows(node);
    expanded = true;
    // What the expansion made starts behind the node before the pseudo instruction.
    node = rescan ? (before ? before->Next() : graph.First()) : after;
  }
  // One flow rebuild serves all the expansions of the walk; an unchanged graph skips it.
  if (expanded) graph.BuildFlow(true);
  return expanded;
}

bool DropDivWorkarounds(EbkGraph& graph) {
  GePhaseTimer timer("STM8 Division Workaround");
  std::vector<EbkNode*> markers;
  for (EbkNode* node = graph.First(); node; node = node->Next()) {
    const TaInstr* instruction = InstructionOf(node);
    if (!instruction) continue;
    // One instruction in need keeps every marker. Markers are therefore only collected during the
    // walk, and this return leaves the graph untouched.
    if (instruction->NeedsDivWorkaround()) return false;
    if (IsDivWorkaround(*instruction) && !instruction->IsVolatile()) markers.push_back(node);
  }
  for (EbkNode* marker : markers) graph.RemoveNodeAndFlows(marker);
  if (!markers.empty()) graph.BuildFlow(true);
  return !markers.empty();
}

void RunTracker(EbkGraph& graph, const TEbkFunctionInfo& info, TaTrackerPasses& tracker) {
  if (info.Level() < 1) return;
  GePhaseTimer timer("STM8 Context Tracker");
  try {
    RunTrackerPasses(graph, info, tracker);
  } catch (...) {
    // The unwinding may free the graph: a tracker left on it would be torn down over freed
    // memory at the run's exit, turning the stop's status into a crash.
    tracker.Abandon();
    // Only the tracker is dropped here; the stop itself goes on to the caller.
    throw;
  }
}

void RunFunctionPasses(TEbkHandler& handler, EbkGraph& graph, TaTrackerPasses* tracker) {
  const auto* info = dynamic_cast<const TEbkFunctionInfo*>(graph.FunctionData());
  if (!info) FatalGeneralError("RunFunctionPasses: the graph has no STM8 function information");
  // Round 0 works with all pseudo instructions intact, rounds 1 and 2 expand some before the
  // tracker runs, and round 3 runs only the handler's passes, without the tracker.
  for (int round = 0; round < 4; ++round) {
    if (info->Level() == 3) {
      handler.RunExtraCrossCall(graph);
      handler.RunIntraCrossJump(graph);
      handler.RunHoisting(graph);
    }
    handler.RunCrossCallLoop(graph);
    // Constants first, then transfers with the constants they make; the division workaround last.
    if (round == 1) ExpandPseudos(graph, TaPseudo::kLoadConstant, false);
    if (round == 2) ExpandPseudos(graph, TaPseudo::kLoadConstant | TaPseudo::kTransfer, true);
    if (round < 3 && tracker) RunTracker(graph, *info, *tracker);
  }
  // Has to come before the expansion below, which replaces the markers this looks for. Markers it
  // keeps, volatile ones included, are expanded there.
  DropDivWorkarounds(graph);
  ExpandPseudos(graph, TaPseudo::kDivWorkaround, true);
}
