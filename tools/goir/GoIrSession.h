// What goirc does with the module once it is converted, by its goir options: run the named
// passes or phase operations on every function (with the trace, the verifier and dumps
// between the steps), interpret the module, and compare the interpretation after every
// phase or step with the first one.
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
  GoIrRunResult Interpret() const;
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
