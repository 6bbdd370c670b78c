// C++ name lookup: tags share the ordinary name space and a variable hides the class beside it;
// inner scopes hide outer ones unless skipped; a namespace named by a qualifier is searched
// through its member table, one nominated by a using-directive where its names appear.
#include "tests/compiler_core/parser/tqf/decls/EntityFixture.h"

#include <gtest/gtest.h>

#include <string>

#include "compiler_core/parser/tqf/lookup/cplusplus_lookup.h"
#include "compiler_core/parser/tqf/lookup/name_lookup.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/scope_stk/using_directives.h"
#include "compiler_core/parser/tqf/symbol_tbl/declare.h"
#include "compiler_core/parser/tqf/symbol_tbl/particular_symbols.h"

namespace {

class CplusplusLookup : public EntityFixture {
protected:
  void SetUp() override {
    Mode(ld_cplusplus);
    sym_tbl_init();
  }
  void TearDown() override {
    Mode(ld_ansi_c);
    sym_tbl_init();
  }
  static id_locator LocatorFor(const char* name) {
    id_locator locator = locator_template;
    find_or_enter_identifier(name, std::strlen(name), &locator.identifier);
    return locator;
  }
  static symbol_entry* Enter(const char* name, uint8_t kind, int32_t depth) {
    return enter_symbol_by_name(name, std::strlen(name), kind, depth);
  }
};

TEST_F(CplusplusLookup, AVariableHidesTheClassOfItsScopeButNotFromATagLookup) {
  symbol_entry* tag = Enter("s", sk_class_or_struct, 0);
  symbol_entry* variable = Enter("s", sk_variable, 0);
  struct Case {
    uint32_t options;
    symbol_entry* expected;
  };
  for (const Case& c : {Case{0, variable}, Case{lo_tag, tag}, Case{lo_class_name, tag}, Case{lo_namespace, nullptr}}) {
    SCOPED_TRACE(c.options);
    id_locator locator = LocatorFor("s");
    EXPECT_EQ(lookup_locator_in_scopes(&locator, c.options), c.expected);
  }
  // A class alone in its scope is found by an ordinary lookup.
  symbol_entry* lone = Enter("t", sk_class_or_struct, 0);
  id_locator locator = LocatorFor("t");
  EXPECT_EQ(lookup_locator_in_scopes(&locator, 0), lone);
}

TEST_F(CplusplusLookup, OnlyAClassTemplateNameOpensAnArgumentList) {
  Enter("T", sk_class_template, 0);
  Enter("c", sk_class_or_struct, 0);
  Enter("v", sk_variable, 0);
  for (const char* name : {"T", "c", "v", "unknown"}) {
    SCOPED_TRACE(name);
    id_locator locator = LocatorFor(name);
    EXPECT_EQ(identifier_names_class_template(&locator), std::string(name) == "T");
    // The question leaves the token's locator as it was.
    EXPECT_EQ(locator.specific_symbol, nullptr);
  }
}

TEST_F(CplusplusLookup, InnerScopesHideOuterOnesUnlessSkipped) {
  symbol_entry* outer = Enter("n", sk_variable, 0);
  // A parameter scope: blocks and bodies of C++ routines open object lifetimes.
  push_scope_of_kind(sk_prototype, -1, nullptr, nullptr);
  symbol_entry* inner = Enter("n", sk_variable, scope_depth);
  id_locator locator = LocatorFor("n");
  EXPECT_EQ(lookup_locator_in_scopes(&locator, 0), inner);
  id_locator skipping = LocatorFor("n");
  EXPECT_EQ(lookup_locator_in_scopes(&skipping, lo_skip_innermost), outer);
  id_locator current = LocatorFor("n");
  EXPECT_EQ(curr_scope_id_lookup(&current, 0), inner);
  pop_scope();
  id_locator after = LocatorFor("n");
  EXPECT_EQ(lookup_locator_in_scopes(&after, 0), outer);
}

TEST_F(CplusplusLookup, AQualifyingNamespaceIsSearchedThroughItsMembers) {
  symbol_entry* space = make_predefined_namespace(pns_std, "std");
  namespace_entry* namespace_value = space->value.namespace_entry_value;
  id_locator name = LocatorFor("size_t");
  symbol_entry* member = make_symbol(sk_type, name.identifier, null_source_position);
  member->parent = namespace_value;
  bool quiet = true;
  add_symbol_to_scope_list(-1, member, &quiet);
  Enter("size_t", sk_variable, 0);

  id_locator qualified = LocatorFor("size_t");
  EXPECT_EQ(lookup_generalized_name(&qualified, namespace_value, false), member);
  id_locator missing = LocatorFor("other");
  EXPECT_EQ(lookup_generalized_name(&missing, namespace_value, false), nullptr);
  // Without the qualifier the file scope's own declaration is found.
  id_locator plain = LocatorFor("size_t");
  EXPECT_NE(lookup_generalized_name(&plain, nullptr, false), member);
}

// `using namespace std;` at file scope: the namespace's members appear at file scope for an
// unqualified lookup, beside what the file scope declares itself; a lookup of the declaring
// scope alone does not follow the directive.
TEST_F(CplusplusLookup, AUsingDirectiveMakesTheNamespacesMembersVisible) {
  symbol_entry* space = make_predefined_namespace(pns_std, "std");
  id_locator name = LocatorFor("speed");
  symbol_entry* member = make_symbol(sk_variable, name.identifier, null_source_position);
  member->parent = space->value.namespace_entry_value;
  bool quiet = true;
  add_symbol_to_scope_list(-1, member, &quiet);
  symbol_entry* own = Enter("level", sk_variable, 0);

  id_locator before = LocatorFor("speed");
  EXPECT_EQ(lookup_locator_in_scopes(&before, 0), nullptr);
  using_declaration_entry* directive = alloc_using_declaration();
  make_using_directive(directive, space, declaration_sequence_number++);
  add_using_directive(directive, 0);

  id_locator found = LocatorFor("speed");
  EXPECT_EQ(lookup_locator_in_scopes(&found, 0), member);
  id_locator plain = LocatorFor("level");
  EXPECT_EQ(lookup_locator_in_scopes(&plain, 0), own);
  id_locator declaring_scope = LocatorFor("speed");
  EXPECT_EQ(lookup_locator_in_scopes(&declaring_scope, lo_current_scope), nullptr);
  id_locator without = LocatorFor("speed");
  EXPECT_EQ(lookup_locator_in_scopes(&without, lo_no_using_directives), nullptr);
  release_using_directives_at_pop(0);
}

}  // namespace
