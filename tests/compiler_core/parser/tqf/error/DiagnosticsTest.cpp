// The issuer of front-end messages as the user sees it through the console: the source-line
// echo, message groups, remarks, MISRA C gating, repeat suppression and the context notes.
#include "compiler_core/diag/MsConsoleException.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/error/fe_message_delivery.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "tests/compiler_core/parser/tqf/error/DiagTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Diagnostics = DiagnosticsFixture;

// Issues messages through the front end's diagnostic functions and checks what the console printed
// and how its error and warning counts moved. The plain fixture leaves the context hooks empty, so
// no message there is taken for a repeat. RepeatedDiagnostics installs hooks that report an
// instantiation in a numbered scope, and ContextNotes feeds made-up instantiations and macro
// expansions through hooks that read namespace variables. ContextNotes also records each text
// handed to the console instead of composing it, because its symbols are invented addresses.
TEST_F(Diagnostics, AMessageAtAPositionEchoesItsSourceLineWithACaret) {
  source_file_entry* file = SourceFile("t.c", "/* open\n\tx = 1; /* again\n", 1);
  // Closing gives the record its last sequence number. The text has two lines, so sequence numbers
  // 1 and 2 belong to this file.
  close_source_file(file, 2);
  source_position first = At(1, 1);
  diag_at(ds_error, ec_comment_unclosed_at_eof, &first);
  EXPECT_EQ(Printed(), "\n  /* open\n  ^\n\"t.c\",1  Error[Pe006]: comment unclosed at end of file\n");
  // Tabs before the column stay tabs, so that the caret lines up with the line above.
  source_position second = At(2, 9);
  // Column 9 counts the tab as one character: the tab is column 1, x is 2 and the slash of the
  // second comment is 9. The caret line therefore holds the tab, seven spaces for columns 2 to 8,
  // and the caret.
  diag_at(ds_warning, ec_nested_comment, &second);
  EXPECT_THAT(Printed(), testing::EndsWith("\n  \tx = 1; /* again\n  \t       ^\n"
                                           "\"t.c\",2  Warning[Pe009]: nested comment is not allowed\n"));
}

TEST_F(Diagnostics, AGroupIsDeliveredWhenItCloses) {
  uint32_t errors = Errors();
  EXPECT_EQ(open_diag_group_error_with_string_at(ec_empty_include_search_path, nullptr, "x.h"), 1);
  EXPECT_EQ(add_diag_group_note_with_string(2204, "/usr/include"), 1);
  // Nothing reaches the console while the group is open; the head and its notes are printed
  // together on closing.
  EXPECT_EQ(Printed(), "");
  EXPECT_EQ(close_diag_group(), 1);
  EXPECT_EQ(Printed(),
            "Error[Pe182]: could not open source file \"x.h\" (no directories in search list)\n"
            "            searched: \"/usr/include\"\n");
  // The group counts as one error, however many notes it carries.
  EXPECT_EQ(Errors(), errors + 1);
}

TEST_F(Diagnostics, TheNotesOfAGroupWhoseHeadIsNotShownVanishWithIt) {
  // The fixture turns remarks off, so the head is not issued and returns 0. The note and the close
  // then do nothing, so a caller can make the same calls whether or not the head is shown.
  EXPECT_EQ(open_diag_group_at(ds_remark, ec_switch_selector_expr_is_constant, nullptr), 0);
  EXPECT_EQ(add_diag_group_note_with_string(2204, "/usr/include"), 0);
  EXPECT_EQ(close_diag_group(), 0);
  EXPECT_EQ(Printed(), "");
}

TEST_F(Diagnostics, RemarksAppearOnlyWhenEnabled) {
  diag_remark_at(ec_switch_selector_expr_is_constant, nullptr);
  EXPECT_EQ(Printed(), "");
  // The setting lives in the shared console object; the fixture's constructor turns it off again
  // for the next test.
  MsConsole::Instance().SetRemarksEnabled(true);
  diag_remark_at(ec_switch_selector_expr_is_constant, nullptr);
  EXPECT_EQ(Printed(), "Remark[Pe237]: selector expression is constant\n");
}

