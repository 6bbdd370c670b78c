// The phase driver: it takes the unit's code objects through the program-wide phases in their
// fixed order, each under its phase timer ("HighLevel Optimizer" around the preparation,
// phase 1, inlining, phase 2, clustering and phase 3; then "Functionwise CodeGeneration and
// Lowlevel optimization"), and stops after inlining when errors were reported. Steps of the
// program-wide phases not built yet are traced as skipped.
#pragma once

#include "compiler_core/optimizer/program/GoCallGraphObjects.h"

#include <memory>
#include <vector>

class BeBackend;
class GoCallCvm;
class GoTargetControl;

class GoPhaseDriver;
// The program-wide phase 1 (forced and whole-function inlining with every function's clean-up)
// is installed by the inliner; a driver without it stops naming it.
using GoProgramPhase = void (*)(GoPhaseDriver& driver);
void GoSetPhase1(GoProgramPhase phase);
// The inlining phase, likewise; a driver without it traces the phase as not built.
void GoSetInliningPhase(GoProgramPhase phase);

class GoPhaseDriver {
public:
  // Makes the program object and names it process-wide.
  GoPhaseDriver();
  ~GoPhaseDriver();
  GoPhaseDriver(const GoPhaseDriver&) = delete;
  GoPhaseDriver& operator=(const GoPhaseDriver&) = delete;

  GoCallGraphObjects& Program() { return *program_; }
  // Runs every phase and generates the unit; `rootSymbols` stay in the unit whatever refers
  // to them.
  void Run(BeBackend* backEnd, const std::vector<PaSymbol*>& rootSymbols);
  void AddCallSite(GoFunctionImpl& caller, PaSymbol* callee, GoCallCvm* call, const DiStatement* step,
                   GoCallCvm* originCall);
  // A call node is being deleted while phase 1 or inlining runs.
  void CallDeleted(GoCallCvm* call);
  // Phase 1 over the call graph built from the functions' blocks, with the driver running.
  void RunPhase1();
  // The inlining phase after phase 1, on the same call graph, with the driver running.
  void RunInlining();

  // The process-wide pointers: the program object of the last driver made, the driver while
  // phase 1 and inlining run, and the target control of the run.
  static GoCallGraphObjects* ProgramObject();
  static GoPhaseDriver* Running();
  static GoTargetControl* TargetControl();

private:
  // The optimizer's phases under "HighLevel Optimizer"; false when errors end the run.
  bool Optimize(const std::vector<PaSymbol*>& rootSymbols);

  std::unique_ptr<GoCallGraphObjects> program_;
};
