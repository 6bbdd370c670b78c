// C++ variables defined without initializer: what their dynamic initialization holds (the
// default constructor, a destructor alone, the construction repeated over an array) and what
// is left without one (plain old data, extern declarations); the same constructions for the
// members a constructor's list leaves out, and a destructor's destructions of its members.
#include "tests/compiler_core/parser/tqf/class_decl/ClassFixture.h"

#include "compiler_core/parser/tqf/class_decl/implicit_members.h"
#include "compiler_core/parser/tqf/decl_inits/default_initialization.h"
#include "compiler_core/parser/tqf/decls/decl_seams.h"
#include "compiler_core/parser/tqf/decl_inits/dynamic_initialization.h"
#include "compiler_core/parser/tqf/folding/fold_settings.h"
#include "compiler_core/parser/tqf/func_def/function_definitions.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/lexical/generalized_identifiers.h"
#include "compiler_core/parser/tqf/lookup/cplusplus_lookup.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/statements/statements.h"
#include "compiler_core/parser/tqf/symbol_refs/symbol_refs.h"
#include "compiler_core/parser/tqf/symbol_tbl/special_members.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

class DefaultInitialization : public ClassFixture {
protected:
  DefaultInitialization() {
    declaration_services.default_initialize_variable = default_initialize_variable;
    declaration_services.function_body = function_body;
    special_member_hooks.record_reference = record_special_member_reference;
    special_member_hooks.declare_implicit_default_constructor = [](type_entry*) -> routine_entry* { return nullptr; };
    implicit_member_hooks.assignment_memory = [](size_t index, bool) {
      return index == 0 ? uint8_t(near_memory) : uint8_t(255);
    };
    generalized_identifier_lookup.lookup_name = lookup_generalized_name;
    fold_hooks.dependence_checks_wanted = [] { return false; };
    // Constructor bodies are parsed to their end, where the statements' branch checks run.
    statements_one_time_init();
  }
  ~DefaultInitialization() override {
    finish_function_branch_checks = saved_branch_checks_;
    declaration_services.default_initialize_variable = nullptr;
    declaration_services.function_body = nullptr;
    special_member_hooks = {};
    implicit_member_hooks = {};
    generalized_identifier_lookup.lookup_name = nullptr;
    fold_hooks.dependence_checks_wanted = nullptr;
    type_language.exceptions_enabled = false;
  }

  void (*saved_branch_checks_)(il_scope*) = finish_function_branch_checks;

  Strings CplusplusUnit(const std::string& text) {
    language_dialect = ld_cplusplus;
    scope_stack_one_time_init();
    push_file_scope(false);
    return Unit(text, ld_cplusplus);
  }

  // "ctor", "none", "repeat N of ctor", each with "~" when a destructor is registered; "no
  // initializer" when the variable has none.
  static std::string Initialization(const char* name) {
    variable_entry* variable = VariableOf(name);
    if (!variable) return "no variable";
    if (variable->init_kind != 2) return "no initializer";
    return Describe(static_cast<dynamic_init*>(variable->initializer));
  }

  static class_symbol_supplement* Info(const char* tag) { return Tag(tag)->header.symbol->word2.class_info; }

  static std::string Describe(dynamic_init* record) {
    std::string destructor = record->routine ? " ~" : "";
    switch (record->kind) {
    case dik_constructor:
      return std::string("ctor") + (record->constructor.constructor ? "" : " without routine") + destructor;
    case dik_none:
      return "none" + destructor;
    case dik_nonconstant_aggregate: {
      constant_entry* repeat = record->constant->aggregate.first;
      if (repeat->kind != ck_init_repeat || repeat->repeat.element->kind != ck_dynamic_init) return "odd aggregate";
      return "repeat " + std::to_string(repeat->repeat.count) + " of " + Describe(repeat->repeat.element->init) +
             destructor;
    }
    default:
      return "kind " + std::to_string(record->kind);
    }
  }
};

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

// "member: initialization" for each record of the special member's list, "(implicit)" marking
// what no mem-initializer asked for.
Strings MemberRecords(symbol_entry* special) {
  Strings records;
  il_scope* scope = routine_scope(unwrapped_symbol(special)->value.routine);
  if (!scope) return {"no body"};
  for (auto record = static_cast<ctor_init*>(scope->ctor_inits); record; record = record->next) {
    auto field = static_cast<field_entry*>(record->target);
    std::string implicit = (record->init && (record->init->flags[2] & dif2_implicit)) ? " (implicit)" : "";
    std::string init = record->init ? "kind " + std::to_string(record->init->kind) : "none";
    if (record->init && record->init->routine) init += " ~";
    records.push_back(std::string(field->header.name) + ": " + init + implicit);
  }
  return records;
}

TEST_F(DefaultInitialization, ConstructorsBuildAndDestructorsDestroyTheMembersOfClassesWithThem) {
  EXPECT_EQ(CplusplusUnit("struct L { L(); ~L(); };\n"
                          "struct B { B() : n() { } ~B() { } L a; int n; L b[2]; };"),
            Strings{});
  bool ambiguous = false;
  bool no_call = false;
  symbol_entry* constructor = find_default_constructor(Tag("B"), &ambiguous, &no_call);
  ASSERT_NE(constructor, nullptr);
  // Declaration order; the array's construction is one repeated call (kind 6).
  EXPECT_EQ(MemberRecords(constructor), (Strings{"a: kind 5 ~ (implicit)", "n: kind 1", "b: kind 6 ~ (implicit)"}));
  // Destruction runs last member first.
  EXPECT_EQ(MemberRecords(Info("B")->destructor), (Strings{"b: kind 0 ~ (implicit)", "a: kind 0 ~ (implicit)"}));
}

}  // namespace
