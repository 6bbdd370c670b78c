// The STM8 target's part in the setup sequence: its message groups, its options and the
// options environment variable, and its sign-on as the C/C++ compiler for STM8. The hooks
// that describe the target to the components join with those components.
#pragma once

#include "compiler_core/driver/TSuTargetSetupSystem.h"
#include "compiler_core/driver/SuTargetFactory.h"

class TaKvcSetup final : public TSuTargetSetupSystem {
public:
  // The factory of the program: installs the message groups before any option is parsed;
  // ignores its arguments. The object lives for the process.
  static SuTargetSetupSystem* Create(const std::vector<SuSubSystem*>& subsystems, const SuSetupContext& context);

  void RegisterOptions(SuSetup& setup) override;
  void SignOn(SuSetup& setup) override;
  void ApplyOptions(SuSetup& setup) override;
  std::string VersionText() const override { return "1.40.1.50106"; }
};
