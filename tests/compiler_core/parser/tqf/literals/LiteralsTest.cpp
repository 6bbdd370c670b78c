// Literal tokens to constants at the STM8 widths: the integer type ladder by suffix, base and
// mode, floating literals rounded once in the 32-bit float, character constants with their
// escapes, and string literals as byte images in the target's character sizes.
#include "compiler_core/parser/tqf/error/console_hooks.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/literals/literals.h"
#include "tests/compiler_core/parser/tqf/error/DiagTestSupport.h"
#include "tests/compiler_core/parser/tqf/folding/FoldingFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;
using Bytes = std::vector<uint8_t>;

// Drives the literal scanners one token at a time: Token points the global curr_literal at a
// spelling, a scan converts it, and the test examines the constant that was filled in place.
// Problems arrive by two routes. A literal that can't be converted leaves a ck_error constant and
// a code with its position in error_, while warnings and check messages are collected by
// Messages(), which starts afresh after each call. Modes, hooks and literal_settings are globals
// that the scans read, so a test sets them before scanning and they must be put back for the next
// one.
class Literals : public FoldingFixture {
protected:
  Literals() { reset_literal_settings(); }
  // The hooks hold lambdas installed by single tests, so they are replaced here: rule_active by
  // one that answers false for every check, type_for by null.
  ~Literals() override {
    reset_literal_settings();
    language_dialect = ld_ansi_c;
    fe_console_hooks.rule_active = [](int32_t) { return false; };
    fe_console_hooks.type_for = nullptr;
  }

  // Points the current literal at `text` (kept alive by the fixture) and a fresh constant.
  constant_entry* Token(const std::string& text) {
    // The strings sit behind unique_ptr because curr_literal keeps raw pointers into the
    // characters. A short string stored directly in the vector would move its characters when the
    // vector grows.
    texts_.push_back(std::make_unique<std::string>(text));
    // Clears the flags of the previous token as well, so in_pp_if_expression and from_exempt_macro
    // have to be set after Token and before the scan.
    curr_literal = {};
    curr_literal.text = texts_.back()->data();
    curr_literal.end = curr_literal.text + texts_.back()->size();
    // The second value is the column of the first character, so an error at the second character
    // is expected in column 11.
    curr_literal.position = {7, 10, 0, 0, -1};
    // The helpers return this pointer after the scan, so a successful scan has to change the kind
    // of this very constant.
    curr_literal.constant = alloc_constant(ck_error);
    error_ = {};
    return curr_literal.constant;
  }
  constant_entry* Integer(const std::string& text) {
    // The scan gets the base from its caller. "0x10" gives 16 and "017" gives 8; "09" also gives
    // 8, which makes its 9 a bad digit. A lone "0" fails the size test and is passed as decimal.
    int base = text.size() > 1 && text[0] == '0' ? (text[1] == 'x' || text[1] == 'X' ? 16 : 8) : 10;
    constant_entry* constant = Token(text);
    scan_integer_literal(base, &error_);
    return constant;
  }
  // `count` is the number of characters between the quotes with an escape counted once: 1 for
  // '\x41', 2 for 'ab'.
  constant_entry* Character(const std::string& text, int32_t count) {
    constant_entry* constant = Token(text);
    scan_char_constant(count, &error_);
    return constant;
  }
  // A count of -1 stands for no count given; "a\0b" is converted that way and still yields three
  // characters and the terminating zero.
  constant_entry* String(const std::string& text, int64_t count = -1) {
    constant_entry* constant = Token(text);
    conv_string_literal(count, &error_);
    return constant;
  }
  // Type references are skipped first, so that int_kind is read from the integer type itself and
  // not from a typedef such as wchar_t.
  static uint8_t KindOf(constant_entry* constant) { return f_skip_typerefs(constant->type)->integer.int_kind; }
  // Copies by length and doesn't stop at a zero, so embedded and terminating zeros take part in
  // the comparison.
  static Bytes ImageOf(constant_entry* string) {
    return Bytes(string->string.bytes, string->string.bytes + string->string.length);
  }

  // Describes the latest scan only, since Token clears it; check it before scanning the next
  // literal.
  literal_error error_;

private:
  std::vector<std::unique_ptr<std::string>> texts_;
};

