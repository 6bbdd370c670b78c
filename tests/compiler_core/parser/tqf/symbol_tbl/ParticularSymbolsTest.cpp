// Symbols for particular declarations: overload sets, typedef names, parameters, undefined
// names, unnamed symbols and va_list.
#include "compiler_core/parser/tqf/symbol_tbl/overload_sets.h"
#include "compiler_core/parser/tqf/symbol_tbl/particular_symbols.h"
#include "tests/compiler_core/parser/tqf/symbol_tbl/SymbolTableFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class ParticularSymbols : public SymbolTableFixture {
protected:
  static id_locator LocatorOf(const char* spelling, source_position position) {
    id_locator locator = locator_template;
    locator.identifier = Name(spelling);
    locator.position = position;
    return locator;
  }
  static std::vector<symbol_entry*> Members(symbol_entry* set) {
    std::vector<symbol_entry*> members;
    for (symbol_entry* member = set->value.first_overload; member; member = member->next) members.push_back(member);
    return members;
  }
};

TEST_F(ParticularSymbols, ThreeDeclarationsOfOneNameMakeOneOverloadSetNewestFirst) {
  Start(ld_cplusplus);
  symbol_entry* other = Declare(sk_variable, "g", At(1, 5));
  symbol_entry* f_int = Declare(sk_routine, "f", At(2, 6));
  symbol_entry* after = Declare(sk_variable, "h", At(3, 5));
  id_locator second = LocatorOf("f", At(4, 6));
  symbol_entry* set = nullptr;
  symbol_entry* f_double = make_overload_set_member(&second, sk_routine, f_int, false, &set);
  ASSERT_NE(set, nullptr);
  id_locator third = LocatorOf("f", At(5, 6));
  symbol_entry* same_set = nullptr;
  symbol_entry* f_char = make_overload_set_member(&third, sk_routine, set, false, &same_set);
  EXPECT_EQ(same_set, set);
  EXPECT_EQ(set->kind, sk_overloaded_function);
  EXPECT_THAT(Members(set), ElementsAre(f_char, f_double, f_int));
  for (symbol_entry* member : Members(set)) EXPECT_TRUE(member->flags_c & sfc_in_overload_set);
  // The set took f(int)'s place in the chain, the scope list and the lookup table.
  EXPECT_THAT(ActiveChain("f"), ElementsAre(set));
  scope_pointers_block* block = pointers_block_of(scope_stack[0]);
  EXPECT_EQ(other->scope_next, set);
  EXPECT_EQ(set->scope_next, after);
  EXPECT_EQ(after->scope_prev, set);
  EXPECT_EQ(find_member_in_template_table(block, Name("f")), set);
  EXPECT_EQ(set->scope_number, f_int->scope_number);
  remove_from_overload_set(f_double, set);
  EXPECT_THAT(Members(set), ElementsAre(f_char, f_int));
}

TEST_F(ParticularSymbols, ANamespaceProjectionStandsForTheSymbolItProjects) {
  Start(ld_cplusplus);
  symbol_entry* f = Declare(sk_routine, "f", At(1, 6));
  push_scope_of_kind(sk_block, -1, nullptr, nullptr);
  id_locator using_f = LocatorOf("f", At(2, 9));
  symbol_entry* projection = enter_namespace_projection(f, &using_f, scope_depth, false);
  symbol_entry* again = make_namespace_projection(projection, At(3, 9), -1);
  EXPECT_EQ(projection->value.projected, f);
  EXPECT_EQ(again->value.projected, f);
  EXPECT_EQ(projection->scope_number, scope_stack[scope_depth].number);
  EXPECT_EQ(using_f.specific_symbol, projection);
  EXPECT_THAT(ActiveChain("f"), ElementsAre(projection, f));
}

TEST_F(ParticularSymbols, TheLastSymbolOfAScopeReplacedByASetLeavesTheSetLast) {
  Start(ld_cplusplus);
  symbol_entry* f = Declare(sk_routine, "f", At(1, 6));
  id_locator second = LocatorOf("f", At(2, 6));
  symbol_entry* set = nullptr;
  make_overload_set_member(&second, sk_routine, f, false, &set);
  scope_pointers_block* block = pointers_block_of(scope_stack[0]);
  EXPECT_EQ(block->first_symbol, set);
  EXPECT_EQ(block->last_symbol, set);
}

// A set made for a block-scope extern declaration stays in the extern-and-using family: it
// takes the declaration's place on that chain and in the file scope's list, where such
// declarations are kept.
TEST_F(ParticularSymbols, ASetForABlockExternDeclarationTakesItsPlaceOnTheExternChain) {
  Start(ld_cplusplus);
  symbol_entry* before = Declare(sk_variable, "g", At(1, 5));
  push_scope_of_kind(sk_block, -1, nullptr, nullptr);
  id_locator first = LocatorOf("h", At(2, 15));
  symbol_entry* h_void = make_block_extern_symbol(sk_extern_routine, &first);
  symbol_entry* h_int = make_symbol(sk_extern_routine, Name("h"), At(3, 15));
  symbol_entry* set = add_symbol_to_overload_list(h_int, h_void, false, nullptr);
  ASSERT_EQ(set->kind, sk_overloaded_function);
  EXPECT_THAT(Members(set), ElementsAre(h_int, h_void));
  EXPECT_EQ(Name("h")->extern_and_using, set);
  EXPECT_TRUE(set->flags_b & sfb_on_extern_chain);
  EXPECT_EQ(before->scope_next, set);
  EXPECT_EQ(pointers_block_of(scope_stack[0])->last_symbol, set);
  EXPECT_THAT(ActiveChain("h"), ElementsAre());
}