// At namespace scope because the hook that reads it is a lambda without captures.
bool rule_active = false;

TEST_F(Diagnostics, AGatedMessageWithAnInactiveRuleIsNeitherIssuedNorCounted) {
  // The hook gives one answer for all rules, so flipping the variable switches every gated message
  // at once.
  fe_console_hooks.rule_active = [](int32_t) { return rule_active; };
  rule_active = false;
  uint32_t errors = Errors();
  source_position at = At(1, 1);
  EXPECT_EQ(diag_at_if_enabled(ds_discretionary_error, ec_misra_not_iso_c, 0, &at), 0);
  EXPECT_EQ(diag_if_enabled(ds_error, ec_misra_no_extensions, 0), 0);
  EXPECT_EQ(Printed(), "");
  EXPECT_EQ(Errors(), errors);
  // Whether a message would be shown: always without a position, never under an inactive rule.
  EXPECT_TRUE(emit_frontend_diagnostic(ec_misra_not_iso_c, nullptr, ds_discretionary_error, 0));
  EXPECT_FALSE(emit_frontend_diagnostic(ec_misra_not_iso_c, &at, ds_discretionary_error, 0));
  rule_active = true;
  EXPECT_TRUE(emit_frontend_diagnostic(ec_misra_not_iso_c, &at, ds_discretionary_error, 0));
  // The same call returned 0 above; only the rule's state has changed, and now the message is
  // issued and counted.
  EXPECT_EQ(diag_if_enabled(ds_error, ec_misra_no_extensions, 0), 1);
  EXPECT_EQ(Errors(), errors + 1);
  EXPECT_THAT(Printed(), testing::StartsWith("Error[Pm002]: compiler is configured to allow extensions"));
  // The rule hook still answers true here; the remark is hidden because remarks are disabled.
  EXPECT_FALSE(emit_frontend_diagnostic(ec_switch_selector_expr_is_constant, &at, ds_remark, -1));
}

// The hook reads this at each call, so a test moves to another scope just by assigning to it.
int32_t innermost_scope = 1;

// Makes each message look as if it came from inside an instantiation, in the scope that
// innermost_scope names. Repeat suppression works only with such hooks in place.
class RepeatedDiagnostics : public DiagnosticsFixture {
protected:
  RepeatedDiagnostics() {
    diag_context_hooks.innermost_scope_number = [] { return innermost_scope; };
    diag_context_hooks.in_instantiation = [] { return true; };
    // The variable keeps its value between tests, and one of them sets it to 2.
    innermost_scope = 1;
  }
};

TEST_F(RepeatedDiagnostics, TheSameMessageAtTheSamePlaceComesBackAfterItsRepeatLimit) {
  source_position at = At(7, 3);
  uint32_t warnings = Warnings();
  diag_warning_at(ec_nested_comment, &at);  // remembered
  diag_warning_at(ec_nested_comment, &at);  // seen in this scope from now on
  for (int repeat = 1; repeat <= 100; ++repeat) diag_warning_at(ec_nested_comment, &at);
  // So far there were 2 + 100 = 102 identical calls, and only the first was counted.
  EXPECT_EQ(Warnings(), warnings + 1);
  diag_warning_at(ec_nested_comment, &at);  // the 101st repeat
  EXPECT_EQ(Warnings(), warnings + 2);
  // Another position or another message is another entry.
  source_position elsewhere = At(7, 4);
  // Only the column differs, which is enough to make it a new entry; the next call keeps the
  // position and changes the message instead. Each adds one warning, from 2 to 4.
  diag_warning_at(ec_nested_comment, &elsewhere);
  diag_warning_at(ec_code_is_unreachable, &at);
  EXPECT_EQ(Warnings(), warnings + 4);
}

