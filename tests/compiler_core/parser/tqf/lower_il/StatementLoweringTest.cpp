// The statements of a C++ body: a body that uses only what C has goes through the C rules,
// and every construct only C++ has stops the lowering, named, before anything is rewritten.
#include "compiler_core/parser/tqf/folding/fold_settings.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/lower_il/expression_rules.h"
#include "compiler_core/parser/tqf/lower_il/lowering_driver.h"
#include "compiler_core/parser/tqf/lower_il/statement_lowering.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "tests/compiler_core/parser/tqf/lower_il/LoweringFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class StatementLowering : public LoweringFixture {
protected:
  StatementLowering() { push_lowering_context(&context, il_header.file_scope, nullptr); }
  ~StatementLowering() override {
    reset_lowering_contexts();
    language_dialect = ld_ansi_c;
    fold_hooks.dependence_checks_wanted = nullptr;
  }

  // `(void)name;`: the C rules drop a cast to void whose value is not used.
  static statement_entry* VoidCastStatement(const char* name) {
    expr_node* cast = make_cast_operation_node(Value(name), cached_void_type());
    cast->flags |= enf_result_not_used;
    return make_expr_statement(cast);
  }

  // A class whose copies the class definition found no trivial copy constructor for.
  static type_entry* CopiedByConstructor() {
    type_entry* class_type = alloc_type(tk_struct);
    class_type->size = 2;
    return class_type;
  }

  lowering_context context{};
};

TEST_F(StatementLowering, ABodyOfWhatCHasIsLoweredByTheCRules) {
  statement_entry* discard = VoidCastStatement("x");
  statement_entry* body = Block(discard);
  // A lifetime tree that destroys nothing (a body keeps one) needs no cleanup code.
  object_lifetime kept{};
  kept.kind = olk_block;
  static_cast<block_record*>(body->part_b)->lifetime = &kept;
  lower_statement(body);
  EXPECT_EQ(Text(discard->expr), "x");
  lower_statement(nullptr);  // nothing to do
}

// In a C++ unit the C rules lower the operators of a body checked to use only what C has.
TEST_F(StatementLowering, InCplusplusALogicalOperatorsOperandsBecomeTruthValues) {
  install_type_identity_answers();
  fold_hooks.dependence_checks_wanted = [] { return false; };  // no templates
  language_dialect = ld_cplusplus;
  expr_node* both = make_operator_node(eok_land, Int(), Value("a"));
  first_operand(both)->next = Value("b");
  lower_statement(Block(make_expr_statement(both)));
  EXPECT_EQ(Text(first_operand(both)), "a != k");
  EXPECT_EQ(Text(first_operand(both)->next), "b != k");
}

TEST_F(StatementLowering, ConstructsOnlyCplusplusHasStopTheLoweringByName) {
  type_entry* reference = make_lvalue_reference_type(Int());
  struct Case {
    const char* what;
    statement_entry* (*make)(type_entry* reference);
    const char* report;
  };
  const Case cases[] = {
      {"a comma yielding a reference",
       [](type_entry* reference) {
         expr_node* left = Value("a");
         left->next = make_variable_node(Variable("r", reference));
         return make_expr_statement(make_operator_node(eok_comma, reference, left));
       },
       "lower_statement: references"},
      {"a reference cast",
       [](type_entry*) { return make_expr_statement(make_operator_node(eok_reference_cast, Int(), Value("p"))); },
       "lower_statement: reference casts"},
      {"a bound member function's address",
       [](type_entry*) { return make_expr_statement(make_operator_node(eok_bound_routine_to_pointer, Int(), Value("o"))); },
       "lower_statement: bound member functions"},
      {"objects to destroy in a nested block",
       [](type_entry*) {
         static object_lifetime lifetime{};
         static object_lifetime child{};
         lifetime.kind = olk_block;
         lifetime.first_child = &child;
         child.destructions = alloc_dynamic_init(dik_constructor);
         statement_entry* inner = Block(ExprStatement("a"));
         static_cast<block_record*>(inner->part_b)->lifetime = &lifetime;
         return inner;
       },
       "lower_statement: objects to destroy"},
      {"a temporary given the value of a class that a constructor copies",
       [](type_entry*) {
         expr_node* temporary = alloc_expr_node(enk_dynamic_init);
         temporary->type = CopiedByConstructor();
         temporary->init = alloc_dynamic_init(dik_expression);
         temporary->init->expression = Value("v");
         return make_expr_statement(temporary);
       },
       "lower_statement: constructions"},
  };
  for (const Case& test : cases) {
    // The construct sits behind a statement that the C rules would rewrite: nothing is.
    statement_entry* plain = VoidCastStatement("before");
    plain->next = test.make(reference);
    statement_entry* body = Block(plain);
    std::string report = StopReport([&] { lower_statement(body); });
    EXPECT_NE(report.find(test.report), std::string::npos) << test.what << ": " << report;
    EXPECT_EQ(Text(plain->expr), "(cast)before") << test.what;
    reset_lowering_contexts();
    push_lowering_context(&context, il_header.file_scope, nullptr);
  }
}

}  // namespace
