// Runtime-model records with their conflicts, the language records of C++ units and the
// neutral-mode handshake.
#include "compiler_core/parser/tqf_specific/PaRuntimeModels.h"

#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/parser/tqf_specific/PaSourceLineSequenceTQF.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Exercises the table of key and value records, and the notes that a unit has thrown, used RTTI or
// been declared neutral. Facts about the language are set first; the record writer then turns
// facts and notes into table entries. Both survive between calls, so SetUp is also called inside
// tests to start a new unit.
class PaRuntimeModelsTest : public testing::Test {
protected:
  void SetUp() override {
    pa_reset_runtime_models();
    pa_language_facts() = PaLanguageFacts();
  }
  void TearDown() override { SetUp(); }

  // What the console printed while the action ran.
  static std::string Printed(const std::function<void()>& action) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    action();
    // Both streams are joined, so a message is found whichever of them the console writes to.
    return testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
  }
  static std::string Value(const std::string& key) {
    auto found = pa_runtime_models().find(key);
    return found == pa_runtime_models().end() ? "(none)" : found->second.value;
  }
};

TEST_F(PaRuntimeModelsTest, ARedefinitionWithAnotherValueIsReportedAndWins) {
  // Positions of the front end's sequence, as the pragma and the options give them.
  DiSourceRange first(DiSourcePosition(3, 1, &source_line_sequence()));
  DiSourceRange second(DiSourcePosition(9, 1, &source_line_sequence()));
  // The count runs on for the whole program, so the test compares against this starting value
  // instead of 0.
  int errors = MsConsole::Instance().ErrorCount();
  EXPECT_EQ(Printed([&] {
              pa_add_runtime_model("__rt", "a", first);
              pa_add_runtime_model("__rt", "a", second);
            }),
            "");
  EXPECT_EQ(MsConsole::Instance().ErrorCount(), errors);
  std::string printed = Printed([&] { pa_add_runtime_model("__rt", "b", second); });
  EXPECT_NE(printed.find("Pa107"), std::string::npos) << printed;
  EXPECT_NE(printed.find("in conflict with"), std::string::npos) << printed;
  EXPECT_EQ(MsConsole::Instance().ErrorCount(), errors + 1);
  EXPECT_EQ(Value("__rt"), "b");
  // The later range replaces the earlier one together with the value, so the record points to the
  // definition that won.
  EXPECT_EQ(pa_runtime_models().at("__rt").range, second);
}

TEST_F(PaRuntimeModelsTest, LanguageRecordsOfCplusplusUnits) {
  struct Case {
    PaLanguageFacts facts;
    bool throwSeen;
    const char* language;
    const char* exceptions;
  };
  // The fourth fact is the library mode: in the fourth row it is off, so no language is recorded,
  // but the noted throw still gives "Used".
  for (const Case& c : std::vector<Case>{
           {{false, false, false, true}, false, "(none)", "(none)"},  // C
           {{true, false, false, true}, false, "C++", "Disabled"},
           {{true, false, true, true}, false, "C++", "*"},
           {{true, false, true, false}, true, "(none)", "Used"},
           {{true, true, false, true}, false, "EC++", "(none)"},
       }) {
    SetUp();
    pa_language_facts() = c.facts;
    // Has to follow SetUp, which would wipe the note.
    if (c.throwSeen) pa_note_throw();
    pa_language_runtime_models();
    EXPECT_EQ(Value("__CPP_Language"), c.language);
    EXPECT_EQ(Value("__CPP_Exceptions"), c.exceptions);
  }
}

TEST_F(PaRuntimeModelsTest, NeutralModes) {
  pa_language_facts().exceptions = true;
  EXPECT_EQ(pa_note_exception_neutral(), 1);
  EXPECT_EQ(pa_note_throw(), 0);  // a throw after exception_neutral
  // Resetting forgets the earlier neutral declaration, so the throw is accepted now. In each pair
  // the first note returns 1 and the one that contradicts it returns 0.
  SetUp();
  EXPECT_EQ(pa_note_throw(), 1);
  EXPECT_EQ(pa_note_exception_neutral(), 0);  // exception_neutral after a throw
  SetUp();
  EXPECT_EQ(pa_note_rtti_use(), 1);
  EXPECT_EQ(pa_note_cpp_neutral(), 0);
  SetUp();
  EXPECT_EQ(pa_note_cpp_neutral(), 1);
  EXPECT_EQ(pa_note_rtti_use(), 0);
  EXPECT_EQ(pa_note_throw(), 0);  // C++-neutral is exception-neutral too
  SetUp();
  pa_language_facts().cplusplusLibrary = true;  // library mode without exceptions
  EXPECT_EQ(pa_note_cpp_neutral(), 0);
}

}  // namespace
