// The order of the STM8 target's hooks; the steps between them are the runner's own.
#include "compiler_core/stm8/setup/TSuTargetSetupSystem.h"

#include "compiler_core/codegen/BeSetup.h"
#include "compiler_core/diag/cmdline/ClGroupParser.h"
#include "compiler_core/driver/SuContinuation.h"
#include "compiler_core/driver/SuSetup.h"
#include "compiler_core/optimizer/entry/GoSetupAccessor.h"
#include "compiler_core/output/setup/OgSetupAccessor.h"
#include "compiler_core/parser/tqf_specific/setup/PaSetupAccessor.h"
#include "compiler_core/stm8/setup/TaModelOptions.h"
#include "compiler_core/stm8/setup/TaOutputConfiguration.h"

void TSuTargetSetupSystem::Run(SuSetup& setup, SuContinuation& next) {
  if (PaSetupAccessor* frontEnd = setup.FrontEndAccessor()) frontEnd->SetLittleEndian(false);
  if (GoSetupAccessor* optimizer = setup.OptimizerAccessor()) optimizer->SetVariantNumber(0);
  if (OgSetupAccessor* output = setup.OutputAccessor()) output->SetVariantNumber(0);
  ConfigureFrontEnd(setup);
  std::unique_ptr<ClAny> models = TaRegisterModelOptions(setup);
  RegisterOptions(setup);
  SignOn(setup);

  next.Run();

  TaApplyModels();
  if (PaSetupAccessor* frontEnd = setup.FrontEndAccessor()) TaDefineModelMacros(*frontEnd);
  ApplyOptions(setup);
  CreateIntrinsics(setup);
  if (PaSetupAccessor* frontEnd = setup.FrontEndAccessor()) TaDescribeTargetTypes(*frontEnd);
  DescribeFrontEnd(setup);
  InstallBackEnd(setup);
  InstallOptimizerTarget(setup);
  ConfigureModule(setup);
  AdjustOutput(setup);
  if (OgSetupAccessor* output = setup.OutputAccessor()) {
    TaConfigureOutput(*output, VersionText());
    AddRuntimeAttributes(*output);
  }
  Finish(setup);
}
