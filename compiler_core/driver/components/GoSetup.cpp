// The optimizer's setup hook and its accessor.
#include "compiler_core/driver/components/GoSetup.h"

#include "compiler_core/diag/FatalGeneralError.h"
#include "compiler_core/driver/SuContinuation.h"
#include "compiler_core/driver/SuSetup.h"

void GoSetupAccessorConcrete::SetSwitchStyle(int32_t style) {
  // The parse decides which switch options exist, so the style cannot change afterwards.
  if (parsed_) FatalGeneralError("Switch style set after the command line has been parsed!");
  switchStyle_ = style;
}

GoSetup& GoSetup::Instance() {
  static GoSetup* instance = new GoSetup;
  return *instance;
}

void GoSetup::Setup(SuSetup& setup, SuContinuation& next) {
  setup.SetOptimizerAccessor(&accessor_);
  next.Run();
  accessor_.MarkParsed();
}
