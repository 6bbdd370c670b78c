// The STM8 setup hooks.
#include "compiler_core/stm8/setup/TaKvcSetup.h"

#include "compiler_core/codegen/BeSetup.h"
#include "compiler_core/diag/misra/CfmSuite.h"
#include "compiler_core/diag/target/MsMessageGroups.h"
#include "compiler_core/driver/SuSetup.h"
#include "compiler_core/driver/console/MsSignOn.h"
#include "compiler_core/optimizer/entry/GoSetupAccessor.h"
#include "compiler_core/stm8/data/TaDriverOptions.h"
#include "compiler_core/stm8/intrinsics/TaIntrinsic.h"
#include "compiler_core/stm8/data/TtSetup.h"
#include "compiler_core/output/setup/OgSetupAccessor.h"
#include "compiler_core/parser/tqf_specific/setup/PaSetupAccessor.h"
#include "compiler_core/stm8/TaPreInclude.h"
#include "compiler_core/stm8/TaTargetObjects.h"
#include "compiler_core/stm8/switch/TaSwitch.h"

namespace {

constexpr char kYears[] = "2010-2014";
// A MISRA C:1998 suite under "misrac1998" and a MISRA C:2004 suite.
constexpr uint8_t kMisraSuites = 12;

}  // namespace

void TaKvcSetup::PrepareCreation() { InstallMessageGroups(); }

SuTargetSetupSystem* TaKvcSetup::Create(const std::vector<SuSubSystem*>&, const SuSetupContext&) {
  PrepareCreation();
  return new TaKvcSetup;
}

void TaKvcSetup::SelectObjectFormat(OgSetupAccessor& output) {
  output.SetKobinVersion(3);
  output.SetFileFormat(1);
  // ELF objects carry the stack usage of every function and call, from the call-frame
  // analysis; KOBIN objects have their own call records and refuse the call-graph form.
  output.SetElfFlagB();
}

void TaKvcSetup::ConfigureFrontEnd(SuSetup& setup) {
  if (PaSetupAccessor* frontEnd = setup.FrontEndAccessor())
    frontEnd->InitCDialectAllowed(3, 2, false, CfmSuiteConfiguration{kMisraSuites});
  if (OgSetupAccessor* output = setup.OutputAccessor()) SelectObjectFormat(*output);
}

void TaKvcSetup::RegisterOptions(SuSetup& setup) {
  TtSetup::RegisterOptions(setup);
  TaRegisterDriverOptions(setup);
  // The switch style decides which switch options the optimizer has: it must precede the parse.
  if (GoSetupAccessor* optimizer = setup.OptimizerAccessor()) optimizer->SetSwitchStyle(0);
}

void TaKvcSetup::SignOn(SuSetup& setup) { MsSignOn::Compiler(setup, "C/C++", "STM8", VersionText(), kYears); }

void TaKvcSetup::ApplyOptions(SuSetup&) {
  TaApplyDriverOptions();
  TtSetup::ApplyOptions();
}

void TaKvcSetup::CreateIntrinsics(SuSetup&) { intrinsics_ = new TaIntrinsic; }

void TaKvcSetup::DescribeFrontEnd(SuSetup& setup) {
  PaSetupAccessor* frontEnd = setup.FrontEndAccessor();
  if (!frontEnd) return;
  for (uint32_t n = kTaRamfunc; IsTargetFunctionAttribute(n); ++n)
    frontEnd->InitFunctionObjectAttr(TargetFunctionAttributeName(n), n, true, nullptr);
  frontEnd->InitPredefinedMacros("__KVCSTM8__", "1");
  // The target control lives as long as the front end may ask it.
  frontEnd->SetTargetControl(new TBeTargetControl(intrinsics_, 1));
  frontEnd->SetPreIncludeText(TaPreInclude::Instance().Text());
  frontEnd->SetMultipleInheritance(0);
}

void TaKvcSetup::InstallBackEnd(SuSetup& setup) {
  BeSetupAccessor* backEnd = setup.BackEndAccessor();
  if (!backEnd) return;
  backEnd->SetBackEndObject(CreateBackEnd(intrinsics_));
  backEndInstalled_ = true;
}

void TaKvcSetup::InstallOptimizerTarget(SuSetup& setup) {
  GoSetupAccessor* optimizer = setup.OptimizerAccessor();
  if (!optimizer) return;
  (new TGoTargetControl(intrinsics_))->ConfigureOptimizer(*optimizer, TaNoShatteringGiven(), TaNoLeafOptGiven());
}

void TaKvcSetup::Finish(SuSetup&) { TaSwitch::RegisterGenerators(); }

void TaKvcSetup::AddRuntimeAttributes(OgSetupAccessor& output) { output.SetRuntimeAttribute("__rt_version", "4"); }
