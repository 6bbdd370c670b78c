/*
 * Converts operands between a reference, the object it refers to and an rvalue that still
 * designates that object. The link between the functions is the eofa_rvalue_reference bit on an
 * operation node: one function sets it after the conversion to an rvalue, and another clears it
 * when the object is wanted back as an lvalue. Each rebuild overwrites the operand in place, so a
 * copy taken beforehand supplies the source context afterwards.
 */
#include "compiler_core/parser/tqf/exprutil/references.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/lvalue_operands.h"
#include "compiler_core/parser/tqf/exprutil/node_values.h"
#include "compiler_core/parser/tqf/exprutil/operand_conversions.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/exprutil/operation_operands.h"
#include "compiler_core/parser/tqf/exprutil/pending_refs.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

void add_reference_indirection(operand* value) {
  if (!is_reference_type(value->type)) assertion_failed("add_reference_indirection:", "not reference type");
  if (in_constant_context()) {
    report_error_operand(ec_expr_not_constant, value);
    set_operand_flags(nc_not_constant, value);
    return;
  }
  operand copy = *value;
  expr_node* node = extract_node_from_operand(value);
  /* The reference itself is read to reach the object. */
  if (is_lvalue(node)) {
    // A reference variable is an lvalue, so its stored value is loaded before the indirection; a
    // call returning a reference is already a value and skips this. Only references with no use
    // bits become reads, so a use already known is kept.
    node = conv_lvalue_expr_to_rvalue(node, nullptr, nullptr, &value->start_position);
    replace_unset_pending_refs_kind(value->pending_refs, prk_plain, prk_read);
  }
  make_lvalue_operand_from_expr(make_indirection_expr(node), value);
  copy_operand_context(value, &copy);
  set_operand_flags(nc_not_constant, value);
  // The reference's own use is settled here. Detaching its entries keeps a later store to the
  // object from marking the reference variable as modified; they stay on the global list until the
  // flush.
  value->pending_refs = value->pending_refs_tail = nullptr;
}

void make_rvalue_reference_result(operand* value) {
  if (value->kind == opk_error) return;
  make_operand_rvalue(value);
  if (value->kind == opk_expression && value->value.expr->kind == enk_operation)
    value->value.expr->operation.flags_a |= eofa_rvalue_reference;
}

bool operand_is_xvalue(const operand* value) {
  return value->kind == opk_expression && value->value_class == vc_rvalue &&
         is_rvalue_reference_result(value->value.expr);
}

void designated_object_of_xvalue(operand* value) {
  if (!operand_is_xvalue(value)) assertion_failed("designated_object_of_xvalue:", "not an rvalue reference result");
  operand copy = *value;
  expr_node* node = value->value.expr;
  type_entry* type = nullptr;
  if (!reconstruct_lvalue_expr(node, false, false, false, &type, nullptr))
    assertion_failed("designated_object_of_xvalue:", "no object designated");
  // Cleared only once the lvalue is rebuilt, since the node no longer stands for an rvalue.
  node->operation.flags_a &= uint8_t(~eofa_rvalue_reference);
  make_lvalue_operand_from_expr(node, value);
  copy_operand_context_and_refs(value, &copy);
}

// An lvalue or error operand passes through unchanged. For a target of `int&&` the answer is
// `int&`.
type_entry* lvalue_reference_for_rvalue_cast(operand* value, type_entry* target) {
  if (value->kind != opk_error && value->value_class == vc_rvalue) {
    if (operand_is_xvalue(value)) designated_object_of_xvalue(value);
    else hold_in_temporary(value, rvalue_type(value->type));
  }
  return make_lvalue_reference_type(type_pointed_to(target));
}
