/* The full-expression entries of statements. Each saves the current expression stack, scans
   on an empty one in an evaluated context that inherits what the saved entry passes on, makes
   the expression node, finishes the full expression's temporaries and restores the stack. */
#include "compiler_core/parser/tqf/expr/full_expression_entries.h"

#include "compiler_core/parser/tqf/expr/named_return_values.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/expression_lists.h"
#include "compiler_core/parser/tqf/expr/operator_scanners.h"
#include "compiler_core/parser/tqf/expr/overloaded_function_addresses.h"
#include "compiler_core/parser/tqf/expr/precedence.h"
#include "compiler_core/parser/tqf/expr/scan_expr.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operand_casts.h"
#include "compiler_core/parser/tqf/expr/conversion_functions.h"
#include "compiler_core/parser/tqf/exprutil/operand_checks.h"
#include "compiler_core/parser/tqf/exprutil/operand_conversions.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/exprutil/operation_operands.h"
#include "compiler_core/parser/tqf/exprutil/temporaries.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/lexical/token_replay.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

namespace {

/* `variable_entry::storage_kind` of an automatic variable or parameter. */
constexpr uint8_t automatic_storage_kind = 2;

/* The end of a statement's full expression: the result takes the expression's lifetime, the
   enclosing stack is back and the end of the expression is recorded. */
expr_node* finish_full_expression(own_full_expression* full, const operand& value, expr_node* node) {
  node = finish_expr_lifetime(node);
  full->end();
  last_expr_end_position = value.end_position;
  return node;
}

}  // namespace

void convert_switch_condition_operand(operand* value) {
  // A class selector is the result of its one conversion function to an integral type.
  if (cplusplus_mode() && type_is_class(value->type)) {
    prepare_operand_value(value, pov_keep_lvalue);
    if (value->kind != opk_error) convert_selector_by_conversion_function(value);
  }
  prepare_operand_value(value, 0);
  if (value->kind == opk_error) return;
  if (!type_is_integral(value->type) && !type_is_template_param(value->type)) {
    check_operand_integral(value);
    return;
  }
  if (language_dialect == ld_old_c) cast_operand_simple(cached_integer_type(ik_int), value, true);
  else promote_operand(value);
}

namespace {

/* A GNU statement expression keeps the value of its last expression statement. */
bool closes_statement_expression() {
  if (curr_token.code == tok_rbrace) return true;
  uint32_t next_tsn = 0;
  return curr_token.code == tok_semicolon && peek_token_kind(&next_tsn) == tok_rbrace;
}

/* The automatic object whose address the returned pointer is: a local variable or a
   temporary (a compound literal), through casts, member selections and array decay. */
bool address_of_local_entity(expr_node* node, bool* temporary) {
  while (is_operation(node, eok_cast)) node = first_operand(node);
  if (!is_operation(node, eok_address_of) && !is_operation(node, eok_array_to_pointer)) return false;
  expr_node* object = first_operand(node);
  while (is_operation(object, eok_dot_field) || is_operation(object, eok_lvalue_cast)) object = first_operand(object);
  *temporary = object->kind == enk_dynamic_init;
  if (*temporary) return true;
  return object->kind == enk_variable && object->variable->storage_kind == automatic_storage_kind;
}

void check_returned_address(expr_node* node, const source_position& position) {
  bool temporary = false;
  if (!address_of_local_entity(node, &temporary)) return;
  report_expr_diag(temporary ? ec_returning_ptr_to_local_temp : ec_returning_ptr_to_local_variable, &position);
}

/* The local variable a returned reference is bound to, through member selections: the
   reference outlives it (a local reference itself refers elsewhere). */
bool names_local_variable(expr_node* node) {
  while (is_operation(node, eok_dot_field)) node = first_operand(node);
  return node->kind == enk_variable && node->variable->storage_kind == automatic_storage_kind &&
         !type_is_reference(node->variable->type);
}

/* A returned reference bound to a temporary the binding made, or to a local object. */
void check_returned_reference(expr_node* node, bool local_object, const source_position& position) {
  while (is_operation(node, eok_cast) || is_operation(node, eok_reference_value)) node = first_operand(node);
  if (node->kind == enk_dynamic_init) report_expr_diag(ec_return_ref_init_requires_temp, &position);
  else if (local_object) report_expr_diag(ec_returning_ref_to_local_variable, &position);
}

}  // namespace

