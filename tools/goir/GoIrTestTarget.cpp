#include "tools/goir/GoIrBitFieldTarget.h"

#include "compiler_core/optimizer/entry/GoMain.h"
#include "compiler_core/optimizer/entry/GoTargetSettings.h"
#include "compiler_core/optimizer/entry/GoTracingTargetControlAdvanced.h"
#include "compiler_core/stm8/TGoTargetControl.h"
#include "compiler_core/util/FatalGeneralError.h"

namespace {

// The routine's STM8 control, asked every question but the bit-field read.
class GoIrBitFieldAdvanced final : public GoForwardingTargetControlAdvanced {
public:
  GoIrBitFieldAdvanced(GoTargetControl& control, PaSymbol* routine, int32_t goal, int32_t levelClass,
                       bool noSizeConstraints, GoAdvancedControl stm8)
      : GoForwardingTargetControlAdvanced(control, routine, goal, levelClass, noSizeConstraints, *stm8.asked),
        stm8_(std::move(stm8.owner)) {}

  bool ReadsBitFieldDirectly(int32_t, GoCvmAdapter, PaType*, PaType*) override { return true; }

private:
  std::unique_ptr<GoTargetControlAdvanced> stm8_;
};

class GoIrBitFieldTarget final : public TGoTargetControl {
public:
  using TGoTargetControl::TGoTargetControl;
  GoTargetControlAdvanced* CreateAdvanced(PaSymbol* routine, int32_t goal, int32_t levelClass,
                                          bool noSizeConstraints) override {
    GoAdvancedControl stm8;
    stm8.owner.reset(TGoTargetControl::CreateAdvanced(routine, goal, levelClass, noSizeConstraints));
    stm8.asked = stm8.owner->Self();
    return new GoIrBitFieldAdvanced(*this, routine, goal, levelClass, noSizeConstraints, std::move(stm8));
  }
};

// Target option flag 12: fields of several bits.
constexpr int32_t kMultiBitFields = 12;

}  // namespace

void GoIrInstallBitFieldTarget() {
  GoTargetSettings& settings = GoMain::Instance().TargetSettings();
  auto* stm8 = dynamic_cast<TGoTargetControl*>(&settings.TargetControl());
  if (!stm8) FatalGeneralError("goirc: the bit-field test target needs the STM8 control");
  settings.SetTargetControl(new GoIrBitFieldTarget(stm8->Intrinsics()));
  settings.EnableFlag(kMultiBitFields);
}