TEST_F(RepeatedDiagnostics, AnErrorFromTwoInstantiationsAtOnePlaceIsIssuedOnce) {
  source_position at = At(9, 1);
  uint32_t errors = Errors();
  diag_error_at(ec_exp_semicolon, &at);
  // A new scope number plays the part of a second instantiation. The error is still dropped, so a
  // different scope does not make an error at the same place a new one.
  innermost_scope = 2;
  diag_error_at(ec_exp_semicolon, &at);
  EXPECT_EQ(Errors(), errors + 1);
  // A group suppressed as a repeat takes its notes and its close along.
  EXPECT_EQ(open_diag_group_error_at(ec_exp_semicolon, &at), 0);
  EXPECT_EQ(add_diag_group_note_with_string(2204, "x"), 0);
  EXPECT_EQ(close_diag_group(), 0);
  EXPECT_EQ(Errors(), errors + 1);
}

TEST_F(RepeatedDiagnostics, ATrialsMessagesAreNeitherIssuedNorRemembered) {
  source_position at = At(9, 1);
  uint32_t errors = Errors();
  uint32_t warnings = Warnings();
  // The state returned here has to be handed to the matching end_diag_trial, inner trials before
  // outer ones. The end returns true when an error was raised within that trial.
  diag_trial_state outer = begin_diag_trial();
  diag_warning_at(ec_nested_comment, &at);
  EXPECT_FALSE(end_diag_trial(outer));  // a warning fails no trial

  outer = begin_diag_trial();
  diag_error_at(ec_exp_semicolon, &at);
  // An inner trial's failure is its own; an outer one's error stays seen past the inner one.
  diag_trial_state middle = begin_diag_trial();
  // The error came before the middle trial began, so this one ends without a failure; the outer
  // trial must still report it on the next line.
  EXPECT_FALSE(end_diag_trial(middle));
  EXPECT_TRUE(end_diag_trial(outer));
  EXPECT_EQ(Printed(), "");
  EXPECT_EQ(Errors(), errors);
  EXPECT_EQ(Warnings(), warnings);

  // The same message outside is its first at that place.
  diag_error_at(ec_exp_semicolon, &at);
  // Had the trial remembered its error, this one would have been dropped as a repeat and the count
  // would not have moved.
  EXPECT_EQ(Errors(), errors + 1);

  // A suspended trial's messages are issued, and are not its failure.
  outer = begin_diag_trial();
  diag_trial_state suspended = suspend_diag_trial();
  // A new column is needed: the same error was just issued at column 1 and would be suppressed
  // here as a repeat.
  source_position elsewhere = At(9, 2);
  diag_error_at(ec_exp_semicolon, &elsewhere);
  resume_diag_trial(suspended);
  EXPECT_FALSE(end_diag_trial(outer));
  EXPECT_EQ(Errors(), errors + 2);
}

TEST_F(Diagnostics, WithoutAScopeStackNothingIsSuppressedAsARepeat) {
  source_position at = At(7, 3);
  uint32_t warnings = Warnings();
  // The calls are identical, as in the repeat tests, but no hook supplies a scope number, so all
  // three are counted.
  for (int i = 0; i < 3; ++i) diag_warning_at(ec_nested_comment, &at);
  EXPECT_EQ(Warnings(), warnings + 3);
}

// Symbols reach the console as the adapter's objects; these tests only count them.
const PaSymbol* SymbolObject(const symbol_entry* symbol) { return reinterpret_cast<const PaSymbol*>(symbol); }

// Gives distinct addresses, 0x1000 for 0 and 0x1010 for 1, that serve only as identities. No
// object lies behind them, so they must never be dereferenced.
const symbol_entry* FakeSymbol(uintptr_t i) { return reinterpret_cast<const symbol_entry*>(0x1000 + 16 * i); }

std::vector<diag_context> contexts;

class ContextNotes : public DiagnosticsFixture {
protected:
  // contexts outlives a test, so it is emptied here, before the test body adds its own entries.
  ContextNotes() {
    fe_console_hooks.symbol_for = SymbolObject;
    diag_context_hooks.instantiation_contexts = [](std::vector<diag_context>& out) { out = contexts; };
    contexts.clear();
  }
  // Context i gets symbol i, sequence number 20 + i and the value i, so no two entries are alike.
  void AddContexts(size_t count) {
    for (size_t i = 0; i < count; ++i)
      contexts.push_back({dck_instantiation, FakeSymbol(i), At(uint32_t(20 + i), 1), intptr_t(i)});
  }
  // As a member it is installed before the test body runs, and its destructor gives the console
  // its usual application back before the base fixture is torn down.
  RecordingApplication application;
};

