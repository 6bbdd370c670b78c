// Member lookup in base classes: ambiguity between unrelated bases and between two subobjects of
// one base, the same entity reached twice, virtual bases, the names never searched in bases, and
// the operator-lookup namespaces of a class.
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/symbol_tbl/access.h"
#include "compiler_core/parser/tqf/symbol_tbl/base_lookup.h"
#include "tests/compiler_core/parser/tqf/symbol_tbl/SymbolTableFixture.h"
#include "tests/compiler_core/parser/tqf/types/ClassHierarchy.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::ElementsAre;

// Builds small class hierarchies in memory and looks names up from the derived class, without
// parsing any source. Class gives each type a scope number of its own, Member stamps that number
// on a symbol and puts it on the identifier's inactive chain, and AddBase connects the types. Find
// then runs the base class lookup and hands back a projection symbol, whose ambiguity flag and
// projected symbol the tests examine. Bases and members have to be in place before Find is called.
class BaseLookup : public SymbolTableFixture {
protected:
  BaseLookup() {
    Start(ld_cplusplus);
    RecordTypeTexts();
    // Accepts every symbol whatever the options are, so this hook never filters a candidate out
    // and the results come from the lookup's own rules.
    base_lookup_hooks.symbol_matches_options = [](symbol_entry*, uint32_t) { return true; };
  }
  ~BaseLookup() override { base_lookup_hooks = {}; }

  type_entry* Class(const char* name) {
    type_entry* type = alloc_type(tk_struct);
    type->header.name = name;
    type->class_type.supplement->members = type;
    symbol_entry* symbol = make_symbol(sk_class_or_struct, Name(name), null_source_position);
    symbol->value.type = type;
    type->header.symbol = symbol;
    // The counter is raised before use, so the first class of a test gets 101 and the next 102.
    // Distinct numbers keep members of the same name in different classes apart.
    symbol->word2.class_info->class_scope_number = ++scope_numbers_;
    return type;
  }
  // A member of the class, linked as class members are: on the inactive chain.
  static symbol_entry* Member(type_entry* owner, const char* name, uint8_t kind = sk_field) {
    symbol_entry* symbol = make_symbol(kind, Name(name), null_source_position);
    field_entry* field = alloc_field();
    symbol->value.field = field;
    symbol->flags_a |= sfa_class_member;
    symbol->parent = owner;
    // Reads the number through the type's symbol, so the owner must have been made by Class.
    symbol->scope_number = owner->header.symbol->word2.class_info->class_scope_number;
    // New members go to the front of the chain: of two members with one name, the one added last
    // is met first.
    symbol->next = Name(name)->inactive;
    Name(name)->inactive = symbol;
    return symbol;
  }
  static symbol_entry* Find(type_entry* class_type, const char* name, uint32_t options = 0) {
    id_locator locator = locator_template;
    locator.identifier = Name(name);
    symbol_entry* found = nullptr;
    // The return value is dropped; a caller sees a failed lookup as the null that `found` started
    // with.
    find_projected_symbol(class_type, &locator, options, false, false, false, false, false, nullptr, &found, false);
    return found;
  }

private:
  int32_t scope_numbers_ = 100;
};

TEST_F(BaseLookup, AMemberOfTwoUnrelatedBasesIsAmbiguousAndReportedWhenUsed) {
  type_entry* b1 = Class("B1");
  type_entry* b2 = Class("B2");
  type_entry* d = Class("D");
  Member(b1, "x");
  Member(b2, "x");
  AddBase(d, b1, bcf_direct);
  AddBase(d, b2, bcf_direct);
  symbol_entry* projection = Find(d, "x");
  ASSERT_NE(projection, nullptr);
  EXPECT_EQ(projection->kind, sk_projection);
  EXPECT_TRUE(projection->flags_b & sfb_ambiguous);
  // The projection belongs to D, the class searched, although both members called x belong to its
  // bases.
  EXPECT_EQ(projection->parent, d);
  id_locator locator = locator_template;
  locator.identifier = Name("x");
  locator.specific_symbol = projection;
  EXPECT_TRUE(locator_symbol_is_ambiguous(&locator, false, false));
  EXPECT_THAT(Composed(), ElementsAre("%no is ambiguous"));
}

