// The standard library names of the MISRA C checks: which names count in which language mode,
// and the digit patterns of C99.
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/macro/standard_names.h"

#include <gtest/gtest.h>

namespace {

struct NameCase {
  const char* name;
  bool c89;
  bool c99;
};

TEST(StandardNames, NamesAndPatternsByLanguageMode) {
  const NameCase cases[] = {
      {"NULL", true, true},        {"printf", true, true},      {"sqrt", true, true},
      {"sqrtf", false, true},      {"uint8_t", false, true},    {"int16_t", false, true},
      {"INT8_MAX", false, true},   {"PRIx32", false, true},     {"SCNdLEAST8", false, true}, {"PRIx", false, false},
      {"INT8_16_MAX", false, false},
      {"a1b2", false, false},      {"while", true, true},       {"my_printf", false, false},
      {"__STDC_VERSION__", false, true}, {"", false, false},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.name);
    c99_mode = false;
    EXPECT_EQ(is_standard_library_name(c.name) || is_standard_library_function_name(c.name), c.c89);
    c99_mode = true;
    EXPECT_EQ(is_standard_library_name(c.name) || is_standard_library_function_name(c.name), c.c99);
  }
  c99_mode = false;
}

TEST(StandardNames, FunctionNamesAreTheirOwnTable) {
  EXPECT_TRUE(is_standard_library_function_name("printf"));
  EXPECT_FALSE(is_standard_library_function_name("NULL"));
  EXPECT_FALSE(is_standard_library_name("printf"));
}

}  // namespace
