// The return-value type step. No target built here supplies an adjuster; one that does
// stops the compiler until the conversion of returned values exists.
#include "compiler_core/optimizer/function/GoReturnTypeStep.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/optimizer/function/GoFunctionImpl.h"

bool GoReturnTypeStep::Run(GoFunctionImpl& function) {
  GoTargetControlAdvanced* control = function.TargetControl();
  if (!control || !control->ReturnTypeAdjuster()) return false;
  FatalGeneralError("GoReturnTypeStep: adjusters not built yet");
}
