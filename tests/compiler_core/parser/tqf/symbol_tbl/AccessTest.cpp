// Access checking from the scope stack's context: members of a base seen from a member function
// of a derived class, protected access through objects, the message chosen for each kind of
// member, one message per locator, friends, ambiguity and suppressed checking.
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/symbol_tbl/access.h"
#include "tests/compiler_core/parser/tqf/symbol_tbl/SymbolTableFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Builds a two-class hierarchy by hand, D deriving publicly from B, and runs the access checker on
// it without parsing any source. The fixture wires up the types and the derivation; a test then
// adds members to B with a chosen access, wraps them in projection symbols as D sees them, and
// opens scopes, which are the context the checker judges from. Friends are asked for through
// access_hooks, and the routine callback returns this pointer, so a test grants friendship by
// assigning it. The pointer sits at namespace scope because the callback is a lambda without
// captures and cannot reach fixture members.
befriending_class* routine_friends = nullptr;

class Access : public SymbolTableFixture {
protected:
  Access() {
    Start(ld_cplusplus);
    RecordTypeTexts();
    // The hooks are global, so they are cleared before the two friend callbacks are set; a
    // callback that one test installs for itself must not reach the next.
    access_hooks = {};
    routine_friends = nullptr;
    access_hooks.routine_befrienders = [](routine_entry*) { return routine_friends; };
    access_hooks.class_befrienders = [](type_entry*) -> befriending_class* { return nullptr; };
    base_ = ClassWithScope("B");
    derived_ = ClassWithScope("D");
    b_in_d_ = alloc_base_class();
    b_in_d_->base_class_type = base_;
    b_in_d_->derived_class_type = derived_;
    b_in_d_->base_flags = bcf_direct;
    // The derivation is a path of a single step, the direct base entry itself, with public access.
    // SeenFromDerived relies on the same public access when it combines.
    auto* way = static_cast<derivation*>(alloc_il(sizeof(derivation)));
    auto* step = static_cast<derivation_path_node*>(alloc_il(sizeof(derivation_path_node)));
    *step = {nullptr, b_in_d_};
    *way = {nullptr, step, drf_direct, ac_public};
    b_in_d_->derivations = way;
    derived_->class_type.supplement->base_classes = b_in_d_;
  }
  ~Access() override { access_hooks = {}; }

  static type_entry* ClassWithScope(const char* name) {
    type_entry* type = alloc_type(tk_struct);
    type->header.name = name;
    type->class_type.supplement->members = type;
    il_scope* scope = alloc_il_scope(sk_class, -1, nullptr);
    // Type and scope point at each other. OpenMemberFunction later takes the scope from the
    // supplement, so a class passed to it has to come from here.
    scope->assoc = type;
    type->class_type.supplement->scope = scope;
    return type;
  }
  // A data member of `owner` with the declared access.
  static symbol_entry* Member(type_entry* owner, const char* name, uint8_t access) {
    field_entry* field = alloc_field();
    // The low two bits of flags_a hold the access and the rest are kept. A value above 3 would
    // spill into the neighbouring flags.
    field->header.flags_a = uint8_t((field->header.flags_a & ~0x03) | access);
    symbol_entry* symbol = make_symbol(sk_field, Name(name), null_source_position);
    symbol->value.field = field;
    symbol->flags_a |= sfa_class_member;
    symbol->parent = owner;
    return symbol;
  }
  // The member as the derived class sees it, with the access it is reached with.
  symbol_entry* SeenFromDerived(symbol_entry* member) {
    symbol_entry* projection = make_symbol(sk_projection, member->identifier, null_source_position);
    projection->value.projection->projected = member;
    projection->value.projection->base_class = b_in_d_;
    projection->flags_a |= sfa_class_member;
    projection->parent = derived_;
    // Through public derivation a public or protected member keeps its access, while a private one
    // becomes ac_none, which is what makes it unreachable from D.
    projection->word2.flag_byte = combine_access(access_for_symbol(member), ac_public);
    return projection;
  }
  // Opens the body of a member function of `owner` inside its class definition.
  static routine_entry* OpenMemberFunction(type_entry* owner) {
    // The class scope goes on first so that the function body is nested in it. Both stay open on
    // return, and the checks that follow run in the context of that body.
    push_scope_of_kind(sk_class, -1, owner, nullptr);
    routine_entry* routine = OpenFunction("f");
    routine->header.flags_b |= 0x02;
    routine->header.parent_scope = owner->class_type.supplement->scope;
    return routine;
  }
  static id_locator LocatorFor(symbol_entry* symbol, source_position position) {
    id_locator locator = locator_template;
    locator.identifier = symbol->identifier;
    locator.position = position;
    // Naming the symbol here means that the locator is already resolved; the checks work on this
    // symbol and no lookup by name is needed.
    locator.specific_symbol = symbol;
    return locator;
  }

