/* Class rvalues given an object. A construction's temporary is used where it is: copying it
   again would run no constructor for the copy and would change which object `this` is. */
#include "compiler_core/parser/tqf/lower_il/class_rvalues.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/lower_il/class_copies.h"
#include "compiler_core/parser/tqf/lower_il/insert_location.h"
#include "compiler_core/parser/tqf/lower_il/lowering_builders.h"
#include "compiler_core/parser/tqf/lower_il/temporaries.h"
#include "compiler_core/parser/tqf/symbol_tbl/special_members.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

namespace {

/* What a chain of commas yields: its last operand. */
expr_node* value_of_commas(expr_node* node) {
  while (is_operation(node, eok_comma)) node = second_operand(node);
  return node;
}

void retype_commas(expr_node* node, type_entry* type) {
  for (; is_operation(node, eok_comma); node = second_operand(node))
    reinit_as_operation(node, eok_comma, type, false, first_operand(node));
}

expr_node* address_of_temporary(variable_entry* temporary, type_entry* pointer_type) {
  expr_node* address = address_of_variable_expr(temporary);
  address->type = pointer_type;
  return address;
}

/* A statement expression whose last statement yields one of those temporaries (a value that
   outlives the statement's own temporaries is kept in one) yields its address instead. */
bool yields_temporary_address(expr_node* node, type_entry* pointer_type) {
  if (node->kind != enk_statement) return false;
  statement_entry* final = last_statement_in_block(node->statement);
  if (!final || final->kind != stmk_expression || !final->expr) return false;
  expr_node* yielded = value_of_commas(final->expr);
  if (yielded->kind != enk_variable || !is_unnamed_temporary(yielded->variable)) return false;
  copy_expr_node(yielded, address_of_temporary(yielded->variable, pointer_type));
  retype_commas(final->expr, pointer_type);
  node->type = pointer_type;
  return true;
}

}  // namespace

void materialize_class_rvalue(expr_node* value, type_entry* pointer_type) {
  if (is_lvalue(value) || !type_is_class(value->type))
    assertion_failed("materialize_class_rvalue:", "not a class rvalue");
  expr_node* last = value_of_commas(value);
  if (last->kind == enk_variable && is_unnamed_temporary(last->variable)) {
    copy_expr_node(last, address_of_temporary(last->variable, pointer_type));
    retype_commas(value, pointer_type);
    return;
  }
  if (yields_temporary_address(last, pointer_type)) {
    retype_commas(value, pointer_type);
    return;
  }
  // A class whose copy constructor copies its bytes is copied by the assignment (its end, if
  // it has one, is the business of whoever made the value).
  if (!class_copies_bitwise(value->type)) not_built_yet("materialize_class_rvalue: copies by a constructor");
  expr_node* moved = make_wrapping_expr_node(value);
  variable_entry* temporary = assign_expr_to_temp(moved);
  moved->next = address_of_temporary(temporary, pointer_type);
  reinit_as_operation(value, eok_comma, pointer_type, false, moved);
}
