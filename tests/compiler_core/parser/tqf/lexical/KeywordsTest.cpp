// The token-name table and the keywords of each language mode with the rules that decide,
// where a spelling is met, whether it reads as its keyword.
#include "tests/compiler_core/parser/tqf/lexical/LexerFixture.h"

#include "compiler_core/parser/tqf/error/console_hooks.h"
#include "compiler_core/parser/tqf/error/pending_services.h"
#include "compiler_core/parser/tqf/lexical/generalized_identifiers.h"
#include "tests/compiler_core/parser/tqf/error/DiagTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks the token tables and the decision, made each time a spelling is met, whether it reads as
// its keyword. Mode fills a fresh identifier table with the keywords of a dialect; Read then finds
// the keyword symbol and has keyword_token_code judge it against the current settings and context.
// A test can therefore change a setting such as extension_mode after Mode and watch the same
// symbol read differently. Some keyword symbols also remember earlier reads, so the order of reads
// matters in the tests of messages.
class Keywords : public LexerFixture {
protected:
  // The code the spelling reads as outside directives: its keyword's, or identifier (1).
  uint16_t Read(const char* spelling, keyword_context context = {}) {
    symbol_entry* keyword = KeywordOf(spelling);
    if (!keyword) return tok_identifier;
    source_position at = {3, 7, 0, 0, -1};
    uint16_t code = keyword_token_code(keyword, context, &at);
    return code ? code : uint16_t(tok_identifier);
  }
};

TEST(TokenNames, TheTableEndsWithLastAndNamesEveryCode) {
  // Pins the numbering: a code inserted or removed before the end shifts this value and fails at
  // once.
  EXPECT_EQ(tok_last, 213);
  EXPECT_STREQ(token_names[tok_last], "last");
  EXPECT_STREQ(token_names[tok_arrow_star], "->*");
  EXPECT_STREQ(token_names[tok_kw_nullptr], "nullptr");
  EXPECT_STREQ(token_names[tok_kw_internal_alias_decl], "__internal_alias_decl");
  for (int code = 0; code < token_code_count; ++code) EXPECT_NE(token_names[code][0], '\0') << code;
}

TEST(TokenNames, OperatorKindsNumberTheTokensAfterOperator) {
  struct Case {
    uint16_t token;
    int32_t kind;
    const char* spelling;
  };
  const Case cases[] = {{tok_lparen, 41, "()"}, {tok_lbracket, 42, "[]"}, {tok_plus, 5, "+"},
                        {tok_arrow_star, 39, "->*"}, {tok_question, 43, "?"}, {tok_max, 45, ">?"}};
  // Each row is checked in both directions: "(" gives kind 41, and kind 41 is spelled "()", with
  // the closing half that the token lacks.
  for (const Case& c : cases) {
    EXPECT_EQ(opname_kind_for_token(c.token), c.kind) << c.spelling;
    EXPECT_STREQ(operator_spelling(c.kind), c.spelling);
  }
  EXPECT_STREQ(operator_spelling(opk_array_delete), "delete[]");
  EXPECT_EQ(operator_spelling(0), nullptr);
  // One past the highest kind, 45 for ">?", so the upper bound is checked as well as 0.
  EXPECT_EQ(operator_spelling(46), nullptr);
  EXPECT_EQ(opname_kind_for_token(tok_semicolon), 0);
  EXPECT_EQ(opname_kind_for_token(tok_last), 0);
}

TEST(TokenNames, OnlyCodesAboveSixteenNamedLikeIdentifiersAreKeywords) {
  EXPECT_FALSE(is_keyword_token(tok_error));
  EXPECT_FALSE(is_keyword_token(tok_identifier));
  EXPECT_FALSE(is_keyword_token(tok_unimplemented));
  EXPECT_FALSE(is_keyword_token(tok_lbrace));
  EXPECT_FALSE(is_keyword_token(tok_colon_colon));
  // The end marker is named "last", which looks like an identifier, yet it must not count as a
  // keyword.
  EXPECT_FALSE(is_keyword_token(tok_last));
  EXPECT_TRUE(is_keyword_token(tok_kw_auto));
  EXPECT_TRUE(is_keyword_token(tok_kw_Bool));
  EXPECT_TRUE(is_keyword_token(tok_zrn_type_qualifier));
}

TEST(CharacterClasses, DollarAndColonFollowTheMode) {
  // The first argument admits the dollar sign and the second selects C++. The tables are global
  // and stay as the last call left them; Mode refills them for the fixture's tests.
  fill_character_tables(false, false);
  EXPECT_TRUE(is_identifier_char('_'));
  EXPECT_TRUE(is_identifier_char('9'));
  EXPECT_FALSE(is_identifier_char('$'));
  EXPECT_FALSE(is_identifier_char('\xE9'));
  // The cast keeps the index non-negative on platforms where char is signed.
  EXPECT_EQ(token_separator_class[uint8_t(':')], 1);
  EXPECT_EQ(token_separator_class[uint8_t('.')], 2);
  EXPECT_EQ(token_separator_class[uint8_t('+')], 3);
  EXPECT_EQ(token_separator_class[uint8_t(';')], 1);
  fill_character_tables(true, true);
  EXPECT_TRUE(is_identifier_char('$'));
  // The colon's class changes from 1 to 3 in C++, where two colons in a row form a token of their
  // own.
  EXPECT_EQ(token_separator_class[uint8_t(':')], 3);
}

