// What goirc does with the module once it is converted, by its goir options: run the named
// passes or phase operations on every function (with the trace, the verifier and dumps
// between the steps), interpret the module, compare the interpretation after every phase or
// step with the first one, or output the functions to a recording back end. "phase1" in the
// pass list is the program-wide phase 1: the passes before it run on every function first.
#pragma once

#include "compiler_core/optimizer/function/GoPassTrace.h"
#include "tools/goir/GoIrInterpreter.h"
#include "tools/goir/GoIrOptions.h"

#include <ostream>
#include <set>
#include <vector>

class GoPhaseDriver;
class GoFunctionImpl;
class PaSymbol;

class GoIrSession final : public GoPassObserver {
public:
  GoIrSession(std::ostream& out, const GoIrOptions& options, GoPhaseDriver& driver);
  void Run();

  void AfterStep(GoFunctionImpl& function, const GoStepInfo& step) override;
  void AfterPhase(GoFunctionImpl& function, const char* phase) override;

private:
  static const std::vector<std::string>& PhaseRoad();
  GoIrRunResult Interpret() const;
  // Hands every object to a recording back end through the optimizer's output.
  void Output();
  void RunNamed(GoFunctionImpl& function, const std::string& name, int32_t index);
  // The passes [from, to) of the list on every function.
  void RunPasses(const std::vector<std::string>& passes, size_t from, size_t to);
  // A program-wide step ("phase1", "inline", "remove-unreferenced" or "static-data"), after
  // which the unit's objects are read again.
  static bool IsProgramStep(const std::string& name);
  void RunProgramPhase(const std::string& name);
  void RunDataStep(const std::string& name);
  void TakeObjects();
  // The interpreter's result against the one before the first pass; a difference ends the run.
  void Compare(const std::string& where);
  void Report(const GoIrRunResult& result, const GoIrInterpreter* interpreter);

  std::ostream& out_;
  const GoIrOptions& options_;
  GoPhaseDriver& driver_;
  std::vector<GoFunctionImpl*> functions_;
  std::vector<PaSymbol*> data_;
  GoIrRunResult baseline_;
  bool comparing_ = false;
  // The functions whose canonicalisation ran: the verifier then checks their canonical form.
  std::set<const GoFunctionImpl*> canonical_;
  // The functions conditional formation has run on.
  std::set<const GoFunctionImpl*> conditionalsFormed_;
};
