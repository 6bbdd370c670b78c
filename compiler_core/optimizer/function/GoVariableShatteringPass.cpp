// The registry's variable-shattering pass: the merge definitions it walks come with the data
// flow, which is brought up to date first. What it changed it reports to the function itself.
#include "compiler_core/optimizer/function/GoVariableShatteringPass.h"

#include "compiler_core/optimizer/function/GoFunctionImpl.h"
#include "compiler_core/optimizer/function/GoPassRegistry.h"
#include "compiler_core/optimizer/shattering/GoVariableShattering.h"

void GoInstallVariableShatteringPass(GoPassRegistry& registry) {
  registry.Install(GoPassId::variable_shattering, [](GoFunctionImpl& function, const GoPassArgs&) {
    function.UpdateDataFlow();
    GoVariableShattering::Run(function);
    return false;
  });
}
