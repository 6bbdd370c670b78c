// The scope stack searches of name lookup: the innermost scope with using-directives, and the
// nested-class anachronism, which finds a type declared in a class while a scope of its
// outermost class is open.
#include "tests/compiler_core/parser/tqf/decls/EntityFixture.h"

#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/types/types.h"
#include "compiler_core/parser/tqf/lookup/scope_searches.h"

#include <deque>

namespace {

// Builds small scope stacks and class symbols by hand, then runs the searches on them. A class
// counts as open when a scope on the stack carries its scope number, so an ordinary block given
// this number stands for class A's scope. Nested types hang in a chain on their identifier, and
// the search goes from a type to its outermost class and then to the stack.
constexpr int32_t class_a_scope = 7001;

class ScopeSearches : public EntityFixture {
protected:
  ScopeSearches() {
    Mode(ld_ansi_c);
    front_end_settings.anachronisms = 1;
    class_a_ = Class("A", nullptr);
    class_a_->word2.class_info->class_scope_number = class_a_scope;
  }
  // Both globals steer the searches, so they are reset even when a test ends early.
  ~ScopeSearches() override {
    front_end_settings.anachronisms = 0;
    using_directive_search_depth = -1;
  }

  // A class symbol, a member of `outer` when one is given.
  static symbol_entry* Class(const char* name, symbol_entry* outer) {
    id_locator locator = locator_template;
    find_or_enter_identifier(name, std::strlen(name), &locator.identifier);
    symbol_entry* symbol = make_symbol(sk_class_or_struct, locator.identifier, locator.position);
    type_entry* type = alloc_type(tk_struct);
    type->header.symbol = symbol;
    symbol->value.type = type;
    // The flag and the parent belong together: the parent is the type of the outer class, not its
    // symbol, and leads outwards one class at a time.
    if (outer) {
      symbol->flags_a |= sfa_class_member;
      symbol->parent = outer->value.type;
    }
    return symbol;
  }
  // A scope standing for class A's scope.
  static void OpenClassAScope() {
    push_scope_of_kind(sk_block, -1, nullptr, nullptr);
    // The number is what connects this block with class_scope_number of class A.
    scope_stack[scope_depth].number = class_a_scope;
  }
  // Records the symbol as a nested type of its name.
  void Nested(symbol_entry* symbol) {
    // The new node goes to the front of the identifier's chain. A deque keeps earlier nodes at
    // their addresses when it grows at the end; in a vector the chain could be left dangling.
    nodes_.push_back({symbol->identifier->nested_types, symbol});
    symbol->identifier->nested_types = &nodes_.back();
    symbol->identifier->flags |= idf_names_nested_types;
  }
  static id_locator LocatorOf(symbol_entry* symbol) {
    id_locator locator = locator_template;
    locator.identifier = symbol->identifier;
    return locator;
  }

  symbol_entry* class_a_;
  std::deque<symbol_list_node> nodes_;
};

// The open class scope needn't be the innermost: here a further block lies on top of it. With
// anachronisms off the search finds nothing even while the scope is open.
TEST_F(ScopeSearches, ANestedTypeIsFoundOnlyWhileItsClassScopeIsOpen) {
  symbol_entry* b = Class("B", class_a_);
  Nested(b);
  id_locator locator = LocatorOf(b);
  EXPECT_EQ(find_nested_type_for_anachronism(&locator), nullptr);
  OpenBody();
  OpenClassAScope();
  push_scope_of_kind(sk_block, -1, nullptr, nullptr);
  EXPECT_EQ(find_nested_type_for_anachronism(&locator), b);
  front_end_settings.anachronisms = 0;
  EXPECT_EQ(find_nested_type_for_anachronism(&locator), nullptr);
  front_end_settings.anachronisms = 1;
  pop_scope();
  pop_scope();
  pop_scope();
  EXPECT_EQ(find_nested_type_for_anachronism(&locator), nullptr);
}

// The chain of the name B holds A::B and A::C::B. Both have A as their outermost class, so the
// name is ambiguous and the result is null instead of the first match.
TEST_F(ScopeSearches, TwoNestedTypesOfOneOutermostClassFindNothing) {
  symbol_entry* b = Class("B", class_a_);
  symbol_entry* c = Class("C", class_a_);
  symbol_entry* inner_b = Class("B", c);
  Nested(b);
  Nested(inner_b);
  OpenBody();
  OpenClassAScope();
  id_locator locator = LocatorOf(b);
  EXPECT_EQ(find_nested_type_for_anachronism(&locator), nullptr);
  pop_scope();
  pop_scope();
}

TEST_F(ScopeSearches, TheInnermostScopeWithUsingDirectives) {
  OpenBody();
  push_scope_of_kind(sk_block, -1, nullptr, nullptr);
  // Without any directives the answer is the file scope, depth 0.
  EXPECT_EQ(innermost_scope_with_using_directives(), 0);
  int dummy = 0;
  // Only whether the pointer is null matters to this search, so any address will do.
  scope_stack[1].active_using_directives = &dummy;
  EXPECT_EQ(innermost_scope_with_using_directives(), 1);
  // The global depth takes part as well, and the deeper of the two wins: 2 over 1.
  using_directive_search_depth = 2;
  EXPECT_EQ(innermost_scope_with_using_directives(), 2);
  // Taken out before the scopes are popped, because it doesn't point to real directives.
  scope_stack[1].active_using_directives = nullptr;
  pop_scope();
  pop_scope();
}

}  // namespace
