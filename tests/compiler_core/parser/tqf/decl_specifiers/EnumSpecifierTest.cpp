// Enum specifiers and tag heads: enumerator values and symbols, the trailing-comma rule, the
// kind an enum takes in each language mode, and tags that refer to, declare or redefine one.
#include "tests/compiler_core/parser/tqf/decl_specifiers/SpecifierFixture.h"

#include "compiler_core/parser/tqf/const_ints/const_ints.h"
#include "compiler_core/parser/tqf/decl_specifiers/enum_specifier.h"
#include "compiler_core/parser/tqf/decl_specifiers/tag_names.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"

#include <gtest/gtest.h>

namespace {

using Messages_ = std::vector<std::string>;

// Enum definitions are checked from two sides: through the type in the returned state, whose
// supplement holds the chain of enumerators, and through the symbols their names find afterwards.
// Several tests read more than one text after a single start, because later texts must see the
// tags declared by earlier ones. The language mode, the extension mode and the enum settings
// together decide the kind of the enum and the type of its enumerators, so each test sets them
// before it reads any text.
class EnumSpecifiers : public SpecifierFixture {
protected:
  EnumSpecifiers() { MsConsole::Instance().SetRemarksEnabled(true); }
  // These settings are global and would carry over into the next test. Putting them back here also
  // covers a test that a fatal check ends early.
  ~EnumSpecifiers() override {
    enum_settings = {};
    lexical_settings.cpp0x = false;
  }

  // Plain ANSI C: no language extensions, so enumerators stay within int.
  void StartAnsiC(bool c99 = false) {
    Start(ld_ansi_c, c99);
    extension_mode = 0;
  }

  // Gives null both for a spelling never entered and for one with no active symbol. Tags are found
  // this way as well as enumerators.
  static symbol_entry* Visible(const char* name) {
    identifier_entry* identifier = identifier_of_spelling(name, std::strlen(name));
    return identifier ? identifier->active : nullptr;
  }
  static int64_t ValueOf(const char* name) {
    symbol_entry* symbol = Visible(name);
    EXPECT_TRUE(symbol && symbol->kind == sk_constant) << name;
    // The expectation above has already failed by now; returning a value that no test expects
    // avoids reading through a null or unrelated symbol.
    if (!symbol || symbol->kind != sk_constant) return -999;
    bool overflow = false;
    return signed_value_of_integer_constant(symbol->value.constant, &overflow);
  }
};

TEST_F(EnumSpecifiers, EnumeratorsCountUpFromZeroAndAreChainedInOrder) {
  StartAnsiC();
  decl_parse_state& state = Specifiers("enum E { A, B, C } e;", kDeclaration);
  EXPECT_TRUE(Messages().empty());
  type_entry* type = state.specifier_type;
  ASSERT_EQ(type->kind, tk_integer);
  EXPECT_TRUE(type->integer.int_flags & if_enum);
  EXPECT_FALSE(type->type_flags & tf_incomplete);
  EXPECT_STREQ(type->header.name, "E");
  EXPECT_EQ(ValueOf("A"), 0);
  EXPECT_EQ(ValueOf("C"), 2);
  // The second word of the supplement heads the enumerator chain. From A, two steps along "next"
  // must reach C, and the entries are the very constants the symbols hold.
  auto* first = static_cast<constant_entry*>(type->integer.supplement->words[1]);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, Visible("A")->value.constant);
  EXPECT_EQ(first->next->next, Visible("C")->value.constant);
  EXPECT_TRUE(state.specifier_flags & dsf_type_defined);
  EXPECT_TRUE(state.specifier_flags & dsf_tag_declared);
  EXPECT_FALSE(state.specifier_flags & dsf_tag_only);
  EXPECT_STREQ(curr_token.locator.identifier->spelling, "e");
  // The recorded range ends at the closing brace: counting from 1, "}" is column 18, while the
  // declarator "e" is column 20.
  EXPECT_EQ(positions_.ranges[1].end.column, 18);
}

TEST_F(EnumSpecifiers, ATrailingCommaIsNonstandardBeforeC99) {
  struct Row {
    bool strict;
    bool c99;
    Messages_ messages;
  };
  // Strict mode matters only before C99, where it turns the remark into an error. The remark shows
  // up only because the fixture enables remarks.
  const Row rows[] = {
      {true, false, {"Error[Pe228]"}}, {false, false, {"Remark[Pe228]"}}, {true, true, {}}, {false, true, {}}};
  for (const Row& row : rows) {
    StartAnsiC(row.c99);
    strict_mode = row.strict;
    decl_parse_state& state = Specifiers("enum E { A, };", kDeclaration);
    EXPECT_EQ(Messages(), row.messages) << row.strict << row.c99;
    // Whatever the severity, the enumerator is kept and the closing brace is consumed.
    EXPECT_EQ(ValueOf("A"), 0);
    EXPECT_EQ(curr_token.code, tok_semicolon);
    EXPECT_TRUE(state.specifier_flags & dsf_type_defined);
  }
}

