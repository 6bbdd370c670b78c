// The STM8 target's part in the setup sequence: its message groups, its options and the
// options environment variable, its sign-on as the C/C++ compiler for STM8, and the STM8
// objects and descriptions it gives the front end, the optimizer, the back end and the
// output generator.
#pragma once

#include "compiler_core/driver/SuTargetFactory.h"
#include "compiler_core/stm8/setup/TSuTargetSetupSystem.h"

class TaIntrinsic;

class TaKvcSetup : public TSuTargetSetupSystem {
 public:
  // The factory of the program: installs the message groups before any option is parsed;
  // ignores its arguments. The object lives for the process.
  static SuTargetSetupSystem* Create(const std::vector<SuSubSystem*>& subsystems, const SuSetupContext& context);

  void RegisterOptions(SuSetup& setup) override;
  void SignOn(SuSetup& setup) override;
  void ApplyOptions(SuSetup& setup) override;
  void CreateIntrinsics(SuSetup& setup) override;
  void DescribeFrontEnd(SuSetup& setup) override;
  void ConfigureFrontEnd(SuSetup& setup) override;
  void InstallBackEnd(SuSetup& setup) override;
  void InstallOptimizerTarget(SuSetup& setup) override;
  void Finish(SuSetup& setup) override;
  void AddRuntimeAttributes(OgSetupAccessor& output) override;
  std::string VersionText() const override { return "1.40.1.50106"; }

  bool BackEndInstalled() const { return backEndInstalled_; }

 protected:
  // What a factory does before it makes the object.
  static void PrepareCreation();
  // The object format of the output: ELF, with the newest KOBIN level's features.
  virtual void SelectObjectFormat(OgSetupAccessor& output);

 private:
  // Owned by the back end once it is installed.
  TaIntrinsic* intrinsics_ = nullptr;
  bool backEndInstalled_ = false;
};
