/* References as pointers. The pointer type of a lowered node is a new plain pointer to the
   referenced type: the reference types themselves are shared with the parse, which goes on
   after a routine body is lowered. */
#include "compiler_core/parser/tqf/lower_il/reference_lowering.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/lower_il/class_rvalues.h"
#include "compiler_core/parser/tqf/lower_il/lowering_builders.h"
#include "compiler_core/parser/tqf/lower_il/temporaries.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

namespace {

type_entry* pointer_for_reference(type_entry* reference_type) {
  return make_pointer_type(type_pointed_to(reference_type), false, false);
}

void retype_reference(expr_node* node) {
  if (node->type && type_is_reference(node->type)) node->type = pointer_for_reference(node->type);
}

}  // namespace

bool reference_node_is_lowered(const expr_node* node) {
  // A reference variable or data member holds the address of the object it refers to.
  if (node->kind == enk_variable || node->kind == enk_field) return true;
  // So does a constant one: an object bound to a reference template parameter.
  if (node->kind == enk_constant) return node->constant->kind == ck_address;
  if (node->kind != enk_operation) return false;
  switch (node->operation.op) {
    case eok_reference_value:
    case eok_dot_field:
    case eok_arrow_field:
    case eok_call:
    case eok_dot_call:
    case eok_arrow_call: return true;
    default: return false;
  }
}

void lower_reference_value(expr_node* node) {
  expr_node* operand = first_operand(node);
  if (!operand) assertion_failed("lower_expr:", "reference without operand");
  retype_reference(node);
  if (type_is_class(operand->type) && !is_lvalue(operand)) {
    // A class rvalue is an object already (a temporary, or the one a call built): the
    // reference is its address.
    materialize_class_rvalue(operand, node->type);
    copy_expr_node(node, operand);
    return;
  }
  if (is_lvalue(operand)) {
    mark_lvalue_address_taken(operand);
    node->operation.op = eok_address_of;
    return;
  }
  // A reference to const bound to a value refers to a temporary holding it.
  variable_entry* temporary = assign_expr_to_temp(operand);
  expr_node* address = address_of_variable_expr(temporary);
  address->type = node->type;
  operand->next = address;
  reinit_as_operation(node, eok_comma, node->type, false, operand);
}

void lower_reference_indirect(expr_node* node) {
  expr_node* operand = first_operand(node);
  if (!operand) assertion_failed("lower_expr:", "reference indirection without operand");
  retype_reference(operand);
  node->operation.op = eok_indirect;
}
