/* The constant-expression entries of the scanner: #if expressions, integral constant
   expressions (array bounds, bit-field widths, case labels, enumerators) and other constant
   expressions. Each scans in an expression-stack entry of its own and leaves a constant. */
#include "compiler_core/parser/tqf/expr/scan_expr.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/operator_scanners.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operand_conversions.h"
#include "compiler_core/parser/tqf/exprutil/node_values.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

namespace {

/* Scans in the entry already pushed and leaves its value in `constant`. */
void scan_into_constant(operand* value, uint32_t options, constant_entry* constant) {
  scan_expr_full(value, nullptr, 0, options);
  prepare_operand_value(value, 0);
  operand_to_constant(value, constant);
}

bool integral_constant(const constant_entry* constant) {
  bool integral_value = constant->kind == ck_integer || constant->kind == ck_template_param;
  return integral_value && (type_is_integral(constant->type) || type_is_template_param(constant->type));
}

}  // namespace

void scan_preprocessing_expression(constant_entry* constant) {
  expr_stack_entry* saved = expr_stack;
  expr_stack = nullptr;
  expr_stack_entry entry;
  push_expr_stack_entry(ectx_preprocessor, &entry, false, false);
  operand value;
  scan_into_constant(&value, sef_comma_ends, constant);
  pop_expr_stack_entry();
  last_expr_end_position = value.end_position;
  expr_stack = saved;
}

void scan_integral_constant_expression(constant_entry* constant) {
  expr_stack_entry* saved = expr_stack;
  expr_stack = nullptr;
  /* The GNU compilers scan the bound under general constant rules and check only the result. */
  bool gnu_rules = type_language.gnu_c_mode || (type_language.gnu_cplusplus_mode && type_language.gnu_version < 40000);
  expr_stack_entry entry;
  push_expr_stack_entry(gnu_rules ? ectx_constant : ectx_integral_constant, &entry, false, false);
  inherit_from_outer_expr_context(saved, &entry);
  operand value;
  scan_expr_full(&value, nullptr, 0, sef_comma_ends);
  prepare_operand_value(&value, 0);
  bool accepted = value.kind == opk_error || (value.kind == opk_constant && integral_constant(&value.value.constant));
  if (!accepted && gnu_rules) report_operand_error(ec_expr_not_integral_constant, &value);
  operand_to_constant(&value, constant);
  if (!accepted && !gnu_rules) {
    if (constant->kind != ck_error) {
      report_expr_error(ec_expr_not_integral_constant, &value.start_position);
      make_error_constant(constant);
    }
  }
  pop_expr_stack_entry();
  last_expr_end_position = value.end_position;
  expr_stack = saved;
}

void scan_constant_expression(constant_entry* constant) {
  expr_stack_entry entry;
  push_expr_stack_entry(ectx_constant, &entry, false, false);
  operand value;
  scan_into_constant(&value, sef_comma_ends | sef_assignment_ends, constant);
  constant->header.position = value.start_position;
  pop_expr_stack_entry();
  last_expr_end_position = value.end_position;
}

void scan_integral_constant_expression_isolated(constant_entry* constant) {
  int32_t saved;
  switch_to_file_scope_region(&saved);
  scan_integral_constant_expression(constant);
  restore_il_region(saved);
}

namespace {

/* Where the parameter is not known yet (a function template's written list), an object whose
   value is no constant can only be meant for a reference parameter: the reference type it is
   bound as; null for anything else, whose value is read. */
type_entry* reference_for_unknown_parameter(const operand& value) {
  if (value.kind != opk_expression || value.value_class != vc_lvalue || type_is_array(value.type)) return nullptr;
  const expr_node* node = value.value.expr;
  if (node->kind != enk_variable || variable_usable_as_constant(node->variable)) return nullptr;
  return make_lvalue_reference_type(value.type);
}

}  // namespace

constant_entry* scan_template_argument_expression(type_entry* parameter_type) {
  expr_stack_entry entry;
  push_expr_stack_entry(ectx_template_argument, &entry, false, false);
  // A ">" outside parentheses ends the argument and its list.
  entry.in_template_args = 1;
  // The instance keeps the argument for as long as the unit lives.
  int32_t saved;
  switch_to_file_scope_region(&saved);
  constant_entry* constant = alloc_constant(ck_error);
  operand value;
  scan_expr_full(&value, nullptr, 0, sef_comma_ends);
  if (!parameter_type) parameter_type = reference_for_unknown_parameter(value);
  // A reference parameter binds to the object itself: its value is never read.
  if (!parameter_type || !is_reference_type(parameter_type)) prepare_operand_value(&value, 0);
  if (parameter_type)
    convert_value_for_assignment(&value, parameter_type, ec_bad_nontype_template_arg, &value.start_position);
  operand_to_constant(&value, constant);
  constant->header.position = value.start_position;
  restore_il_region(saved);
  pop_expr_stack_entry();
  last_expr_end_position = value.end_position;
  return constant;
}
