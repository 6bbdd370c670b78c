// Membership of symbols and IL entries in classes and namespaces, the source correspondence of
// an entry with its symbol, and the search for an earlier block-scope extern declaration.
#include "compiler_core/parser/tqf/il/il_list_ops.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/scope_stk/scope_wrapup.h"
#include "compiler_core/parser/tqf/symbol_tbl/membership.h"
#include "compiler_core/parser/tqf/symbol_tbl/particular_symbols.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "tests/compiler_core/parser/tqf/symbol_tbl/SymbolTableFixture.h"

#include <gtest/gtest.h>

namespace {

class Membership : public SymbolTableFixture {
protected:
  static field_entry* Field(const char* spelling, symbol_entry** symbol) {
    field_entry* field = alloc_field();
    *symbol = make_symbol(sk_field, Name(spelling), At(3, 5));
    return field;
  }
  static type_entry* ClassWithScope(const char* name) {
    type_entry* type = alloc_type(tk_struct);
    type->header.name = name;
    make_class_il_scope(type);
    return type;
  }
  static namespace_entry* OpenNamespace(const char* spelling) {
    symbol_entry* symbol = Declare(sk_namespace_symbol, spelling, At(1, 1));
    namespace_entry* space = alloc_namespace(0);
    space->header.symbol = symbol;
    space->header.name = symbol->identifier->spelling;
    symbol->value.namespace_entry_value = space;
    push_namespace_scope(sk_namespace, space);
    return space;
  }
  // A block-scope extern declaration of `entity`, as the declaration code makes it.
  static symbol_entry* BlockExtern(uint8_t kind, const char* spelling, void* entity, type_entry* type) {
    id_locator locator = locator_template;
    locator.identifier = Name(spelling);
    locator.position = At(4, 1);
    symbol_entry* symbol = make_block_extern_symbol(kind, &locator);
    symbol->value.extern_info->type = type;
    symbol->value.extern_info->entity = entity;
    return symbol;
  }
  static routine_entry* Routine(type_entry* type, uint8_t storage) {
    routine_entry* routine = alloc_routine();
    routine->type = type;
    routine->storage_kind = storage;
    return routine;
  }
  static id_locator LocatorFor(const char* spelling) {
    id_locator locator = locator_template;
    locator.identifier = Name(spelling);
    locator.position = At(9, 2);
    return locator;
  }
};

TEST_F(Membership, AnEntryFollowsItsSymbolIntoAClassAndBackOut) {
  Start(ld_cplusplus);
  type_entry* s = ClassWithScope("S");
  symbol_entry* symbol;
  field_entry* field = Field("m", &symbol);
  set_class_membership(symbol, &field->header, s);
  EXPECT_TRUE(symbol->flags_a & sfa_class_member);
  EXPECT_EQ(symbol->parent, s);
  EXPECT_TRUE(field->header.flags_b & header_class_member);
  EXPECT_EQ(field->header.parent_scope, s->class_type.supplement->scope);

  namespace_entry* space = OpenNamespace("N");
  set_namespace_membership(symbol, &field->header, nullptr);
  EXPECT_FALSE(symbol->flags_a & sfa_class_member);
  EXPECT_EQ(symbol->parent, space);
  EXPECT_FALSE(field->header.flags_b & header_class_member);
  EXPECT_EQ(field->header.parent_scope, space->scope);

  // Another entry of the same symbol takes the symbol's membership.
  field_entry* other = alloc_field();
  set_entry_membership_from_symbol(&other->header, symbol);
  EXPECT_EQ(other->header.parent_scope, space->scope);
  pop_namespace_scope();

  EXPECT_NE(StopText([&] { set_class_membership(symbol, &field->header, Int()); }).find("not a class type"),
            std::string::npos);
}

TEST_F(Membership, AnEntryTakesItsSymbolsNamePositionAndLocality) {
  Start(ld_ansi_c);
  OpenFunction("f");
  symbol_entry* local = DeclareVariable("x", At(7, 3));
  variable_entry* entry = alloc_variable(2);
  set_entry_source_corresp(&entry->header, local);
  EXPECT_EQ(entry->header.symbol, local);
  EXPECT_STREQ(entry->header.name, "x");
  EXPECT_EQ(entry->header.position.seq, At(7, 3).seq);
  EXPECT_NE(entry->header.decl_ranges, nullptr);
  EXPECT_TRUE(entry->header.flags_a & scfa_local);

  // Before its symbol is in a scope an entry is never local.
  variable_entry* unscoped = alloc_variable(2);
  set_entry_source_corresp_outside_scopes(&unscoped->header, local);
  EXPECT_FALSE(unscoped->header.flags_a & scfa_local);
  EXPECT_EQ(local->scope_number, scope_stack[scope_depth].number);

  variable_entry* misnamed = alloc_variable(2);
  misnamed->header.name = "y";
  EXPECT_NE(StopText([&] { set_entry_source_corresp(&misnamed->header, local); }).find("named differently"),
            std::string::npos);
}

TEST_F(Membership, APriorExternDeclarationIsFoundByKindAndPreferredWithExternalLinkage) {
  Start(ld_ansi_c);
  OpenFunction("f");
  variable_entry* v = alloc_variable(3);
  symbol_entry* extern_v = BlockExtern(sk_extern_variable, "v", v, Int());
  type_entry* int_routine = make_routine_type_with_params(Int(), Int());
  // The static one is met first, yet only the external one is a true match.
  symbol_entry* external_g = BlockExtern(sk_extern_routine, "g", Routine(int_routine, stk_external), int_routine);
  BlockExtern(sk_extern_routine, "g", Routine(int_routine, stk_static), int_routine);

  id_locator found;
  id_locator v_locator = LocatorFor("v");
  EXPECT_EQ(find_prior_extern_declaration(&v_locator, sk_variable, Int(), &found), extern_v);
  EXPECT_EQ(found.position.seq, v_locator.position.seq);
  EXPECT_EQ(find_prior_extern_declaration(&v_locator, sk_routine, int_routine, &found), nullptr);
  id_locator g_locator = LocatorFor("g");
  EXPECT_EQ(find_prior_extern_declaration(&g_locator, sk_routine, int_routine, &found), external_g);
  g_locator.state_flags |= lsf_erroneous;
  EXPECT_EQ(find_prior_extern_declaration(&g_locator, sk_routine, int_routine, &found), nullptr);
}

TEST_F(Membership, InCplusplusAPriorRoutineMustHaveACompatibleTypeInTheSameNamespace) {
  Start(ld_cplusplus);
  install_type_identity_answers();
  type_entry* takes_int = make_routine_type_with_params(Int(), Int());
  type_entry* takes_char = make_routine_type_with_params(Int(), cached_integer_type(ik_char));
  OpenFunction("f");
  symbol_entry* h_int = BlockExtern(sk_extern_routine, "h", Routine(takes_int, stk_external), takes_int);
  id_locator found;
  id_locator h = LocatorFor("h");
  EXPECT_EQ(find_prior_extern_declaration(&h, sk_routine, takes_int, &found), h_int);
  EXPECT_EQ(find_prior_extern_declaration(&h, sk_routine, takes_char, &found), nullptr);
  pop_scope();

  // Declared again inside a namespace, the file-scope one is not a match.
  OpenNamespace("N");
  OpenFunction("k");
  EXPECT_EQ(find_prior_extern_declaration(&h, sk_routine, takes_int, &found), nullptr);
  h.name_flags |= 0x02;  // ::h names the global one
  EXPECT_EQ(find_prior_extern_declaration(&h, sk_routine, takes_int, &found), h_int);
}

}  // namespace
