// The back end's setup hook.
#include "compiler_core/codegen/BeSetup.h"

#include "compiler_core/codegen/BeBackend.h"
#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/driver/SuContinuation.h"
#include "compiler_core/driver/SuSetup.h"

BeSetup& BeSetup::Instance() {
  static BeSetup* instance = new BeSetup;
  return *instance;
}

void BeSetup::Setup(SuSetup& setup, SuContinuation& next) {
  BeSettings settings;
  setup.SetBackEndAccessor(&settings);
  next.Run();
  setup.SetBackEndAccessor(nullptr);
  BeBackend* backEnd = settings.BackEndObject();
  // The target installs its back end while the setup runs; without one nothing could compile.
  if (!backEnd) FatalGeneralError("BeSetup: no back end was installed");
  backEnd->SetOutputObject(setup.OutputObject());
  backEnd->SetSettings(settings);
  setup.SetBackEnd(backEnd);
}