TEST_F(EnumSpecifiers, AnsiCEnumeratorsHaveAnIntTypeTiedToTheEnum) {
  StartAnsiC();
  type_entry* type = Specifiers("enum E { A };", kDeclaration).specifier_type;
  type_entry* enumerator = Visible("A")->value.constant->type;
  EXPECT_NE(enumerator, type);
  EXPECT_EQ(enumerator->integer.int_kind, ik_int);
  // The enumerator has an int type of its own, not marked as an enum; this link is what leads from
  // it back to the enum.
  EXPECT_EQ(enumerator->integer.int_entity, type);
  EXPECT_FALSE(enumerator->integer.int_flags & if_enum);
}

TEST_F(EnumSpecifiers, TheUnderlyingKindFollowsTheModeAndTheShortEnumsOption) {
  struct Row {
    bool gnu;
    bool short_enums;
    const char* text;
    uint8_t kind;
    // Not the same as a narrowed kind: { A, B } has the flag with ik_int and ik_unsigned_int as
    // well as with ik_char. An enum without a body does not have it.
    bool small;
    bool keep_kind = false;  // the target keeps the kind the enum had before its enumerators
  };
  // The same two enumerators give int, char with short enums, and unsigned int in GNU mode. In the
  // last row keeping the earlier kind wins over short enums, so the kind stays int and the small
  // flag stays clear.
  const Row rows[] = {
      {false, false, "enum E { A, B };", ik_int, true},
      {false, true, "enum E { A, B };", ik_char, true},
      {true, false, "enum E { A, B };", ik_unsigned_int, true},
      {false, false, "enum E;", ik_int, false},
      {false, true, "enum E { A, B };", ik_int, false, true},
  };
  for (const Row& row : rows) {
    Start(ld_ansi_c, false, row.gnu);
    extension_mode = 0;
    enum_settings.short_enums = row.short_enums;
    // Each row assigns every setting, so nothing carries over from the row before.
    enum_settings.keep_kind_before_enumerators = row.keep_kind;
    type_entry* type = Specifiers(row.text, kDeclaration).specifier_type;
    EXPECT_EQ(type->integer.int_kind, row.kind) << row.text << row.gnu << row.short_enums << row.keep_kind;
    EXPECT_EQ(bool(type->integer.int_flags & if_small_enum), row.small) << row.text << row.keep_kind;
    EXPECT_TRUE(Messages().empty());
  }
  enum_settings.keep_kind_before_enumerators = false;
}

TEST_F(EnumSpecifiers, ScopedEnumeratorsStayInTheirEnumAndAColonIsNoBaseBeforeCplusplus0x) {
  Start(ld_cplusplus);
  lexical_settings.cpp0x = true;
  type_entry* type = Specifiers("enum class E { A, B };", kDeclaration).specifier_type;
  // A scoped enumerator is not visible by its bare name, so the chain in the type is the way to
  // reach it here.
  EXPECT_EQ(Visible("A"), nullptr);
  auto* first = static_cast<constant_entry*>(type->integer.supplement->words[1]);
  ASSERT_NE(first, nullptr);
  EXPECT_STREQ(first->next->header.symbol->identifier->spelling, "B");
  EXPECT_EQ(first->header.parent_scope->kind, sk_enumeration);
  EXPECT_EQ(first->type, type);
  lexical_settings.cpp0x = false;
  // Before C++0x the ":" is left for the declarator.
  Specifiers("enum F : int { C };", kDeclaration);
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(curr_token.code, tok_colon);
}

TEST_F(EnumSpecifiers, GnuCEnumeratorsKeepASignedTypeTiedToTheUnsignedEnum) {
  Start(ld_ansi_c, false, true);
  extension_mode = 0;
  type_entry* type = Specifiers("enum E { A };", kDeclaration).specifier_type;
  // The enum and its enumerators differ in sign: the enum is unsigned int, while A has a plain int
  // type linked back to it.
  EXPECT_EQ(type->integer.int_kind, ik_unsigned_int);
  type_entry* enumerator = Visible("A")->value.constant->type;
  EXPECT_EQ(enumerator->integer.int_kind, ik_int);
  EXPECT_EQ(enumerator->integer.int_entity, type);
}

TEST_F(EnumSpecifiers, WithLanguageExtensionsEnumeratorsHaveTheEnumType) {
  // Unlike the tests above, extension_mode is not cleared after Start, and the enumerator then has
  // the enum type itself.
  Start(ld_ansi_c);
  type_entry* type = Specifiers("enum E { A, B };", kDeclaration).specifier_type;
  EXPECT_EQ(Visible("B")->value.constant->type, type);
}

