// The STM8 target's part in the setup sequence. Its sign-on announces the C/C++ compiler for
// STM8; the hooks that describe the target to the components join with those components.
#pragma once

#include "compiler_core/driver/TSuTargetSetupSystem.h"
#include "compiler_core/driver/SuTargetFactory.h"

class TaKvcSetup final : public TSuTargetSetupSystem {
public:
  // The factory of the program; ignores its arguments. The object lives for the process.
  static SuTargetSetupSystem* Create(const std::vector<SuSubSystem*>& subsystems, const SuSetupContext& context);

  void SignOn(SuSetup& setup) override;
  std::string VersionText() const override { return "1.40.1.50106"; }
};
