/* ".*" and "->*": the member of an object that a pointer to member designates. A pointer to
   data member selects the member (an lvalue unless ".*" is applied to an rvalue); a pointer to
   member function gives the function bound to the object, for the call that must follow. */
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/binary_operands.h"
#include "compiler_core/parser/tqf/expr/operator_overloading.h"
#include "compiler_core/parser/tqf/expr/operator_scanners.h"
#include "compiler_core/parser/tqf/expr/scan_expr.h"
#include "compiler_core/parser/tqf/exprutil/base_conversions.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operand_checks.h"
#include "compiler_core/parser/tqf/exprutil/operand_conversions.h"
#include "compiler_core/parser/tqf/exprutil/operation_operands.h"
#include "compiler_core/parser/tqf/exprutil/pending_refs.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/types/class_derivation.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_queries.h"

namespace {

constexpr int32_t member_selection_precedence = 15;

/* The operators that no constant expression may hold. */
bool refused_in_context(const source_position& position) {
  switch (expr_stack ? expr_stack->kind : uint8_t(ectx_evaluated)) {
    case ectx_preprocessor: report_expr_error(ec_bad_pp_operator, &position); return true;
    case ectx_integral_constant: report_expr_error(ec_bad_integral_operator, &position); return true;
    case ectx_template_argument: report_expr_error(ec_bad_templ_arg_expr_operator, &position); return true;
    case ectx_constant: report_expr_error(ec_bad_constant_operator, &position); return true;
    default: return false;
  }
}

/* The class of the object the left operand designates (through the pointer for "->*"), or null
   after 44, 131 or 153. */
type_entry* object_class_of(operand* left, bool arrow) {
  prepare_operand_value(left, arrow ? 0 : uint32_t(pov_keep_lvalue));
  if (left->kind == opk_error || type_is_error(left->type)) return nullptr;
  if (arrow && !check_operand_pointer(left, ec_expr_not_pointer)) return nullptr;
  type_entry* object_type = arrow ? type_pointed_to(left->type) : left->type;
  if (type_is_class(object_type)) return f_skip_typerefs(object_type);
  report_operand_error(arrow ? ec_expr_not_ptr_to_class : ec_expr_not_class, left);
  return nullptr;
}

/* The class of the right operand's pointer to member, or null after 380. */
type_entry* member_class_of(operand* right) {
  prepare_operand_value(right, 0);
  if (right->kind == opk_error || type_is_error(right->type)) return nullptr;
  if (type_is_ptr_to_member(right->type)) return f_skip_typerefs(pm_class_type(right->type));
  report_operand_error(ec_expr_not_ptr_to_member, right);
  return nullptr;
}

/* The pointer's class must be the object's or a base of it (521); the object becomes that base
   subobject. */
bool object_fits_member_class(operand* left, type_entry* object_class, type_entry* member_class, operand* right) {
  if (object_class == member_class || f_identical_types(object_class, member_class, 0)) return true;
  if (!find_base_class(object_class, member_class)) {
    report_operand_error_with_types(ec_incompatible_ptr_to_member_selection_operands, object_class, member_class,
                                    right);
    return false;
  }
  convert_operand_to_base_class(left, member_class);
  return left->kind != opk_error;
}

/* The member function the pointer designates, bound to the object for the call. */
void bind_through_member_pointer(operand* left, operand* right, bool arrow, operand* result) {
  operand_node* bound = alloc_operand_node();
  bound->value = *left;
  *result = *right;
  result->value_class = vc_function;
  result->state_flags |= sf_bound_function | (arrow ? sf_object_pointer : 0);
  result->bound_object = bound;
}

}  // namespace

void scan_pointer_to_member_operator(operand* left, operand* result) {
  source_position position = curr_token.start;
  bool arrow = curr_token.code == tok_arrow_star;
  bool refused = refused_in_context(position);
  get_token();
  operand right;
  scan_expr_full(&right, nullptr, member_selection_precedence, 0);
  if (arrow && !refused && binary_operator_overloaded(tok_arrow_star, left, &right, position, result)) {
    set_binary_range(left, &right, result);
    return;
  }
  type_entry* object_class = refused ? nullptr : object_class_of(left, arrow);
  type_entry* member_class = refused ? nullptr : member_class_of(&right);
  if (!object_class || !member_class || !object_fits_member_class(left, object_class, member_class, &right)) {
    make_error_result(left, &right, result);
    return;
  }
  type_entry* object_type = arrow ? type_pointed_to(left->type) : left->type;
  type_entry* member_type = member_selection_type(object_type, right.type);
  bool bound = type_is_routine(member_type);
  source_position start = bound ? right.start_position : left->start_position;
  source_position end = right.end_position;
  if (bound) {
    bind_through_member_pointer(left, &right, arrow, result);
  } else {
    if (is_reference_type(member_type)) assertion_failed("scan_pointer_to_member_operator:", "reference member");
    bool lvalue = arrow || left->value_class == vc_lvalue;
    uint8_t op = arrow ? eok_arrow_member_pointer : eok_dot_member_pointer;
    make_binary_operation_operand(op, left, &right, member_type, lvalue, result, nullptr, &position);
    if (result->kind == opk_expression) result->value.expr->position = position;
  }
  result->start_position = start;
  result->end_position = end;
  if (result->kind == opk_expression) set_node_range_from_operand(result->value.expr, result);
}