TEST_F(EnumSpecifiers, ATagRefersToTheEnumAndATagAloneDeclaresIt) {
  StartAnsiC();
  type_entry* defined = Specifiers("enum E { A };", kDeclaration).specifier_type;
  decl_parse_state& reference = Specifiers("enum E e;", kDeclaration);
  EXPECT_EQ(reference.specifier_type, defined);
  // A later use of the tag neither declares nor defines it, so both flags stay clear although the
  // type is found.
  EXPECT_FALSE(reference.specifier_flags & dsf_tag_declared);
  EXPECT_FALSE(reference.specifier_flags & dsf_type_defined);
  decl_parse_state& forward = Specifiers("enum F;", kDeclaration);
  EXPECT_TRUE(forward.specifier_flags & dsf_tag_only);
  EXPECT_TRUE(forward.specifier_flags & dsf_tag_declared);
  EXPECT_TRUE(forward.specifier_type->type_flags & tf_incomplete);
  // A storage class in front means the declaration no longer counts as a tag alone.
  EXPECT_FALSE(Specifiers("static enum F;", kDeclaration).specifier_flags & dsf_tag_only);
  EXPECT_TRUE(Messages().empty());
  // The same form passed silently for "enum F;" above. G is a new name, so this is again a first
  // declaration without a body.
  strict_mode = true;
  Specifiers("enum G;", kDeclaration);
  EXPECT_EQ(Messages(), Messages_{"Error[Pe102]"});
}

TEST_F(EnumSpecifiers, AnIncompleteEnumIsCompletedByItsDefinitionAndNotRedefined) {
  StartAnsiC();
  type_entry* declared = Specifiers("enum E;", kDeclaration).specifier_type;
  // The definition completes the existing type in place, so pointers taken while it was incomplete
  // stay valid and see the change.
  EXPECT_EQ(Specifiers("enum E { A };", kDeclaration).specifier_type, declared);
  EXPECT_FALSE(declared->type_flags & tf_incomplete);
  EXPECT_TRUE(Messages().empty());
  RecordTexts();
  Specifiers("enum E { B };", kDeclaration);
  EXPECT_EQ(Composed().size(), 1u);
  // Finding the text at position 0 makes this a test of how the message begins; whatever follows
  // is not compared.
  EXPECT_EQ(Composed().front().rfind("%n has already been defined", 0), 0u);
}

TEST_F(EnumSpecifiers, AnAnonymousEnumNeedsABody) {
  StartAnsiC();
  decl_parse_state& anonymous = Specifiers("enum { A } a;", kDeclaration);
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(anonymous.specifier_type->header.name, nullptr);
  EXPECT_EQ(ValueOf("A"), 0);
  decl_parse_state& missing = Specifiers("enum ;", kDeclaration);
  EXPECT_EQ(Messages(), Messages_{"Error[Pe110]"});
  EXPECT_EQ(missing.specifier_type->kind, tk_error);
  // When no definition is allowed, a body cannot be what is missing, so the message differs from
  // the one above.
  Specifiers("enum ;", kDeclaration | dso_no_definition);
  EXPECT_EQ(Messages(), Messages_{"Error[Pe040]"});
}

TEST_F(EnumSpecifiers, AnotherTagKindOfTheNameIsReportedNamingIt) {
  StartAnsiC();
  Specifiers("enum U { A };", kDeclaration);
  symbol_entry* enum_tag = Visible("U");
  RecordTexts();
  // The symbol is passed by address and set to null when the kinds differ, so a caller cannot go
  // on with a tag of the wrong kind.
  symbol_entry* found = enum_tag;
  EXPECT_FALSE(check_tag_kind(sk_union, &found, curr_token.start));
  EXPECT_EQ(found, nullptr);
  ASSERT_EQ(Composed().size(), 1u);
  // The text is compared with its placeholders unfilled; after the bar comes the argument, the
  // kind asked for and not the kind found.
  EXPECT_EQ(Composed().front(), "tag kind of %s is incompatible with declaration of %nfd|union");
}

TEST_F(EnumSpecifiers, ASecondTypeBeforeTheEnumIsACombinationError) {
  StartAnsiC();
  decl_parse_state& state = Specifiers("int enum E { A } x;", kDeclaration);
  EXPECT_EQ(Messages(), Messages_{"Error[Pe084]"});
  EXPECT_EQ(state.specifier_type->kind, tk_error);
  // The body is still read after the error, so A exists with its value and later uses of it would
  // find a constant.
  EXPECT_EQ(ValueOf("A"), 0);
}

TEST_F(EnumSpecifiers, AValueBeyondTheLastOfIntIsAnError) {
  StartAnsiC();
  // An int is two bytes here, so 32767 is its largest value. B would be 32768, and without
  // extensions an enumerator must fit in int.
  Specifiers("enum E { A = 32767, B };", kDeclaration);
  EXPECT_EQ(Messages(), Messages_{"Error[Pe066]"});
}

}  // namespace
