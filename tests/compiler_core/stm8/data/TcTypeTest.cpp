// The STM8 basic types: the table's checks, the scalar type of every scalar type, the
// translations of basic kinds and memory attributes, and the model settings with the
// predefined macros.
#include "compiler_core/stm8/data/TaModel.h"
#include "compiler_core/stm8/data/TcPredefinedMacros.h"
#include "compiler_core/stm8/data/TcType.h"
#include "compiler_core/stm8/data/TcTypeMapping.h"
#include "compiler_core/stm8/data/TcuSsTypeHandler.h"
#include "compiler_core/util/scalar/SsFloatType.h"
#include "compiler_core/util/scalar/SsIntegralType.h"
#include "compiler_core/util/scalar/SsPlainPointerType.h"
#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// The tail of a stop's report; it begins with the blank that joins it to the message before it.
const std::string kAbort = " Fatal error detected, aborting.";

TEST(TcType, NumbersOutsideTheTableStop) {
  // Valid numbers run from 1 to 20, so 0 and 21 are the neighbours just outside, and 0xFFFF is the
  // largest value the parameter can hold.
  for (uint16_t t : {0, 21, 0xFFFF}) {
    // Both lookups stop, each with its own wording and the number in decimal: 21 gives "Illegal
    // type! 21" here.
    EXPECT_EQ(StopReport([t] { TcType::Info(t); }), InternalErrorReport("Illegal type! " + std::to_string(t)) + kAbort);
    EXPECT_EQ(StopReport([t] { TcType::ToSsType(t); }),
              InternalErrorReport("Illegal type in TcType::ToSsType: " + std::to_string(t)) + kAbort);
    EXPECT_FALSE(TcType::IsValidNumber(t));
    // The gentle way for numbers that may be invalid: OrNone answers kNone where Info would stop,
    // and returns a valid number such as 20 unchanged.
    EXPECT_EQ(TcType::OrNone(t), TcType::kNone);
  }
  EXPECT_EQ(TcType::OrNone(20), 20);
}

TEST(TcType, EveryScalarTypeHasItsScalarTypeObjectAndBack) {
  for (TcType::Number t = 1; t <= 20; ++t) {
    const SsAbstractType* type = TcType::ToSsType(t);
    EXPECT_EQ(TcType::IsScalar(t), t <= 15) << t;
    // 16 to 20 are valid numbers without a scalar type, so the result is null and not a stop. The
    // rest of the loop dereferences the object and has to be skipped.
    if (t > 15) {
      EXPECT_EQ(type, nullptr) << t;
      continue;
    }
    ASSERT_NE(type, nullptr) << t;
    // The round trip also proves that no two numbers share an object, since the handler could
    // return only one of them.
    EXPECT_EQ(TcuTypeHandler().TcTypeOf(type), t);
    // The scalar type of kBool is one bit wide, whatever BitSize gives for the number.
    EXPECT_EQ(type->BitWidth(), t == TcType::kBool ? 1 : TcType::BitSize(t)) << t;
    EXPECT_EQ(type->IsPointer(), TcType::IsPointer(t)) << t;
    // Signedness is compared for integers only; pointers are covered by the next test.
    if (TcType::IsInteger(t)) {
      EXPECT_EQ(type->IsSigned(), TcType::IsSigned(t)) << t;
    }
  }
  EXPECT_NE(TcType::ToSsType(TcType::kFloat)->AsFloat(), nullptr);
  // An object that ToSsType did not hand out is answered with 0, not with a stop.
  SsIntegralType unregistered(8, true);
  EXPECT_EQ(TcuTypeHandler().TcTypeOf(&unregistered), 0);
}

