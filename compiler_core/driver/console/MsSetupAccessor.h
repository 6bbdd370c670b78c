// What a target setup may change in the console's options while the setup runs: hide them
// from the usage text.
#pragma once

#include "compiler_core/diag/cmdline/ClArg.h"

#include <vector>

class MsSetupAccessor {
public:
  virtual ~MsSetupAccessor() = default;
  virtual void HideSilentOption() = 0;
  virtual void HideOtherOptions() = 0;
};

class MsSetupAccessorConcrete final : public MsSetupAccessor {
public:
  explicit MsSetupAccessorConcrete(ClArgBase& silent) : silent_(silent) {}

  void AddOtherOption(ClArgBase& option) { others_.push_back(&option); }
  void HideSilentOption() override { silent_.SetHidden(true); }
  void HideOtherOptions() override {
    for (ClArgBase* option : others_) option->SetHidden(true);
  }

private:
  ClArgBase& silent_;
  std::vector<ClArgBase*> others_;
};