TEST_F(Keywords, InlineAndComplexByMode) {
  struct Case {
    const char* name;
    language_dialect_kind dialect;
    bool c99;
    bool gnu;
    uint16_t inline_code;
    uint16_t complex_code;
    uint16_t bool_code;
  };
  // The three keywords do not move together: GNU C89 has inline and _Bool but not _Complex, and
  // C++ has inline alone.
  const Case cases[] = {
      {"C89", ld_ansi_c, false, false, tok_identifier, tok_identifier, tok_identifier},
      {"C99", ld_ansi_c, true, false, tok_kw_inline, tok_kw_Complex, tok_kw_Bool},
      {"GNU C89", ld_ansi_c, false, true, tok_kw_inline, tok_identifier, tok_kw_Bool},
      {"K&R", ld_old_c, false, false, tok_identifier, tok_identifier, tok_identifier},
      {"C++", ld_cplusplus, false, false, tok_kw_inline, tok_identifier, tok_identifier},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mode(c.dialect, c.c99, c.gnu);
    EXPECT_EQ(Read("inline"), c.inline_code);
    EXPECT_EQ(Read("_Complex"), c.complex_code);
    EXPECT_EQ(Read("_Bool"), c.bool_code);
    // K&R C predates const, whereas while is a keyword in every row.
    EXPECT_EQ(Read("const"), c.dialect == ld_old_c ? tok_identifier : tok_kw_const);
    EXPECT_EQ(Read("while"), tok_kw_while);
  }
}

TEST_F(Keywords, FuncIsAKeywordOnlyInC99OrTheExtendedLanguage) {
  extension_mode = 0;
  Mode(ld_ansi_c);
  EXPECT_EQ(Read("__func__"), tok_identifier);
  EXPECT_EQ(Read("__segment_begin"), tok_identifier);
  EXPECT_EQ(Read("__section_size"), tok_identifier);
  // Changed without calling Mode again, so the keywords were registered all along and the setting
  // is consulted at each read.
  extension_mode = 1;
  EXPECT_EQ(Read("__func__"), tok_kw_func);
  EXPECT_EQ(Read("__section_size"), tok_kw_segment_size);
  EXPECT_EQ(Read("__sfb"), tok_kw_segment_begin);
  extension_mode = 0;
  // C99 alone is enough for __func__, even with extensions off and with a table built for C89.
  c99_mode = true;
  EXPECT_EQ(Read("__func__"), tok_kw_func);
}

TEST_F(Keywords, GnuSpellingVariants) {
  Mode(ld_ansi_c, false, true);
  // In GNU mode the plain spelling stays an identifier until nonstd_gnu_keywords is set, while the
  // underscored forms always read as the keyword in this mode.
  EXPECT_EQ(Read("typeof"), tok_identifier);
  EXPECT_EQ(Read("__typeof"), tok_kw_typeof);
  EXPECT_EQ(Read("__typeof__"), tok_kw_typeof);
  EXPECT_EQ(Read("__inline"), tok_kw_inline);
  EXPECT_EQ(Read("__inline__"), tok_kw_inline);
  EXPECT_EQ(Read("__builtin_offsetof"), tok_kw_builtin_offsetof);
  lexical_settings.nonstd_gnu_keywords = true;
  // Version 30300 is too old for __builtin_offsetof, which the default of 40000 accepted.
  Mode(ld_ansi_c, false, true, 30300);
  EXPECT_EQ(Read("typeof"), tok_kw_typeof);
  EXPECT_EQ(Read("__builtin_offsetof"), tok_identifier);
  EXPECT_TRUE(spelling_matches_with_gnu_underscores("packed", "__packed__"));
  EXPECT_TRUE(spelling_matches_with_gnu_underscores("packed", "packed"));
  EXPECT_FALSE(spelling_matches_with_gnu_underscores("packed", "__packed"));
  // As long as "__packed__", so a comparison by length and leading part alone would accept it; the
  // trailing underscores must be checked too.
  EXPECT_FALSE(spelling_matches_with_gnu_underscores("packed", "__packedxx"));
}