// A literal takes the first kind on its ladder that holds the value. 32768 is one more than a
// 16-bit int holds: in decimal it moves on to long, but as 0x8000 it may stop at unsigned int.
// 2147483648 is too large for the 32-bit long and becomes unsigned long in C89. In C99 mode it
// passes long long too, which is no wider, and ends as unsigned long long with a warning.
TEST_F(Literals, TheIntegerTypeLadderAtSixteenBitInt) {
  struct Case {
    const char* text;
    bool c99;
    uint8_t kind;
    uint64_t value;
    Strings messages;
  };
  const Case cases[] = {
      {"32767", false, ik_int, 32767, {}},
      {"32768", false, ik_long, 32768, {}},
      {"0x8000", false, ik_unsigned_int, 0x8000, {}},
      {"0xFFFF", false, ik_unsigned_int, 0xFFFF, {}},
      {"65535u", false, ik_unsigned_int, 65535, {}},
      {"65536u", false, ik_unsigned_long, 65536, {}},
      {"65536", false, ik_long, 65536, {}},
      {"2147483648", false, ik_unsigned_long, 2147483648u, {}},
      {"0x80000000", false, ik_unsigned_long, 0x80000000u, {}},
      {"10L", false, ik_long, 10, {}},
      {"10UL", false, ik_unsigned_long, 10, {}},
      {"10lL", false, ik_long_long, 10, {}},
      {"017", false, ik_int, 15, {}},
      // With the C99 rules a decimal literal skips the unsigned rungs; long long is 32 bits.
      {"32768", true, ik_long, 32768, {}},
      {"2147483648", true, ik_unsigned_long_long, 2147483648u, {"Warning[Pe1297]"}},
      {"0x80000000", true, ik_unsigned_long, 0x80000000u, {}},
  };
  for (const Case& c : cases) {
    c99_mode = c.c99;
    constant_entry* constant = Integer(c.text);
    // Stops the test on another kind, because the checks below read the integer member of the
    // constant.
    ASSERT_EQ(constant->kind, ck_integer) << c.text;
    EXPECT_EQ(KindOf(constant), c.kind) << c.text;
    EXPECT_EQ(constant->integer.value, c.value) << c.text;
    EXPECT_TRUE(constant->flags_b & cfb_from_literal) << c.text;
    // Taken once per row, so a warning counts for the literal that caused it and the next row
    // starts with none.
    EXPECT_EQ(Messages(), c.messages) << c.text;
  }
}

// 4294967296 is 2^32, too large even for the 32-bit long long, and 18446744073709551616 is 2^64,
// which no longer fits a 64-bit value. Both are reported at the start of the literal, column 10. A
// bad digit or suffix is reported at its own character: the 9 of "09" and the l of "1lL" stand in
// column 11. Strict mode refuses the mixed-case suffix that the ladder test accepts in "10lL".
TEST_F(Literals, IntegerLiteralErrorsComeBackWithTheirPosition) {
  struct Case {
    const char* text;
    bool strict;
    int32_t message;
    uint16_t column;
  };
  const Case cases[] = {
      {"4294967296", false, ec_integer_too_large, 10},
      {"18446744073709551616", false, ec_integer_too_large, 10},
      {"09", false, ec_bad_octal_digit, 11},
      {"1lL", true, ec_bad_suffix, 11},
  };
  for (const Case& c : cases) {
    strict_mode = c.strict;
    constant_entry* constant = Integer(c.text);
    EXPECT_EQ(constant->kind, ck_error) << c.text;
    EXPECT_EQ(error_.message, c.message) << c.text;
    EXPECT_EQ(error_.position.column, c.column) << c.text;
  }
  // The scan only hands these errors back; none of them was issued as a diagnostic.
  EXPECT_EQ(Messages(), Strings{});
}

// 0xFFFF fits the 16 bits of an int, so it stays int and reads as -1, where the ladder test gets
// unsigned int. The digit 9 is accepted in an octal literal and counts as nine: 0 * 8 + 9 = 9.
// Decimal 40000 isn't treated as a bit pattern and moves on to long.
TEST_F(Literals, KAndRTypingKeepsBitPatternsInSignedTypes) {
  language_dialect = ld_old_c;
  constant_entry* all_ones = Integer("0xFFFF");
  EXPECT_EQ(KindOf(all_ones), ik_int);
  EXPECT_EQ(Value(all_ones), -1);
  EXPECT_TRUE(all_ones->flags_b & cfb_bit_pattern_value);
  EXPECT_EQ(Value(Integer("09")), 9);
  EXPECT_EQ(KindOf(Integer("40000")), ik_long);
}

