// The registry's forward-substitution pass: repetitions at the medium level and above, the data
// flow rebuilt between them. The step after it rebuilds the flows, so the run answers no
// change of its own.
#include "compiler_core/optimizer/function/GoForwardSubstitutionPass.h"

#include "compiler_core/optimizer/forwardsubst/GoForwardSubstitution.h"
#include "compiler_core/optimizer/function/GoFunctionImpl.h"
#include "compiler_core/optimizer/function/GoPassRegistry.h"

void GoInstallForwardSubstitutionPass(GoPassRegistry& registry) {
  registry.Install(GoPassId::forward_substitution, [](GoFunctionImpl& function, const GoPassArgs&) {
    if (function.Settings().Level() < go_level_medium) return false;
    for (int32_t repetition = 1; GoForwardSubstitution::RunRepetition(function); ++repetition) {
      if (repetition == GoForwardSubstitution::kRepetitionLimit) break;
      function.UpdateDataFlow();
    }
    return false;
  });
}
