// The STM8 target setup system's hook runner: the target's hooks in their fixed order around
// the step that parses the command line. Options are registered and the sign-on made before
// the parse; after it the models are applied, the target's objects created and the
// components configured through their accessors while their hooks wait for the chain.
#pragma once

#include <string>

#include "compiler_core/driver/SuTargetSetupSystem.h"

class OgSetupAccessor;

class TSuTargetSetupSystem : public SuTargetSetupSystem {
 public:
  void Run(SuSetup& setup, SuContinuation& next) override;

  virtual void RegisterOptions(SuSetup&) {}
  virtual void SignOn(SuSetup& setup) = 0;
  virtual void ApplyOptions(SuSetup&) {}
  virtual void CreateIntrinsics(SuSetup&) {}
  virtual void DescribeFrontEnd(SuSetup&) {}
  virtual void ConfigureFrontEnd(SuSetup&) {}
  virtual void InstallBackEnd(SuSetup&) {}
  virtual void InstallOptimizerTarget(SuSetup&) {}
  virtual void ConfigureModule(SuSetup&) {}
  virtual void AdjustOutput(SuSetup&) {}
  virtual void Finish(SuSetup&) {}
  virtual void AddRuntimeAttributes(OgSetupAccessor&) {}
  virtual std::string VersionText() const = 0;
};
