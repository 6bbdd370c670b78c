// The registry's value-numbering pass: one run in the mode of its rounds, reporting whether
// the IR changed so that the rounds repeat.
#include "compiler_core/optimizer/function/GoValueNumberingPass.h"

#include "compiler_core/optimizer/function/GoFunctionImpl.h"
#include "compiler_core/optimizer/function/GoPassRegistry.h"
#include "compiler_core/optimizer/valuenumber/GoValueNumbering.h"

void GoInstallValueNumberingPass(GoPassRegistry& registry) {
  registry.Install(GoPassId::value_numbering, [](GoFunctionImpl& function, const GoPassArgs& args) {
    return GoValueNumbering::Run(function, args.mode, args.threaded);
  });
}