expr_node* scan_expression_statement(bool force_lifetime, bool keep_extension_keyword, bool no_comma_rule_33,
                                     bool may_end_statement_expression) {
  own_full_expression full(force_lifetime, true);
  uint32_t options = (keep_extension_keyword ? uint32_t(sef_keep_extension_keyword) : 0u) |
                     (no_comma_rule_33 ? uint32_t(sef_no_comma_rule_33) : 0u);
  operand value;
  scan_expr_full(&value, nullptr, 0, options);
  bool kept = may_end_statement_expression && closes_statement_expression();
  if (kept) {
    prepare_operand_value(&value, 0);
  } else {
    check_function_designator_comparison(&value);
    check_expression_has_effect(&value);
  }
  expr_node* node = make_expr_node_from_operand(&value);
  node = finish_full_expression(&full, value, node);
  if (!kept && node->kind != enk_error) mark_result_not_used(node);
  return node;
}

expr_node* scan_condition_expression() {
  own_full_expression full(true, true);
  operand value;
  scan_expr_full(&value, nullptr, 0, 0);
  check_function_designator_comparison(&value);
  prepare_condition_operand(&value);
  if (!convert_operand_to_condition(&value, true)) operand_to_error(&value);
  return finish_full_expression(&full, value, make_expr_node_from_operand(&value));
}

expr_node* scan_switch_condition() {
  own_full_expression full(true, true);
  operand value;
  scan_expr_full(&value, nullptr, 0, 0);
  convert_switch_condition_operand(&value);
  return finish_full_expression(&full, value, make_expr_node_from_operand(&value));
}

expr_node* scan_computed_goto_operand(type_entry* target, int32_t message) {
  own_full_expression full(false, true);
  operand value;
  scan_expr_full(&value, nullptr, 0, 0);
  prepare_operand_value(&value, 0);
  convert_value_for_assignment(&value, target, message, &value.start_position);
  return finish_full_expression(&full, value, make_expr_node_from_operand(&value));
}

expr_node* scan_return_expression(return_descriptor* descriptor) {
  type_entry* return_type = f_skip_typerefs(descriptor->return_type);
  // A C++ scalar is returned as C returns it, a reference binds to the returned object; an
  // object of a class that copies trivially is copied as C copies a structure (the conversion
  // stops where a constructor would build it).
  own_full_expression full(false, true);
  operand value;
  scan_expr_for_cast_target(0, return_type, &value, nullptr, 0);
  note_named_return_value(&value);
  bool void_return = type_is_void(return_type);
  if (void_return) {
    prepare_operand_value(&value, 0);
    bool non_void = value.kind != opk_error && !type_is_void(value.type) && !type_is_error(value.type);
    if (non_void && type_language.gnu_c_mode) {
      if (expr_errors_not_suppressed(ds_warning, descriptor->message, &value.start_position))
        diag_with_types_at(ds_warning, descriptor->message, &value.start_position, value.type, return_type);
    } else if (non_void && !type_is_template_param(value.type)) {
      if (expr_errors_not_suppressed(ds_error, descriptor->message, &value.start_position))
        diag_with_types_at(ds_error, descriptor->message, &value.start_position, value.type, return_type);
      operand_to_error(&value);
    }
  } else {
    // The value initializes the result, so an overloaded name resolves against the result type.
    if (cplusplus_mode()) resolve_overload_set_for_type(&value, descriptor->return_type);
    // A returned class object is copied from the object itself (its copy constructor may need
    // an lvalue), and a conversion function is called for the object itself.
    bool copies_object =
        cplusplus_mode() && (is_class_kind(return_type->kind) || class_declares_conversion_functions(value.type));
    bool reference = type_is_reference(return_type);
    bool local_object = reference && value.kind == opk_expression && names_local_variable(value.value.expr);
    if (!reference) prepare_operand_value(&value, copies_object ? uint32_t(pov_keep_lvalue) : 0u);
    convert_value_for_assignment(&value, descriptor->return_type, descriptor->message, &value.start_position);
    if (value.kind == opk_expression && !reference) check_returned_address(value.value.expr, value.start_position);
    if (value.kind == opk_expression && reference) check_returned_reference(value.value.expr, local_object, value.start_position);
  }
  expr_node* node = finish_full_expression(&full, value, make_expr_node_from_operand(&value));
  if (void_return && node->kind != enk_error) mark_result_not_used(node);
  return node;
}
