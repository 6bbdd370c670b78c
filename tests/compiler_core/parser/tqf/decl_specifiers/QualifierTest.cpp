// Qualifiers and the target's extended keywords among the specifiers: repeated qualifiers,
// memory and type attributes that belong to the object or to the type depending on where
// they are written, object attributes, and `__constrange`.
#include "tests/compiler_core/parser/tqf/decl_specifiers/SpecifierFixture.h"

#include "compiler_core/parser/tqf/il/cached_types.h"

#include <gtest/gtest.h>

namespace {

using Messages_ = std::vector<std::string>;

// Feeds single declarations to the specifier parser and checks which of two places a qualifier or
// attribute lands in: the declaration's own qualifier set, read by DeclarationMemory, or the type,
// read by TypeQualifiers. Start must run first because it registers the extended keywords, and
// Typedef adds names the text can use. Specifiers returns a reference to a record owned by the
// fixture, and the next Specifiers call replaces that record, so results are checked before
// parsing again. Remarks are switched on because one case expects a message of that level.
class Qualifiers : public SpecifierFixture {
protected:
  Qualifiers() { MsConsole::Instance().SetRemarksEnabled(true); }

  // Sees just the memory written for the object. A memory attribute placed on the type does not
  // show up here.
  static uint32_t DeclarationMemory(const decl_parse_state& state) {
    return memory_attribute_of(state.attribute_record.declaration_qualifiers);
  }
};

TEST_F(Qualifiers, ARepeatedQualifierIsAWarningOrADiscretionaryStrictError) {
  struct Row {
    bool strict;
    bool c99;
    const char* message;
  };
  // Strict mode turns the repeat into an error, except in C99, where it stays a warning.
  const Row rows[] = {{false, false, "Warning[Pe083]"}, {true, true, "Warning[Pe083]"}, {true, false, "Error[Pe083]"}};
  for (const Row& row : rows) {
    Start(ld_ansi_c, row.c99);
    strict_mode = row.strict;
    decl_parse_state& state = Specifiers("const const int x;", kDeclaration);
    EXPECT_EQ(Messages(), Messages_{row.message}) << row.strict << row.c99;
    EXPECT_EQ(TypeQualifiers(state).qualifiers, tq_const);
    // The recorded position is that of the first const, at column 1, not of the repeated one at
    // column 7.
    EXPECT_EQ(state.qualifier_position.column, 1);
  }
  Start(ld_ansi_c);
  // With strict_warnings set, what strict mode would report as an error comes out as a warning.
  // The two volatiles also stand on either side of the type, which still counts as a repeat.
  lexical_settings.strict_warnings = true;
  strict_mode = true;
  Specifiers("volatile int volatile x;", kDeclaration);
  EXPECT_EQ(Messages(), Messages_{"Warning[Pe083]"});
}

TEST_F(Qualifiers, AConstTypedefMadeConstAgainIsARemarkInC) {
  Start(ld_ansi_c);
  // The const is part of the typedef's type here, so the source text itself contains const just
  // once.
  Typedef("CI", qualified_type(cached_integer_type(ik_int), tq_const, 0));
  decl_parse_state& state = Specifiers("const CI x;", kDeclaration);
  EXPECT_EQ(Messages(), Messages_{"Remark[Pe083]"});
  // The remark leaves the declaration valid, and the two consts merge into a single tq_const.
  EXPECT_FALSE(state.context_flags_4 & dc4_specifier_error);
  EXPECT_EQ(TypeQualifiers(state).qualifiers, tq_const);
}

TEST_F(Qualifiers, MemoryAttributesBeforeTheTypeBelongToTheObject) {
  Start(ld_ansi_c);
  decl_parse_state& before = Specifiers("__near int x;", kDeclaration);
  // Written before the type, __near goes to the declaration and the type stays unqualified. After
  // the type, below, it is the other way round.
  EXPECT_EQ(DeclarationMemory(before), kNear);
  EXPECT_TRUE(no_qualifiers(TypeQualifiers(before)));
  decl_parse_state& after = Specifiers("int __near x;", kDeclaration);
  EXPECT_EQ(memory_attribute_of(TypeQualifiers(after)), kNear);
  EXPECT_TRUE(no_qualifiers(after.attribute_record.declaration_qualifiers));
  // A type name declares no object, so here even a leading __far has to go to the type.
  decl_parse_state& type_name = Specifiers("__far int", dso_types_allowed);
  EXPECT_EQ(memory_attribute_of(TypeQualifiers(type_name)), kFar);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(Qualifiers, ARepeatedMemoryAttributeIsReportedAndTheLastOneWins) {
  Start(ld_ansi_c);
  // The same memory twice gives 747, while two different memories give 744.
  EXPECT_EQ(DeclarationMemory(Specifiers("__near __near int x;", kDeclaration)), kNear);
  EXPECT_EQ(Messages(), Messages_{"Error[Pe747]"});
  decl_parse_state& conflict = Specifiers("__near __far int x;", kDeclaration);
  EXPECT_EQ(Messages(), Messages_{"Error[Pe744]"});
  EXPECT_EQ(DeclarationMemory(conflict), kFar);
  // The conflict is reported without marking the specifiers as failed, so the declaration goes on
  // with __far.
  EXPECT_FALSE(conflict.context_flags_4 & dc4_specifier_error);
  // The conflict check also covers attributes written after the type.
  Specifiers("int __eeprom __tiny x;", kDeclaration);
  EXPECT_EQ(Messages(), Messages_{"Error[Pe744]"});
}

TEST_F(Qualifiers, ARepeatedTypeAttributeIsAWarning) {
  Start(ld_ansi_c);
  decl_parse_state& state = Specifiers("__interrupt __interrupt void f();", kDeclaration);
  EXPECT_EQ(Messages(), Messages_{"Warning[Pa003]"});
  qualifier_set set = state.attribute_record.declaration_qualifiers;
  EXPECT_TRUE(set.qualifiers & tq_extended);
  // The attribute number is a bit position: kInterruptBit is 3, so the mask is 8, and writing the
  // keyword twice sets the same bit.
  EXPECT_EQ(set.extended, uint32_t(1) << kInterruptBit);
}

TEST_F(Qualifiers, ObjectAttributesOnlyBeforeTheTypeAndNotOnATypedef) {
  Start(ld_ansi_c);
  decl_parse_state& accepted = Specifiers("static __no_init int x;", kDeclaration);
  EXPECT_EQ(accepted.attribute_record.object_attributes[0], uint32_t(1) << kNoInitBit);
  EXPECT_TRUE(accepted.specifier_flags & dsf_object_attributes);
  // "static " takes seven columns, so __no_init starts at column 8.
  EXPECT_EQ(accepted.object_attribute_position.column, 8);
  EXPECT_TRUE(Messages().empty());
  // Three refusals: after the type, on a typedef, and in a type name. Each must leave no trace in
  // the record, neither the attribute bit nor the flag.
  for (const char* text : {"int __no_init x;", "typedef __no_init int t;", "__no_init int"}) {
    uint32_t options = std::string(text) == "__no_init int" ? uint32_t(dso_types_allowed) : kDeclaration;
    decl_parse_state& refused = Specifiers(text, options);
    EXPECT_EQ(Messages(), Messages_{"Error[Pa048]"}) << text;
    EXPECT_EQ(refused.attribute_record.object_attributes[0], 0u) << text;
    EXPECT_FALSE(refused.specifier_flags & dsf_object_attributes) << text;
  }
}

TEST_F(Qualifiers, AttributesThatDoNotFitTheTypeFailTheSpecifiers) {
  Start(ld_ansi_c);
  // The typedef hides a function type, and the fixture's hooks say that the memories hold data, so
  // __eeprom cannot apply to it.
  type_entry* routine = alloc_type(tk_routine);
  routine->routine.return_type = cached_void_type();
  Typedef("handler", routine);
  decl_parse_state& state = Specifiers("handler __eeprom h;", kDeclaration);
  EXPECT_TRUE(state.context_flags_4 & dc4_specifier_error);
  EXPECT_EQ(state.specifier_type->kind, tk_error);
  // The type becomes the error type, yet the memory that was asked for stays readable in the
  // specifier qualifiers.
  EXPECT_EQ(memory_attribute_of(state.specifier_qualifiers), kEeprom);
}

TEST_F(Qualifiers, RestrictIsDroppedWhereTheDeclarationCodeRefusesIt) {
  // Set before Start, which enters the keywords for the mode.
  lexical_settings.restrict_keyword = true;
  Start(ld_ansi_c, true);
  Typedef("pointer", pointer_type_to(cached_integer_type(ik_int)));
  decl_parse_state& allowed = Specifiers("restrict pointer p;", kDeclaration);
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(allowed.specifier_type->kind, tk_typeref);
  EXPECT_EQ(TypeQualifiers(allowed).qualifiers, tq_restrict);
  // int is not a pointer, so the specifiers fail and restrict is removed. With the pointer typedef
  // above it is kept on the type.
  decl_parse_state& refused = Specifiers("restrict int i;", kDeclaration);
  EXPECT_TRUE(refused.context_flags_4 & dc4_specifier_error);
  EXPECT_TRUE(no_qualifiers(refused.specifier_qualifiers));
}

TEST_F(Qualifiers, QualifierModeStopsAtTheFirstOtherToken) {
  Start(ld_ansi_c);
  decl_parse_state& state = Specifiers("const __near volatile int", dso_qualifiers_only);
  EXPECT_EQ(curr_token.code, tok_kw_int);
  // The mask limits the comparison to the tq_cvr bits, because __near is recorded in the same
  // qualifier set and is checked separately.
  EXPECT_EQ(state.specifier_qualifiers.qualifiers & tq_cvr, tq_const | tq_volatile);
  EXPECT_EQ(memory_attribute_of(state.specifier_qualifiers), kNear);
  // With dso_attributes_only added, even const ends the run, so parsing stops right after __near.
  Specifiers("__near const", dso_qualifiers_only | dso_attributes_only);
  EXPECT_EQ(curr_token.code, tok_kw_const);
}

TEST_F(Qualifiers, ConstrangeIsOnlyForParameters) {
  Start(ld_ansi_c);
  decl_parse_state& state = Specifiers("__constrange(1, 3) int x;", kDeclaration);
  EXPECT_EQ(Messages(), Messages_{"Error[Pa103]"});
  EXPECT_EQ(state.attribute_record.constrange_present, 0u);
  // A refused __constrange does not read its arguments, so the parser stops at the opening
  // parenthesis.
  EXPECT_EQ(curr_token.code, tok_lparen);
  decl_parse_state& parameter = Specifiers("__constrange(1, 3) int x", kParameter);
  EXPECT_TRUE(Messages().empty());
  EXPECT_NE(parameter.attribute_record.constrange_present, 0u);
  EXPECT_EQ(parameter.attribute_record.constrange_low.integer.value, 1u);
  EXPECT_EQ(parameter.attribute_record.constrange_high.integer.value, 3u);
}

}  // namespace
