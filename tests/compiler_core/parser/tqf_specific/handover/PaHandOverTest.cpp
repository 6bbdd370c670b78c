// The hand-over of an STM8-like description to the front end's target variables: the pointer
// and size types of the default data memory, the member pointers, the prefix, the per-kind
// writers and the descriptions the hand-over refuses.
#include "compiler_core/parser/tqf_specific/handover/PaHandOver.h"
#include "compiler_core/parser/tqf_specific/handover/PaRegisterKeywords.h"

#include "compiler_core/parser/tqf/class_decl/bit_field_widths.h"
#include "compiler_core/parser/tqf/decl_specifiers/enum_specifier.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/exprutil/arithmetic_conversions.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/folding/fold_settings.h"
#include "compiler_core/parser/tqf/lexical/raw_listing.h"
#include "compiler_core/parser/tqf/lower_il/lowering_driver.h"
#include "compiler_core/parser/tqf/macro/predefined_macros.h"
#include "compiler_core/parser/tqf/pragma/pragma.h"
#include "compiler_core/parser/tqf/target/target.h"
#include "compiler_core/parser/tqf/types/type_settings.h"
#include "compiler_core/parser/tqf/types/types.h"
#include "compiler_core/parser/tqf_specific/keywords/PaAttributeRegistry.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/parser/tqf_specific/setup/PaOptionRecord.h"
#include "compiler_core/parser/tqf_specific/setup/PaTargetStuff.h"
#include "tests/compiler_core/parser/tqf_specific/setup/Stm8LikeDescription.h"
#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class PaHandOverTest : public testing::Test, protected Stm8LikeDescription {
protected:
  void SetUp() override {
    set_default_target_configuration();
    command_line_macros.clear();
  }
};

TEST_F(PaHandOverTest, TheStm8DescriptionReachesTheFrontEnd) {
  PaInit setup = Fresh();
  Describe(setup);
  PaOptionRecord options;
  options.macroDefinitions = {"A#1", "B=x#y", "_SYSTEM_BUILD"};
  SetTQFVariables(setup, options);
  const PaHandOverState& state = PaHandedOver();
  EXPECT_EQ(state.externalNamePrefix, "_stm8abi_");
  // __near pointers index with short int: a pointer is 2 bytes, size_t unsigned short int.
  EXPECT_EQ(state.pointerSize, 2u);
  EXPECT_EQ(state.pointerAlignment, 1);
  EXPECT_EQ(state.ptrdiffKind, ik_short);
  EXPECT_EQ(state.sizeKind, ik_unsigned_short);
  EXPECT_EQ(target_config.size_t_int_kind, ik_unsigned_short);
  EXPECT_EQ(fold_settings.pointer_offset_int_kind, ik_short);
  EXPECT_EQ(target_config.targ_size_t_max, 0xffffu);
  EXPECT_EQ(target_types.ptr_to_member_function.size, 4u);
  EXPECT_EQ(target_types.ptr_to_member_function.alignment, 1);
  EXPECT_EQ(target_types.ptr_to_data_member.size, 2u);
  EXPECT_EQ(state.thirdPointerMemory, 5);
  EXPECT_EQ(target_types.int_type.size, 2u);
  EXPECT_EQ(target_types.long_long_type.size, 4u);
  EXPECT_EQ(target_types.float_types[2].size, 4u);
  EXPECT_EQ(target_types.bits_per_byte, 8);
  EXPECT_FALSE(target_types.plain_char_is_signed);
  EXPECT_FALSE(target_types.little_endian);
  EXPECT_EQ(target_types.wchar_t_int_kind, ik_unsigned_short);
  EXPECT_EQ(target_config.wchar_t_size, 2u);
  EXPECT_EQ(target_types.bool_int_kind, ik_unsigned_char);
  EXPECT_TRUE(state.systemBuild);
  ASSERT_EQ(command_line_macros.size(), 3u);
  EXPECT_EQ(command_line_macros[0].text, "A=1");
  EXPECT_EQ(command_line_macros[1].text, "B=x#y");
}

TEST_F(PaHandOverTest, TheOptionsDecidePlainChar) {
  PaInit setup = Fresh();
  Describe(setup);
  PaOptionRecord options;
  options.plainChar = 1;
  SetTQFVariables(setup, options);
  EXPECT_TRUE(target_types.plain_char_is_signed);
}

