// Equality of expression trees: a copy equals its original; an operator, an operand, an entity,
// a flag or the result type that differs makes trees unequal; error nodes never equal anything;
// dynamic initializations compare their expressions; a kind with no rule is an internal error.
#include "compiler_core/parser/tqf/il/constant_sharing.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il/il_copy.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "tests/compiler_core/parser/tqf/types/TypeSystemFixture.h"
#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

namespace {

// These tests build small trees of the form variable, operator, constant and compare them in
// pairs. The fixture swaps three entries of the global fe_unit_hooks table, so that scope
// questions are answered with the file scope, and restores the table afterwards. The static
// helpers build their nodes anew on each call, so two trees made from the same arguments can be
// equal only through their contents. An entity is common to two trees only when a test passes the
// same variable to both.
class ExpressionEquality : public TypeSystemFixture {
protected:
  ExpressionEquality() : saved_hooks(fe_unit_hooks) {
    fe_unit_hooks.current_declaration_depth = [] { return 0; };
    fe_unit_hooks.ensure_il_scope_at_depth = [](int32_t) { return il_header.file_scope; };
    fe_unit_hooks.scope_tails_at_depth = [](int32_t) { return &TestFileTails(); };
    install_type_identity_answers();
  }
  ~ExpressionEquality() override { fe_unit_hooks = saved_hooks; }

  static type_entry* Int(uint8_t kind = ik_int) { return cached_integer_type(kind); }
  // Two calls give two distinct entities of the same type, which is what makes v and w different
  // operands later.
  static variable_entry* Variable() {
    variable_entry* variable = alloc_variable(2);
    variable->type = Int();
    return variable;
  }
  static expr_node* Constant(uint64_t value) {
    constant_entry* constant = alloc_constant(ck_integer);
    integer_constant_of_kind(constant, value, ik_int);
    return make_unshared_constant_node(constant);
  }
  // variable `op` value, of the result type.
  static expr_node* Operation(uint8_t op, variable_entry* variable, uint64_t value, type_entry* result = Int()) {
    expr_node* left = make_variable_lvalue_node(variable);
    // Operands form a list through next, and make_operator_node receives only its head, so the
    // constant is linked first.
    left->next = Constant(value);
    return make_operator_node(op, result, left);
  }

  fe_unit_hook_table saved_hooks;
};

TEST_F(ExpressionEquality, TreesAreEqualOnlyWhenEveryNodeAgrees) {
  variable_entry* v = Variable();
  variable_entry* w = Variable();
  expr_node* sum = Operation(eok_add, v, 1);
  EXPECT_TRUE(compare_expressions(sum, copy_expr_tree(sum, 0), 0));
  EXPECT_TRUE(compare_expressions(sum, Operation(eok_add, v, 1), 0));
  expr_node* not_lvalue = make_variable_lvalue_node(v);
  // Only the lvalue bit is cleared. The cast is there because ~ promotes its operand to int.
  not_lvalue->flags &= uint8_t(~enf_lvalue);
  struct Case {
    const char* what;
    expr_node* other;
  };
  // Each of the first four rows departs from v + 1 in one respect: v + 2 changes only the
  // constant, and the unsigned row keeps both operands and changes only the result type.
  const Case cases[] = {
      {"another constant", Operation(eok_add, v, 2)},
      {"another variable", Operation(eok_add, w, 1)},
      {"another operator", Operation(eok_subtract, v, 1)},
      {"another result type", Operation(eok_add, v, 1, Int(ik_unsigned_int))},
      {"another kind", make_variable_lvalue_node(v)},
      {"absent", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(compare_expressions(sum, c.other, 0));
  }
  // Same kind and same variable: the cleared flag alone makes these two unequal.
  EXPECT_FALSE(compare_expressions(make_variable_lvalue_node(v), not_lvalue, 0));
  // Two absent trees are equal, while the "absent" row above shows that one absent tree is not.
  EXPECT_TRUE(compare_expressions(nullptr, nullptr, 0));
  expr_node* error = alloc_expr_node(enk_error);
  // The same node stands on both sides, so equal pointers must not be taken as a shortcut ahead of
  // the error check.
  EXPECT_FALSE(compare_expressions(error, error, 0));
}

TEST_F(ExpressionEquality, DynamicInitializationsCompareTheirExpressions) {
  variable_entry* v = Variable();
  // Each call makes a new record, so the records compared below are never the same object.
  auto init = [](expr_node* expression) {
    dynamic_init* record = alloc_dynamic_init(dik_expression);
    record->expression = expression;
    return record;
  };
  EXPECT_TRUE(compare_dynamic_inits(init(Operation(eok_add, v, 1)), init(Operation(eok_add, v, 1)), 0));
  EXPECT_FALSE(compare_dynamic_inits(init(Operation(eok_add, v, 1)), init(Operation(eok_add, v, 3)), 0));
  expr_node* wrapped = alloc_expr_node(enk_dynamic_init);
  wrapped->init = init(Operation(eok_add, v, 1));
  wrapped->type = Int();
  expr_node* same = alloc_expr_node(enk_dynamic_init);
  same->init = init(Operation(eok_add, v, 1));
  same->type = Int();
  // The two nodes hold different records, so the comparison has to go through them down to v + 1.
  EXPECT_TRUE(compare_expressions(wrapped, same, 0));
}

TEST_F(ExpressionEquality, AKindWithoutARuleIsAnInternalError) {
  expr_node* condition = alloc_expr_node(enk_condition);
  // Passing one node twice rules out any difference between the sides; the stop comes from the
  // kind itself.
  std::string report = StopReport([&] { compare_expressions(condition, condition, 0); });
  EXPECT_NE(report.find("compare_expressions: bad expr kind"), std::string::npos) << report;
}

}  // namespace
