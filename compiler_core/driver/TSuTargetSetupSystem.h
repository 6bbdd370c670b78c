// The target setup system's hook runner: the target's hooks in their fixed order around the
// step that parses the command line. Options are registered before the parse and applied
// after it; the sign-on comes before the parse, so that it leads every diagnostic. The hooks
// that configure the components join with those components.
#pragma once

#include "compiler_core/driver/SuContinuation.h"
#include "compiler_core/driver/SuTargetSetupSystem.h"

#include <string>

class TSuTargetSetupSystem : public SuTargetSetupSystem {
public:
  void Run(SuSetup& setup, SuContinuation& next) override {
    RegisterOptions(setup);
    SignOn(setup);
    next.Run();
    ApplyOptions(setup);
  }

  virtual void RegisterOptions(SuSetup&) {}
  virtual void SignOn(SuSetup& setup) = 0;
  virtual void ApplyOptions(SuSetup&) {}
  virtual std::string VersionText() const = 0;
};
