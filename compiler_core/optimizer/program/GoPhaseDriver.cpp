// The phase driver's run over the unit. The per-function steps walk the code objects in
// delivery order with the function made current; the steps of the program-wide phases that are
// still to come are traced as skipped.
#include "compiler_core/optimizer/program/GoPhaseDriver.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/optimizer/dataflow/GoFunctionEffects.h"
#include "compiler_core/optimizer/entry/GoMain.h"
#include "compiler_core/optimizer/function/GoFunctionImpl.h"
#include "compiler_core/optimizer/function/GoPassTrace.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/util/GePhaseTimer.h"

namespace {

GoCallGraphObjects* programObject = nullptr;
// Set only within a RunningDriver scope; null tells CallGone that nobody needs to hear of a
// deleted call.
GoPhaseDriver* runningDriver = nullptr;
GoTargetControl* targetControl = nullptr;
// Stays null until GoSetPhase1 is called, and RunPhase1 ends the run in that case, whereas a null
// inliningPhase is merely traced.
GoProgramPhase phase1 = nullptr;
GoProgramPhase inliningPhase = nullptr;

// The registry takes a plain function, so the driver has to be found through the process-wide
// pointer. Calls deleted outside phase 1 and inlining are ignored here.
void CallGone(GoCallCvm* call) {
  if (runningDriver) runningDriver->CallDeleted(call);
}

bool UnitFlag(int32_t n) { return GoFlagTest(GoMain::Instance().TargetSettings().Flags(), n); }

// Code objects without a function are skipped. The previous current function is put back after
// each step, so a step sees its own function as current and the caller finds its state unchanged.
// The loop runs over the live list, so a step must not remove the object it is working on.
template <class Step>
void ForEachFunction(GoCallGraphObjects& program, Step step) {
  for (const auto& object : program.CodeObjects()) {
    GoFunctionImpl* function = object->Function();
    if (!function) continue;
    GoFunction* previous = GoFunction::Current();
    GoFunction::SetCurrent(function);
    step(*function);
    GoFunction::SetCurrent(previous);
  }
}

void NotBuilt(const char* step, const char* name) { GoPassTrace::ProgramStep(step, name, GoStepOutcome::not_built); }

// Phase 1 and inlining run with the driver named running, so that deleted calls reach it.
class RunningDriver {
public:
  explicit RunningDriver(GoPhaseDriver* driver) { runningDriver = driver; }
  // Resets to null and not to an earlier driver, so these scopes must follow one another and not
  // nest.
  ~RunningDriver() { runningDriver = nullptr; }
  RunningDriver(const RunningDriver&) = delete;
  RunningDriver& operator=(const RunningDriver&) = delete;
};

}  // namespace

void GoSetPhase1(GoProgramPhase phase) { phase1 = phase; }
void GoSetInliningPhase(GoProgramPhase phase) { inliningPhase = phase; }

GoPhaseDriver::GoPhaseDriver() : program_(std::make_unique<GoCallGraphObjects>()) {
  // The summaries are keyed by symbol address: one left from an earlier unit could answer for
  // a symbol of this one that happens to share its address.
  GoFunctionEffectsTable::Instance().Clear();
  programObject = program_.get();
  // The registration is process-wide and names no driver; which driver is told depends on
  // runningDriver at the moment of the deletion.
  GoCallCvm::SetCallRegistry(CallGone);
}

GoPhaseDriver::~GoPhaseDriver() {
  // Comes before the program is destroyed, so that a call node deleted along with it is not
  // reported back into the object going away.
  if (runningDriver == this) runningDriver = nullptr;
  program_.reset();
  GoFunctionEffectsTable::Instance().Clear();
}

GoCallGraphObjects* GoPhaseDriver::ProgramObject() { return programObject; }
GoPhaseDriver* GoPhaseDriver::Running() { return runningDriver; }
GoTargetControl* GoPhaseDriver::TargetControl() { return targetControl; }

void GoPhaseDriver::AddCallSite(GoFunctionImpl& caller, PaSymbol* callee, GoCallCvm* call, const DiStatement* step,
                                GoCallCvm* originCall) {
  program_->AddCallSite(caller, callee, call, step, originCall);
}

