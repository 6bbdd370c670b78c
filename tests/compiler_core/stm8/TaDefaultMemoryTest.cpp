// Types placed in memories, and the memory a pointee gets by default: the model's type
// default, else its declaration default; an attributed pointee keeps its memory unless the
// settings replace it.
#include "compiler_core/driver/stm8/data/TaIntrinsic.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/stm8/TaTargetObjects.h"
#include "tests/compiler_core/parser/tqf_specific/objects/ObjectsFixture.h"

#include <gtest/gtest.h>

namespace {

constexpr uint16_t kHugeFunc = 3;
constexpr uint16_t kTiny = 4;
constexpr uint16_t kNear = 5;
constexpr uint16_t kFar = 6;

class DefaultMemory : public ObjectsFixture {
protected:
  ~DefaultMemory() override { TaMemorySettings() = BeMemorySettings(); }

  // The target control copies the settings when it is made.
  static TBeTargetControl control() { return TBeTargetControl(nullptr, 1); }

  static PaType* routine() {
    type_entry* routine = alloc_type(tk_routine);
    routine->routine.return_type = cached_void_type();
    return of(routine);
  }
};

TEST_F(DefaultMemory, APointeeTakesTheTypeDefaultOverTheDeclarationDefault) {
  BeMemorySettings& settings = TaMemorySettings();
  settings.Set(BeMemorySettings::kDefaultData, kTiny);
  settings.Set(BeMemorySettings::kTypeDefaultData, kNear);
  settings.Set(BeMemorySettings::kTypeDefaultFunction, kHugeFunc);
  TBeTargetControl target = control();
  EXPECT_EQ(target.DefaultMemoryPointee(integer(ik_int), nullptr)->MemoryAttribute(), kNear);
  EXPECT_EQ(target.DefaultMemoryPointee(routine(), nullptr)->MemoryAttribute(), kHugeFunc);

  settings = BeMemorySettings();
  settings.Set(BeMemorySettings::kDefaultData, kTiny);
  EXPECT_EQ(control().DefaultMemoryPointee(integer(ik_int), nullptr)->MemoryAttribute(), kTiny);
  // Nothing set for functions: no memory for them.
  EXPECT_EQ(control().DefaultMemoryPointee(routine(), nullptr), nullptr);
}

TEST_F(DefaultMemory, AnAttributedPointeeKeepsItsMemoryUnlessReplaced) {
  BeMemorySettings& settings = TaMemorySettings();
  settings.Set(BeMemorySettings::kTypeDefaultData, kNear);
  PaType* far = integer(ik_int)->WithMemoryAttribute(kFar);
  EXPECT_EQ(control().DefaultMemoryPointee(far, nullptr), far);
  settings.relations[BeMemorySettings::kSubstitutions] = {{kFar, kNear}};
  EXPECT_EQ(control().DefaultMemoryPointee(far, nullptr)->MemoryAttribute(), kNear);
}

TEST_F(DefaultMemory, AnyTypeIsPlacedInTheMemoryAsked) {
  EXPECT_EQ(control().MemoryAttributeType(integer(ik_int), kFar, nullptr)->MemoryAttribute(), kFar);
  EXPECT_EQ(control().MemoryAttributeType(routine(), kHugeFunc, nullptr)->MemoryAttribute(), kHugeFunc);
}

}  // namespace
