/*
 * Replaces the installed STM8 target control with one that gives the chosen test target's answers
 * and forwards the other questions to the STM8 control. GoIrInstallTestTarget puts a
 * GoIrTestControl into the target settings; its CreateAdvanced then wraps the STM8 control of a
 * routine in a GoIrTestAdvanced, which holds the per-routine answers. Some targets work through
 * these overrides, some through a flag set at installation, and bit_fields and address_ranges
 * through both. Installation reads the current control and the default optimizer settings, so it
 * has to come after the set-up that makes them and before functions take their settings from those
 * defaults.
 */
#include "tools/goir/GoIrTestTarget.h"

#include "compiler_core/optimizer/entry/GoControllers.h"
#include "compiler_core/optimizer/entry/GoMain.h"
#include "compiler_core/optimizer/entry/GoTargetSettings.h"
#include "compiler_core/optimizer/entry/GoTargetSettingsImpl.h"
#include "compiler_core/optimizer/entry/GoTracingTargetControlAdvanced.h"
#include "compiler_core/optimizer/entry/GoUnrollController.h"
#include "compiler_core/optimizer/settings/GoOptimizeSettings.h"
#include "compiler_core/parser/tqf/types/type_settings.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/stm8/TGoTargetControl.h"
#include "compiler_core/util/FatalGeneralError.h"
#include "tools/goir/GoIrPromotingController.h"

namespace {

class GoIrByteSwitches final : public GoSwitchAdvice {
public:
  int32_t SelectorKind() const override { return pa_unsigned_char; }
};

// The routine's STM8 control, asked every question the test target leaves alone.
class GoIrTestAdvanced final : public GoForwardingTargetControlAdvanced {
public:
  // The base is built from *stm8.asked before stm8_ takes over the owner. Moving a unique_ptr
  // leaves the object it owns where it is, so a reference taken before the move still holds after
  // it. stm8_ then keeps the STM8 control alive as long as this object.
  GoIrTestAdvanced(GoTargetControl& control, PaSymbol* routine, int32_t goal, int32_t levelClass,
                   bool noSizeConstraints, GoAdvancedControl stm8, GoIrTestTarget target, PaSymbol* blockCopy)
      : GoForwardingTargetControlAdvanced(control, routine, goal, levelClass, noSizeConstraints, *stm8.asked),
        stm8_(std::move(stm8.owner)), target_(target), blockCopy_(blockCopy) {}

  bool ReadsBitFieldDirectly(int32_t op, GoCvmAdapter node, PaType* a, PaType* b) override {
    return target_ == GoIrTestTarget::bit_fields || GoForwardingTargetControlAdvanced::ReadsBitFieldDirectly(op, node, a, b);
  }
  bool WantsConditional(GoCvmAdapter condition, GoCvmAdapter onTrue, GoCvmAdapter onFalse, int32_t* kind,
                        const GoCvmAdapterQMarkQuery& query) override {
    // Under rewrites the STM8 control is not asked at all, so nothing here writes through `kind`
    // and the caller's value stands.
    return target_ == GoIrTestTarget::rewrites ||
           GoForwardingTargetControlAdvanced::WantsConditional(condition, onTrue, onFalse, kind, query);
  }
  bool AllowsAutoModify(GoCvmAdapter node, GoWord w, int32_t op, int32_t step, GoWord like) override {
    return target_ == GoIrTestTarget::rewrites ||
           GoForwardingTargetControlAdvanced::AllowsAutoModify(node, w, op, step, like);
  }

  bool MayForwardCall(GoWord enclosing, GoWord call, GoWord links) override {
    return target_ == GoIrTestTarget::rewrites || GoForwardingTargetControlAdvanced::MayForwardCall(enclosing, call, links);
  }

  GoUnrollController* CreateUnrollController(int32_t factor, const GoFunction& function, bool flag) override {
    // Both unrolling targets go past this line; the others get whatever the STM8 control makes.
    if (!Unrolls()) return GoForwardingTargetControlAdvanced::CreateUnrollController(factor, function, flag);
    const GoTargetSettings& settings = GoMain::Instance().TargetSettings();
    // The size budget still comes from the target settings for this function. Only the count limit
    // is replaced, so a loop can be within 4 rounds and still be held back by its size.
    const int32_t budget = settings.UnrollMaxSize(function);
    if (target_ == GoIrTestTarget::load_promotion)
      return new GoIrPromotingController(factor, flag, budget, kUnrollTimes, go_unroll_limit_confirmation1,
                                         go_unroll_limit_confirmation2);
    return new GoUnrollController(factor, flag, budget, kUnrollTimes, go_unroll_limit_confirmation1,
                                  go_unroll_limit_confirmation2);
  }
  PaSymbol* BlockCopyRoutine() override {
    // Under block_copy the answer is null when "__block_copy" had not yet been given a control at
    // the time this one was made.
    if (target_ != GoIrTestTarget::block_copy) return GoForwardingTargetControlAdvanced::BlockCopyRoutine();
    return blockCopy_;
  }
  bool MayUseShifts(GoCvmAdapter node) override {
    return target_ == GoIrTestTarget::shifts || GoForwardingTargetControlAdvanced::MayUseShifts(node);
  }
  bool RangeConstantAddresses() override {
    return target_ == GoIrTestTarget::address_ranges || GoForwardingTargetControlAdvanced::RangeConstantAddresses();
  }
  GoSwitchAdvice* NewSwitchAdvice() override {
    if (target_ != GoIrTestTarget::switch_bytes) return GoForwardingTargetControlAdvanced::NewSwitchAdvice();
    return new GoIrByteSwitches;
  }
  bool MayWidenTo(GoCvmAdapter value, PaType* type) override {
    // The type is not looked at under the unrolling targets, so any limit on the width has to come
    // from what the optimizer asks for.
    return Unrolls() || GoForwardingTargetControlAdvanced::MayWidenTo(value, type);
  }

private:
  // Load promotion counts as unrolling here; without it that target would get neither its own
  // controller nor the widened trip counts.
  bool Unrolls() const { return target_ == GoIrTestTarget::unrolling || target_ == GoIrTestTarget::load_promotion; }