TEST_F(ParticularSymbols, ATypedefInAPrototypeIsNotVisibleOutside) {
  Start(ld_ansi_c);
  RecordTexts();
  push_scope_of_kind(sk_prototype, -1, nullptr, nullptr);
  id_locator locator = LocatorOf("T", At(3, 20));
  symbol_entry* symbol = declare_typedef_symbol(Int(), &locator, scope_depth);
  EXPECT_THAT(Composed(), ElementsAre("declaration is not visible outside of function"));
  EXPECT_EQ(symbol->value.type, Int());
  EXPECT_EQ(Name("T")->typedef_symbol, symbol);
  EXPECT_EQ(locator.specific_symbol, symbol);
  EXPECT_THAT(ActiveChain("T"), ElementsAre(symbol));
}

TEST_F(ParticularSymbols, ADuplicateParameterNameIsAnErrorUnlessAnOldGnuModeToleratesIt) {
  struct Case {
    language_dialect_kind dialect;
    bool gnu_cplusplus;
    uint32_t gnu_version;
    bool with_type;
    bool tolerated;
  } cases[] = {
      {ld_ansi_c, false, 0, true, false},
      {ld_cplusplus, true, 40200, true, true},
      {ld_cplusplus, true, 40300, true, false},
      {ld_ansi_c, false, 0, false, false},
  };
  for (const Case& c : cases) {
    Start(c.dialect);
    type_language.gnu_cplusplus_mode = c.gnu_cplusplus;
    type_language.gnu_version = c.gnu_version;
    push_scope_of_kind(sk_prototype, -1, nullptr, nullptr);
    parameter_decl_record* list = nullptr;
    parameter_decl_record* tail = nullptr;
    type_entry* type = c.with_type ? Int() : nullptr;
    id_locator first = LocatorOf("p", At(1, 12));
    declare_parameter_symbol(&first, type, At(1, 8), 0, &list, &tail, false);
    id_locator second = LocatorOf("p", At(1, 19));
    symbol_entry* duplicate = declare_parameter_symbol(&second, type, At(1, 15), 0, &list, &tail, false);
    EXPECT_EQ(NewErrors(), c.tolerated ? 0u : 1u) << c.dialect << c.gnu_version;
    if (c.tolerated) {
      ASSERT_NE(duplicate, nullptr);
      EXPECT_TRUE(duplicate->flags_b & sfb_ambiguous);
      EXPECT_EQ(list->next, tail);
    }
    EXPECT_EQ(scope_stack[scope_depth].first_parameter_record, list);
    EXPECT_EQ(find_parameter_record(Name("p"), list), list);
    free_decl_list_nodes(list);
    pop_scope();
    pop_scope();
  }
}

TEST_F(ParticularSymbols, UndefinedNamesShareOnePlaceholder) {
  Start(ld_ansi_c);
  id_locator first = LocatorOf("u", At(1, 1));
  id_locator second = LocatorOf("u", At(2, 1));
  symbol_entry* placeholder = undefined_symbol_for_name(&first);
  EXPECT_EQ(placeholder->kind, sk_undefined);
  EXPECT_EQ(undefined_symbol_for_name(&second), placeholder);
  EXPECT_EQ(shared_unnamed_field_symbol(), shared_unnamed_field_symbol());
  EXPECT_EQ(shared_unnamed_field_symbol()->kind, sk_field);
}

TEST_F(ParticularSymbols, VaListIsDeclaredOncePerTranslationUnit) {
  Start(ld_ansi_c);
  const source_position needed_at = {7, 3, 7, 3, -1};
  type_entry* first = setup_va_list_type(false, needed_at);
  type_entry* second = setup_va_list_type(false, null_source_position);
  EXPECT_EQ(first, second);
  EXPECT_EQ(first->kind, tk_typeref);
  EXPECT_EQ(f_skip_typerefs(first)->kind, tk_pointer);
  ASSERT_EQ(ActiveChain("va_list").size(), 1u);
  EXPECT_EQ(ActiveChain("va_list")[0]->value.type, first);
  // A later declaration of the name is told where the compiler's own va_list came from.
  EXPECT_EQ(ActiveChain("va_list")[0]->position.seq, 7u);
}

TEST_F(ParticularSymbols, VaListTakesTheTypeOfAnInternalDeclarationFirst) {
  Start(ld_ansi_c);
  type_entry* internal = ArrayOf(Int(), 2);
  Declare(sk_type, "__tqf_va_list", At(1, 1))->value.type = internal;
  EXPECT_EQ(setup_va_list_type(false, null_source_position)->typeref.referenced_type, internal);
}

}  // namespace