TEST_F(ContextNotes, BeyondTheLimitOnlyTheFirstAndLastContextsAreShown) {
  // Of 14 contexts the first 5 and the last 5 are shown, so the line between them reports 14 - 10
  // = 4 as left out.
  AddContexts(14);
  diag_error_at(ec_exp_semicolon, nullptr);
  std::vector<std::string> expected = {"expected a \";\"", "detected during:"};
  for (int i = 0; i < 5; ++i) expected.push_back("instantiation of %nt %p");
  expected.push_back("[ %s instantiation contexts not shown ]|4");
  for (int i = 0; i < 5; ++i) expected.push_back("instantiation of %nt %p");
  EXPECT_EQ(application.composed, expected);
  EXPECT_THAT(Printed(), testing::HasSubstr("Error[Pe065]: expected a \";\"\n          detected during:\n"
                                            "            instantiation of %nt %p\n"));
}

TEST_F(ContextNotes, ASingleContextIsOneDetectedDuringLine) {
  // With one context the heading and the entry share a line, so two texts are composed and not
  // three.
  contexts.push_back({dck_implicit_generation, FakeSymbol(1), At(3, 1), 0});
  diag_warning_at(ec_nested_comment, nullptr);
  EXPECT_EQ(application.composed, (std::vector<std::string>{"nested comment is not allowed",
                                                            "detected during implicit generation of %nt %p"}));
  EXPECT_THAT(Printed(), testing::EndsWith("\n          detected during implicit generation of %nt %p\n"));
}

TEST_F(ContextNotes, AnInstantiationContextMustNameItsEntity) {
  contexts.push_back({dck_instantiation, nullptr, At(3, 1), 0});
  // Reporting the missing symbol is an internal error, so a call that would otherwise just issue
  // an error ends in an exception.
  EXPECT_THROW(diag_error_at(ec_exp_semicolon, nullptr), MsConsoleException);
  EXPECT_THAT(FoldedText(Printed()), testing::HasSubstr("include_in_context_output: no sym for context info"));
}

TEST_F(ContextNotes, TwoMessagesAtOnePlaceInOneInstantiationAreBothDeliveredWithTheirContext) {
  // These hooks turn repeat tracking on, as in RepeatedDiagnostics. The two errors share place and
  // scope but not their number, so neither counts as a repeat, and each brings its own context
  // line.
  diag_context_hooks.innermost_scope_number = [] { return int32_t(7); };
  diag_context_hooks.in_instantiation = [] { return true; };
  contexts.push_back({dck_instantiation, FakeSymbol(1), At(3, 1), 0});
  source_position at = At(9, 2);
  diag_error_at(ec_exp_semicolon, &at);
  diag_error_at(ec_exp_rparen, &at);
  EXPECT_EQ(application.composed,
            (std::vector<std::string>{"expected a \";\"", "detected during instantiation of %nt %p", "expected a \")\"",
                                      "detected during instantiation of %nt %p"}));
  EXPECT_THAT(Printed(), testing::HasSubstr("Error[Pe018]: expected a \")\"\n          detected during"));
}

// Filled by the test and copied out by the macro hook, which has no captures of its own.
std::vector<diag_macro_expansion> expansions;

