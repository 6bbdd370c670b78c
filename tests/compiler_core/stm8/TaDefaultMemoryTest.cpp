// Types placed in memories, and the memory a pointee gets by default: the model's type
// default, else its declaration default; an attributed pointee keeps its memory unless the
// settings replace it. Which pointers convert: into the same memory or one the memory widens
// to, never narrower, never out of a memory into none, and only between pointees with the
// same type attributes. Integers and pointers convert into each other, keeping their bits when
// equally wide.
#include "compiler_core/stm8/intrinsics/TaIntrinsic.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/stm8/TaTargetObjects.h"
#include "compiler_core/util/scalar/SsFloatType.h"
#include "compiler_core/util/scalar/SsIntegralType.h"
#include "tests/compiler_core/parser/tqf_specific/objects/ObjectsFixture.h"

#include <gtest/gtest.h>

namespace {

constexpr uint16_t kHugeFunc = 3;
constexpr uint16_t kTiny = 4;
constexpr uint16_t kNear = 5;
constexpr uint16_t kFar = 6;
constexpr uint16_t kHuge = 7;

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

class PointerConversions : public ObjectsFixture {
protected:
  PointerConversions() {
    TaMemorySettings().relations[BeMemorySettings::kWidenings] = {{kTiny, kNear}, {kNear, kFar}, {kFar, kHuge}};
  }
  ~PointerConversions() override { TaMemorySettings() = BeMemorySettings(); }

  static PaType* pointer_into(uint16_t memory) {
    return integer(ik_int)->WithMemoryAttribute(uint8_t(memory))->PointerToAsIs();
  }
  // The target control copies the settings when it is made.
  static bool converts(PaType* from, PaType* to) {
    PaTargetControl::ConversionMessage message;
    return TBeTargetControl(nullptr, 1).PointerConvertible(from, to, &message);
  }
};

TEST_F(PointerConversions, PointersWidenButNeverNarrow) {
  struct Case {
    uint16_t from;
    uint16_t to;
    bool converts;
  } cases[] = {
      {kNear, kNear, true}, {kTiny, kNear, true}, {kTiny, kHuge, true},
      {kFar, kNear, false}, {kHuge, kTiny, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(converts(pointer_into(c.from), pointer_into(c.to)), c.converts) << int(c.from) << "->" << int(c.to);
}

TEST_F(PointerConversions, APointeeKeepsItsMemoryAndItsTypeAttributes) {
  PaType* plain = integer(ik_int)->PointerToAsIs();
  // The pointer to the pointee without a memory is no pointer into a memory.
  EXPECT_FALSE(converts(pointer_into(kFar), plain));
  EXPECT_TRUE(converts(plain, plain));
  pa_register_keyword(pa_type_attribute_token, PaAttributeKind::Data, "__packed", 0, true, true, nullptr, false,
                      false);
  PaType* packed = integer(ik_int)->WithMemoryAttribute(kNear)->WithPacked()->PointerToAsIs();
  EXPECT_FALSE(converts(packed, pointer_into(kNear)));
}

TEST_F(PointerConversions, IntegersAndPointersKeepTheirBitsWhenEquallyWide) {
  const SsIntegralType sixteen(16, false), twenty_four(24, false), signed_sixteen(16, true);
  const SsFloatType single(32, 8, true, SsFloatType::kToNearest);
  PaTypeToOther& map = PaTypeToOther::Instance();
  map.RegisterInteger(integer(ik_unsigned_int), 1, &sixteen);
  map.RegisterInteger(integer(ik_int), 2, &signed_sixteen);
  map.RegisterMemoryAttribute(kNear, 10, &sixteen, 2, 1, false, true, true);
  map.RegisterMemoryAttribute(kFar, 11, &twenty_four, 3, 1, false, true, false);
  map.RegisterFloat(of(cached_float_type(fk_float)), 20, &single);
  struct Case {
    uint16_t from;
    uint16_t to;
    uint32_t verdict;  // 0 refused, 1 as is, 2 changed
  } cases[] = {
      {10, 10, 1}, {2, 10, 1}, {10, 1, 1},  // int and near pointer: 16 bits each
      {1, 11, 2}, {11, 10, 2},             // the far pointer is wider
      {20, 1, 0}, {99, 99, 1}, {99, 1, 0},  // a float is no integer; an unknown code only meets itself
  };
  TBeTargetControl control(nullptr, 1);
  for (const Case& c : cases)
    EXPECT_EQ(control.MemoryAttributeConversion(c.from, c.to), c.verdict) << c.from << "->" << c.to;
}

}  // namespace