// Takes the call out of the program's records, which would otherwise keep a pointer to a deleted
// node.
void GoPhaseDriver::CallDeleted(GoCallCvm* call) { program_->ForgetCall(call); }

void GoPhaseDriver::RunPhase1() {
  if (!phase1) FatalGeneralError("GoCallGraphObjects::Phase1: hook not installed");
  RunningDriver running(this);
  GePhaseTimer timer("HighLevel Optimizer phase 1");
  phase1(*this);
  // Runs on the bodies as phase 1 left them and before the inlining phase changes them further.
  ForEachFunction(*program_, [](GoFunctionImpl& function) { function.CheckCanThrow(); });
}

void GoPhaseDriver::RunInlining() {
  RunningDriver running(this);
  GePhaseTimer inlining("Inlining");
  if (inliningPhase) {
    inliningPhase(*this);
    return;
  }
  NotBuilt("2", "measure-inline-candidates");
  NotBuilt("2", "inline");
}

void GoPhaseDriver::Run(BeBackend* backEnd, const std::vector<PaSymbol*>& rootSymbols) {
  // The optimizer's timer ends inside Optimize, so code generation is timed separately and not
  // counted twice.
  if (!Optimize(rootSymbols)) return;
  GePhaseTimer generation("Functionwise CodeGeneration and Lowlevel optimization");
  program_->GenerateCode(backEnd);
}

bool GoPhaseDriver::Optimize(const std::vector<PaSymbol*>& rootSymbols) {
  GoCallGraphObjects& program = *program_;
  GePhaseTimer optimizer("HighLevel Optimizer");
  // Set before the first per-function step, so that TargetControl() answers from there on.
  targetControl = &GoMain::Instance().TargetSettings().TargetControl();
  // Each step finishes for all functions before the next one starts, so a later step finds every
  // function in the same state.
  ForEachFunction(program, [](GoFunctionImpl& function) { function.Canonicalize(); });
  ForEachFunction(program, [](GoFunctionImpl& function) { function.RewriteMisaligned(); });
  // Has to precede BuildCallGraph, which reads the calls from the functions' blocks.
  ForEachFunction(program, [](GoFunctionImpl& function) { function.BuildControlFlow(); });
  program.ApplyCalleeFacts();
  program.BuildCallGraph();
  if (GoMain::Instance().HasAlfOutput()) FatalGeneralError("GoCallGraphObjects::DescribeForAlf: not built yet");
  RunPhase1();
  RunInlining();
  // Phase 1 and inlining are the users of the call graph. It is dropped ahead of the error test,
  // so both outcomes leave none behind.
  program.ClearCallGraph();
  // Errors reported so far end the run: nothing of the unit is generated.
  if (MsConsole::Instance().ErrorCount() != 0) return false;
  // Removal comes before the static-data analysis so that dropped functions no longer count as
  // users. A static used by two functions, one of them removed here, then has a single user and
  // can be noted as local to it.
  program.RemoveUnreferenced(rootSymbols);
  GoPassTrace::ProgramStep("3", "remove-unreferenced", GoStepOutcome::ran);
  program.AnalyzeStaticData();
  GoPassTrace::ProgramStep("3", "analyze-static-data", GoStepOutcome::ran);
  {
    GePhaseTimer phase2("HighLevel Optimizer phase 2");
    ForEachFunction(program, [](GoFunctionImpl& function) { function.Phase2(); });
  }
  {
    GePhaseTimer clustering("HighLevel Optimizer clustering");
    if (UnitFlag(19)) {
      // Follows phase 2 and precedes phase 3, so phase 3 already sees addresses rewritten onto the
      // cluster bases.
      program.ClusterData();
      GoPassTrace::ProgramStep("4", "cluster-data", GoStepOutcome::ran);
    } else {
      GoPassTrace::ProgramStep("4", "cluster-data", GoStepOutcome::off_global_flag, 19);
    }
  }
  {
    GePhaseTimer phase3("HighLevel Optimizer phase 3");
    ForEachFunction(program, [](GoFunctionImpl& function) { function.Phase3(); });
  }
  ForEachFunction(program, [](GoFunctionImpl& function) { function.Phase3Passes(); });
  // Comes last because it looks for tail calls in the finished bodies and reorders the list that
  // the loops above walk.
  program.PlaceThunks();
  return true;
}
