// What goirc does with the module once it is converted, by its goir options: run the named
// passes or phase operations on every function (with the trace, the verifier and dumps
// between the steps), interpret the module, compare the interpretation after every phase or
// step with the first one, or output the functions to a recording back end.
#pragma once

#include "compiler_core/optimizer/function/GoPassTrace.h"
#include "tools/goir/GoIrInterpreter.h"
#include "tools/goir/GoIrOptions.h"

#include <ostream>
#include <set>
#include <vector>

class GoCallGraphObjects;
class GoFunctionImpl;
class PaSymbol;

class GoIrSession final : public GoPassObserver {
public:
  GoIrSession(std::ostream& out, const GoIrOptions& options, GoCallGraphObjects& program);
  void Run();

  void AfterStep(GoFunctionImpl& function, const GoStepInfo& step) override;
  void AfterPhase(GoFunctionImpl& function, const char* phase) override;

private:
  static const std::vector<std::string>& PhaseRoad();
  GoIrRunResult Interpret() const;
  // Hands every object to a recording back end through the optimizer's output.
  void Output();
  void RunNamed(GoFunctionImpl& function, const std::string& name, int32_t index);
  void Compare(GoFunctionImpl& function, const std::string& where);
  void Report(const GoIrRunResult& result, const GoIrInterpreter* interpreter);

  std::ostream& out_;
  const GoIrOptions& options_;
  std::vector<GoFunctionImpl*> functions_;
  std::vector<PaSymbol*> data_;
  GoIrRunResult baseline_;
  bool comparing_ = false;
  // The functions whose canonicalisation ran: the verifier then checks their canonical form.
  std::set<const GoFunctionImpl*> canonical_;
};
