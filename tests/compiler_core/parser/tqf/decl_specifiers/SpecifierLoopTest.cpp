// The specifier loop and its finish: where the specifiers end, the flags they leave, the
// positions they record, and typedef names among them.
#include "tests/compiler_core/parser/tqf/decl_specifiers/SpecifierFixture.h"

#include "compiler_core/parser/tqf/attribute/attributes.h"
#include "compiler_core/parser/tqf/decls/decl_seams.h"
#include "compiler_core/parser/tqf/expr/cast_checks.h"
#include "compiler_core/parser/tqf/layout/class_layout.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"

#include <gtest/gtest.h>

namespace {

using Messages_ = std::vector<std::string>;

// Runs the specifier parser over short declarations and checks two results together: the record it
// filled, and the token it stopped at, which is where a declarator parser would carry on. Start
// picks the language mode and Typedef declares the names that make the outcome depend on lookup.
// Both come before Specifiers, and a new Start needs its typedefs declared again.
// StandardAttributes builds on this class and adds the attribute module, whose services live in
// global tables that it saves and puts back.
class SpecifierLoop : public SpecifierFixture {};

TEST_F(SpecifierLoop, VoidAloneMarksAnEmptyParameterList) {
  Start(ld_ansi_c);
  // The mark needs void with nothing beside it. A const on either side of it clears the flag
  // without a message.
  EXPECT_TRUE(Specifiers("void)", kParameter).specifier_flags & dsf_void_only);
  EXPECT_FALSE(Specifiers("void const)", kParameter).specifier_flags & dsf_void_only);
  EXPECT_FALSE(Specifiers("const void)", kParameter).specifier_flags & dsf_void_only);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(SpecifierLoop, MissingSpecifiersAreAnErrorUnlessTheContextAllowsThem) {
  Start(ld_ansi_c);
  // With nothing to parse, the type becomes the error type, so later code has a type to work with
  // after the 079.
  decl_parse_state& missing = Specifiers(";", kDeclaration);
  EXPECT_EQ(Messages(), Messages_{"Error[Pe079]"});
  EXPECT_EQ(missing.specifier_type->kind, tk_error);
  EXPECT_TRUE(missing.context_flags_4 & dc4_specifier_error);
  EXPECT_TRUE(missing.specifier_flags & dsf_tag_declared);
  decl_parse_state& allowed = Specifiers("x;", kDeclaration | dso_may_be_empty);
  EXPECT_TRUE(Messages().empty());
  EXPECT_TRUE(allowed.specifier_flags & dsf_no_type);
  EXPECT_TRUE(allowed.context_flags_4 & dps4_no_type_no_attributes);
  // Where specifiers may be missing, the type defaults to int and a flag records that none was
  // written.
  EXPECT_EQ(Skipped(allowed)->integer.int_kind, ik_int);
  // The range start stays at zero because no specifier was read, and x is left as the current
  // token for the declarator.
  EXPECT_EQ(positions_.ranges[1].start.seq, 0u);
  EXPECT_EQ(curr_token.code, tok_identifier);
}

TEST_F(SpecifierLoop, TheSpecifierRangeAndTheFirstTypePositionAreRecorded) {
  Start(ld_ansi_c);
  decl_parse_state& state = Specifiers("static const int x;", kDeclaration);
  // This position is that of the first specifier, static at column 1, although the word that names
  // the type starts at column 14.
  EXPECT_EQ(state.type_specifier_position.column, 1);
  EXPECT_EQ(positions_.ranges[1].start.column, 1);
  // int covers columns 14 to 16, so the whole range ends at 16.
  EXPECT_EQ(positions_.ranges[1].end.column, 16);
  EXPECT_EQ(positions_.third.column, 14);
  EXPECT_EQ(state.kept_specifier_type, state.specifier_type);
  EXPECT_EQ(state.declared_type, state.specifier_type);
  EXPECT_TRUE(state.specifier_flags & dsf_type_given);
}

TEST_F(SpecifierLoop, ATypedefNameIsTheTypeAndEndsAtTheDeclarator) {
  Start(ld_ansi_c);
  type_entry* byte = Typedef("byte", cached_integer_type(ik_unsigned_char));
  decl_parse_state& state = Specifiers("const byte b;", kDeclaration);
  EXPECT_EQ(Skipped(state), cached_integer_type(ik_unsigned_char));
  // The const is a separate layer on top of the typedef: skipping typerefs passes through both
  // layers to unsigned char, while one step down gives byte itself.
  EXPECT_EQ(state.specifier_type->typeref.referenced_type, byte);
  // "const " takes six columns, so byte runs from column 7 to column 10.
  EXPECT_EQ(positions_.ranges[0].start.column, 7);
  EXPECT_EQ(positions_.ranges[0].end.column, 10);
  EXPECT_EQ(curr_token.code, tok_identifier);
  EXPECT_STREQ(curr_token.locator.identifier->spelling, "b");
  // A second typedef name is the declarator that redeclares it.
  Specifiers("byte byte;", kDeclaration);
  EXPECT_STREQ(curr_token.locator.identifier->spelling, "byte");
  EXPECT_TRUE(Messages().empty());
}

TEST_F(SpecifierLoop, AfterASignOrSizeWordATypedefNameIsTheDeclaratorInAnsiC) {
  Start(ld_ansi_c);
  Typedef("T", cached_integer_type(ik_int));
  // unsigned already completes a type, so T is not taken as a second one and is left to be
  // declared as an unsigned int.
  decl_parse_state& state = Specifiers("unsigned T;", kDeclaration);
  EXPECT_EQ(Skipped(state), cached_integer_type(ik_unsigned_int));
  EXPECT_STREQ(curr_token.locator.identifier->spelling, "T");
  EXPECT_TRUE(Messages().empty());
}

TEST_F(SpecifierLoop, OldCPutsSignAndSizeWordsOnATypedef) {
  Start(ld_old_c);
  Typedef("T", cached_integer_type(ik_int));
  Typedef("S", cached_integer_type(ik_short));
  Typedef("F", cached_float_type(fk_float));
  EXPECT_EQ(Skipped(Specifiers("unsigned T x;", kDeclaration)), cached_integer_type(ik_unsigned_int));
  EXPECT_EQ(Skipped(Specifiers("unsigned S x;", kDeclaration)), cached_integer_type(ik_unsigned_short));
  // In this mode long applied to a float typedef gives double.
  EXPECT_EQ(Skipped(Specifiers("long F x;", kDeclaration)), cached_float_type(fk_double));
  EXPECT_TRUE(Messages().empty());
  // short cannot modify float, so F is not used as a type: the result is plain short, and the
  // parser stops at F with x still unread.
  EXPECT_EQ(Skipped(Specifiers("short F x;", kDeclaration)), cached_integer_type(ik_short));
  EXPECT_STREQ(curr_token.locator.identifier->spelling, "F");
}

TEST_F(SpecifierLoop, OldGnuCPutsASignWordAfterATypedefOnItsType) {
  // 30300 is the GNU version for which the combination is accepted. The second half repeats it
  // with 40000, where it is an error.
  Start(ld_ansi_c, false, true, 30300);
  // Turns on the reporting of GNU extensions, which the expected 1616 warning relies on.
  front_end_settings.report_gnu_extensions = 1;
  Typedef("T", cached_integer_type(ik_int));
  EXPECT_EQ(Skipped(Specifiers("T unsigned x;", kDeclaration)), cached_integer_type(ik_unsigned_int));
  EXPECT_EQ(Messages(), Messages_{"Warning[Pe1616]"});
  Start(ld_ansi_c, false, true, 40000);
  // The second Start began a new translation unit, so T has to be declared again before it can be
  // used.
  Typedef("T", cached_integer_type(ik_int));
  EXPECT_EQ(Skipped(Specifiers("T unsigned x;", kDeclaration))->kind, tk_error);
  EXPECT_EQ(Messages(), Messages_{"Error[Pe084]"});
}

TEST_F(SpecifierLoop, ANameUsedAsATypeThatNamesNoneIsReportedOnce) {
  Start(ld_ansi_c);
  // size_t is undeclared but another name follows it, so it is read as a failed type name. It is
  // consumed, and n is left as the declarator, which prevents a second message about the same
  // mistake.
  decl_parse_state& state = Specifiers("size_t n;", kDeclaration);
  EXPECT_EQ(Messages(), Messages_{"Error[Pe020]"});
  EXPECT_EQ(state.specifier_type->kind, tk_error);
  EXPECT_STREQ(curr_token.locator.identifier->spelling, "n");
  Specifiers("static size_t n;", kDeclaration);
  EXPECT_EQ(Messages(), Messages_{"Error[Pe020]"});
  // Without a following name it is the declarator of an implicit int.
  Specifiers("static n;", kDeclaration);
  EXPECT_TRUE(Messages().empty());
  EXPECT_STREQ(curr_token.locator.identifier->spelling, "n");
  // dso_type_required rules out the implicit int, so the single name is reported as a missing type
  // instead.
  Specifiers("n;", kDeclaration | dso_type_required);
  EXPECT_EQ(Messages(), Messages_{"Error[Pe079]"});
}

TEST_F(SpecifierLoop, TemplateAndOverloadAreNoSpecifiers) {
  Start(ld_cplusplus);
  decl_parse_state& state = Specifiers("int template<class T> x;", kDeclaration);
  EXPECT_EQ(Messages(), Messages_{"Error[Pe463]"});
  EXPECT_TRUE(state.context_flags_4 & dc4_specifier_error);
  // After the 463 the parser skips ahead to the semicolon, which Specifiers registers as a stop
  // token, so the template header and x are passed over.
  EXPECT_EQ(curr_token.code, tok_semicolon);
}

TEST_F(SpecifierLoop, ATypeWordAfterADefinitionEndsTheSpecifiersWhenAsked) {
  Start(ld_ansi_c);
  // The option makes int after the closing brace the start of something new. It stays unread, and
  // a flag says that no declarator follows.
  decl_parse_state& stopped = Specifiers("enum E { A } int x;", kDeclaration | dso_stop_after_definition);
  EXPECT_EQ(curr_token.code, tok_kw_int);
  EXPECT_TRUE(stopped.specifier_flags & dsf_no_declarator_construct);
  EXPECT_TRUE(Messages().empty());
  // Without the option int is taken as a second type for the same declaration, hence the 084.
  decl_parse_state& combined = Specifiers("enum F { B } int x;", kDeclaration);
  EXPECT_EQ(Messages(), Messages_{"Error[Pe084]"});
  EXPECT_FALSE(combined.specifier_flags & dsf_no_declarator_construct);
}

TEST_F(SpecifierLoop, ALinkageSpecificationAmongTheSpecifiersIsSkipped) {
  Start(ld_cplusplus);
  decl_parse_state& state = Specifiers("extern \"C\" int;", kDeclaration);
  EXPECT_EQ(Messages(), Messages_{"Error[Pe335]"});
  EXPECT_EQ(curr_token.code, tok_semicolon);
  // The extern belongs to the skipped linkage specification, so it must not be left behind as a
  // storage class.
  EXPECT_EQ(state.specified_storage_class, dsc_none);
  EXPECT_TRUE(state.context_flags_4 & dc4_specifier_error);
}

// C++ with standard attributes read and applied by the attribute module.
class StandardAttributes : public SpecifierLoop {
protected:
  // The services are installed over global tables. The member initialisers below have already
  // copied those tables by the time this body runs.
  StandardAttributes() {
    init_attribute_module();
    install_attribute_services();
  }
  ~StandardAttributes() override {
    // Puts the copied tables back so that later tests do not run with the attribute services
    // installed.
    declaration_services = savedServices_;
    layout_hooks = savedLayout_;
    lexical_settings.cpp0x_attributes = false;
  }
  void StartCplusplus() {
    Start(ld_cplusplus);
    lexical_settings.cpp0x_attributes = true;
  }

private:
  // Initialised before the constructor body, so it holds the table as it was before the services
  // were installed. Saving it after the installation would make the restore useless.
  declaration_service_table savedServices_ = declaration_services;
  decltype(layout_hooks) savedLayout_ = layout_hooks;
};

TEST_F(StandardAttributes, EndTheSpecifiersAfterATypeAndApplyToNothingBeforeOne) {
  StartCplusplus();
  uint32_t options = kDeclaration | dso_cpp0x_attributes;
  // The attribute after int ends the specifiers but is read as part of them, so the current token
  // is already x.
  decl_parse_state& after = Specifiers("int [[carries_dependency]] x;", options);
  EXPECT_TRUE(Messages().empty());
  EXPECT_STREQ(curr_token.locator.identifier->spelling, "x");
  EXPECT_EQ(Skipped(after)->integer.int_kind, ik_int);
  decl_parse_state& before = Specifiers("static [[carries_dependency]] int y;", options);
  EXPECT_EQ(Messages(), Messages_{"Error[Pe1866]"});
  // Before the type the attribute has nothing to apply to: it is reported and dropped, and int is
  // still read as usual.
  EXPECT_EQ(before.specifier_attributes.head, nullptr);
  EXPECT_EQ(Skipped(before)->integer.int_kind, ik_int);
  EXPECT_STREQ(curr_token.locator.identifier->spelling, "y");
  // Without C++0x attributes allowed here they are dropped with 1098.
  Specifiers("int [[carries_dependency]] z;", kDeclaration);
  EXPECT_EQ(Messages(), Messages_{"Error[Pe1098]"});
}

TEST_F(StandardAttributes, OnlyLeadingOnesMakeTheSpecifierRangeEndAfterTheLastArgument) {
  StartCplusplus();
  // Plays the part of the declaration code that reads leading attributes before the specifiers. It
  // runs at the first token, and a list of one entry is both head and tail.
  auto leading = [](decl_parse_state& state) {
    attribute_entry* list = read_attribute_list(al_declaration_start);
    state.attributes = {list, list};
  };
  Specifiers("[[align(2)]] x;", kDeclaration | dso_may_be_empty, leading);
  // There are no specifiers here, so the range covers the attribute: align is at columns 3 to 7,
  // and the parenthesis that closes its argument at column 10.
  EXPECT_EQ(positions_.ranges[1].end.column, 10);
}

TEST_F(SpecifierLoop, ATildeInAMemberDeclarationIsADestructorWithoutType) {
  Start(ld_cplusplus);
  decl_parse_state& state = Specifiers("~C();", kDeclaration | dso_member);
  EXPECT_TRUE(Messages().empty());
  EXPECT_TRUE(state.specifier_flags & dsf_destructor);
  EXPECT_TRUE(state.specifier_flags & dsf_no_type);
  EXPECT_EQ(state.specifier_type, cached_unknown_type());
  // The tilde is left unread for the declarator. The type is the unknown type, since a destructor
  // has none to give.
  EXPECT_EQ(curr_token.code, tok_tilde);
  // Outside a member declaration the tilde has no such meaning, so the same text counts as missing
  // specifiers.
  Specifiers("~C();", kDeclaration);
  EXPECT_EQ(Messages(), Messages_{"Error[Pe079]"});
}

TEST_F(SpecifierLoop, CplusplusNamesAreLookedUpAndAConstructorHasNoType) {
  Start(ld_cplusplus);
  type_entry* t = Typedef("T", cached_integer_type(ik_int));
  decl_parse_state& state = Specifiers("T x;", kDeclaration);
  // With no qualifier to add, the typedef itself is returned, without the extra layer that const
  // byte gets.
  EXPECT_EQ(state.specifier_type, t);
  EXPECT_STREQ(curr_token.locator.identifier->spelling, "x");
  EXPECT_TRUE(Messages().empty());
  Specifiers("U x;", kDeclaration);
  EXPECT_EQ(Messages(), Messages_{"Error[Pe020]"});

  // In the body of class C, "C(" begins its constructor; "C c;" would be a member of type C.
  type_entry* c = alloc_type(tk_class);
  id_locator name = locator_template;
  find_or_enter_identifier("C", 1, &name.identifier);
  symbol_entry* class_symbol = make_symbol(sk_class_or_struct, name.identifier, null_source_position);
  class_symbol->value.type = c;
  // The type and its symbol must point at each other before the class scope is pushed.
  c->header.symbol = class_symbol;
  push_scope_of_kind(sk_class, -1, c, nullptr);
  decl_parse_state& constructor = Specifiers("C();", kDeclaration | dso_member);
  EXPECT_TRUE(constructor.specifier_flags & dsf_constructor);
  EXPECT_TRUE(constructor.specifier_flags & dsf_no_type);
  // This also begins with C and a parenthesis, but the star after it makes it a pointer to
  // function returning C, so C is a type here and not a constructor name.
  decl_parse_state& member = Specifiers("C (*p)();", kDeclaration | dso_member);
  EXPECT_FALSE(member.specifier_flags & dsf_constructor);
  pop_scope();
}

}  // namespace
