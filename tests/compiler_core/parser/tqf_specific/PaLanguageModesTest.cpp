// The language switches: defaults chosen by 2, the derived flags, and refused values.
#include "compiler_core/parser/tqf_specific/PaLanguageModes.h"

#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

namespace {

// Runs the mode setters against one shared state object and reads back what they leave in it.
// `state` is a reference to that object, and SetUp assigns a fresh value into it, so the reference
// stays valid after a reset. A setter's result depends on the language fields already in the
// state, so tests fill those first.
class PaLanguageModesTest : public testing::Test {
protected:
  void SetUp() override { pa_language_mode_state() = PaLanguageModeState(); }
  PaLanguageModeState& state = pa_language_mode_state();
};

TEST_F(PaLanguageModesTest, TwoChoosesTheConfiguredDefault) {
  set_default_extension_mode(1);
  set_extension_mode(0);
  EXPECT_EQ(c_dialect_mode(), 0);
  set_extension_mode(2);
  EXPECT_EQ(c_dialect_mode(), 1);
  set_default_extension_mode(0);
  // The mode is moved away from the new default first, so the 0 read below must come from the 2.
  set_extension_mode(1);
  set_extension_mode(2);
  EXPECT_EQ(c_dialect_mode(), 0);
  // Any non-zero default counts as strict.
  set_default_ansi_mode(7);
  EXPECT_EQ(state.ansiMode, 1);
  set_ansi_mode(0);
  set_ansi_mode(2);
  EXPECT_EQ(state.ansiMode, 1);
  set_default_preprocessor_extension_mode(3);
  set_preprocessor_extension_mode(0);
  set_preprocessor_extension_mode(2);
  EXPECT_EQ(state.preprocessorExtensionMode, 1);
}

TEST_F(PaLanguageModesTest, DerivedFlags) {
  struct Case {
    uint8_t languageValue;
    bool strictKind0, c99;
    int32_t extensions;
    const char* flags1to9;
  };
  // Character 0 of the string is flag 1: "100111101" means flags 1, 4, 5, 6, 7 and 9 are set.
  for (const Case& c : std::vector<Case>{
           {0, false, false, 0, "000000000"},
           {0, false, false, 1, "000001011"},
           {0, true, false, 0, "100111101"},
           {0, false, true, 0, "110110000"},
           {2, false, false, 0, "000000010"},  // C++: flag 8 whatever the extension mode
           {2, false, false, 1, "110101011"},
       }) {
    SetUp();
    state.languageValue = c.languageValue;
    state.strictKind0 = c.strictKind0;
    state.c99 = c.c99;
    set_extension_mode(c.extensions);
    std::string flags;
    for (int i = 1; i <= 9; ++i) flags += char('0' + state.flags[i]);
    EXPECT_EQ(flags, c.flags1to9) << int(c.languageValue) << c.strictKind0 << c.c99 << c.extensions;
  }
  SetUp();
  set_ansi_mode(1);
  EXPECT_EQ(state.flags[10], 0);
  EXPECT_EQ(state.flags[11], 0);
  state.languageValue = 2;
  // The same mode is set again under the new language: flag 10 was 0 before and now comes out as
  // 1.
  set_ansi_mode(1);
  EXPECT_EQ(state.flags[10], 1);
  set_ansi_mode(0);
  EXPECT_EQ(state.flags[11], 1);
}

TEST_F(PaLanguageModesTest, OtherValuesAreFatal) {
  // 3 is the first value past the accepted 0, 1 and 2.
  EXPECT_NE(StopReport([] { set_extension_mode(3); }).find("Illegal extension mode"), std::string::npos);
  EXPECT_NE(StopReport([] { set_ansi_mode(-1); }).find("Illegal ansi mode"), std::string::npos);
  EXPECT_NE(StopReport([] { set_preprocessor_extension_mode(9); }).find("Illegal preproc extension mode"),
            std::string::npos);
}

}  // namespace
