// The return-value type step. No target built here supplies an adjuster (STM8 returns every
// value in its own type), so a target that did would stop the compiler by name.
#include "compiler_core/optimizer/function/GoReturnTypeStep.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/optimizer/function/GoFunctionImpl.h"

bool GoReturnTypeStep::Run(GoFunctionImpl& function) {
  GoTargetControlAdvanced* control = function.TargetControl();
  if (!control || !control->ReturnTypeAdjuster()) return false;
  FatalGeneralError("GoReturnTypeStep: return-type adjusters are not supported");
}
