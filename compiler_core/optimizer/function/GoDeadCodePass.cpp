// The registry's dead-code pass. It marks from the data flow as it stands, which must describe
// the statements. What it changed it reports to the function itself, and the step after it
// rebuilds the flows, so the run answers no change of its own.
#include "compiler_core/optimizer/function/GoDeadCodePass.h"

#include "compiler_core/optimizer/deadcode/GoDeadCode.h"
#include "compiler_core/optimizer/function/GoFunctionImpl.h"
#include "compiler_core/optimizer/function/GoPassRegistry.h"

void GoInstallDeadCodePass(GoPassRegistry& registry) {
  const char* routine = registry.Entry(GoPassId::dead_code).routine;
  registry.Install(GoPassId::dead_code, [routine](GoFunctionImpl& function, const GoPassArgs&) {
    function.RequireCurrentDataFlow(routine);
    GoDeadCode::Run(function);
    return false;
  });
}