TEST_F(BaseLookup, TwoSubobjectsOfOneBaseAreAmbiguousUnlessTheEntityIsOneOrTheBaseVirtual) {
  // Each row gives the member's kind, the flags with which A is a base of B1 and B2, and the
  // expected ambiguity. Only the first row, a nonstatic member in two separate A subobjects, is
  // ambiguous.
  struct Case {
    uint8_t member_kind;
    uint8_t a_flags;
    bool ambiguous;
  } cases[] = {{sk_field, bcf_direct, true},
               {sk_static_data_member, bcf_direct, false},
               {sk_field, bcf_direct | bcf_virtual, false}};
  for (const Case& c : cases) {
    type_entry* a = Class("A");
    type_entry* b1 = Class("B1");
    type_entry* b2 = Class("B2");
    type_entry* d = Class("D");
    symbol_entry* member = Member(a, "m", c.member_kind);
    base_class_entry* a_in_b1 = AddBase(b1, a, c.a_flags);
    base_class_entry* a_in_b2 = AddBase(b2, a, c.a_flags);
    base_class_entry* b1_in_d = AddBase(d, b1, bcf_direct);
    base_class_entry* b2_in_d = AddBase(d, b2, bcf_direct);
    bool virtual_base = c.a_flags & bcf_virtual;
    if (virtual_base) {
      // A virtual A is one shared subobject, so D gets a single entry for it, here with a path
      // through B1.
      AddBase(d, a, bcf_virtual, {b1_in_d});
    } else {
      // Otherwise D holds two A subobjects, one by way of B1 and one by way of B2, and each has an
      // entry marked ambiguous.
      AddBase(d, a, bcf_ambiguous, {b1_in_d});
      AddBase(d, a, bcf_ambiguous, {b2_in_d});
    }
    (void)a_in_b1;
    (void)a_in_b2;
    symbol_entry* projection = Find(d, "m");
    ASSERT_NE(projection, nullptr) << int(c.member_kind);
    EXPECT_EQ(bool(projection->flags_b & sfb_ambiguous), c.ambiguous) << int(c.member_kind) << int(c.a_flags);
    // Even an ambiguous projection names the member, since both paths lead to the same symbol.
    EXPECT_EQ(projection->value.projection->projected, member);
    // Every pass makes new classes but reuses the identifier m, so the chain is emptied to keep
    // the previous pass's member out of the next.
    Name("m")->inactive = nullptr;
  }
}

TEST_F(BaseLookup, TheClassesOwnNameAndTheAssignmentOperatorAreNotSearchedInBases) {
  type_entry* b = Class("B");
  type_entry* d = Class("D");
  // B really has a member called D, so the null result comes from the rule about the class's own
  // name and not from a missing member.
  Member(b, "D");
  AddBase(d, b, bcf_direct);
  EXPECT_EQ(Find(d, "D"), nullptr);
  // Find cannot be used here, because the lookup has to see a locator marked as an operator
  // function.
  id_locator assignment = locator_template;
  assignment.identifier = Name("operator=");
  assignment.name_flags |= lnf_operator_function;
  assignment.operator_or_conversion = 15;
  Member(b, "operator=", sk_member_function);
  symbol_entry* found = nullptr;
  EXPECT_FALSE(find_projected_symbol(d, &assignment, 0, false, false, false, false, false, nullptr, &found, false));
}

TEST_F(BaseLookup, ClassNamesOnlyPassOverADataMemberForANestedClassOfTheName) {
  type_entry* b = Class("B");
  type_entry* d = Class("D");
  AddBase(d, b, bcf_direct);
  symbol_entry* nested = Member(b, "N", sk_class_or_struct);
  // Added after the nested class, the data member stands ahead of it on the chain, so a search for
  // class names has to step over it.
  Member(b, "N", sk_field);
  symbol_entry* as_class = Find(d, "N", lo_class_names_only);
  ASSERT_NE(as_class, nullptr);
  EXPECT_EQ(as_class->value.projection->projected, nested);
  symbol_entry* as_member = Find(d, "N");
  ASSERT_NE(as_member, nullptr);
  EXPECT_EQ(as_member->value.projection->projected->kind, sk_field);
}

TEST_F(BaseLookup, AProjectionOfAProjectionProjectsTheInnermostSymbol) {
  type_entry* b = Class("B");
  type_entry* d = Class("D");
  base_class_entry* b_in_d = AddBase(d, b, bcf_direct);
  symbol_entry* member = Member(b, "x");
  symbol_entry* first = make_projection_symbol(member, d, b_in_d, nullptr, false);
  symbol_entry* second = make_projection_symbol(first, d, b_in_d, nullptr, false);
  // The second projection refers straight to the member and not to the first projection, so one
  // step always leads to the real symbol.
  EXPECT_EQ(second->value.projection->projected, member);
}

}  // namespace
