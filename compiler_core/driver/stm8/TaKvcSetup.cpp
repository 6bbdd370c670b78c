// The STM8 sign-on.
#include "compiler_core/driver/stm8/TaKvcSetup.h"

#include "compiler_core/diag/setup/MsSignOn.h"

namespace {

constexpr char kYears[] = "2010-2014";

}  // namespace

SuTargetSetupSystem* TaKvcSetup::Create(const std::vector<SuSubSystem*>&, const SuSetupContext&) {
  return new TaKvcSetup;
}

void TaKvcSetup::SignOn(SuSetup& setup) { MsSignOn::Compiler(setup, "C/C++", "STM8", VersionText(), kYears); }