TEST_F(Keywords, ReservedKeywordIsReportedOnceAndReadsAsAnIdentifier) {
  // The fixture turns remarks off, and the message expected here is a remark.
  MsConsole::Instance().SetRemarksEnabled(true);
  // The message names the keyword through the adapter's object; the recorded text is enough here.
  fe_console_hooks.symbol_for = [](const symbol_entry* symbol) { return reinterpret_cast<const PaSymbol*>(symbol); };
  RecordingApplication application;
  lexical_settings.rtti = false;
  Mode(ld_cplusplus);
  EXPECT_EQ(Read("typeid"), tok_identifier);
  // The second read gives the same answer but adds no message, hence the single remark below.
  EXPECT_EQ(Read("typeid"), tok_identifier);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Remark[Pe560]"});
  EXPECT_EQ(application.composed, std::vector<std::string>{"%no is reserved for future use as a keyword"});
  // Switching off rtti takes away typeid only; dynamic_cast keeps its keyword.
  EXPECT_EQ(Read("dynamic_cast"), tok_kw_dynamic_cast);
  fe_console_hooks.symbol_for = nullptr;
}

TEST_F(Keywords, InsideDirectivesOnlyOperatorSpellingsAndTruthValuesRead) {
  Mode(ld_cplusplus);
  keyword_context directive = {};
  directive.in_directive = true;
  EXPECT_EQ(Read("and", directive), tok_amp_amp);
  EXPECT_EQ(Read("new", directive), tok_kw_new);
  EXPECT_EQ(Read("class", directive), tok_identifier);
  EXPECT_EQ(Read("true", directive), tok_identifier);
  // Truth values need both flags: within a directive, true is an ordinary identifier unless an #if
  // expression is being read.
  directive.in_pp_if_expression = true;
  EXPECT_EQ(Read("true", directive), tok_kw_true);
  // Reading a truth value also leaves its number in the current token, 1 for true and 0 for false.
  EXPECT_EQ(curr_token.constant->integer.value, 1u);
  EXPECT_EQ(Read("false"), tok_kw_false);
  EXPECT_EQ(curr_token.constant->integer.value, 0u);
  keyword_context output = {};
  output.preprocessing_output = true;
  // When preprocessed text is being written, even while passes through as an identifier.
  EXPECT_EQ(Read("while", output), tok_identifier);
}

TEST_F(Keywords, CplusplusKeywordsReadAsIdentifiersAfterASwitchToC) {
  Mode(ld_cplusplus);
  EXPECT_EQ(Read("class"), tok_kw_class);
  // The table still holds the C++ keywords, so class is turned down at the read, while int belongs
  // to both languages.
  language_dialect = ld_ansi_c;
  EXPECT_EQ(Read("class"), tok_identifier);
  EXPECT_EQ(Read("int"), tok_kw_int);
}

TEST_F(Keywords, StaticAssertIsAnExtensionKeywordWithoutTheFeature) {
  Mode(ld_ansi_c);
  EXPECT_EQ(Read("static_assert"), tok_kw_static_assert);
  // The fixture starts with extensions on, which is why the first read succeeded in C.
  extension_mode = 0;
  EXPECT_EQ(Read("static_assert"), tok_identifier);
}

TEST_F(Keywords, StrictCReadsPlainAsmAsAnIdentifier) {
  Mode(ld_ansi_c);
  strict_mode = true;
  EXPECT_EQ(Read("asm"), tok_identifier);
  EXPECT_EQ(Read("__asm"), tok_kw_asm);
}

TEST_F(Keywords, AnUnavailableTargetKeywordIsReportedOnceThenAnIdentifier) {
  MsConsole::Instance().SetRemarksEnabled(true);
  Mode(ld_ansi_c);
  symbol_entry* near = register_keyword(tok_zrn_memory_attribute, "__near");
  // The last argument is a hint for the user. Of the two keywords, the one registered with a hint
  // is reported as a warning and the one without as a remark.
  set_keyword_availability(near, ec_zrn_keyword, " (use --extended)");
  symbol_entry* plain = register_keyword(tok_zrn_memory_attribute, "near");
  set_keyword_availability(plain, ec_zrn_keyword, nullptr);
  // Must come before extensions go off: a successful read leaves the keyword usable, whereas a
  // refusal is final.
  EXPECT_EQ(Read("__near"), tok_zrn_memory_attribute);  // the extended language is on
  extension_mode = 0;
  EXPECT_EQ(Read("__near"), tok_identifier);
  EXPECT_EQ(Read("near"), tok_identifier);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Warning[Pa031]", "Remark[Pa031]"}));
  extension_mode = 1;
  // The refusal sticks to the symbol, so turning extensions back on neither revives the keyword
  // nor reports it again.
  EXPECT_EQ(Read("__near"), tok_identifier);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(Keywords, ALaterRegistrationOverwritesTheKeyword) {
  Mode(ld_ansi_c);
  symbol_entry* first = KeywordOf("inline");
  // C89 without GNU mode registers no inline, so the two registrations that follow start from
  // nothing.
  EXPECT_EQ(first, nullptr);
  register_cplusplus_keyword("inline", kwf_cplusplus_only, tok_kw_inline);
  symbol_entry* again = register_reserved_keyword("inline", ec_unimplemented_keyword);
  EXPECT_EQ(KeywordOf("inline"), again);
  EXPECT_EQ(again->value.token_code, tok_unimplemented);
  // The kwf_cplusplus_only flag of the first registration must not survive into the second.
  EXPECT_EQ(again->word3.byte, 0);
}

}  // namespace
