// The names that are not plain identifiers (conversion functions, destructors, constructors),
// the questions asked of symbols, and a symbol's name written as text.
#include "compiler_core/parser/tqf/error/fill_in_texts.h"
#include "compiler_core/parser/tqf/il/il_list_ops.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/il_to_str/il_to_str.h"
#include "compiler_core/parser/tqf/symbol_tbl/locators.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbol_predicates.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "tests/compiler_core/parser/tqf/symbol_tbl/SymbolTableFixture.h"

#include <gtest/gtest.h>

namespace {

class SymbolNames : public SymbolTableFixture {
protected:
  SymbolNames() {
    Start(ld_cplusplus);
    install_type_identity_answers();
    locators_one_time_init();
  }
  static id_locator LocatorFor(const char* spelling, symbol_entry* specific = nullptr) {
    id_locator locator = locator_template;
    locator.identifier = Name(spelling);
    locator.position = At(5, 9);
    locator.specific_symbol = specific;
    return locator;
  }
  static symbol_entry* MemberFunction(const char* spelling, uint8_t special_kind, type_entry* type = nullptr) {
    routine_entry* routine = alloc_routine();
    routine->special_kind = special_kind;
    routine->type = type;
    symbol_entry* symbol = make_symbol(sk_member_function, Name(spelling), At(2, 1));
    symbol->value.routine = routine;
    return symbol;
  }
  static std::string Written(symbol_entry* symbol) {
    std::string text;
    output_control_block control;
    init_diag_text_control(&control, &text);
    output_symbol_name(symbol, &control, false);
    return text;
  }
};

TEST_F(SymbolNames, ConversionFunctionsOfCompatibleTypesShareOneName) {
  identifier_entry* to_int = conversion_function_identifier(Int());
  EXPECT_STREQ(to_int->spelling, "operator int");
  type_entry* my_int = alloc_type(tk_typeref);
  my_int->header.name = "my_int";
  my_int->typeref.referenced_type = Int();
  EXPECT_EQ(conversion_function_identifier(my_int), to_int);
  EXPECT_NE(conversion_function_identifier(cached_integer_type(ik_long)), to_int);

  id_locator locator;
  make_conversion_function_locator(Int(), &locator, At(3, 4));
  EXPECT_EQ(locator.identifier, to_int);
  EXPECT_TRUE(locator.name_flags & lnf_conversion_function);
  EXPECT_EQ(locator.operator_or_conversion, reinterpret_cast<uintptr_t>(Int()));
  EXPECT_FALSE(locator.state_flags & lsf_erroneous);

  // The error type never gets a name of its own.
  make_conversion_function_locator(cached_error_type(), &locator, At(3, 4));
  EXPECT_TRUE(locator.state_flags & lsf_erroneous);
  EXPECT_TRUE(locator.name_flags & lnf_conversion_function);
  EXPECT_EQ(locator.identifier, error_identifier());
}

TEST_F(SymbolNames, DestructorAndConstructorNamesComeFromTheClassName) {
  id_locator destructor = LocatorFor("S");
  destructor.state_flags |= lsf_class_qualified;
  make_destructor_locator(&destructor, false);
  EXPECT_STREQ(destructor.identifier->spelling, "~S");
  EXPECT_EQ(destructor.identifier, Name("~S"));
  EXPECT_EQ(destructor.position.seq, 5u);
  EXPECT_EQ(destructor.name_flags, lnf_destructor);
  EXPECT_EQ(destructor.state_flags, 0);
  EXPECT_TRUE(locator_is_ctor_or_dtor_name(&destructor));
  id_locator finalizer = LocatorFor("S");
  make_destructor_locator(&finalizer, true);
  EXPECT_STREQ(finalizer.identifier->spelling, "!S");

  // Before the class has constructors, their name is the class's spelling out of lookup's reach.
  symbol_entry* s = make_symbol(sk_class_or_struct, Name("S"), At(1, 1));
  id_locator constructor = LocatorFor("S", s);
  change_class_locator_into_constructor_locator(&constructor, At(6, 2), 0);
  EXPECT_STREQ(constructor.identifier->spelling, "S");
  EXPECT_NE(constructor.identifier, Name("S"));
  EXPECT_EQ(constructor.position.seq, 6u);
  s->word2.class_info->constructor = MemberFunction("S", rsk_constructor);
  id_locator again = LocatorFor("S", s);
  change_class_locator_into_constructor_locator(&again, At(6, 2), 0);
  EXPECT_EQ(again.identifier, s->word2.class_info->constructor->identifier);
  EXPECT_TRUE(locator_is_ctor_or_dtor_name(&(again = LocatorFor("S", s->word2.class_info->constructor))));
  EXPECT_FALSE(locator_is_ctor_or_dtor_name(&(again = LocatorFor("f", MemberFunction("f", rsk_ordinary)))));

  struct Case {
    symbol_entry* specific;
    const char* text;
  };
  for (const Case& c : {Case{nullptr, "NULL specific symbol"},
                        Case{make_symbol(sk_variable, Name("v"), At(1, 1)), "locator not for class"}}) {
    id_locator bad = LocatorFor("v", c.specific);
    EXPECT_NE(StopText([&] { change_class_locator_into_constructor_locator(&bad, At(1, 1), 0); }).find(c.text),
              std::string::npos);
  }
}

TEST_F(SymbolNames, SymbolsAnswerForTheRoutinesAndNamespacesBehindThem) {
  // An overload set answers for its first member.
  symbol_entry* set = make_symbol(sk_overloaded_function, Name("S"), At(1, 1));
  set->value.first_overload = MemberFunction("S", rsk_constructor);
  EXPECT_EQ(routine_special_kind_of_symbol(set), rsk_constructor);
  EXPECT_FALSE(overload_set_has_template(set));
  EXPECT_NE(StopText([] { overload_set_has_template(make_symbol(sk_variable, Name("v"), At(1, 1))); })
                .find("not an overload set"),
            std::string::npos);

  // A variable holding an array of pointers to routines declares a routine type.
  type_entry* routine_type = make_routine_type_with_params(Int());
  symbol_entry* table = DeclareVariable("table", At(2, 1));
  table->value.variable->type = ArrayOf(pointer_type_to(routine_type), 4);
  EXPECT_EQ(routine_type_of_symbol(table), routine_type);
  symbol_entry* plain = DeclareVariable("plain", At(2, 1));
  plain->value.variable->type = Int();
  EXPECT_EQ(routine_type_of_symbol(plain), nullptr);

  // A member of a class in namespace N is in N.
  auto* space = alloc_namespace(0);
  type_entry* s = IncompleteStruct("S");
  s->header.symbol->parent = space;
  symbol_entry* member = MemberFunction("m", rsk_ordinary);
  member->flags_a |= sfa_class_member;
  member->parent = s;
  EXPECT_EQ(enclosing_namespace_of_symbol(member), space);
  EXPECT_EQ(enclosing_namespace_of_symbol(plain), nullptr);
}

TEST_F(SymbolNames, ASymbolsNameIsWrittenThroughItsEntryOnlyWhenBothAgreeWhereItLives) {
  type_entry* s = IncompleteStruct("S");
  make_class_il_scope(s);
  symbol_entry* symbol = DeclareVariable("count", At(2, 1));
  variable_entry* variable = symbol->value.variable;
  variable->header.name = "count";
  symbol->flags_a |= sfa_class_member;
  symbol->parent = s;
  variable->header.flags_b |= header_class_member;
  variable->header.parent_scope = s->class_type.supplement->scope;
  EXPECT_EQ(Written(symbol), "S::count");

  // An entry renamed by its declaration, but not in the symbol's class: the symbol's own name.
  variable->header.name = "renamed";
  variable->header.parent_scope = il_header.file_scope;
  variable->header.flags_b &= uint8_t(~header_class_member);
  EXPECT_EQ(Written(symbol), "S::count");
  symbol->flags_a &= uint8_t(~sfa_class_member);
  symbol->parent = nullptr;
  EXPECT_EQ(Written(symbol), "renamed");
}

}  // namespace
