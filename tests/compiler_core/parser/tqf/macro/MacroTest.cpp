// Macro definitions and expansion through the scanner: redefinition rules, argument counts,
// unterminated invocations, the order of command-line options and the positions of tokens
// that expansions produced. Messages naming a macro are recorded as composed texts.
#include "compiler_core/parser/tqf/error/console_hooks.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/il_walk/il_walker.h"
#include "compiler_core/parser/tqf/lexical/raw_listing.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/macro/predefined_macros.h"
#include "compiler_core/parser/tqf/preproc/directives.h"
#include "compiler_core/parser/tqf/preproc/preprocess_only.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/symbol_tbl/identifier_table.h"
#include "compiler_core/parser/tqf_specific/support/PaIncludeAliases.h"
#include "tests/compiler_core/parser/tqf/error/DiagTestSupport.h"
#include "tests/compiler_core/parser/tqf/lexical/LexerFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

class Macros : public LexerFixture {
protected:
  Macros() {
    fe_console_hooks.symbol_for = [](const symbol_entry* symbol) { return reinterpret_cast<const PaSymbol*>(symbol); };
    preproc_init_for_compilation();
  }
  ~Macros() override {
    command_line_macros.clear();
    fe_console_hooks.symbol_for = nullptr;
  }

  // Starts a unit with the predefined macros and the command-line options. The units of one
  // test share one time stamp: a second one read a second later would redefine __TIME__.
  void Unit(const std::string& text) {
    Source(text);
    preproc_init_for_translation_unit();
    define_predefined_macros("Mon Dec 28 12:00:00 2026");
  }

  // The preprocessed output of `text`, lines joined by blanks.
  std::string Preprocessed(const std::string& text) {
    std::FILE* stream = std::tmpfile();
    pp_output_stream = stream;
    lexical_settings.preprocess_output = true;
    lexical_settings.no_line_commands = true;
    Unit(text);
    preprocess_only_unit();
    finish_pp_output();
    std::rewind(stream);
    std::string output;
    for (int c; (c = std::fgetc(stream)) != EOF;) output += c == '\n' ? ' ' : char(c);
    std::fclose(stream);
    pp_output_stream = nullptr;
    lexical_settings.preprocess_output = false;
    size_t first = output.find_first_not_of(' ');
    size_t last = output.find_last_not_of(' ');
    return first == std::string::npos ? "" : output.substr(first, last - first + 1);
  }

  RecordingApplication recording_;
};

// The include aliases are directives of a unit's source: the next unit of the compilation
// starts without them.
TEST_F(Macros, AFurtherUnitStartsWithoutThePreviousUnitsIncludeAliases) {
  pa_add_include_alias(0, "cfg.h", "board.h");
  pa_add_include_alias(1, "cfg.h", "sys_board.h");
  Unit("");
  EXPECT_STREQ(pa_include_alias(0, "cfg.h"), "cfg.h");
  EXPECT_STREQ(pa_include_alias(1, "cfg.h"), "cfg.h");
}