// 0xFFFFFFFF and 4294967295 are the same number, yet only the hexadecimal spelling becomes
// unsigned. 0x7FFFFFFF still fits the signed kind and stays there.
TEST_F(Literals, PreprocessorIfArithmeticKeepsDecimalLiteralsSigned) {
  // #if computes in long long in C99 and in long in GNU C89, the kinds of `defined`.
  struct Case {
    bool c99;
    const char* text;
    uint8_t kind;
  } cases[] = {
      {true, "0xFFFFFFFF", ik_unsigned_long_long}, {true, "4294967295", ik_long_long},
      {true, "1u", ik_unsigned_long_long},         {false, "0xFFFFFFFF", ik_unsigned_long},
      {false, "4294967295", ik_long},              {false, "0x7FFFFFFF", ik_long},
  };
  for (const Case& c : cases) {
    c99_mode = c.c99;
    // Each row runs in one of two setups, C99 without the GNU mode or C89 with it.
    type_language.gnu_c_mode = !c.c99;
    constant_entry* literal = Token(c.text);
    // Integer would scan before this flag could be set, so the row calls Token and the scan
    // itself.
    curr_literal.in_pp_if_expression = true;
    scan_integer_literal(c.text[1] == 'x' ? 16 : 10, &error_);
    EXPECT_EQ(KindOf(literal), c.kind) << c.text << (c.c99 ? " in C99" : " in GNU C89");
  }
  // The fixture's destructor doesn't touch type_language, so the test puts the mode back itself.
  type_language.gnu_c_mode = false;
}

// The flags record the spelling, not the value: "0" and "00" are both zero, and 0x10 equals 16,
// but each pair differs in its flag.
TEST_F(Literals, FlagsOfIntegerLiterals) {
  EXPECT_TRUE(Integer("0")->flags_b & cfb_plain_zero_literal);
  EXPECT_FALSE(Integer("00")->flags_b & cfb_plain_zero_literal);
  EXPECT_TRUE(Integer("0x10")->flags_b & cfb_bit_pattern_value);
  EXPECT_FALSE(Integer("16")->flags_b & cfb_bit_pattern_value);
}

// 32767 and 65535u fit the 16-bit int and unsigned int, so their types don't depend on the
// implementation. 40000 is long here but would be int where int has 32 bits, which is what the
// check reports.
TEST_F(Literals, TheMisraSuffixCheckUsesTheMinimumPortableRanges) {
  fe_console_hooks.rule_active = [](int32_t check) { return check == 13; };
  // The message names the literal's type: its text is recorded, not composed.
  fe_console_hooks.type_for = [](const type_entry* type) { return reinterpret_cast<const PaType*>(type); };
  RecordingApplication application;
  Integer("32767");
  Integer("65535u");
  EXPECT_EQ(Messages(), Strings{});
  Integer("40000");
  EXPECT_EQ(Messages(), Strings{"Error[Pm014]"});
  ASSERT_EQ(application.composed.size(), 1u);
  EXPECT_TRUE(application.composed[0].starts_with("this constant will not have the type %t in all implementations"));
  // The same literal scanned by hand, because the macro flag must be set between Token and the
  // scan; with it the check stays silent.
  Token("40000");
  curr_literal.from_exempt_macro = true;
  scan_integer_literal(10, &error_);
  EXPECT_EQ(Messages(), Strings{});
}

// An exponent without digits counts as no exponent, so "1e" is 1 and "2E+" is 2. An unsuffixed
// literal has the same value as one with f, since both are rounded to the 32-bit float. The suffix
// i yields a complex constant with a zero real part.
TEST_F(Literals, FloatingLiteralsRoundOnceInTheTargetFloat) {
  auto scan = [this](const char* text, bool hexadecimal = false) {
    constant_entry* constant = Token(text);
    scan_float_literal(hexadecimal, &error_);
    return constant;
  };
  EXPECT_EQ(FloatText(scan("1e")->floating), FloatText(Float("1")->floating));
  EXPECT_EQ(FloatText(scan("2E+")->floating), FloatText(Float("2")->floating));
  EXPECT_EQ(FloatText(scan("0.1")->floating), FloatText(scan("0.1f")->floating));
  constant_entry* single = scan("1.5f");
  EXPECT_EQ(single->type, cached_float_type(fk_float));
  constant_entry* imaginary = scan("1.0i");
  ASSERT_EQ(imaginary->kind, ck_complex);
  EXPECT_TRUE(pa_constant_is_zero(0, imaginary->complex->real));
  EXPECT_EQ(FloatText(imaginary->complex->imaginary), FloatText(Float("1")->floating));
  EXPECT_EQ(Messages(), Strings{});
  // 1e999 is far beyond the range of the float, so it is an error handed back in error_ and not a
  // rounded value.
  EXPECT_EQ(scan("1e999")->kind, ck_error);
  EXPECT_EQ(error_.message, ec_bad_float_value);
  // 2^24 + 1 is not a 32-bit float.
  EXPECT_EQ(scan("0x1.000001p24", true)->kind, ck_float);
  // The value needs 25 significant bits and the float has 24, so it is rounded with a warning and
  // still yields a ck_float constant.
  EXPECT_EQ(Messages(), Strings{"Warning[Pe1046]"});
}