TEST(TcType, PointersIndexWithTheirIndexTypeAndFunctionPointersWithTheIntegerOfTheirWidth) {
  // Each pair is a pointer type and its index type. Far data pointers still index with kShort,
  // while huge ones need kLong; far function pointers also take kLong.
  const std::pair<TcType::Number, TcType::Number> cases[] = {
      {TcType::kNearFuncPointer, TcType::kShort}, {TcType::kFarFuncPointer, TcType::kLong},
      {TcType::kTinyPointer, TcType::kChar},      {TcType::kNearPointer, TcType::kShort},
      {TcType::kFarPointer, TcType::kShort},      {TcType::kHugePointer, TcType::kLong},
      {TcType::kEepromPointer, TcType::kShort}};
  for (auto [pointer, index] : cases) {
    const SsPlainPointerType* type = TcType::ToSsType(pointer)->AsPlainPointer();
    ASSERT_NE(type, nullptr) << pointer;
    // Addresses are compared: the index type has to be the very object ToSsType returns, not
    // merely an equal one.
    EXPECT_EQ(&type->IndexType(), TcType::ToSsType(index)) << pointer;
    EXPECT_FALSE(type->IsSigned());
  }
}

TEST(TcType, BasicKindsTranslate) {
  struct Case {
    uint16_t kind;
    const char* name;
    TcType::Number type;
  };
  // Several kinds collapse onto one type, for instance int onto kShort and double onto kFloat, so
  // the translation cannot be reversed. Kind 16 has no type and yields kNone.
  for (Case c : {Case{0, "char", TcType::kChar}, Case{5, "int", TcType::kShort}, Case{9, "long long int", TcType::kLong},
                 Case{12, "double", TcType::kFloat}, Case{14, "bool", TcType::kUnsignedChar},
                 Case{15, "wchar_t", TcType::kUnsignedShort}, Case{16, "", TcType::kNone}}) {
    EXPECT_EQ(BasicKindToTcType(c.kind), c.type) << c.kind;
    EXPECT_STREQ(BasicKindName(c.kind), c.name);
  }
  EXPECT_EQ(BasicKindSsType(13), TcType::ToSsType(TcType::kFloat));
  EXPECT_EQ(BasicKindSsType(16), nullptr);
  EXPECT_EQ(UnsignedTcType(TcType::kShort), TcType::kUnsignedShort);
  // A type that is already unsigned gives kNone, not itself, so the function must not be applied
  // twice.
  EXPECT_EQ(UnsignedTcType(TcType::kUnsignedShort), TcType::kNone);
  // Types and kinds have separate names: kind 5 is called "int", but the type it translates to is
  // "short int".
  EXPECT_STREQ(TcType::Name(TcType::kShort), "short int");
}

TEST(TcType, MemoryAttributesTranslate) {
  struct Case {
    uint16_t attribute;
    const char* keyword;
    uint16_t canonical;
    int32_t pointerSize;
    const char* indexTypeName;
  };
  // Only __far_func changes when made canonical: 2 becomes 3, the number of __huge_func. The other
  // keywords here map to themselves, and 0 and 9, which have no keyword, map to 0xFFFF with size
  // 0.
  for (Case c : {Case{1, "__near_func", 1, 2, ""}, Case{2, "__far_func", 3, 3, ""}, Case{3, "__huge_func", 3, 3, ""},
                 Case{4, "__tiny", 4, 1, "char"}, Case{5, "__near", 5, 2, "short int"},
                 Case{7, "__huge", 7, 3, "long int"}, Case{8, "__eeprom", 8, 2, "short int"},
                 Case{0, nullptr, 0xFFFF, 0, ""}, Case{9, nullptr, 0xFFFF, 0, ""}}) {
    EXPECT_STREQ(MemoryAttributeName(c.attribute), c.keyword) << c.attribute;
    EXPECT_EQ(CanonicalMemoryAttribute(c.attribute), c.canonical) << c.attribute;
    EXPECT_EQ(MemoryAttributePointerSize(c.attribute), c.pointerSize) << c.attribute;
    EXPECT_STREQ(MemoryAttributeIndexTypeName(c.attribute), c.indexTypeName) << c.attribute;
  }
  EXPECT_EQ(MemoryAttributeSsType(2), TcType::ToSsType(TcType::kFarFuncPointer));
  EXPECT_EQ(MemoryAttributeSsType(9), nullptr);
  // 0xFFFF is what CanonicalMemoryAttribute answers for an unknown attribute; passing it on yields
  // kNone, so the two calls can be chained.
  EXPECT_EQ(MemoryAttributePointerTcType(0xFFFF), TcType::kNone);
}

// Records the definitions in the order they arrive and keeps duplicates, so a test can check the
// order and pick a macro by position.
class Macros : public TcSettings::MacroInitializer {
public:
  void Define(const char* name, const char* value) override { defined.emplace_back(name, value); }
  std::vector<std::pair<std::string, std::string>> defined;
};

