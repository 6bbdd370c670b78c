#include "tools/goir/GoIrBitFieldTarget.h"

#include "compiler_core/optimizer/entry/GoMain.h"
#include "compiler_core/optimizer/entry/GoTargetSettings.h"
#include "compiler_core/stm8/TGoTargetControl.h"
#include "compiler_core/util/FatalGeneralError.h"

namespace {

// Asks every question of the routine's STM8 control.
class GoIrForwardingAdvanced : public GoTargetControlAdvanced {
public:
  GoIrForwardingAdvanced(GoTargetControl& control, PaSymbol* routine, int32_t goal, int32_t levelClass,
                         bool noSizeConstraints, GoAdvancedControl inner)
      : GoTargetControlAdvanced(control, routine, goal, levelClass, noSizeConstraints), inner_(std::move(inner)) {}

#define GO_ADVANCED(answer, name, parameters, arguments, traced) \
  answer name parameters override { return inner_.asked->name arguments; }
#include "compiler_core/optimizer/entry/GoTargetControlAdvanced.def"
#undef GO_ADVANCED

private:
  GoAdvancedControl inner_;
};

class GoIrBitFieldAdvanced final : public GoIrForwardingAdvanced {
public:
  using GoIrForwardingAdvanced::GoIrForwardingAdvanced;
  bool ReadsBitFieldDirectly(int32_t, GoCvmAdapter, PaType*, PaType*) override { return true; }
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