  type_entry* base_ = nullptr;
  type_entry* derived_ = nullptr;
  base_class_entry* b_in_d_ = nullptr;
};

TEST_F(Access, AccessCombinesAlongADerivation) {
  struct Case {
    uint8_t member, derivation, combined;
  } cases[] = {{ac_public, ac_public, ac_public},     {ac_protected, ac_public, ac_protected},
               {ac_public, ac_protected, ac_protected}, {ac_public, ac_private, ac_private},
               {ac_private, ac_public, ac_none},        {ac_protected, ac_none, ac_none}};
  // The result is the stricter of the two, except that a private member never survives a
  // derivation: private through public gives ac_none, whereas public through private gives
  // ac_private.
  for (const Case& c : cases) EXPECT_EQ(combine_access(c.member, c.derivation), c.combined);
}

TEST_F(Access, APrivateMemberOfABaseIsInaccessibleInTheDerivedClassOncePerLocator) {
  symbol_entry* hidden = SeenFromDerived(Member(base_, "p", ac_private));
  symbol_entry* open = SeenFromDerived(Member(base_, "q", ac_public));
  OpenMemberFunction(derived_);
  EXPECT_FALSE(symbol_is_accessible(hidden));
  EXPECT_TRUE(symbol_is_accessible(open));
  id_locator locator = LocatorFor(hidden, At(3, 5));
  resolve_locator_with_access_check(&locator, false, nullptr);
  // The second call uses the same locator, in which the first has set lnf_access_error_reported,
  // so only one message is composed. A fresh locator would not carry that mark.
  resolve_locator_with_access_check(&locator, false, nullptr);
  EXPECT_THAT(Composed(), ElementsAre("%nd is inaccessible"));
  EXPECT_THAT(Printed(), HasSubstr("Error[Pe265]"));
  EXPECT_TRUE(locator.name_flags & lnf_access_error_reported);
}

TEST_F(Access, SpecialMemberFunctionsAndCfrontTypesHaveTheirOwnMessages) {
  routine_entry* constructor = alloc_routine();
  constructor->special_kind = rsk_constructor;
  symbol_entry* constructor_symbol = make_symbol(sk_member_function, Name("B"), null_source_position);
  constructor_symbol->value.routine = constructor;
  issue_access_error(0, 0, constructor_symbol, nullptr, nullptr, nullptr);
  symbol_entry* type_symbol = make_symbol(sk_type, Name("T"), null_source_position);
  // The mode only changes the message for the type: the same symbol draws the cfront warning here
  // and the ordinary text once the mode is off again.
  scope_language.cfront_mode = true;
  issue_access_error(0, 0, type_symbol, nullptr, nullptr, nullptr);
  scope_language.cfront_mode = false;
  issue_access_error(0, 0, type_symbol, nullptr, nullptr, nullptr);
  EXPECT_THAT(Composed(), ElementsAre("%nfd is inaccessible",
                                      "%nd is an inaccessible type (allowed for cfront compatibility)",
                                      "%nd is inaccessible"));
  EXPECT_THAT(Printed(), HasSubstr("Warning[Pe482]"));
}