// The models have to be set before the macros are defined, because the definitions follow the
// current models. They stay set after the return.
std::vector<std::pair<std::string, std::string>> MacrosOfModels(int32_t code, int32_t data) {
  TaSetCodeModel(code);
  TaSetDataModel(data);
  Macros macros;
  TcDefinePredefinedMacros(macros);
  return macros.defined;
}

TEST(TaModel, TheModelsDecideAttributesFlagsAndMacros) {
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  // The model macros count one higher than the setters: setting 1 makes __CODE_MODEL__ expand to
  // __MEDIUM_CODE_MODEL__, which is 2.
  EXPECT_EQ(MacrosOfModels(1, 1), (Pairs{{"__SMALL_CODE_MODEL__", "1"},
                                         {"__MEDIUM_CODE_MODEL__", "2"},
                                         {"__LARGE_CODE_MODEL__", "3"},
                                         {"__SMALL_DATA_MODEL__", "1"},
                                         {"__MEDIUM_DATA_MODEL__", "2"},
                                         {"__LARGE_DATA_MODEL__", "3"},
                                         {"__CODE_MODEL__", "__MEDIUM_CODE_MODEL__"},
                                         {"__DATA_MODEL__", "__MEDIUM_DATA_MODEL__"},
                                         {"__STM8__", "1"},
                                         {"__CORE__", "__STM8__"},
                                         {"_RTSL_COMPARE_T", "unsigned char"}}));
  struct Case {
    int32_t code, data;
    uint16_t functionAttribute, dataAttribute;
    bool small, far, large;
    const char *codeMacro, *dataMacro;
  };
  // Code models 1 and 2 both give function attribute 3 and count as far; only 0 gives attribute 1.
  // For data it is model 2 alone that changes the attribute, from 5 to 6, and counts as large.
  for (Case c : {Case{0, 0, 1, 5, true, false, false, "__SMALL_CODE_MODEL__", "__SMALL_DATA_MODEL__"},
                 Case{1, 1, 3, 5, false, true, false, "__MEDIUM_CODE_MODEL__", "__MEDIUM_DATA_MODEL__"},
                 Case{2, 2, 3, 6, false, true, true, "__LARGE_CODE_MODEL__", "__LARGE_DATA_MODEL__"},
                 // Any other value is the medium model.
                 Case{7, -1, 3, 5, false, true, false, "__MEDIUM_CODE_MODEL__", "__MEDIUM_DATA_MODEL__"}}) {
    auto macros = MacrosOfModels(c.code, c.data);
    // Positions 6 and 7 hold __CODE_MODEL__ and __DATA_MODEL__ in the list above; a macro defined
    // ahead of them would shift both.
    EXPECT_EQ(macros[6].second, c.codeMacro);
    EXPECT_EQ(macros[7].second, c.dataMacro);
    EXPECT_EQ(TaDefaultFunctionPointerAttribute(), c.functionAttribute) << c.code;
    EXPECT_EQ(TaDefaultDataPointerAttribute(), c.dataAttribute) << c.data;
    EXPECT_EQ(TaIsSmallCodeModel(), c.small);
    EXPECT_EQ(TaIsFarCodeModel(), c.far);
    EXPECT_EQ(TaIsLargeDataModel(), c.large);
  }
  // The last case leaves 7 and -1 behind, so the plain medium models are set for whatever runs
  // next in this program.
  TaSetCodeModel(1);
  TaSetDataModel(1);
}

TEST(TaModel, MemorySettingsSlotsStartAbsent) {
  BeMemorySettings settings;
  for (const BeMemorySettings::Slot& slot : settings.slots) {
    EXPECT_EQ(slot.present, 0);
    EXPECT_EQ(slot.attribute, 255);
  }
  // 16 is the last index of the seventeen slots. Set has to mark the slot present as well as store
  // the attribute.
  settings.Set(16, 6);
  EXPECT_EQ(settings.slots[16].present, 1);
  EXPECT_EQ(settings.slots[16].attribute, 6);
  EXPECT_EQ(TaMemorySettings().slots.size(), 17u);
}

}  // namespace
