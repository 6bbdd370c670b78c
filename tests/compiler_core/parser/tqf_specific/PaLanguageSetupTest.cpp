// The language set-ups: each C++ dialect's switches, a return to C that clears them, and the
// language records a C++ unit leaves for the wrap-up.
#include "compiler_core/parser/tqf_specific/PaLanguageSetup.h"

#include "compiler_core/parser/tqf/fe_init/setting_defaults.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/macro/predefined_macros.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/types/type_settings.h"
#include "compiler_core/parser/tqf_specific/PaLanguageModes.h"
#include "compiler_core/parser/tqf_specific/PaRuntimeModels.h"
#include "compiler_core/parser/tqf_specific/setup/PaFrontEndSettings.h"

#include <gtest/gtest.h>

namespace {

// Runs the dialect set-up functions and checks the global settings they write, which are spread
// over the front end, type, lexical, macro and language-facts objects. Inputs such as the C++
// values, the library mode and the const-string option are stored first, and a later set-up call
// reads them. Everything here is process-wide, so SetUp clears the inputs and records, and
// TearDown also returns the switches to C for whichever test runs next.
class PaLanguageSetupTest : public testing::Test {
protected:
  void SetUp() override {
    pa_language_mode_state() = PaLanguageModeState();
    pa_reset_runtime_models();
    pa_language_facts() = PaLanguageFacts();
    FrontEndSwitches().constStringLiterals.reset();
    pa_set_cpp_values(false, false);
    pa_set_cplusplus_library(false);
    extension_mode = 0;
  }
  void TearDown() override {
    SetUp();
    // Runs after the inputs are cleared, so no option of the finished test can influence this
    // return to C.
    pa_setup_c();
  }
  static std::string Model(const std::string& key) {
    auto found = pa_runtime_models().find(key);
    // A missing key gives "(none)", which keeps an absent record distinct from one with an empty
    // value.
    return found == pa_runtime_models().end() ? "(none)" : found->second.value;
  }
};

TEST_F(PaLanguageSetupTest, EachDialectSetsItsSwitches) {
  struct Case {
    const char* name;
    void (*setup)();
    bool embedded, extended, multipleInheritance, exceptions, rtti;
  };
  // Both values are on, so the exceptions that stay off for EC++ and EEC++ are refused by the
  // dialect itself, while rtti follows the value in all three rows.
  pa_set_cpp_values(true, true);
  for (const Case& c : std::vector<Case>{
           {"EC++", pa_setup_embedded_cpp, true, false, false, false, true},
           // No target description was handed over here: it offers no multiple inheritance.
           {"EEC++", pa_setup_extended_embedded_cpp, true, true, false, false, true},
           {"C++", [] { pa_setup_cpp(false); }, false, false, true, true, true},
       }) {
    SCOPED_TRACE(c.name);
    c.setup();
    EXPECT_TRUE(cplusplus_mode());
    EXPECT_FALSE(c99_mode);
    EXPECT_EQ(pa_language_mode_state().languageValue, 2);
    // These settings are integers, so they are compared with 0 before being matched against a
    // bool.
    EXPECT_EQ(front_end_settings.embedded_cplusplus != 0, c.embedded);
    EXPECT_EQ(front_end_settings.extended_embedded_cplusplus != 0, c.extended);
    EXPECT_EQ(front_end_settings.multiple_inheritance != 0, c.multipleInheritance);
    EXPECT_EQ(type_language.exceptions_enabled, c.exceptions);
    EXPECT_EQ(lexical_settings.rtti, c.rtti);
    EXPECT_TRUE(type_language.string_literals_const);
    EXPECT_TRUE(type_language.wchar_t_is_keyword);
    EXPECT_FALSE(type_language.enum_types_are_integral);
    EXPECT_TRUE(lexical_settings.bool_keyword);
    EXPECT_EQ(predefined_macro_settings.embedded_cplusplus, c.embedded);
    EXPECT_EQ(predefined_macro_settings.extended_embedded_cplusplus, c.extended);
    EXPECT_EQ(predefined_macro_settings.exceptions, c.exceptions);
    EXPECT_EQ(pa_language_facts().embeddedCplusplus, c.embedded);
  }
}

// The cfront compatibility modes (and the needed-class marking at the end of their units) are
// no dialect of this compiler: no set-up, whatever its values, switches them on.
TEST_F(PaLanguageSetupTest, NoDialectIsACfrontMode) {
  set_front_end_setting_defaults();
  // Two value settings times five set-ups give ten checks. Nothing is reset between them, so a
  // mode left on by one set-up would also show up after the next.
  for (bool values : {false, true}) {
    pa_set_cpp_values(values, values);
    // The unary plus turns each lambda into a plain function pointer. Without it the braced list
    // would have mixed element types and its type could not be deduced.
    for (void (*setup)() : {pa_setup_c, pa_setup_embedded_cpp, pa_setup_extended_embedded_cpp,
                            +[] { pa_setup_cpp(false); }, +[] { pa_setup_cpp(true); }}) {
      setup();
      EXPECT_FALSE(scope_language.cfront_mode);
      EXPECT_FALSE(lexical_settings.cfront_2_1);
    }
  }
}

TEST_F(PaLanguageSetupTest, CppValuesAndExtensionsReachFullCpp) {
  pa_set_cpp_values(false, false);
  pa_setup_cpp(false);
  EXPECT_FALSE(type_language.exceptions_enabled);
  EXPECT_FALSE(lexical_settings.rtti);
  EXPECT_EQ(front_end_settings.long_long, 0);
  EXPECT_EQ(front_end_settings.designators, 0);
  // The argument alone differs from the call above: it switches the language extensions on, and
  // the 0s just read for long_long and designators become 1.
  pa_setup_cpp(true);
  EXPECT_EQ(front_end_settings.long_long, 1);
  EXPECT_EQ(front_end_settings.designators, 1);
  EXPECT_EQ(front_end_settings.compound_literals, 1);
  EXPECT_TRUE(lexical_settings.variadic_macros);
}

TEST_F(PaLanguageSetupTest, CBackAfterCppClearsTheCppSwitches) {
  pa_set_cpp_values(true, true);
  // Extended EC++ sets both embedded flags, so C has two of them to clear.
  pa_setup_extended_embedded_cpp();
  pa_setup_c();
  EXPECT_FALSE(cplusplus_mode());
  EXPECT_EQ(front_end_settings.embedded_cplusplus, 0);
  EXPECT_EQ(front_end_settings.extended_embedded_cplusplus, 0);
  EXPECT_FALSE(type_language.exceptions_enabled);
  EXPECT_FALSE(type_language.string_literals_const);
  // C and C++ differ in this switch: every C++ set-up turns it off, so C has to turn it on again.
  EXPECT_TRUE(type_language.enum_types_are_integral);
  EXPECT_FALSE(pa_language_facts().cplusplus);
}

TEST_F(PaLanguageSetupTest, TheConstStringOptionOverridesEitherLanguage) {
  // Each value given here is the opposite of what the language picks when the option is unset:
  // const literals in C++, non-const ones in C.
  FrontEndSwitches().constStringLiterals = false;
  pa_setup_cpp(false);
  EXPECT_FALSE(type_language.string_literals_const);
  FrontEndSwitches().constStringLiterals = true;
  pa_setup_c();
  EXPECT_TRUE(type_language.string_literals_const);
}

TEST_F(PaLanguageSetupTest, TheWrapUpRecordsFollowTheDialect) {
  // The library mode survives the set-up calls and the record resets below, so it holds for all
  // four units of this test.
  pa_set_cplusplus_library(true);
  pa_setup_embedded_cpp();
  pa_language_runtime_models();
  EXPECT_EQ(Model("__CPP_Language"), "EC++");
  EXPECT_EQ(Model("__CPP_Exceptions"), "(none)");

  // Records stay until they are reset. Without this, the EC++ record would still be there when C++
  // writes another value under the same key.
  pa_reset_runtime_models();
  pa_set_cpp_values(true, true);
  pa_setup_cpp(false);
  pa_language_runtime_models();
  EXPECT_EQ(Model("__CPP_Language"), "C++");
  EXPECT_EQ(Model("__CPP_Exceptions"), "*");

  pa_reset_runtime_models();
  // Only the first value changes from the previous unit, and the exceptions record goes from "*"
  // to "Disabled".
  pa_set_cpp_values(false, true);
  pa_setup_cpp(false);
  pa_language_runtime_models();
  EXPECT_EQ(Model("__CPP_Exceptions"), "Disabled");

  pa_reset_runtime_models();
  pa_setup_c();
  pa_language_runtime_models();
  // The library mode is still on, yet C leaves no record at all.
  EXPECT_TRUE(pa_runtime_models().empty());
  // The library mode is a C++ matter: a C unit may still be declared C++-neutral.
  EXPECT_EQ(pa_note_cpp_neutral(), 1);
}

}  // namespace