TEST_F(Access, AProtectedMemberIsReachedThroughADerivedObjectOnly) {
  symbol_entry* member = Member(base_, "q", ac_protected);
  symbol_entry* seen = SeenFromDerived(member);
  OpenMemberFunction(derived_);
  // The fourth argument is the class of the object. Both calls are made from a member of D, so
  // only that class decides: D passes, and B, which need not be a D, fails.
  EXPECT_TRUE(check_protected_member_access(seen, derived_, &seen->position, derived_, nullptr));
  EXPECT_THAT(Composed(), ElementsAre());
  source_position at = At(7, 9);
  EXPECT_FALSE(check_protected_member_access(seen, derived_, &at, base_, nullptr));
  EXPECT_THAT(Composed(), ElementsAre("protected %nd is not accessible through a %t pointer or object"));
}

TEST_F(Access, AFriendRoutineUsesPrivateMembersAndSoDoesALocalClassInIt) {
  symbol_entry* member = Member(base_, "p", ac_private);
  OpenFunction("g");
  // Checked before friendship is granted, to show that the later success comes from
  // routine_friends and not from the open function.
  EXPECT_FALSE(symbol_is_accessible(member));
  befriending_class friend_of_base = {nullptr, base_};
  routine_friends = &friend_of_base;
  EXPECT_TRUE(symbol_is_accessible(member));
  type_entry* local = ClassWithScope("L");
  // The class callback returns null for every class, so L has no friendship of its own; access can
  // only come from the enclosing function g.
  push_scope_of_kind(sk_class, -1, local, nullptr);
  EXPECT_TRUE(symbol_is_accessible(member));
}

TEST_F(Access, AnAmbiguousNameIsReportedAndEverythingPassesWhileCheckingIsSuppressed) {
  symbol_entry* hidden = SeenFromDerived(Member(base_, "p", ac_private));
  hidden->flags_b |= sfb_ambiguous;
  id_locator locator = LocatorFor(hidden, At(2, 1));
  EXPECT_TRUE(locator_symbol_is_ambiguous(&locator, false, false));
  EXPECT_THAT(Composed(), ElementsAre("%no is ambiguous"));
  EXPECT_TRUE(locator.state_flags & lsf_erroneous);
  // The ambiguity mark is taken off so that the last check is about access alone.
  hidden->flags_b &= uint8_t(~sfb_ambiguous);
  OpenMemberFunction(derived_);
  // Set after the body is opened, because opening it changes scope_depth. Without this flag the
  // same private member is inaccessible from a member of D.
  scope_stack[scope_depth].flags[2] |= sf2_template_definition_context;
  EXPECT_TRUE(symbol_is_accessible(hidden));
}

TEST_F(Access, DeferredChecksReportOnceWhenTheDeclarationIsKnown) {
  symbol_entry* hidden = SeenFromDerived(Member(base_, "p", ac_private));
  access_hooks.current_token_sequence = [] { return 12; };
  // With this flag on the scope the failed check is queued instead of reported, which is why
  // nothing is composed until the routine is supplied.
  scope_stack[deferred_access_scope_depth].flags[2] |= sf2_defers_access_checks;
  id_locator first = LocatorFor(hidden, At(4, 2));
  resolve_locator_with_access_check(&first, false, nullptr);
  EXPECT_THAT(Composed(), ElementsAre());
  routine_entry* routine = alloc_routine();
  check_deferred_access_for_routine(routine);
  EXPECT_THAT(Composed(), ElementsAre("%nd is inaccessible"));
  // An empty queue shows that the check was consumed, so it cannot be reported again for a later
  // declaration.
  EXPECT_EQ(scope_stack[deferred_access_scope_depth].deferred_access_checks_head, nullptr);
}

}  // namespace
