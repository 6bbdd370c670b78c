// The target configuration: the STM8 values pass the check, each unusable
// parameter stops with its own text, and the values derived per compilation follow the
// language mode and the size limits.
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/target/target.h"
#include "compiler_core/parser/tqf/types/type_settings.h"
#include "compiler_core/parser/tqf/types/types.h"
#include "tests/compiler_core/parser/tqf/FrontEndTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// The STM8 as the adapter configures it: 16-bit int and size_t, byte alignment everywhere.
void ConfigureStm8() {
  set_default_target_configuration();
  target_types.short_type = target_types.int_type = {2, 1};
  target_types.long_type = {4, 1};
  target_types.long_long_type = {8, 1};
  target_types.plain_char_is_signed = false;
  target_config.size_t_int_kind = ik_unsigned_int;
  target_config.targ_size_t_max = 65535;
  target_config.vtable_entry_int_kind = ik_int;
  target_config.integer_kinds_set_by_adapter = true;
  target_config.wchar_t_size = target_config.char16_t_size = 2;
  target_config.char32_t_size = 4;
}

class TargetConfig : public testing::Test {
protected:
  TargetConfig() { ConfigureStm8(); }
  ~TargetConfig() override {
    int_kind_is_signed[ik_char] = 0;
    language_dialect = ld_ansi_c;
  }
};

TEST_F(TargetConfig, StmValuesPass) {
  check_target_config();
  // Equal pack limits are usable.
  target_config.targ_maximum_pack_alignment = 1;
  check_target_config();
}

TEST_F(TargetConfig, EachUnusableParameterStopsWithItsText) {
  struct Case {
    const char* expected;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"target char16_t is too small",
       [] {
         target_types.char16_t_int_kind = ik_unsigned_char;
         target_config.char16_t_size = 1;
       }},
      {"target char16_t is too large", [] { target_config.char16_t_size = 8; }},
      {"target wchar_t is too large", [] { target_config.wchar_t_size = 8; }},
      {"target char32_t is too small", [] { target_config.char32_t_size = 2; }},
      {"targ_size_t_max is too large", [] { target_config.targ_size_t_max = 65536; }},
      {"an_integer_value is too small", [] { target_types.long_long_type = {16, 1}; }},
      {"invalid TARG_SIZEOF_LARGEST_INTEGER", [] { target_config.integer_kinds_set_by_adapter = false; }},
      {"targ_host_string_char_bit too large", [] { target_config.targ_host_string_char_bit = 9; }},
      {"invalid targ_minimum_pack_alignment", [] { target_config.targ_minimum_pack_alignment = 0; }},
      {"invalid targ_maximum_pack_alignment", [] { target_config.targ_maximum_pack_alignment = 0; }},
      {"TARG_IA64_VTABLE_ENTRY_INT_KIND must be signed",
       [] { target_config.vtable_entry_int_kind = ik_unsigned_int; }},
  };
  for (const Case& test : cases) {
    ConfigureStm8();
    test.change();
    EXPECT_NE(StopReport(check_target_config).find("Internal error: [Front end]: check_target_config: " +
                                                   std::string(test.expected)),
              std::string::npos)
        << test.expected;
  }
}

TEST_F(TargetConfig, SignedCharacterKindsFailTheAssertion) {
  target_types.char16_t_int_kind = ik_short;
  EXPECT_NE(StopReport(check_target_config).find("assertion failed: check_target_config: target char16_t must be unsigned"),
            std::string::npos);
  target_types.char16_t_int_kind = ik_unsigned_short;
  target_types.char32_t_int_kind = ik_long;
  EXPECT_NE(StopReport(check_target_config).find("assertion failed: check_target_config: target char32_t must be unsigned"),
            std::string::npos);
}

TEST_F(TargetConfig, PlainCharKindFollowsLanguageAndSignedness) {
  struct Case {
    language_dialect_kind dialect;
    bool plain_char_signed;
    uint8_t expected_kind;
  };
  for (const Case& test : {Case{ld_ansi_c, false, ik_unsigned_char}, Case{ld_ansi_c, true, ik_signed_char},
                           Case{ld_cplusplus, true, ik_char}, Case{ld_cplusplus, false, ik_char}}) {
    language_dialect = test.dialect;
    target_types.plain_char_is_signed = test.plain_char_signed;
    target_init();
    EXPECT_EQ(target_config.plain_char_int_kind, test.expected_kind);
    EXPECT_EQ(int_kind_is_signed[ik_char], test.plain_char_signed);
    EXPECT_EQ(target_config.not_c, test.dialect == ld_cplusplus);
  }
}

TEST_F(TargetConfig, SizeLimitsComeFromSizeTAndTheVtableEntryKind) {
  target_init();
  EXPECT_EQ(target_config.object_size_limit, 65535u);
  EXPECT_EQ(target_config.second_size_limit, 65535u);
  EXPECT_TRUE(target_config.size_limits_set);
  // A limit set beforehand is only lowered: to the largest value of the signed 16-bit kind.
  target_config.object_size_limit = 100000;
  target_init();
  EXPECT_EQ(target_config.object_size_limit, 32767u);
  target_config.object_size_limit = 1000;
  target_init();
  EXPECT_EQ(target_config.object_size_limit, 1000u);
}

TEST_F(TargetConfig, NamedValuesKnowOnlyTheMemoryClobber) {
  target_one_time_init();
  EXPECT_EQ(lookup_named_value("memory"), 1);
  EXPECT_EQ(lookup_named_value("memor"), 0);
  EXPECT_EQ(lookup_named_value("memoryx"), 0);
  EXPECT_EQ(lookup_named_value(""), 0);
  EXPECT_EQ(target_config.configured_char16_t_size, 2u);
}

}  // namespace
