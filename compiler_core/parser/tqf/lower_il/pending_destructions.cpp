/* The guarded forms of a pending temporary's destruction. */
#include "compiler_core/parser/tqf/lower_il/pending_destructions.h"

#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il/il_copy.h"
#include "compiler_core/parser/tqf/lower_il/lowering_builders.h"

expr_node* flag_assignment(variable_entry* flag, uint64_t value) {
  return make_variable_assignment(flag, convert_to_type(make_sized_int_constant(value, ik_int), flag->type));
}

statement_entry* cleanup_of(const pending_destruction& taken) {
  statement_entry* call = make_expr_statement(copy_expr_tree(taken.call, 0));
  if (!taken.flag) return call;
  statement_entry* test = alloc_statement(stmk_if);
  test->expr = make_boolean_test(make_variable_node(taken.flag));
  test->part_a = call;
  return test;
}
