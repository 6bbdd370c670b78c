// Scanning source text into tokens: punctuators and their alternative spellings, identifiers
// and keywords, numbers and literals, comments and white space, the messages about malformed
// input at the place they concern, and the positions tokens carry.
#include "tests/compiler_core/parser/tqf/lexical/LexerFixture.h"

#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/lexical/literal_scan.h"
#include "compiler_core/parser/tqf/lexical/string_char_positions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Starts each test in plain C mode; a test that needs C++ or GNU rules calls Mode again before
// Source. The third argument of Mode turns the GNU rules on and the fourth is the GNU version.
class Scan : public LexerFixture {
protected:
  Scan() { Mode(ld_ansi_c); }
};

// Each row pairs a text with a dialect, because the longest match depends on which operators the
// dialect has: "x->*y" is three tokens in C++ but four in C, where "->*" does not exist and the
// scan falls back to "->" and "*". In "a+++b" the first two plus signs are taken together and the
// third stands alone.
TEST_F(Scan, PunctuatorsTakeTheLongestMatch) {
  struct Case {
    const char* text;
    language_dialect_kind dialect;
    Strings tokens;
  };
  // The alternative spellings "<% %> <: :>" are expected under the names of the ordinary brackets,
  // so a token does not tell here which spelling was used.
  const Case cases[] = {
      {"a+++b", ld_ansi_c, {"a", "++", "+", "b"}},
      {"x->*y", ld_ansi_c, {"x", "->", "*", "y"}},
      {"x->*y", ld_cplusplus, {"x", "->*", "y"}},
      {"a::b", ld_ansi_c, {"a", ":", ":", "b"}},
      {"a::b .* c", ld_cplusplus, {"a", "::", "b", ".*", "c"}},
      {"<<= >>= ... <% %> <: :> -- -=", ld_ansi_c, {"<<=", ">>=", "...", "{", "}", "[", "]", "--", "-="}},
      {"a<?b>?c", ld_ansi_c, {"a", "<", "?", "b", ">", "?", "c"}},
      {"@ ~ ^= |= || && &= != %= /=", ld_ansi_c, {"@", "~", "^=", "|=", "||", "&&", "&=", "!=", "%=", "/="}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Mode(c.dialect);
    Source(c.text);
    EXPECT_EQ(Names(), c.tokens);
  }
}

// The same text as in the C row above gives five tokens here instead of seven, since "<?" and ">?"
// are operators only with the GNU argument set.
TEST_F(Scan, GnuCplusplusHasMinimumAndMaximumOperators) {
  Mode(ld_cplusplus, false, true);
  Source("a<?b>?c");
  EXPECT_EQ(Names(), (Strings{"a", "<?", "b", ">?", "c"}));
}

TEST_F(Scan, AnUnintendedAlternativeBracketIsReadAsOneButWarnedAbout) {
  Mode(ld_cplusplus);
  Source("x<::y;\nv<::>w;\n");
  EXPECT_EQ(Names(), (Strings{"x", "[", ":", "y", ";", "v", "[", "]", "w", ";"}));
  EXPECT_EQ(Reported(), Strings{"1: Warning[Pe722]"});
  // Without alternative spellings "<:" is no token, so the same characters split as "<" and "::".
  lexical_settings.alternative_tokens = false;
  Source("x<::y;");
  EXPECT_EQ(Names(), (Strings{"x", "<", "::", "y", ";"}));
}

// The table compares token codes alone and shows where a number stops: "1..2" is "1." and ".2",
// and "1abc" is a number followed by an identifier. The names "nan" and "INFINITY" belong to the
// number after "0.", but one more letter, as in "0.nanx", leaves a float and an identifier.
TEST_F(Scan, NumbersAndTheirEnds) {
  struct Case {
    const char* text;
    std::vector<uint16_t> codes;
  };
  // The third row holds one code per number, in order: four integers, then three floating
  // constants.
  const Case cases[] = {
      {".5", {tok_float_constant}},
      {"1..2", {tok_float_constant, tok_float_constant}},
      {"0x1F 017 42u 7UL 1e5 2.5f 3.L", {4, 4, 4, 4, 2, 2, 2}},
      {"0.nan 0.INFINITYf", {tok_float_constant, tok_float_constant}},
      {"0.nanx", {tok_float_constant, tok_identifier}},
      {"1abc", {tok_int_constant, tok_identifier}},
      {"1.e+", {tok_float_constant}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Source(c.text);
    EXPECT_EQ(Codes(), c.codes);
  }
  Source("0x1F");
  get_token();
  // The prefix sets the base: 0x1F is 1*16 + 15 = 31, and 017 further down is 1*8 + 7 = 15.
  EXPECT_EQ(curr_token.constant->integer.value, 31u);
  Source("017");
  get_token();
  EXPECT_EQ(curr_token.constant->integer.value, 15u);
}

// A malformed number still gives a constant token, so a parser can go on after the message. Strict
// mode keeps everything that can belong to a preprocessing number together: "0xe+1" is then one
// bad token, because "e+" looks like an exponent, while otherwise it is 0xe, "+" and 1.
TEST_F(Scan, MalformedNumbersAreReportedAndStillTokens) {
  struct Case {
    const char* text;
    bool strict;
    std::vector<uint16_t> codes;
    Strings messages;
  };
  const Case cases[] = {
      {"0x", false, {tok_int_constant}, {"1: Error[Pe022]"}},
      {"1e+", false, {tok_float_constant}, {"1: Error[Pe166]"}},
      {"0xe+1", true, {tok_int_constant}, {"1: Error[Pe019]"}},
      {"0xe+1", false, {tok_int_constant, tok_plus, tok_int_constant}, {}},
      {"12ab", true, {tok_int_constant}, {"1: Error[Pe019]"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    strict_mode = c.strict;
    Source(c.text);
    // Codes has to run before Reported, since the messages arise while the tokens are read.
    EXPECT_EQ(Codes(), c.codes);
    EXPECT_EQ(Reported(), c.messages);
  }
  // The last row leaves the flag set, so it is cleared by hand.
  strict_mode = false;
}

// Both numbers have a fraction, but only the first has the "p" part. The one message therefore
// belongs to "0x1.8", which still comes out as a floating constant.
TEST_F(Scan, HexadecimalFloatsNeedTheirExponent) {
  Mode(ld_ansi_c, false, true);
  Source("0x1.8p1 0x1.8");
  EXPECT_EQ(Codes(), (std::vector<uint16_t>{tok_float_constant, tok_float_constant}));
  EXPECT_EQ(Reported(), Strings{"1: Error[Pe166]"});
}

TEST_F(Scan, CharacterAndStringLiterals) {
  Source("'a' L'b' \"xy\" ''\n'c\n\"open\n");
  EXPECT_EQ(Codes(), (std::vector<uint16_t>{5, 5, 6, 5, 5, 6}));
  EXPECT_EQ(Reported(), (Strings{"1: Error[Pe025]", "2: Error[Pe008]", "3: Error[Pe008]"}));
  Source("'a'");
  get_token();
  EXPECT_EQ(curr_token.constant->integer.value, uint64_t('a'));
}

TEST_F(Scan, AdjacentStringsAreJoinedIntoOneToken) {
  Source("\"ab\" /* c */ \"cd\"\n\"e\" ;");
  EXPECT_EQ(get_token(), tok_string_literal);
  EXPECT_EQ(std::string(curr_token.constant->string.bytes, curr_token.constant->string.length),
            std::string("abcde", 6));
  EXPECT_EQ(curr_token.start.seq, 1u);
  EXPECT_EQ(curr_token.end.seq, 2u);
  EXPECT_EQ(get_token(), tok_semicolon);
  EXPECT_EQ(get_token(), tok_end_of_source);
}

// A function name that stands for a literal in the mode joins the literals around it; the
// expression scanner makes it a literal, here a stand-in that turns "F" into "x".
TEST_F(Scan, AFunctionNameLiteralJoinsTheLiteralsAroundIt) {
  // Static, because the function below is stored in a plain function pointer and so cannot capture
  // a local variable.
  static constant_entry* name_literal = nullptr;
  Source("\"x\"\n");
  get_token();
  name_literal = duplicate_constant(curr_token.constant);
  EXPECT_EQ(get_token(), tok_end_of_source);
  bool (*saved)() = function_name_string_literal;
  function_name_string_literal = [] {
    // Returning false leaves the token as it is, so identifiers other than F, and tokens of other
    // kinds, do not join.
    if (curr_token.code != tok_identifier || std::string(curr_token.locator.identifier->spelling) != "F") return false;
    curr_token.code = tok_string_literal;
    curr_token.constant = copy_constant_record(name_literal, current_constant_record());
    return true;
  };
  Source("\"a\" F \"b\" ;\n");
  EXPECT_EQ(get_token(), tok_string_literal);
  // This call draws F and "b" into the "a" that was read. The outcome is "axb" with one NUL, four
  // bytes, and the next token is the semicolon.
  concat_adjacent_string_literals(true);
  EXPECT_EQ(std::string(curr_token.constant->string.bytes, curr_token.constant->string.length), std::string("axb", 4));
  EXPECT_EQ(get_token(), tok_semicolon);
  // The hook is shared by the whole program, so the previous function has to be put back for later
  // tests.
  function_name_string_literal = saved;
}

// "line:column" of each character of the current string literal (the terminating NUL left out).
std::vector<std::string> CharacterPositions() {
  std::vector<std::string> places;
  // The length counts the terminating NUL, so "abc" has length 4 and gives three places. The
  // signed type turns a length of 0 into -1, and the loop then does not run.
  int64_t count = int64_t(curr_token.constant->string.length) - 1;
  for (int64_t index = 0; index < count; ++index) {
    source_position at = position_of_string_character(curr_token.constant, index);
    places.push_back(std::to_string(at.seq) + ":" + std::to_string(at.column));
  }
  return places;
}

// A run covers neighbouring characters that also stand in neighbouring columns of one line. For
// "a\tb\101c" the columns are 2, 3, 5, 6 and 10: the jumps after the tab escape and after the
// octal escape each begin a new run, which makes three. A spliced line, a trigraph or a joined
// piece begins a new run in the same way.
TEST_F(Scan, StringCharactersKeepTheirSourcePositions) {
  struct Case {
    const char* text;
    Strings places;
    uint32_t runs;
  };
  const Case cases[] = {
      {"  \"abc\"", {"1:4", "1:5", "1:6"}, 1},
      // An escape takes two columns, an octal one four.
      {"\"a\\tb\\101c\"", {"1:2", "1:3", "1:5", "1:6", "1:10"}, 3},
      {"\"ab\\\n  cd\"", {"1:2", "1:3", "2:1", "2:2", "2:3", "2:4"}, 2},
      {"\"x?" "?=y\"", {"1:2", "1:3", "1:6"}, 2},
      {"\"ab\"\n   \"cd\" \"e\"", {"1:2", "1:3", "2:5", "2:6", "2:10"}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Source(c.text);
    // Fatal if it fails, because the lines below read the string through the token's constant.
    ASSERT_EQ(get_token(), tok_string_literal);
    EXPECT_EQ(CharacterPositions(), c.places);
    ASSERT_NE(string_char_positions_of(curr_token.constant), nullptr);
    EXPECT_EQ(string_char_positions_of(curr_token.constant)->count, c.runs);
    EXPECT_EQ(get_token(), tok_end_of_source);
  }
}

// The GNU version decides: at 30200 a string runs on over the line end, and the newline becomes
// one of its characters. That gives seven characters and the NUL, length 8.
TEST_F(Scan, OldGnuStringsGoOnOverTheLineEnd) {
  Mode(ld_ansi_c, false, true, 30200);
  Source("\"ab\n  cd\" x\n\"open\n");
  ASSERT_EQ(get_token(), tok_string_literal);
  EXPECT_EQ(std::string(curr_token.constant->string.bytes, curr_token.constant->string.length),
            std::string("ab\n  cd", 8));
  // The newline in the string bears the position 2:1, the same as the first blank of the next
  // line, so 2:1 appears twice.
  EXPECT_EQ(CharacterPositions(), (Strings{"1:2", "1:3", "2:1", "2:1", "2:2", "2:3", "2:4"}));
  EXPECT_EQ(get_token(), tok_identifier);
  EXPECT_EQ(curr_token.start.seq, 2u);
  EXPECT_EQ(curr_token.start.column, 7);
  EXPECT_EQ(get_token(), tok_string_literal);
  EXPECT_EQ(get_token(), tok_end_of_source);
  EXPECT_EQ(Reported(), Strings{"3: Error[Pe008]"});
  // From version 3.3 on, and in other modes, the line end ends the literal.
  for (uint32_t version : {30300u, 0u}) {
    Mode(ld_ansi_c, false, version != 0, version);
    Source("\"ab\ncd\"\n");
    EXPECT_EQ(Codes(), (std::vector<uint16_t>{tok_string_literal, tok_identifier, tok_string_literal}));
    EXPECT_EQ(Reported(), (Strings{"1: Error[Pe008]", "2: Error[Pe008]"}));
  }
}

// A mixed pair gives one string token with or without the setting; what the setting changes is
// whether error Pe1282 is issued. The first pair mixes two prefixed kinds, the second a plain and
// a wide string.
TEST_F(Scan, StringsOfDifferentKindsDoNotJoin) {
  Mode(ld_ansi_c);
  lexical_settings.uliterals = true;
  Source("L\"a\" U\"b\";\n\"a\" L\"b\";");
  EXPECT_EQ(Codes(), (std::vector<uint16_t>{tok_string_literal, tok_semicolon, tok_string_literal, tok_semicolon}));
  EXPECT_EQ(Reported(), (Strings{"1: Error[Pe1282]", "2: Error[Pe1282]"}));
  lexical_settings.mixed_string_kinds_allowed = true;
  Source("\"a\" L\"b\";");
  EXPECT_EQ(Codes(), (std::vector<uint16_t>{tok_string_literal, tok_semicolon}));
  EXPECT_TRUE(Reported().empty());
}

TEST_F(Scan, CommentsAndTheirMessages) {
  struct Case {
    const char* text;
    std::vector<uint16_t> codes;
    Strings messages;
  };
  const Case cases[] = {
      {"a /* x\n /* y */ b", {tok_identifier, tok_identifier}, {"2: Warning[Pe009]"}},
      {"a // c\nb", {tok_identifier, tok_identifier}, {}},
      {"a\n\n/* open\n\n", {tok_identifier}, {"3: Error[Pe006]"}},
      {"a $ b", {tok_identifier, tok_error, tok_identifier}, {"1: Error[Pe007]"}},
      {"a; # b", {tok_identifier, tok_semicolon, tok_error, tok_identifier}, {"1: Error[Pe010]"}},
      {"a\n#define x\nb", {tok_identifier, tok_identifier}, {"2: Error[Pe011]"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Source(c.text);
    EXPECT_EQ(Codes(), c.codes);
    EXPECT_EQ(Reported(), c.messages);
  }
}

TEST_F(Scan, LineCommentsAreNotCommentsInStrictC89) {
  strict_mode = true;
  Source("a // b");
  EXPECT_EQ(Codes(), (std::vector<uint16_t>{tok_identifier, tok_slash, tok_slash, tok_identifier}));
  strict_mode = false;
}

TEST_F(Scan, SourceLinesAreSplicedAndTrigraphsReplaced) {
  Source("ab\\\ncd ?\?= ?\?/\ne\n");
  EXPECT_EQ(get_token(), tok_identifier);
  EXPECT_STREQ(curr_token.locator.identifier->spelling, "abcd");
  EXPECT_EQ(get_token(), tok_error);  // a "#" after a token
  EXPECT_EQ(get_token(), tok_identifier);
  EXPECT_STREQ(curr_token.locator.identifier->spelling, "e");
  // The token after the splice stands on the third physical line, at column 1.
  EXPECT_EQ(curr_token.start.seq, 3u);
  EXPECT_EQ(curr_token.start.column, 1);
  TakePrinted();
}

TEST_F(Scan, PositionsCountSourceColumns) {
  // The string is written in two pieces so that the trigraph does not already exist for the test's
  // own compiler. The scanner sees it in columns 3 to 5, which puts "y" at column 7.
  Source("x ?""?( y\nlong\\\n  z");
  get_token();
  get_token();
  EXPECT_EQ(curr_token.code, tok_lbracket);
  EXPECT_EQ(curr_token.start.column, 3);
  get_token();
  // Two columns more than its place in the buffer, behind the trigraph.
  EXPECT_EQ(curr_token.start.column, 7);
  get_token();
  EXPECT_STREQ(curr_token.locator.identifier->spelling, "long");
  get_token();
  EXPECT_EQ(curr_token.start.seq, 3u);
  EXPECT_EQ(curr_token.start.column, 3);
}

// A backslash followed by blanks is no splice outside GNU mode, so a warning comes first and then
// the stray backslash is an error; GNU mode splices anyway and only warns. For a backslash on the
// last line the two modes give the same message at different severities.
TEST_F(Scan, LineEndMessages) {
  struct Case {
    const char* text;
    bool gnu;
    Strings messages;
  };
  const Case cases[] = {
      {"a\\   \nb\n", false, {"1: Warning[Pe1750]", "1: Error[Pe007]"}},
      {"a\\   \nb\n", true, {"1: Warning[Pe1396]"}},
      {"a\\\n", false, {"1: Error[Pe002]"}},
      {"a\\\n", true, {"1: Warning[Pe002]"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Mode(ld_ansi_c, false, c.gnu);
    Source(c.text, false);
    // Called only to scan the text to its end; the codes themselves do not matter here.
    Codes();
    EXPECT_EQ(Reported(), c.messages);
  }
}

TEST_F(Scan, NulCharactersAreBlanksOrEscapesDependingOnTheMode) {
  // The length is given because a string built from the bare literal would end at the NUL. Either
  // mode separates "a" from "b" at the NUL; they differ in the message, an error or a warning.
  Source(std::string("a\0b\n", 4));
  EXPECT_EQ(Names(), (Strings{"a", "b"}));
  EXPECT_EQ(Reported(), Strings{"1: Error[Pe861]"});
  Mode(ld_ansi_c, false, true);
  Source(std::string("a\0b\n", 4));
  EXPECT_EQ(Names(), (Strings{"a", "b"}));
  EXPECT_EQ(Reported(), Strings{"1: Warning[Pe1192]"});
  Source(std::string("x \0c\n", 5));
  get_token();
  get_token();
  // The escape takes two bytes of the buffer for one source column.
  EXPECT_EQ(curr_token.start.column, 4);
}

TEST_F(Scan, AMissingNewlineIsARemark) {
  // The message is a remark, so remarks are switched on before the text is read.
  MsConsole::Instance().SetRemarksEnabled(true);
  Source("a", false);
  Codes();
  EXPECT_EQ(Reported(), Strings{"1: Remark[Pe001]"});
}

TEST_F(Scan, UniversalCharacterNamesInIdentifiers) {
  Source("\\u0061b x\\u00e9");
  EXPECT_EQ(get_token(), tok_identifier);
  EXPECT_EQ(Reported(), Strings{"1: Error[Pe967]"});
  get_token();
  EXPECT_STREQ(curr_token.locator.identifier->spelling, "x\\u00e9");
  Source("\\u12 y");
  Codes();
  EXPECT_EQ(Reported(), Strings{"1: Error[Pe965]"});
}

TEST_F(Scan, EachUnitHasTheLinkageNamesAsStringConstants) {
  Source("x\n");
  // The kind tells which part of a constant may be read, so a wrong one stops the test before the
  // string is touched.
  ASSERT_EQ(linkage_name_cplusplus->kind, ck_string);
  EXPECT_EQ(std::string(linkage_name_cplusplus->string.bytes, linkage_name_cplusplus->string.length),
            std::string("C++", 4));
  EXPECT_EQ(std::string(linkage_name_c->string.bytes, linkage_name_c->string.length), std::string("C", 2));
}

// The step of two leaves an odd number free after each token. Splitting ">>" uses it to number the
// second ">" without disturbing the tokens that follow.
TEST_F(Scan, TokenSequenceNumbersAdvanceByTwo) {
  Source("a b");
  get_token();
  uint32_t first = curr_token.tsn;
  get_token();
  EXPECT_EQ(curr_token.tsn, first + 2);
  EXPECT_EQ(curr_token.origin_tsn, curr_token.tsn);
}

TEST_F(Scan, VeryLongLinesAndBadBytesDoNotStopTheScan) {
  // 1 << 20 is 1048576 characters, all in one identifier. Each of the three bad bytes behind it
  // gives its own error token and message, and the plus sign shows that the scan goes on.
  std::string line(1 << 20, 'x');
  line += " \xff\xfe\x80 +\n";
  Source(line);
  EXPECT_EQ(Codes(), (std::vector<uint16_t>{tok_identifier, tok_error, tok_error, tok_error, tok_plus}));
  EXPECT_EQ(Reported().size(), 3u);
}

}  // namespace
