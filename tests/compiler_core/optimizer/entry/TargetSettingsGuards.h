// Guards that put the optimizer's shared target settings back however a test ends: a failed
// ASSERT returns early, and a flag or a control left changed would answer for later tests.
#pragma once

#include "compiler_core/optimizer/entry/GoMain.h"
#include "compiler_core/optimizer/entry/GoTargetControl.h"
#include "compiler_core/optimizer/entry/GoTargetSettings.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/settings/GoOptimizeSettings.h"

#include <cstdint>

// Sets an option flag of the target and gives it back the state it had.
class ScopedTargetFlag {
public:
  ScopedTargetFlag(int32_t n, bool on) : n_(n), was_(GoFlagTest(Target().Flags(), n)) { Set(on); }
  ScopedTargetFlag(const ScopedTargetFlag&) = delete;
  ScopedTargetFlag& operator=(const ScopedTargetFlag&) = delete;
  ~ScopedTargetFlag() { Set(was_); }

  void Set(bool on) { on ? Target().EnableFlag(n_) : Target().DisableFlag(n_); }

private:
  static GoTargetSettings& Target() { return GoMain::Instance().TargetSettings(); }

  int32_t n_;
  bool was_;
};

// Swaps in a test's target control; at the end the plain control answers again, and the
// function given makes its per-routine control anew (the one it holds belongs to the test's).
class ScopedTargetControl {
public:
  explicit ScopedTargetControl(GoTargetControl* control, GoFunction* function = nullptr) : function_(function) {
    GoMain::Instance().TargetSettings().SetTargetControl(control);
  }
  ScopedTargetControl(const ScopedTargetControl&) = delete;
  ScopedTargetControl& operator=(const ScopedTargetControl&) = delete;
  ~ScopedTargetControl() {
    GoMain::Instance().TargetSettings().SetTargetControl(new GoTargetControl);
    if (function_) function_->SetEntryInfo(nullptr, {}, GoOptimizeSettings{}, nullptr, {}, 0, {});
  }

private:
  GoFunction* function_;
};
