// The STM8 setup hooks: message groups, driver options and sign-on.
#include "compiler_core/driver/stm8/TaKvcSetup.h"

#include "compiler_core/diag/setup/MsSignOn.h"
#include "compiler_core/diag/target/MsMessageGroups.h"
#include "compiler_core/driver/SuSetup.h"
#include "compiler_core/driver/components/GoSetup.h"
#include "compiler_core/driver/stm8/data/TaDriverOptions.h"
#include "compiler_core/driver/stm8/data/TtSetup.h"

namespace {

constexpr char kYears[] = "2010-2014";

}  // namespace

SuTargetSetupSystem* TaKvcSetup::Create(const std::vector<SuSubSystem*>&, const SuSetupContext&) {
  InstallMessageGroups();
  return new TaKvcSetup;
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
