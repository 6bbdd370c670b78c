// The end of the pre-include text: its end routine, and the C unit that reads the text as
// Embedded C++ first.
#include "compiler_core/parser/tqf_specific/PaPreIncludeText.h"

#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/lexical/source_input.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf_specific/PaLanguageModes.h"
#include "compiler_core/parser/tqf_specific/PaLanguageSetup.h"
#include "compiler_core/parser/tqf_specific/PaRuntimeModels.h"
#include "compiler_core/parser/tqf_specific/setup/PaFrontEndSettings.h"
#include "tests/compiler_core/parser/tqf/FrontEndTestSupport.h"
#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

#include <tuple>
#include <utility>

namespace {

uint32_t endedAt = 0;

TEST(PaPreIncludeText, TheEndRoutineRunsAtTheEndOfTheText) {
  pa_set_pre_include_end_callback([](uint32_t seq) { endedAt = seq; });
  curr_line_seq = 2;
  pa_end_of_pre_include_text();
  EXPECT_EQ(endedAt, 2u);
  curr_line_seq = 0;
}

// A C unit of a target whose fixed-point types the pre-include text declares as classes reads
// that text as Embedded C++; at its end the unit turns into C, with only the file scope open.
class CSwitchAfterPreInclude : public IlMemoryFixture {
protected:
  void SetUp() override {
    string_literal_types = new_string_literal_type_cache();
    saved = {scope_stack, scope_depth};
    scope_stack = entries;
    scope_depth = 0;
    entries[0].kind = sk_file;
    entries[1].kind = sk_block;
  }
  void TearDown() override {
    string_literal_types = nullptr;
    std::tie(scope_stack, scope_depth) = saved;
    pa_set_pre_include_end_callback([](uint32_t) {});
    pa_setup_c();
  }
  static void Configure(int32_t cplusplusLevel) {
    PaLanguageMode mode;
    mode.cplusplusLevel = cplusplusLevel;
    PaConfigureLanguage(mode, true);
  }

  scope_stack_entry entries[2]{};
  std::pair<scope_stack_entry*, int32_t> saved;
};

TEST_F(CSwitchAfterPreInclude, TheUnitReadsTheTextAsEmbeddedCppThenTurnsIntoC) {
  Configure(0);
  EXPECT_EQ(pa_language_mode_state().languageValue, 2);
  EXPECT_TRUE(pa_language_facts().embeddedCplusplus);
  // A string literal's array type made while the text was read is C++'s.
  type_entry cplusplusLiteral{};
  (*string_literal_types)[0][4] = &cplusplusLiteral;
  pa_end_of_pre_include_text();
  EXPECT_EQ(pa_language_mode_state().languageValue, 0);
  EXPECT_FALSE(pa_language_facts().cplusplus);
  EXPECT_FALSE(front_end_settings.embedded_cplusplus);
  EXPECT_EQ((*string_literal_types)[0][4], nullptr);
}

TEST_F(CSwitchAfterPreInclude, ACppUnitStaysCpp) {
  pa_set_pre_include_end_callback([](uint32_t) {});
  Configure(3);
  pa_end_of_pre_include_text();
  EXPECT_EQ(pa_language_mode_state().languageValue, 2);
  EXPECT_TRUE(pa_language_facts().cplusplus);
}

// The unit stops while it is still the C++ unit that read the text.
TEST_F(CSwitchAfterPreInclude, OnlyTheFileScopeMayBeOpen) {
  Configure(0);
  scope_depth = 1;
  EXPECT_NE(StopReport(pa_end_of_pre_include_text).find("It ain't only a file scope on the scope stack"),
            std::string::npos);
  EXPECT_EQ(pa_language_mode_state().languageValue, 2);
  scope_depth = 0;
  entries[0].kind = sk_block;
  EXPECT_NE(StopReport(pa_end_of_pre_include_text).find("Top scope ain't file scope"), std::string::npos);
  EXPECT_TRUE(pa_language_facts().cplusplus);
}

}  // namespace
