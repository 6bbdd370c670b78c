/* A subscript "a[i]", also written "i[a]": the pointer operand must point to an object type
   (in GNU C also to void or a function, with a warning), the index must be integral, and the
   result is an lvalue of the element type whose constant index is checked against the bounds
   of a known array. Subscripts are refused in #if and integral constant expressions, where the
   index is still scanned. */
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/error/pending_services.h"
#include "compiler_core/parser/tqf/expr/operator_overloading.h"
#include "compiler_core/parser/tqf/expr/operator_scanners.h"
#include "compiler_core/parser/tqf/expr/scan_expr.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operand_checks.h"
#include "compiler_core/parser/tqf/exprutil/operand_conversions.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/exprutil/operation_operands.h"
#include "compiler_core/parser/tqf/exprutil/pending_refs.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

namespace {

constexpr int32_t rule_array_indexing = 142;

/* The element type the pointer operand designates, or the error type after a message. */
type_entry* element_type_of(operand* pointer, const source_position& position) {
  if (type_language.gnu_c_mode && is_pointer_type(pointer->type)) {
    type_entry* pointee = f_skip_typerefs(type_pointed_to(pointer->type));
    if (type_is_void(pointee) || type_is_routine(pointee)) {
      report_expr_diag(ec_nonobject_pointer_arithmetic, &position);
      return type_pointed_to(pointer->type);
    }
  }
  if (!check_operand_object_pointer(pointer, ec_expr_not_pointer_to_object)) return cached_error_type();
  return type_pointed_to(pointer->type);
}

/* MISRA C: only objects declared as arrays are indexed. */
void check_array_indexing(operand* pointer, const source_position& position) {
  bool array_object = false;
  if (pointer->kind == opk_expression) {
    expr_node* node = pointer->value.expr;
    array_object = node->kind == enk_variable ||
                   (node->kind == enk_operation && node->operation.op == eok_array_to_pointer);
  } else if (pointer->kind == opk_constant) {
    array_object = pointer->value.constant.kind == ck_address;
  }
  if (!array_object)
    diag_at_if_enabled(ds_discretionary_error, ec_misra_array_indexing, rule_array_indexing, &position);
}

void build_subscript(operand* left, operand* index_or_pointer, const source_position& position, operand* result) {
  prepare_operand_value(left, pov_no_unaligned_warning);
  prepare_operand_value(index_or_pointer, pov_no_unaligned_warning);
  bool index_first = type_is_integral(left->type);
  operand* pointer = index_first ? index_or_pointer : left;
  operand* index = index_first ? left : index_or_pointer;
  if (left->kind == opk_error || index_or_pointer->kind == opk_error) {
    make_error_operand(result);
    return;
  }
  type_entry* element = element_type_of(pointer, position);
  bool index_ok = !reject_scoped_enum_operand(index, &position) && check_operand_integral(index);
  if (type_is_error(element) || !index_ok) {
    make_error_operand(result);
    return;
  }
  check_array_indexing(pointer, position);
  pending_symbol_ref* refs = pointer->pending_refs;
  pending_symbol_ref* refs_tail = pointer->pending_refs_tail;
  bool unaligned = pointer->source_flags & src_unaligned_member;
  make_binary_node(left, index_or_pointer, eok_subscript, element, true, result);
  if (result->kind != opk_expression) return;
  if (index_first) result->value.expr->operation.flag_word |= eow_index_first;
  bool exact_end = false;
  int32_t message = 0;
  if (!pointer_offset_in_bounds(result->value.expr, &exact_end, &message)) report_expr_diag(message, &position);
  result->pending_refs = refs;
  result->pending_refs_tail = refs_tail;
  if (unaligned) result->source_flags |= src_unaligned_member;
}

/* Only a member operator function subscripts, so only a class operand can select one. */
bool subscript_operator_overloaded(const source_position& position, operand* left, operand* index, operand* result) {
  if (!cplusplus_mode() || !(operand_may_overload(left) || operand_may_overload(index))) return false;
  return check_for_operator_overloading({opname_kind_for_token(tok_lbracket), false, true, true, true}, left, index,
                                        position, result);
}

}  // namespace

void scan_subscript_operator(operand* left, operand* result, bool offsetof_mode) {
  source_position position = curr_token.start;
  bool refused = !offsetof_mode && refused_in_pp_or_integral_constant(position);
  get_token();
  ++expr_stack->paren_depth;
  ++curr_stop_tokens().counts[tok_rbracket];
  operand index;
  scan_expr_full(&index, nullptr, 0, 0);
  --curr_stop_tokens().counts[tok_rbracket];
  --expr_stack->paren_depth;
  source_position end = curr_token.end;
  expect_token_or_diag(tok_rbracket, ec_exp_rbracket);
  source_position start = left->start_position;
  if (refused) {
    free_operand_pending_refs(left);
    free_operand_pending_refs(&index);
    make_error_operand(result);
  } else if (!subscript_operator_overloaded(position, left, &index, result)) {
    build_subscript(left, &index, position, result);
  }
  set_operand_range(result, start, end);
  set_operand_flags(nc_not_integral_constant, result);
}