// Characters are packed from the left: 'ab' is 0x61 * 256 + 0x62 = 0x6162. Octal 400 is 256, whose
// low eight bits are 0, so '\400' becomes 0 with a warning. An unknown escape keeps its letter and
// warns.
TEST_F(Literals, CharacterConstants) {
  struct Case {
    const char* text;
    int32_t count;
    int64_t value;
    Strings messages;
  };
  const Case cases[] = {
      {"'a'", 1, 'a', {}},
      {"'ab'", 2, 0x6162, {"Warning[Pe1422]"}},
      {"'\\n'", 1, 10, {}},
      {"'\\q'", 1, 'q', {"Warning[Pe192]"}},
      {"'\\e'", 1, 'e', {"Warning[Pe192]"}},
      {"'\\x41'", 1, 0x41, {}},
      {"'\\101'", 1, 0x41, {}},
      {"'\\400'", 1, 0, {"Warning[Pe027]"}},
      {"'\\xFF'", 1, -1, {}},  // plain char is signed
      {"L'A'", 1, 0x41, {}},
      {"u'\\u00e9'", 1, 0xE9, {}},
  };
  for (const Case& c : cases) {
    constant_entry* constant = Character(c.text, c.count);
    ASSERT_EQ(constant->kind, ck_integer) << c.text;
    EXPECT_EQ(Value(constant), c.value) << c.text;
    EXPECT_TRUE(constant->flags_b & cfb_char_literal) << c.text;
    EXPECT_EQ(Messages(), c.messages) << c.text;
  }
  // In C a plain character constant has type int, whereas the L prefix gives wchar_t.
  EXPECT_EQ(KindOf(Character("'a'", 1)), ik_int);
  EXPECT_EQ(Character("L'A'", 1)->type, wchar_t_type());
}

// Three characters don't fit the 16-bit int: an error by default, while GNU C keeps the last two,
// 0x6263, and warns.
TEST_F(Literals, CharacterConstantErrorsAndTheirModes) {
  EXPECT_EQ(Character("'abc'", 3)->kind, ck_error);
  EXPECT_EQ(error_.message, ec_too_many_characters);
  EXPECT_EQ(Character("'\\x'", 1)->kind, ck_error);
  EXPECT_EQ(error_.message, ec_bad_hex_digit);
  // The quote is in column 10, the backslash in 11 and the x in 12, so the error points at the x
  // that has no digits after it.
  EXPECT_EQ(error_.position.column, 12);
  // This character needs two 16-bit units and a u constant holds one.
  EXPECT_EQ(Character("u'\\U0001F600'", 1)->kind, ck_error);
  EXPECT_EQ(error_.message, ec_too_many_characters);

  type_language.gnu_c_mode = true;
  EXPECT_EQ(Value(Character("'abc'", 3)), 0x6263);
  EXPECT_EQ(Value(Character("'\\e'", 1)), 27);
  // The one warning belongs to 'abc'; in GNU C '\e' is a known escape with the value 27 and causes
  // none.
  EXPECT_EQ(Messages(), Strings{"Warning[Pe1654]"});

  type_language.gnu_c_mode = false;
  fe_console_hooks.rule_active = [](int32_t check) { return check == 1; };
  Character("'\\q'", 1);
  // With the check active its error is the only message, and the usual Pe192 warning doesn't
  // appear beside it.
  EXPECT_EQ(Messages(), Strings{"Error[Pm003]"});
}

