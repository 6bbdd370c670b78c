// Basic type words: every accepted combination against the type it yields, and the invalid
// ones against the message they give, in one table; then the mode-dependent words.
#include "tests/compiler_core/parser/tqf/decl_specifiers/SpecifierFixture.h"

#include "compiler_core/parser/tqf/il/cached_types.h"

#include <gtest/gtest.h>

namespace {

// Each test reads the specifiers of one short declaration and compares the type, the state flags
// and the messages they leave. Messages() hands over what has gathered since it was last called,
// so a test may read several texts and check their messages together, in the order of the calls.
// Changes to the mode or target are made after Start and before the text that depends on them.
class BasicTypes : public SpecifierFixture {
protected:
  // With remarks on, a test that expects no messages also proves that not even a remark was given.
  BasicTypes() { MsConsole::Instance().SetRemarksEnabled(true); }
};

struct Combination {
  const char* text;
  // Decides how the next field is read: an ik_ value for tk_integer, an fk_ value for tk_float.
  // For void and error rows it is a 0 that is not compared.
  uint8_t type_kind;  // of the specifier type, typedefs skipped
  uint8_t kind;       // integer or floating kind
  // Null means the row must give no message at all. A message does not imply an error type: "short
  // short" draws Pe240 and still yields ik_short.
  const char* message;
};

// clang-format off
const Combination kCombinations[] = {
    {"int x;",                    tk_integer, ik_int, nullptr},
    {"unsigned x;",               tk_integer, ik_unsigned_int, nullptr},
    {"signed x;",                 tk_integer, ik_int, nullptr},
    {"short int x;",              tk_integer, ik_short, nullptr},
    {"int short x;",              tk_integer, ik_short, nullptr},
    {"unsigned short x;",         tk_integer, ik_unsigned_short, nullptr},
    {"long unsigned int x;",      tk_integer, ik_unsigned_long, nullptr},
    {"long long x;",              tk_integer, ik_long_long, nullptr},
    {"unsigned long long int x;", tk_integer, ik_unsigned_long_long, nullptr},
    {"char x;",                   tk_integer, ik_char, nullptr},
    {"signed char x;",            tk_integer, ik_signed_char, nullptr},
    {"char unsigned x;",          tk_integer, ik_unsigned_char, nullptr},
    {"float x;",                  tk_float, fk_float, nullptr},
    {"double x;",                 tk_float, fk_double, nullptr},
    {"long double x;",            tk_float, fk_long_double, nullptr},
    {"double long x;",            tk_float, fk_long_double, nullptr},
    {"long float x;",             tk_float, fk_double, nullptr},
    {"void x;",                   tk_void, 0, nullptr},
    {"short long x;",             tk_error, 0, "Error[Pe084]"},
    {"long short x;",             tk_error, 0, "Error[Pe084]"},
    {"long long long x;",         tk_error, 0, "Error[Pe084]"},
    {"signed unsigned x;",        tk_error, 0, "Error[Pe084]"},
    {"int char x;",               tk_error, 0, "Error[Pe084]"},
    {"void int x;",               tk_error, 0, "Error[Pe084]"},
    {"short char x;",             tk_error, 0, "Error[Pe084]"},
    {"long char x;",              tk_error, 0, "Error[Pe084]"},
    {"unsigned float x;",         tk_error, 0, "Error[Pe084]"},
    {"short double x;",           tk_error, 0, "Error[Pe084]"},
    {"unsigned void x;",          tk_error, 0, "Error[Pe084]"},
    {"short short x;",            tk_integer, ik_short, "Error[Pe240]"},
    {"unsigned unsigned x;",      tk_integer, ik_unsigned_int, "Error[Pe240]"},
};
// clang-format on

TEST_F(BasicTypes, WordCombinationsGiveTheirKindOrAMessage) {
  for (const Combination& row : kCombinations) {
    Start(ld_ansi_c);
    decl_parse_state& state = Specifiers(row.text, kDeclaration);
    type_entry* type = Skipped(state);
    // This check is fatal because the kind decides which member of the type is read below. A
    // mismatch ends the whole test, so later rows are not tried.
    ASSERT_EQ(type->kind, row.type_kind) << row.text;
    if (type->kind == tk_integer) {
      EXPECT_EQ(type->integer.int_kind, row.kind) << row.text;
    }
    if (type->kind == tk_float) {
      EXPECT_EQ(type->floating.float_kind, row.kind) << row.text;
    }
    std::vector<std::string> expected;
    if (row.message) expected.push_back(row.message);
    EXPECT_EQ(Messages(), expected) << row.text;
    // The specifiers must stop at the name "x" and leave it for the declarator, even after a bad
    // combination such as "void int".
    EXPECT_EQ(curr_token.code, tok_identifier) << row.text;
    EXPECT_TRUE(state.specifier_flags & dsf_type_given) << row.text;
    // The error flag goes with the error type, not with the message: "signed unsigned" sets it,
    // while "unsigned unsigned" is reported but keeps its type and leaves the flag clear.
    EXPECT_EQ(bool(state.context_flags_4 & dc4_specifier_error), row.type_kind == tk_error) << row.text;
  }
}

TEST_F(BasicTypes, AnExplicitSignedIntIsItsOwnTypeButSignedCharIsNot) {
  Start(ld_ansi_c);
  // The types are compared by address, without skipping typedefs, and both come from the same
  // Start. Each pointer is copied out of the returned state before the next text is read.
  type_entry* plain = Specifiers("int x;", kDeclaration).specifier_type;
  type_entry* written_signed = Specifiers("signed int x;", kDeclaration).specifier_type;
  EXPECT_NE(plain, written_signed);
  EXPECT_TRUE(written_signed->integer.int_flags & if_written_signed);
  EXPECT_FALSE(plain->integer.int_flags & if_written_signed);
  // For char, "signed" selects another kind instead of marking the type, so the result is the
  // shared cached type itself.
  EXPECT_EQ(Specifiers("signed char x;", kDeclaration).specifier_type, cached_integer_type(ik_signed_char));
}

TEST_F(BasicTypes, LongLongAndLongFloatFollowStrictMode) {
  Start(ld_ansi_c);
  strict_mode = true;
  EXPECT_EQ(Skipped(Specifiers("long long x;", kDeclaration))->integer.int_kind, ik_long_long);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Error[Pe450]"});
  // Strict mode stays on; this setting alone silences Pe450. The kind was ik_long_long even while
  // the error was given.
  front_end_settings.long_long = 1;
  Specifiers("long long x;", kDeclaration);
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(Skipped(Specifiers("long float x;", kDeclaration))->floating.float_kind, fk_double);
  // Strict mode refuses "long float", which the table accepts silently, but the type is still
  // double.
  EXPECT_EQ(Messages(), std::vector<std::string>{"Error[Pe084]"});
}

TEST_F(BasicTypes, LongLongOnATargetWithoutItIsReportedAndKept) {
  Start(ld_ansi_c);
  // The zeroed entry makes this a target without long long. The type keeps its kind, so only the
  // message tells the two targets apart.
  target_types.long_long_type = {0, 0};
  EXPECT_EQ(Skipped(Specifiers("long long x;", kDeclaration))->integer.int_kind, ik_long_long);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Error[Pa032]"});
}

TEST_F(BasicTypes, TheTargetsExtendedIntegerWordsTakeTheirPlaceInTheRankOrder) {
  Start(ld_ansi_c);
  // These spellings are keywords only once registered, so this must come before the texts that use
  // them; otherwise they would be read as plain identifiers.
  register_keyword(tok_kw_zrn_si1, "__int_a");
  register_keyword(tok_kw_zrn_il1, "__int_c");
  register_keyword(tok_kw_zrn_ll2, "__int_f");
  EXPECT_EQ(Skipped(Specifiers("__int_a x;", kDeclaration))->integer.int_kind, ik_extended_1);
  // A sign word may stand on either side of the extended word, and "unsigned" selects the unsigned
  // kind of the same rank.
  EXPECT_EQ(Skipped(Specifiers("unsigned __int_c x;", kDeclaration))->integer.int_kind, ik_unsigned_extended_3);
  EXPECT_EQ(Skipped(Specifiers("__int_f signed x;", kDeclaration))->integer.int_kind, ik_extended_6);
  EXPECT_TRUE(Messages().empty());
  // Size words and a second type word do not combine with an extended word. Both errors wait until
  // Messages() is called below.
  EXPECT_EQ(Skipped(Specifiers("long __int_a x;", kDeclaration))->kind, tk_error);
  EXPECT_EQ(Skipped(Specifiers("int __int_a x;", kDeclaration))->kind, tk_error);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Error[Pe084]", "Error[Pe084]"}));
}

TEST_F(BasicTypes, ComplexNeedsAFloatingType) {
  Start(ld_ansi_c, true);
  EXPECT_EQ(Skipped(Specifiers("_Complex double x;", kDeclaration))->kind, tk_complex);
  EXPECT_EQ(Skipped(Specifiers("float _Imaginary x;", kDeclaration))->kind, tk_imaginary);
  EXPECT_TRUE(Messages().empty());
  // In C99 mode each failure has its own message: no base type, a base type that is not floating,
  // and both words together.
  EXPECT_EQ(Skipped(Specifiers("_Complex x;", kDeclaration))->kind, tk_error);
  EXPECT_EQ(Skipped(Specifiers("_Complex int x;", kDeclaration))->kind, tk_error);
  EXPECT_EQ(Skipped(Specifiers("_Complex _Imaginary float x;", kDeclaration))->kind, tk_error);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Error[Pe1054]", "Error[Pe1043]", "Error[Pe084]"}));
  Start(ld_ansi_c, false, true);
  // In GNU mode the test registers the word itself. A bare "_Complex" is then accepted and means
  // complex double.
  register_keyword(tok_kw_Complex, "_Complex");
  type_entry* gnu = Skipped(Specifiers("_Complex x;", kDeclaration));
  EXPECT_EQ(gnu->kind, tk_complex);
  EXPECT_EQ(gnu->floating.float_kind, fk_double);
}

TEST_F(BasicTypes, OldGnuVersionsReportASecondTypeWordOnlyAtTheEnd) {
  // With version 30400 the severity depends on what follows the repeated word: a declared name
  // makes it an error, a bare semicolon only a warning. Version 40000 gives an error for the bare
  // form too.
  Start(ld_ansi_c, false, true, 30400);
  decl_parse_state& typedef_state = Specifiers("typedef int int t;", kDeclaration);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Error[Pe084]"});
  EXPECT_TRUE(typedef_state.context_flags_4 & dc4_specifier_error);
  Specifiers("typedef int int;", kDeclaration);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Warning[Pe084]"});
  Start(ld_ansi_c, false, true, 40000);
  Specifiers("typedef int int;", kDeclaration);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Error[Pe084]"});
}

TEST_F(BasicTypes, TypeWordsWhereNoTypeMayBeWrittenAreRefused) {
  Start(ld_ansi_c);
  // With qualifiers only, a type word ends the list without a message: "const" is taken and "int"
  // stays the current token. With only storage allowed, as below, the type word is an error.
  decl_parse_state& state = Specifiers("const int x;", dso_qualifiers_only);
  EXPECT_EQ(Messages(), std::vector<std::string>{});
  EXPECT_EQ(curr_token.code, tok_kw_int);
  EXPECT_EQ(state.specifier_qualifiers.qualifiers, tq_const);
  Specifiers("int x;", dso_storage_allowed);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Error[Pe087]"});
}

}  // namespace
