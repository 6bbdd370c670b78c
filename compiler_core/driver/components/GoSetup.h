// The optimizer's part in the setup sequence and the accessor through which the target
// setup configures the optimizer while the setup runs. The optimizer's options and its main
// object join with the optimizer.
#pragma once

#include "compiler_core/driver/SuSubSystem.h"

#include <cstdint>

// The target's answers to the optimizer's questions.
class GoTargetControl {
public:
  virtual ~GoTargetControl() = default;
};

class GoSetupAccessor {
public:
  virtual ~GoSetupAccessor() = default;
  // Must come before the command line is parsed.
  virtual void SetSwitchStyle(int32_t style) = 0;
  virtual void SetVariantNumber(int32_t variant) = 0;
  virtual void SetTargetControl(GoTargetControl* control) = 0;
};

class GoSetupAccessorConcrete final : public GoSetupAccessor {
public:
  void SetSwitchStyle(int32_t style) override;
  void SetVariantNumber(int32_t variant) override { variantNumber_ = variant; }
  void SetTargetControl(GoTargetControl* control) override { targetControl_ = control; }
  void MarkParsed() { parsed_ = true; }
  GoTargetControl* TargetControl() const { return targetControl_; }

  int32_t SwitchStyle() const { return switchStyle_; }
  int32_t VariantNumber() const { return variantNumber_; }

private:
  int32_t switchStyle_ = 0;
  int32_t variantNumber_ = 0;
  GoTargetControl* targetControl_ = nullptr;
  bool parsed_ = false;
};

class GoSetup final : public SuSubSystem {
public:
  // The one optimizer setup, created on first use and kept to the end of the process.
  static GoSetup& Instance();

  void Setup(SuSetup& setup, SuContinuation& next) override;
  const GoSetupAccessorConcrete& Accessor() const { return accessor_; }

private:
  GoSetupAccessorConcrete accessor_;
};