TEST_F(PaHandOverTest, PerKindWriters) {
  PaSetTQFIntVariables(3, 5, 1, 24);
  EXPECT_EQ(target_types.extended_integers[5].size, 3u);
  EXPECT_EQ(target_types.extended_integers[6].size, 3u);
  PaSetTQFIntVariables(8, 21, 4, 64);
  EXPECT_EQ(target_types.long_long_type.alignment, 4);
  for (uint8_t kind : {0, 2, 4, 22, 23})
    EXPECT_NE(StopReport([&] { PaSetTQFIntVariables(2, kind, 1, 16); }).find("[PaInit - PaSetTQFIntVariables]: Unknown ik"),
              std::string::npos)
        << int(kind);
  PaSetTQFFloatVariables(8, 1, 2);
  EXPECT_EQ(target_types.float_types[1].size, 8u);
  EXPECT_NE(StopReport([] { PaSetTQFFloatVariables(8, 3, 2); }).find("[PaInit - PaSetTQFFloatVariables]: Unknown fk"),
            std::string::npos);
}

// The option flags the front end has settings for: C truncates oversized bit-field widths in C,
// B allows "#pragma bitfields=joined_types" (and its layout style), E makes plain int
// bit-fields unsigned; and "#pragma pack" is a pragma only where the target offers it. Without
// located declarations (L) a placed object is one the unit only refers to.
TEST_F(PaHandOverTest, OptionFlagsReachTheFrontEndsSettings) {
  for (bool set : {true, false}) {
    PaInit setup = Fresh();
    Describe(setup);
    if (set) {
      setup.SetOptionFlagC();
      setup.EnableJoinedTypes();
      setup.SetPlainIntBitfieldsUnsigned();
      setup.SetPragmaPackAvailable(true);
      setup.ClearOptionFlagA();
      setup.SetOptionFlagF();
      setup.SetOptionFlagN();
      setup.EnableLocatedDeclarations();
    }
    PaOptionRecord options;
    options.sourceLinesListed = set;
    SetTQFVariables(setup, options);
    EXPECT_EQ(pa_asm_option_set(), set);
    EXPECT_EQ(enum_settings.keep_kind_before_enumerators, set);
    EXPECT_EQ(lowering_settings.aeabi_atexit, set);
    EXPECT_EQ(bit_field_settings.truncate_oversized_widths, set);
    EXPECT_EQ(pragma_settings.target_allows_joined_types, set);
    EXPECT_EQ(bit_field_settings.plain_bit_fields_unsigned, set);
    EXPECT_EQ(pragma_settings.pack_pragma_enabled, set);
    EXPECT_EQ(front_end_settings.no_located_declarations, !set);
    // The source lines go to the raw listing's outputs only for a list file that prints them.
    EXPECT_EQ(raw_listing_switch, set);
  }
  raw_listing_switch = false;
  enum_settings.keep_kind_before_enumerators = false;
  lowering_settings.aeabi_atexit = false;
  front_end_settings.no_located_declarations = 0;
}

// The back end's question about call flags is the target's, word for word.
TEST_F(PaHandOverTest, CallFlagsAreTheTargetsAnswer) {
  struct Flags final : PaTargetControl {
    uint8_t CallFlagQuery(uintptr_t word) override { return uint8_t(word * 2); }
  } flags;
  PaTargetStuff::Install(flags);
  EXPECT_EQ(pa_call_flag_query(21), 42);
  EXPECT_EQ(pa_call_flag_query(0), 0);
  PaTargetStuff::Uninstall();
}

// The options of the diagnostics, of lvalue casts and of the file macros reach the front end's
// settings.
TEST_F(PaHandOverTest, OptionsReachTheFrontEndsSettings) {
  for (bool given : {true, false}) {
    PaInit setup = Fresh();
    Describe(setup);
    PaOptionRecord options;
    options.headerContext = options.macroPositionsInDiagnostics = options.lvalueCasts = given;
    options.noPathInFileMacros = given;
    SetTQFVariables(setup, options);
    EXPECT_EQ(diag_settings.include_chain_notes, given);
    EXPECT_EQ(diag_settings.use_original_position, given);
    EXPECT_EQ(operator_settings.c_lvalue_casts, given);
    EXPECT_EQ(predefined_macro_settings.file_macros_without_path, given);
  }
}