// Plain char is signed, so 0x89 = 137 reads as 137 - 256 = -119, and 0xE9 = 233 as -23. In L'ab'
// the first character is shifted out of the 16 bits and 0x62 remains.
TEST_F(Literals, EscapesThatDependOnTheModeOrTheWidth) {
  struct Case {
    const char* text;
    int32_t count;
    int64_t value;
    Strings messages;
  };
  const Case cases[] = {
      {"'\\a'", 1, 7, {}},
      {"'\\x123456789'", 1, -119, {"Warning[Pe027]"}},  // beyond 32 bits, then masked to 0x89
      {"L'ab'", 2, 0x62, {"Warning[Pe026]"}},  // cut to the 16-bit wchar_t
      {"'\\u00e9'", 1, -23, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Value(Character(c.text, c.count)), c.value) << c.text;
    EXPECT_EQ(Messages(), c.messages) << c.text;
  }
  // In K&R C \a is no escape.
  language_dialect = ld_old_c;
  EXPECT_EQ(Value(Character("'\\a'", 1)), 'a');
  EXPECT_EQ(Messages(), Strings{"Warning[Pe192]"});
}

// The terminating zero is a full character and counts as an element: "ab" has 3 elements in 3
// bytes, L"A" has 2 elements in 4 bytes.
TEST_F(Literals, StringLiteralsInTheTargetsCharacterSizes) {
  constant_entry* plain = String("\"ab\"", 2);
  EXPECT_EQ(ImageOf(plain), (Bytes{'a', 'b', 0}));
  EXPECT_EQ(num_array_elements(plain->type), 3u);
  EXPECT_EQ(ImageOf(String("\"a\\0b\"")), (Bytes{'a', 0, 'b', 0}));
  // wchar_t is 16 bits, most significant byte first unless the target says otherwise.
  constant_entry* wide = String("L\"A\"", 1);
  EXPECT_EQ(ImageOf(wide), (Bytes{0x00, 0x41, 0x00, 0x00}));
  EXPECT_EQ(num_array_elements(wide->type), 2u);
  literal_settings.wide_chars_least_significant_first = true;
  EXPECT_EQ(ImageOf(String("L\"A\"", 1)), (Bytes{0x41, 0x00, 0x00, 0x00}));
  literal_settings.wide_chars_least_significant_first = false;
  // A character beyond the basic plane takes a surrogate pair.
  constant_entry* pair = String("u\"\\U0001F600\"", 1);
  // 0x1F600 - 0x10000 = 0xF600. Its upper ten bits, 0x3D, give 0xD83D and its lower ten, 0x200,
  // give 0xDE00; each unit is stored high byte first.
  EXPECT_EQ(ImageOf(pair), (Bytes{0xD8, 0x3D, 0xDE, 0x00, 0x00, 0x00}));
  EXPECT_EQ(num_array_elements(pair->type), 3u);
  EXPECT_EQ(Messages(), Strings{});
}

// The joined string replaces the constant of the first token, and only the terminating zero at the
// very end is kept.
TEST_F(Literals, AdjacentStringLiteralsJoin) {
  auto token = [](constant_entry* constant, cached_literal_token* next) {
    return new cached_literal_token{next, false, true, constant};
  };
  // Lists are built from the back, since a token is given its successor when it is created.
  cached_literal_token* second = token(String("\"b\""), nullptr);
  cached_literal_token* first = token(String("\"a\""), second);
  concat_string_literals(first, clk_plain);
  EXPECT_EQ(ImageOf(first->constant), (Bytes{'a', 'b', 0}));
  EXPECT_EQ(num_array_elements(first->constant->type), 3u);

  cached_literal_token* wide = token(String("L\"b\""), nullptr);
  cached_literal_token* narrow = token(String("\"a\""), wide);
  // The narrow "a" was converted to one byte per character, so joining it to a wide string has to
  // widen it: 'a' becomes 0, 'a'.
  concat_string_literals(narrow, clk_wide);
  EXPECT_EQ(ImageOf(narrow->constant), (Bytes{0, 'a', 0, 'b', 0, 0}));

  cached_literal_token* u32 = token(String("U\"b\""), nullptr);
  cached_literal_token* u16 = token(String("u\"a\""), u32);
  // A u string and a U string have characters of different sizes and can't be joined; the first
  // token then holds an error constant.
  concat_string_literals(u16, clk_char16);
  EXPECT_EQ(u16->constant->kind, ck_error);
  // The tokens come from new and are deleted here; next is read before its token goes away.
  for (cached_literal_token* list : {first, narrow, u16}) {
    while (list) {
      cached_literal_token* next = list->next;
      delete list;
      list = next;
    }
  }
}

}  // namespace
