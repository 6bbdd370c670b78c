// The registry's dead-code pass. What it changed it reports to the function itself, and the
// step after it rebuilds the flows, so the run answers no change of its own.
#include "compiler_core/optimizer/function/GoDeadCodePass.h"

#include "compiler_core/optimizer/deadcode/GoDeadCode.h"
#include "compiler_core/optimizer/function/GoFunctionImpl.h"
#include "compiler_core/optimizer/function/GoPassRegistry.h"

void GoInstallDeadCodePass(GoPassRegistry& registry) {
  registry.Install(GoPassId::dead_code, [](GoFunctionImpl& function, const GoPassArgs&) {
    GoDeadCode::Run(function);
    return false;
  });
}
