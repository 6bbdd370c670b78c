// The defaults of the front end's settings, written over whatever a previous compilation
// left, in the module records that read them and in the front end's own record.
#include "compiler_core/parser/tqf/fe_init/setting_defaults.h"

#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lexical/source_input.h"
#include "compiler_core/parser/tqf/preproc/preprocess_only.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Checks that init_front_end_settings overwrites old values and does not rely on zeroed memory.
// Each setting checked is first given a value other than its default: flags get the opposite,
// gnu_version gets 30300 where 40200 is expected, and the front end's own record is filled with a
// byte pattern. A default that is no longer written therefore fails here, even when it is zero or
// false.
TEST(SettingDefaults, EverySettingTakesItsDefault) {
  // With 0x5A in each byte, a field the call skips reads as neither 0 nor 1, so even designators,
  // expected to be 0, proves it was written.
  std::memset(static_cast<void*>(&front_end_settings), 0x5A, sizeof front_end_settings);
  strict_mode = c99_mode = multibyte_chars_enabled = true;
  type_language.exceptions_enabled = type_language.rvalue_references_enabled = true;
  type_language.string_literals_const = type_language.wchar_t_is_keyword = false;
  type_language.gnu_version = 30300;
  lexical_settings.trigraphs = lexical_settings.dollar_in_identifiers = lexical_settings.bool_keyword = false;
  lexical_settings.preprocess_output = lexical_settings.keep_comments = true;
  preprocess_only_settings.preprocessing_only = true;
  source_input_settings.trace_includes = true;

  init_front_end_settings();

  EXPECT_FALSE(strict_mode);
  EXPECT_FALSE(c99_mode);
  EXPECT_FALSE(multibyte_chars_enabled);
  EXPECT_FALSE(type_language.exceptions_enabled);
  EXPECT_FALSE(type_language.rvalue_references_enabled);
  EXPECT_TRUE(type_language.string_literals_const);
  EXPECT_TRUE(type_language.wchar_t_is_keyword);
  EXPECT_EQ(type_language.gnu_version, 40200u);
  EXPECT_TRUE(lexical_settings.trigraphs);
  EXPECT_TRUE(lexical_settings.dollar_in_identifiers);
  EXPECT_TRUE(lexical_settings.bool_keyword);
  EXPECT_FALSE(lexical_settings.preprocess_output);
  EXPECT_FALSE(lexical_settings.keep_comments);
  EXPECT_FALSE(preprocess_only_settings.preprocessing_only);
  EXPECT_FALSE(source_input_settings.trace_includes);

  // The record's GNU ABI version, 30200, is separate from the language's gnu_version, 40200,
  // checked above; a change to one default does not imply the other.
  const front_end_settings_record& s = front_end_settings;
  EXPECT_EQ(s.array_new_and_delete, 1);
  EXPECT_EQ(s.designators, 0);
  EXPECT_EQ(s.for_init_diff_warning, 1);
  EXPECT_EQ(s.gnu_abi_version, 30200);
  EXPECT_EQ(s.microsoft_version, 1400);
  EXPECT_EQ(s.pending_instantiations, 64);
  EXPECT_EQ(s.remove_unneeded_entities, 1);
  EXPECT_EQ(s.no_code_gen, 0);
  EXPECT_EQ(s.cross_reference_output, 0);
  EXPECT_STREQ(s.incl_suffixes, "::");
}

}  // namespace