TEST_F(Macros, RedefinitionsAreComparedAsStoredAndPredefinedNamesAreKept) {
  struct Case {
    const char* text;
    bool gnu;
    Strings composed;
    const char* output;
  };
  const Case cases[] = {
      {"#define V a +  b\n#define V a + b\nV\n", false, {}, "a + b"},
      {"#define W a+b\n#define W a + b\nW\n", false, {"incompatible redefinition of macro %nod"}, "a + b"},
      {"#define O(x) (x)\n#define O(y) (y)\nO(1)\n", false, {"incompatible redefinition of macro %nod"}, "(1)"},
      {"#define O(x) (x)\n#define O (x)\nO\n", false, {"incompatible redefinition of macro %nod"}, "(x)"},
      {"#define __LINE__ 1\n__LINE__\n", false, {"%no is predefined; attempted redefinition ignored"}, "2"},
      {"#define __LINE__ 1\n__LINE__\n", true, {"predefined meaning of %no discarded"}, "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Mode(ld_ansi_c, false, c.gnu);
    recording_.composed.clear();
    EXPECT_EQ(Preprocessed(c.text), c.output);
    EXPECT_EQ(recording_.composed, c.composed);
  }
}

TEST_F(Macros, WrongArgumentCountsAreReportedAndTheExpansionGoesOn) {
  Mode(ld_ansi_c);
  EXPECT_EQ(Preprocessed("#define G(a,b) [a|b]\nG(1)\nG(1,2,3)\n"), "[1|] [1|2]");
  EXPECT_EQ(recording_.composed,
            (Strings{"too few arguments in invocation of %n", "too many arguments in invocation of %n"}));
}

TEST_F(Macros, AnInvocationUnterminatedAtTheEndLeavesTheNameAsItIs) {
  Mode(ld_ansi_c);
  EXPECT_EQ(Preprocessed("#define F(x) x\nF(a\nb\n"), "F(a b");
  EXPECT_EQ(recording_.composed, (Strings{"expected a \")\"", "improperly terminated macro invocation"}));
}

// A line of the invocation read after its first one is spliced like any other; the splice
// used to be missed there, leaving the backslash as a token.
TEST_F(Macros, AnInvocationGoesOnOverASplicedLine) {
  Mode(ld_ansi_c);
  EXPECT_EQ(Preprocessed("#define G(a,b) [a|b]\nG(1,\n 2 \\\n 3)\n"), "[1|2 3]");
  EXPECT_EQ(recording_.composed, Strings{});
}

// An argument expanded on its own is still preprocessing tokens: "1E" and "#" become tokens
// only when the whole expansion is read, as the joined "1E3" and the stringized "#" are.
TEST_F(Macros, ArgumentsAreExpandedAsPreprocessingTokens) {
  const std::string glue = "#define GLUE2(A, B) A ## B\n#define CONCAT2(A, B) GLUE2(A, B)\n";
  const std::string str = "#define ID(x) x\n#define STR_(x) #x\n#define STR(x) STR_(x)\n";
  const std::string join =
      "#define hash_hash # ## #\n#define mkstr(a) # a\n#define in_between(a) mkstr(a)\n"
      "#define join(c, d) in_between(c hash_hash d)\n";
  const struct {
    std::string text;
    uint16_t code;
    const char* spelling;
  } cases[] = {
      {glue + "CONCAT2(1E, 3)\n", tok_float_constant, "1E3"},
      {glue + "CONCAT2(0x, 1p-2)\n", tok_float_constant, "0x1p-2"},
      {str + "STR(ID(#))\n", tok_string_literal, "#"},
      {join + "join(x, y)\n", tok_string_literal, "x ## y"},
  };
  Mode(ld_ansi_c, true);
  for (const auto& c : cases) {
    Unit(c.text);
    EXPECT_EQ(get_token(), c.code) << c.text;
    std::string spelling = c.code == tok_string_literal
                               ? std::string(curr_token.constant->string.bytes, curr_token.constant->string.length - 1)
                               : std::string(curr_token.text_start, curr_token.text_length);
    EXPECT_EQ(spelling, c.spelling) << c.text;
    EXPECT_EQ(get_token(), tok_end_of_source) << c.text;
    EXPECT_EQ(recording_.composed, Strings{}) << c.text;
  }
}

// The operands of "##" must join into one token, else the paste is reported (with the joined
// text and the macro); an empty operand and GNU's comma before the variable arguments join
// with anything.
TEST_F(Macros, APasteThatMakesNoSingleTokenIsReported) {
  const std::string cat = "#define CAT(a, b) a ## b\n#define CAT3(a, b, c) a ## b ## c\n";
  const auto bad = [](const char* joined) {
    return Strings{std::string("concatenation with %sq in %n does not create a valid token|") + joined};
  };
  const struct {
    const char* use;
    const char* output;
    Strings composed;
  } cases[] = {
      {"CAT(|, |=)", "||=", bad("||=")},
      {"CAT(+, -)", "+-", bad("+-")},
      {"CAT(-, >=)", "->=", bad("->=")},
      {"CAT(x, \"s\")", "x\"s\"", bad("x\"s\"")},
      {"CAT(x y, +)", "x y+", bad("y+")},
      {"CAT(<<, =)", "<<=", {}},
      {"CAT(L, 'c')", "L'c'", {}},
      {"CAT(a, 1 + 2)", "a1 + 2", {}},
      {"CAT(, +)", "+", {}},
      {"CAT(1, )", "1", {}},
      {"CAT3(., ., .)", "...", {bad("..")[0], bad("..")[0]}},
      {"CAT3(x, 1, e+)", "x1e +", {}},
      {"CAT3(1, e, +)", "1e+", {}},
  };
  Mode(ld_ansi_c);
  for (const auto& c : cases) {
    recording_.composed.clear();
    EXPECT_EQ(Preprocessed(cat + c.use + "\n"), c.output) << c.use;
    EXPECT_EQ(recording_.composed, c.composed) << c.use;
  }
  recording_.composed.clear();
  Mode(ld_ansi_c, true, true);
  EXPECT_EQ(Preprocessed("#define E(f, ...) f(0 , ## __VA_ARGS__)\nE(g) E(g, 1)\n"), "g(0 ) g(0 ,1)");
  EXPECT_EQ(recording_.composed, Strings{});
}

TEST_F(Macros, CommandLineOptionsApplyInOrderOnlyInLaterGnuModes) {
  command_line_macros = {{"X", true}, {"X=2", false}};
  Mode(ld_ansi_c);
  EXPECT_EQ(Preprocessed("X\n"), "X");
  Mode(ld_ansi_c, false, true, 30000);
  EXPECT_EQ(Preprocessed("X\n"), "2");
  Mode(ld_ansi_c, false, true, 29500);
  EXPECT_EQ(Preprocessed("X\n"), "X");
}

TEST_F(Macros, TokensOfAnExpansionStandAtTheInvocation) {
  Mode(ld_ansi_c);
  Unit("#define M 1 + 2\nint x = M; y\n");
  std::vector<uint16_t> columns;
  while (get_token() != tok_end_of_source) columns.push_back(curr_token.start.column);
  EXPECT_EQ(columns, (std::vector<uint16_t>{1, 5, 7, 9, 9, 9, 10, 12}));
}

// The raw listing shows each line as read, "S" for lines a conditional skipped, and after a
// line with expansions its expanded form under "X".
TEST_F(Macros, TheRawListingLetsEveryLineFollowItsExpansion) {
  Mode(ld_ansi_c);
  static Strings* listed = nullptr;
  Strings lines;
  listed = &lines;
  void (*saved)(char, const std::string&) = write_raw_listing_line;
  write_raw_listing_line = [](char letter, const std::string& text) { listed->push_back(letter + (" " + text)); };
  raw_listing_switch = true;
  Unit("#define TWO 2\nint a = TWO;\n#if 0\nint TWO;\n#endif\nb\n");
  while (get_token() != tok_end_of_source) {
  }
  raw_listing_switch = false;
  write_raw_listing_line = saved;
  EXPECT_EQ(lines, (Strings{"N #define TWO 2", "N int a = TWO;", "X int a = 2;", "N #if 0", "S int TWO;", "N #endif", "N b"}));
}

// Each token with the chain of expansions it came from, innermost first, as the diagnostics
// read it.
Strings TokensWithTheirExpansions() {
  Strings tokens;
  while (get_token() != tok_end_of_source) {
    std::vector<diag_macro_expansion> expansions;
    diag_context_hooks.macro_expansions(curr_token.start, expansions);
    std::string token(curr_token.text_start, curr_token.text_length);
    for (const diag_macro_expansion& expansion : expansions) token += std::string(" <") + expansion.macro_name;
    tokens.push_back(token);
  }
  return tokens;
}

TEST_F(Macros, TokensKnowTheChainOfExpansionsTheyCameFrom) {
  Mode(ld_ansi_c);
  Unit("#define A B\n#define B 1\n#define G(x) x+1\n#define F(x) [x]\n#define H(x) G(x)\n"
       "A F(G(a)) H(b) c __LINE__\n");
  EXPECT_EQ(TokensWithTheirExpansions(),
            (Strings{"1 <B <A",                                  // found while rescanning A's expansion
                     "[ <F", "a <G <F", "+ <G <F", "1 <G <F", "] <F",  // G in F's argument
                     "b <G <H", "+ <G <H", "1 <G <H",                // G in H's replacement
                     "c", "6 <__LINE__"}));
}

TEST_F(Macros, AMessageInsideAnExpansionNamesEveryInvocation) {
  Mode(ld_ansi_c);
  Unit("#define A B\n#define B 1 / 0\n#if A\n#endif\n");
  while (get_token() != tok_end_of_source) {
  }
  EXPECT_EQ(recording_.composed, (Strings{"division by zero", "in expansion of macro \"%s\" %p,|B",
                                          "in expansion of macro \"%s\" %p%s2|A|."}));
}

TEST_F(Macros, TheIlListsEveryDefinitionAndUndefinitionInOrder) {
  Mode(ld_ansi_c);
  Unit("#define A 1\n#define F(x, y) x ## y + #x\n#define A 1\n#undef A\n");
  while (get_token() != tok_end_of_source) {
  }
  Strings entries;
  for (const macro_entry* entry = il_roots.macros; entry; entry = entry->next)
    if (!(entry->flags[0] & (mef_predefined | mef_from_text)))
      entries.push_back(std::string(entry->text) + " @" + std::to_string(entry->header.position.seq));
  // The identical redefinition that is kept is listed too.
  EXPECT_EQ(entries, (Strings{"#define A 1 @1", "#define F(x,y) x##y + #x @2", "#define A 1 @3", "#undef A @4"}));
}

TEST_F(Macros, ThePredefinedListingSpacesSectionsAndHidesWhatDoesNotPrint) {
  command_line_macros = {{"P(x,y)=x##y+#x", false}, {"V(a,...)=a __VA_ARGS__", false}, {"B=\x01z", false}, {"E", false}};
  std::FILE* stream = std::tmpfile();
  predefined_macros_output = stream;
  Mode(ld_ansi_c, true);
  lexical_settings.variadic_macros = true;
  Unit("");
  lexical_settings.variadic_macros = false;
  predefined_macros_output = nullptr;
  std::rewind(stream);
  Strings listed;
  char line[256];
  while (std::fgets(line, sizeof line, stream))
    if (line[8] == 'P' || line[8] == 'V' || line[8] == 'B' || line[8] == 'E') listed.push_back(line);
  std::fclose(stream);
  // Every section gets a blank of its own; a text section keeps its blanks besides.
  EXPECT_EQ(listed, (Strings{"#define P(x, y) x ## y + #x\n", "#define V(a, __VA_ARGS__) a   __VA_ARGS__\n",
                             "#define B ?z\n", "#define E 1\n"}));
  Strings standard;
  for (const macro_entry* entry = il_roots.macros; entry; entry = entry->next)
    if (entry->text[8] == 'P' || entry->text[8] == 'V' || entry->text[8] == 'B') standard.push_back(entry->text);
  EXPECT_EQ(standard, (Strings{"#define P(x,y) x##y+#x", "#define V(a,...) a __VA_ARGS__", "#define B \x01z"}));
}

TEST_F(Macros, ABuiltInStdargHeaderOpensNoFileAndMakesTheOperatorsKeywords) {
  front_end_settings.builtin_stdarg = 1;
  Mode(ld_ansi_c);
  c99_mode = true;
  scope_stack_one_time_init();
  push_file_scope(false);
  Unit("#include <stdarg.h>\n#ifdef va_copy\nva_start va_arg va_end va_copy\n#endif\n");
  EXPECT_EQ(Codes(), (std::vector<uint16_t>{tok_kw_va_start, tok_kw_va_arg, tok_kw_va_end, tok_kw_va_copy}));
  identifier_entry* va_list = nullptr;
  find_or_enter_identifier("va_list", 7, &va_list);
  ASSERT_NE(va_list->active, nullptr);
  EXPECT_EQ(va_list->active->kind, sk_type);
  c99_mode = false;
  front_end_settings.builtin_stdarg = 0;
}

TEST_F(Macros, OtherwiseTheVariableArgumentHeaderIsAFile) {
  struct Case {
    int32_t builtin;
    const char* header;
  };
  // Without the option; and "cstdarg" outside C++.
  for (const Case& c : {Case{0, "stdarg.h"}, Case{1, "cstdarg"}}) {
    front_end_settings.builtin_stdarg = c.builtin;
    Mode(ld_ansi_c);
    recording_.composed.clear();
    Unit(std::string("#include <") + c.header + ">\n");
    EXPECT_ANY_THROW(Codes()) << c.header;
    ASSERT_FALSE(recording_.composed.empty());
    EXPECT_NE(recording_.composed.back().find(c.header), std::string::npos);
  }
  front_end_settings.builtin_stdarg = 0;
}

}  // namespace
