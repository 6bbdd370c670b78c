// C++ variables defined without initializer: what their dynamic initialization holds (the
// default constructor, a destructor alone, the construction repeated over an array) and what
// is left without one (plain old data, extern declarations); the same constructions for the
// members a constructor's list leaves out, and a destructor's destructions of its members.
#include "tests/compiler_core/parser/tqf/decl_inits/CplusplusObjectFixture.h"

#include "compiler_core/parser/tqf/decl_inits/default_initialization.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/lookup/cplusplus_lookup.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/symbol_tbl/special_members.h"
#include "compiler_core/parser/tqf/types/class_derivation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using DefaultInitialization = CplusplusObjectFixture;

TEST_F(DefaultInitialization, ClassObjectsGetTheCallsTheirClassNeeds) {
  struct Case {
    const char* source;
    const char* initialization;
  };
  const Case cases[] = {
      {"struct C { C(); }; C v;", "ctor"},
      {"struct C { C(); ~C(); }; C v;", "ctor ~"},
      {"struct D { ~D(); }; D v;", "none ~"},
      {"struct C { C(); ~C(); }; C v[3];", "repeat 3 of ctor ~"},
      {"struct C { C(); }; C v[2][2];", "repeat 4 of ctor"},
      // A member with a constructor gives its class the default constructor that builds it.
      {"struct A { A(); }; struct H { A a; }; H v;", "ctor"},
      {"struct P { int i; }; P v;", "no initializer"},
      {"struct C { C(); }; extern C v;", "no initializer"},
      {"struct C { C(); }; extern C v; C v;", "ctor"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(CplusplusUnit(c.source), Strings{});
    EXPECT_EQ(Initialization("v"), c.initialization);
  }
}

TEST_F(DefaultInitialization, WithExceptionsEachElementOfAnArrayIsDestroyedOnItsOwn) {
  // An element built before a later one throws is destroyed by itself.
  type_language.exceptions_enabled = true;
  EXPECT_EQ(CplusplusUnit("struct C { C(); ~C(); }; C v[3];"), Strings{});
  EXPECT_EQ(Initialization("v"), "repeat 3 of ctor ~ ~");
}

TEST_F(DefaultInitialization, TheConstructorCalledIsTheDefaultOne) {
  EXPECT_EQ(CplusplusUnit("struct C { C(int); C(); C(long); }; C v;"), Strings{});
  auto record = static_cast<dynamic_init*>(VariableOf("v")->initializer);
  bool ambiguous = false;
  bool no_call = false;
  symbol_entry* chosen = find_default_constructor(Tag("C"), &ambiguous, &no_call);
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(record->constructor.constructor, chosen->value.routine);
  EXPECT_EQ(record->constructor.arguments, nullptr);
}

// "member: initialization" for each record of the special member's list (a base as its
// class's name), "(implicit)" marking what no mem-initializer asked for.
Strings MemberRecords(symbol_entry* special) {
  Strings records;
  il_scope* scope = routine_scope(unwrapped_symbol(special)->value.routine);
  if (!scope) return {"no body"};
  for (auto record = static_cast<ctor_init*>(scope->ctor_inits); record; record = record->next) {
    const char* name = record->kind == 2 ? static_cast<field_entry*>(record->target)->header.name
                                         : static_cast<base_class_entry*>(record->target)->base_class_type->header.name;
    std::string implicit = (record->init && (record->init->flags[2] & dif2_implicit)) ? " (implicit)" : "";
    std::string init = record->init ? "kind " + std::to_string(record->init->kind) : "none";
    if (record->init && record->init->routine) init += " ~";
    records.push_back(std::string(name) + ": " + init + implicit);
  }
  return records;
}

symbol_entry* DefaultConstructorOf(type_entry* class_type) {
  bool ambiguous = false;
  bool no_call = false;
  return find_default_constructor(class_type, &ambiguous, &no_call);
}

TEST_F(DefaultInitialization, ConstructorsBuildAndDestructorsDestroyTheMembersOfClassesWithThem) {
  const char* unit = "struct L { L(); ~L(); };\n"
                     "struct B { B() : n() { } ~B() { } L a; int n; L b[2]; };";
  EXPECT_EQ(CplusplusUnit(unit), Strings{});
  symbol_entry* constructor = DefaultConstructorOf(Tag("B"));
  ASSERT_NE(constructor, nullptr);
  // Declaration order; the array's construction is one repeated call (kind 6). A member built
  // is destroyed by the destructor's list, or, with exceptions, when a later one throws.
  EXPECT_EQ(MemberRecords(constructor), (Strings{"a: kind 5 (implicit)", "n: kind 1", "b: kind 6 (implicit)"}));
  // Destruction runs last member first.
  EXPECT_EQ(MemberRecords(Info("B")->destructor), (Strings{"b: kind 0 ~ (implicit)", "a: kind 0 ~ (implicit)"}));

  type_language.exceptions_enabled = true;
  EXPECT_EQ(CplusplusUnit(unit), Strings{});
  EXPECT_EQ(MemberRecords(DefaultConstructorOf(Tag("B"))),
            (Strings{"a: kind 5 ~ (implicit)", "n: kind 1", "b: kind 6 ~ (implicit)"}));
}

TEST_F(DefaultInitialization, ConstructorsBuildTheirBasesFirstAndDestructorsDestroyThemLast) {
  const char* unit = "struct L { L(); ~L(); };\n"
                     "struct N { N(int); };\n"
                     "struct D : public L, public N { D() : m(), N(1) { } ~D() { } L m; };";
  // The base named after the member is still built first.
  EXPECT_EQ(CplusplusUnit(unit), Strings{"3: Remark[Pe1719]"});
  EXPECT_EQ(MemberRecords(DefaultConstructorOf(Tag("D"))),
            (Strings{"L: kind 5 (implicit)", "N: kind 5", "m: kind 5"}));
  EXPECT_EQ(MemberRecords(Info("D")->destructor), (Strings{"m: kind 0 ~ (implicit)", "L: kind 0 ~ (implicit)"}));
}

}  // namespace

namespace {

TEST_F(DefaultInitialization, TheOldUnnamedFormInitializesTheOnlyBaseAsAnAnachronism) {
  const char* unit = "struct N { N(int); };\n"
                     "struct D : public N { D() : (1) { } };";
  EXPECT_EQ(CplusplusUnit(unit), (Strings{"2: Error[Pe360]", "2: Error[Pe291]"}));
  front_end_settings.anachronisms = true;
  EXPECT_EQ(CplusplusUnit(unit), Strings{"2: Warning[Pe358]"});
  front_end_settings.anachronisms = false;
  EXPECT_EQ(MemberRecords(DefaultConstructorOf(Tag("D"))), Strings{"N: kind 5"});
}

}  // namespace