TEST_F(ContextNotes, OfManyMacroExpansionsTheFirstFiveAndTheLastFourAreShown) {
  static const char* const names[] = {"M0", "M1", "M2", "M3", "M4", "M5", "M6", "M7", "M8", "M9", "M10", "M11"};
  expansions.clear();
  for (uint32_t i = 0; i < 12; ++i) expansions.push_back({names[i], At(30 + i, 1)});
  diag_context_hooks.macro_expansions = [](const source_position&, std::vector<diag_macro_expansion>& out) {
    out = expansions;
  };
  // Written at sequence 2 inside an expansion whose text came from sequence 4.
  source_position inside = {2, 5, 4, 1, 0};
  diag_error_at(ec_exp_semicolon, &inside);
  std::vector<std::string> expected = {"expected a \";\""};
  for (int i = 0; i < 5; ++i) expected.push_back(std::string("in expansion of macro \"%s\" %p,|") + names[i]);
  // With 12 expansions, M0 to M4 come first, M5 to M7 are the 3 left out, and M8 to M11 follow.
  expected.push_back("[ %s macro expansions not shown ]|3");
  for (int i = 8; i < 11; ++i) expected.push_back(std::string("in expansion of macro \"%s\" %p,|") + names[i]);
  // The last expansion uses another text: the others end in a comma, while this one takes its
  // closing period as a second string.
  expected.push_back("in expansion of macro \"%s\" %p%s2|M11|.");
  EXPECT_EQ(application.composed, expected);
}

TEST_F(Diagnostics, TheIncludeChainNamesEachIncludingFileAtItsDirective) {
  source_file_entry* main = SourceFile("main.c", "int a;\n#include \"inc.h\"\nint b;\n", 1);
  source_file_entry* inc = SourceFile("inc.h", "int c;\nbad\n", 3, main);
  close_source_file(inc, 4);
  resume_source_file_lines(main, 5, 3);
  close_source_file(main, 5);
  diag_settings.include_chain_notes = true;
  source_position at = At(4, 1);
  diag_error_at(ec_bad_token, &at);
  EXPECT_EQ(Printed(),
            "\n  bad\n  ^\n\"inc.h\",2  Error[Pe007]: unrecognized token\n"
            "          included from:\n"
            "            \"main.c\", line 2\n");
}

TEST_F(Diagnostics, EveryFillInGivenMustBeUsedAndEveryOneUsedGiven) {
  // This text has no place for a string, so the extra argument stops the compilation as an
  // internal error. The second half is the opposite case: the text wants a string and none is
  // given.
  EXPECT_THROW(diag_with_string_at(ds_error, ec_comment_unclosed_at_eof, nullptr, "extra"), MsConsoleException);
  EXPECT_EQ(FoldedText(Printed()),
            "Internal error: [Front end]: check_if_fill_in_used: provided diagnostic fill-in was not used for "
            "message \"comment unclosed at end of file\" Fatal error detected, aborting.");
  EXPECT_THROW(diag_at(ds_warning, ec_implicit_func_decl, nullptr), MsConsoleException);
  EXPECT_THAT(FoldedText(Printed()), testing::HasSubstr("diag_message: missing string substitution"));
}

TEST_F(Diagnostics, TypesOfferedToATextWithoutMarkersAreNotTaken) {
  auto type = reinterpret_cast<const type_entry*>(0x2000);
  // Unlike the extra string in the test above, types that the text does not use are ignored here.
  // They are made-up addresses, so the call must not look into them.
  diag_warning_with_types_if_taken_at(ec_boolean_controlling_expr_is_constant, nullptr, type, type);
  EXPECT_EQ(Printed(), "Warning[Pe236]: controlling expression is constant\n");
}

TEST_F(Diagnostics, ADiscretionaryErrorIfStrictNeedsStrictModeAndAClearFlag) {
  const struct {
    bool flag;
    bool strict;
    int issued;
  } cases[] = {{false, true, 1}, {true, true, 0}, {false, false, 0}, {true, false, 0}};
  for (const auto& c : cases) {
    strict_mode = c.strict;
    // Of the four combinations only a clear flag in strict mode issues the error; a set flag
    // silences it even there, which is why the output holds a single message after the loop.
    EXPECT_EQ(diag_discretionary_at_if_strict(c.flag, nullptr, ec_nonstd_extra_comma), c.issued) << c.flag << c.strict;
  }
  strict_mode = false;
  EXPECT_EQ(Printed(), "Error[Pe228]: trailing comma is nonstandard\n");
}

}  // namespace