TEST_F(PaHandOverTest, RefusedDescriptions) {
  struct Case {
    std::function<void(PaInit&)> spoil;
    const char* report;
  };
  for (const Case& c : std::vector<Case>{
           // The seventh extra integer type has no front-end kind.
           {[this](PaInit& s) { s.InitInteger("__int24", &s24, &u24, 30, 31, 3, 1, 0, 6); },
            "[PaInit - PaSetTQFIntVariables]: Unknown ik"},
           {[](PaInit& s) { s.SetDefaultPointerMemories(7, 1); },
            "[PaInit -- SetTQFVariables]: ptrdiff_t or size_t not set up correctly"},
           {[](PaInit& s) { s.InitJmpBuf("unsigned __int24", 4); },
            "[PaInit -- SetTQFVariables]: jmp_buf element type not set up correctly"},
       }) {
    PaInit setup = Fresh();
    Describe(setup);
    std::string report = StopReport([&] {
      c.spoil(setup);
      SetTQFVariables(setup, {});
    });
    EXPECT_NE(report.find(c.report), std::string::npos) << report;
  }
}

TEST_F(PaHandOverTest, APrefixIsRequiredOutsideTheAssembler) {
  PaInit bare = Fresh();
  bare.InitChar("char", &s8, &u8, 1, 2, 1, 1, 41, false);
  EXPECT_NE(StopReport([&] { SetTQFVariables(bare, {}); }).find("SetupIA64 must be called"), std::string::npos);
  PaInit assembler = Fresh(1);
  assembler.InitChar("char", &s8, &u8, 1, 2, 1, 1, 41, false);
  assembler.InitInteger("short int", &s16, &u16, 3, 4, 2, 1, 40);
  assembler.SetDefaultPointerMemories(5, 1);
  assembler.InitDataMemoryAttr("__near", &u16, 12, 2, 1, 5, true, "short int", true, "");
  SetTQFVariables(assembler, {});
  EXPECT_EQ(PaHandedOver().externalNamePrefix, "");
}

// The keyword registry receives the memories and the attributes; __weak only when weak
// attributes are on, __weak_test always, both with one number.
TEST_F(PaHandOverTest, KeywordsReachTheRegistry) {
  for (bool weak : {false, true}) {
    pa_reset_attribute_registries();
    PaInit setup = Fresh();
    Describe(setup);
    if (weak) setup.EnableWeak();
    PaRegisterTargetKeywords(setup.Description());
    EXPECT_EQ(pa_find_keyword("__weak") != nullptr, weak);
    const PaKeywordRecord* test = pa_find_keyword("__weak_test");
    ASSERT_NE(test, nullptr);
    EXPECT_EQ(test->token, pa_object_attribute_token);
    if (weak) {
      EXPECT_EQ(pa_find_keyword("__weak")->slot, test->slot);
    }
    const PaKeywordRecord* near = pa_find_keyword("__near");
    ASSERT_NE(near, nullptr);
    EXPECT_EQ(near->token, pa_memory_attribute_token);
    EXPECT_EQ(near->number, 5u);
    EXPECT_EQ(pa_default_data_memory, 5);
    EXPECT_EQ(PaType::DefaultHeapMemory(), 5);
    EXPECT_NE(pa_find_keyword("__far_func")->message, pa_find_keyword("__near_func")->message);
  }
  pa_reset_attribute_registries();
}

TEST_F(PaHandOverTest, APointerSizeMustHoldItsType) {
  pa_reset_attribute_registries();
  PaInit setup = Fresh();
  setup.InitDataMemoryAttr("__huge", &u32, 14, 2, 1, 7, false, "long int", true, "");
  EXPECT_NE(StopReport([&] { PaRegisterTargetKeywords(setup.Description()); })
                .find("PaInit - Size of '__huge pointer' (16 bits) is not big enough to hold value (32 bits)"),
            std::string::npos);
  pa_reset_attribute_registries();
}

}  // namespace
