// The STM8 module handler and the steps of the pass schedule it runs.
#include "compiler_core/stm8/passes/TEbkHandler.h"

#include "compiler_core/debuginfo/analysis/BtModuleBacktraceHandler.h"
#include "compiler_core/lowlevel/EbkCrossJumpHelper.h"
#include "compiler_core/lowlevel/EbkGraph.h"
#include "compiler_core/stm8/function/TaCallFrameNames.h"
#include "compiler_core/stm8/function/TEbkFunctionInfo.h"
#include "compiler_core/stm8/passes/TEbkCrossCallHandler.h"
#include "compiler_core/stm8/passes/TEbkInstructionHandler.h"
#include "compiler_core/stm8/passes/TaRounds.h"
#include "compiler_core/util/GePhaseTimer.h"

#include <memory>

namespace {

// A function's graph carries its convention; other graphs' code is described by the threads
// that run through it.
BtCallingConvention* ConventionOfGraph(const EbkGraph& graph) {
  const auto* info = dynamic_cast<const TEbkFunctionInfo*>(graph.FunctionData());
  return info ? info->Convention() : nullptr;
}

bool Skip(const char* line) {
  GePhaseTimer trace(line);
  return false;
}

}  // namespace

// The module flags are set before the move, since the local pointer is empty afterwards.
TEbkHandler::TEbkHandler() {
  auto optimization = std::make_unique<TEbkOptimizationHandler>();
  optimization->SetModuleFlags();
  InstallOptimization(std::move(optimization));
  InstallInstructions(std::make_unique<TEbkInstructionHandler>());
  InstallJumpOptimize(std::make_unique<EbkGraphsJumpOptimizeHandler>());
  InstallCrossCall(std::make_unique<TEbkCrossCallHandler>());
  // The STM8 code's cells are interned in the one pool of the STM8 names.
  InstallBacktrace(std::make_unique<BtModuleBacktraceHandler>(*this, TaCallFrameNames::Cells(), ConventionOfGraph,
                                                              BtModuleBacktraceHandler::Settings{}));
}

// The cast is unchecked and holds only while the constructor installs a TEbkCrossCallHandler as
// the cross-call handler; installing another type there would break it.
TEbkCrossCallHandler& TEbkHandler::StmCrossCall() const { return static_cast<TEbkCrossCallHandler&>(*CrossCall()); }

// The analysis runs anew before ProcessGraph in every round, and the round's answer is that of
// ProcessGraph alone.
bool TEbkHandler::RunCrossCallLoop(EbkGraph& graph) {
  GePhaseTimer timer("STM8 Cross Call Loop");
  return TaRepeatRounds("STM8 cross-call loop: 16 rounds, stopped", [&] {
    CrossCallAnalysis(graph);
    return ProcessGraph(graph);
  });
}

bool TEbkHandler::RunExtraCrossCall(EbkGraph& graph) {
  const auto* info = dynamic_cast<const TEbkFunctionInfo*>(graph.FunctionData());
  if (!info || !info->CrossCallOn() || !ExtraCrossCall(graph)) return false;
  ProcessGraph(graph);
  return true;
}

// The function's settings switch it on with the cross call.
bool TEbkHandler::RunIntraCrossJump(EbkGraph& graph) {
  const auto* info = dynamic_cast<const TEbkFunctionInfo*>(graph.FunctionData());
  if (!info || !info->CrossCallOn()) return false;
  GePhaseTimer timer("STM8 Intra Cross Jump");
  // Branches are cleaned up only after a merge; without one the graph is left as it was and the
  // answer is false.
  if (!CrossCall()->IntraCrossJump(graph)) return false;
  CrossCall()->RemoveUnneededBranches(graph);
  return true;
}

bool TEbkHandler::RunHoisting(EbkGraph& graph) {
  GePhaseTimer timer("STM8 Hoisting");
  if (!Hoisting(graph)) return false;
  // The result is dropped because the hoisting has already changed the graph, so the answer is
  // true either way.
  ProcessGraph(graph);
  return true;
}

bool TEbkHandler::RunInterproceduralCrossJump() {
  // Nothing here sets the threshold back to 4, so MinCrossJumpCandidateSize keeps answering 30
  // afterwards, for work on single graphs too. Passes that need the lower value must run before
  // this one.
  StmCrossCall().SetMergeThreshold(30);
  const bool merged = InterproceduralCrossJump();
  // The follow-up stands first so that it runs even after a merge; with the operands swapped, a
  // true merged would skip it.
  return CrossJumpFollowUp() || merged;
}

void TEbkHandler::RunModule() {
  if (!EbkOptimizationHandler::TestFlags(EbkOptimizationHandler::kModulePasses)) return;
  GePhaseTimer timer("STM8 Module Cross Jump");
  TaRepeatRounds("STM8 interprocedural cross-jump: 16 rounds, stopped", [this] { return RunInterproceduralCrossJump(); });
  ModuleCrossCall();
  // One more pass, outside the repeated rounds, works on the code as ModuleCrossCall leaves it. It
  // runs unconditionally, as ModuleCrossCall returns nothing that would tell whether it changed
  // the code.
  RunInterproceduralCrossJump();
}

void TEbkHandler::CrossCallAnalysis(EbkGraph&) { Skip("skipped EbkCrossCallAnalysis: not built yet"); }

bool TEbkHandler::ProcessGraph(EbkGraph& graph) { return CrossCall()->ProcessGraph(graph); }

bool TEbkHandler::ExtraCrossCall(EbkGraph&) { return Skip("skipped extra cross-call pass: not built yet"); }

bool TEbkHandler::Hoisting(EbkGraph& graph) { return CrossCall()->Hoisting(graph); }

// The STM8 target places and pairs tails as the generic pass does.
bool TEbkHandler::InterproceduralCrossJump() {
  // The helper lives for this one call, so each round starts with a new one.
  EbkInterproceduralCrossJumpHelper generic;
  return CrossCall()->ModuleCrossJump(generic);
}

// Its answer counts as a change in RunInterproceduralCrossJump, so a round can report progress
// without having merged a tail.
bool TEbkHandler::CrossJumpFollowUp() { return CrossCall()->JoinAllFallThrough(); }

void TEbkHandler::ModuleCrossCall() { CrossCall()->ModuleCrossCall(); }