  // The unroll count limit of the largest chips.
  static constexpr int32_t kUnrollTimes = 4;
  std::unique_ptr<GoTargetControlAdvanced> stm8_;
  GoIrTestTarget target_;
  PaSymbol* blockCopy_;
};

class GoIrTestControl final : public TGoTargetControl {
public:
  GoIrTestControl(const TaIntrinsic* intrinsics, GoIrTestTarget target)
      : TGoTargetControl(intrinsics), target_(target) {}
  GoTargetControlAdvanced* CreateAdvanced(PaSymbol* routine, int32_t goal, int32_t levelClass,
                                          bool noSizeConstraints) override {
    GoAdvancedControl stm8;
    // The call has to be qualified: a plain CreateAdvanced would be this override again and
    // recurse without end.
    stm8.owner.reset(TGoTargetControl::CreateAdvanced(routine, goal, levelClass, noSizeConstraints));
    stm8.asked = stm8.owner->Self();
    // The routine is the source's own: its control is made before those of the routines after it.
    if (routine && routine->Name() == "__block_copy") blockCopy_ = routine;
    // blockCopy_ is passed as it stands now, so "__block_copy" itself and the routines after it
    // receive the symbol, while controls made earlier keep null. The symbol is recorded under
    // every test target, but only block_copy hands it out.
    return new GoIrTestAdvanced(*this, routine, goal, levelClass, noSizeConstraints, std::move(stm8), target_,
                                blockCopy_);
  }
  // A small reach, so that the programs' structure and array accesses go beyond it.
  int32_t IndirectOffsetRange(PaType* type, PaSymbol* routine) override {
    // The reach is the same for every type and routine under this target.
    if (target_ == GoIrTestTarget::address_ranges) return kAddressReach;
    return TGoTargetControl::IndirectOffsetRange(type, routine);
  }

private:
  static constexpr int32_t kAddressReach = 8;
  GoIrTestTarget target_;
  PaSymbol* blockCopy_ = nullptr;
};

// Target option flag 12: fields of several bits.
constexpr int32_t kMultiBitFields = 12;
// Target flag 14: addresses rewritten to share bases before global CSE.
constexpr int32_t kAddressRanges = 14;
// Optimizer flag 15: exit tests may compare induction variables.
constexpr int32_t kExitCompares = 15;
// Optimizer flag 30: narrow locals widened where that saves conversions.
constexpr int32_t kWidening = 30;
// Optimizer flag 26: statics and globals kept in temporaries.
constexpr int32_t kScalarPromotion = 26;
// Target flag 13: accesses that may miss their type's alignment are rewritten.
constexpr int32_t kMisalignedAccesses = 13;

// Optimizer flags are read from the defaults the functions' settings are made from; the
// command line has set those already.
void EnableOptimizerFlag(int32_t flag) {
  GoMain& main = GoMain::Instance();
  const GoOptimizeSettings defaults = main.DefaultSettings();
  // The flag is set in a local array and written back with the old level and goal, so nothing else
  // in the defaults changes. Each call starts from the current defaults, which lets flags set by
  // several calls add up.
  GoFlagArray flags = defaults.Flags();
  GoFlagSet(flags, flag);
  main.SetDefaultSettings(defaults.Level(), defaults.Goal(), flags);
}

}  // namespace

void GoIrInstallTestTarget(GoIrTestTarget target) {
  // The plain target keeps the control the setup installed, with no wrapper in between.
  if (target == GoIrTestTarget::stm8) return;
  GoTargetSettings& settings = GoMain::Instance().TargetSettings();
  // The cast is needed for the intrinsics, which the new control must share with the old one. The
  // code below dereferences the result, so it relies on FatalGeneralError not returning.
  auto* stm8 = dynamic_cast<TGoTargetControl*>(&settings.TargetControl());
  if (!stm8) FatalGeneralError("goirc: the test targets need the STM8 control");
  // The intrinsics are read from the old control before SetTargetControl runs, because arguments
  // are evaluated first. `stm8` is not used after this line.
  settings.SetTargetControl(new GoIrTestControl(stm8->Intrinsics(), target));
  // At most one of these tests holds for a given target. Rewrites, unrolling, load promotion,
  // block copy, shifts and switch bytes match none of them and work by the overrides alone.
  if (target == GoIrTestTarget::bit_fields) settings.EnableFlag(kMultiBitFields);
  if (target == GoIrTestTarget::address_ranges) settings.EnableFlag(kAddressRanges);
  if (target == GoIrTestTarget::exit_compares) EnableOptimizerFlag(kExitCompares);
  if (target == GoIrTestTarget::widening) EnableOptimizerFlag(kWidening);
  if (target == GoIrTestTarget::scalar_promotion) EnableOptimizerFlag(kScalarPromotion);
  if (target == GoIrTestTarget::misaligned) {
    // The byte order can only be set on GoTargetSettingsImpl; settings of another class get the
    // flag and keep their own order.
    settings.EnableFlag(kMisalignedAccesses);
    // The bytes the rewriting moves one by one lie in the target's order.
    if (auto* concrete = dynamic_cast<GoTargetSettingsImpl*>(&settings)) concrete->SetLittleEndian(target_types.little_endian);
  }
}
