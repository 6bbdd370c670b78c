/* The standard operand conversions: the driver that applies them in their fixed order, the
   lvalue-to-rvalue conversion with the folding of constant variables, array-to-pointer decay
   with its constant-context rules, function designators to pointers, and the conversion of a
   finished operand to a constant. */
#include "compiler_core/parser/tqf/exprutil/operand_conversions.h"

#include "compiler_core/parser/tqf/expr/overloaded_function_addresses.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/member_pointer_operands.h"
#include "compiler_core/parser/tqf/exprutil/node_values.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/exprutil/operation_operands.h"
#include "compiler_core/parser/tqf/exprutil/pending_refs.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/folding/fold_settings.h"
#include "compiler_core/parser/tqf/folding/folding.h"
#include "compiler_core/parser/tqf/il/constant_sharing.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbol_predicates.h"
#include "compiler_core/parser/tqf/templates/class_instantiation.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_promotions.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

namespace {

/* Variable flag 0: initialised with a constant by the compiler. */
constexpr uint8_t vf0_initialized_with_constant = 0x20;

bool gnu_mode_on() { return type_language.gnu_c_mode || type_language.gnu_cplusplus_mode; }

/* After a conversion rebuilt the operand: the name position it had when it was named. */
void restore_name_position(operand* value, const operand& copy) {
  if (!(copy.source_flags & src_has_name_position)) return;
  value->source_flags |= src_has_name_position;
  value->name_position = copy.name_position;
}

void warn_unaligned_member(operand* value, uint32_t options) {
  if ((options & pov_no_unaligned_warning) || !(value->source_flags & src_unaligned_member)) return;
  diag_warning_at(ec_zrn_address_to_unaligned_taken, &value->start_position);
  value->source_flags &= uint8_t(~src_unaligned_member);
}

void give_back_refs(operand* value, const operand& copy, uint32_t kind) {
  value->pending_refs = copy.pending_refs;
  value->pending_refs_tail = copy.pending_refs_tail;
  if (kind) set_pending_refs_kind(value->pending_refs, kind);
}

/* A constructor or destructor has no address: the member function a name designates, through
   projections and an overload set's first member. A constructor may still be called. */
bool names_constructor_or_destructor(symbol_entry* symbol, bool for_call) {
  if (!symbol) return false;
  symbol_entry* routine = unwrapped_symbol(symbol);
  if (routine->kind == sk_overloaded_function)
    routine = routine->value.first_overload ? unwrapped_symbol(routine->value.first_overload) : nullptr;
  if (!routine || routine->kind != sk_member_function) return false;
  uint8_t special = routine_special_kind_of_symbol(routine);
  return special == rsk_destructor || (special == rsk_constructor && !for_call);
}

}  // namespace

void prepare_operand_value(operand* value, uint32_t options) {
  if (type_is_array(value->type)) {
    if (!(options & pov_keep_array)) convert_array_to_pointer_if_allowed(value);
    warn_unaligned_member(value, options);
  } else if (value->value_class == vc_lvalue && !(options & pov_keep_lvalue)) {
    conv_lvalue_to_rvalue(value);
  }
  if (value->kind == opk_overload_set && !(options & pov_keep_overload_set) &&
      !resolve_explicit_template_overload_set(value))
    report_unresolved_overload_set(value);
  if (value->value_class == vc_function) {
    uint32_t keep = value->kind == opk_member ? pov_keep_member_function : pov_keep_function_designator;
    if (!(options & keep))
      conv_function_designator_to_ptr_to_function(value, nullptr, false, (options & pov_resolution_flag) != 0);
  }
}

void prepare_operand_value_keeping_lvalues(operand* value) {
  prepare_operand_value(value, pov_keep_function_designator | pov_keep_array | pov_keep_lvalue);
}

void conv_lvalue_to_rvalue(operand* value) {
  if (value->value_class != vc_lvalue) return;
  if (type_is_array(value->type)) assertion_failed("conv_lvalue_to_rvalue:", "array lvalue");
  operand copy = *value;
  replace_unset_pending_refs_kind(value->pending_refs, prk_plain, prk_read);
  replace_unset_pending_refs_kind(value->pending_refs, prk_address_taken, prk_read);
  f_instantiate_template_class(value->type);
  bool folded = false;
  if (value->kind == opk_error) {
    operand_to_error_if_not_error(value);
  } else if (type_is_incomplete(value->type) && !type_is_flagged_nullptr_t(value->type) &&
             (cplusplus_mode() || !type_is_void(value->type))) {
    report_operand_error(ec_incomplete_type_not_allowed, value);
  } else {
    if (value->kind != opk_expression || !is_lvalue(value->value.expr))
      assertion_failed("conv_lvalue_to_rvalue:", "not an lvalue expression");
    // Reading the element just past an array's end passed the subscript's own check.
    check_access_at_end(value);
    expr_node* node = value->value.expr;
    constant_entry constant = {};
    constant_entry* variable_value = nullptr;
    if (type_language.gnu_c_mode && in_constant_context() && node->kind == enk_variable &&
        variable_usable_as_constant(node->variable))
      variable_value = constant_value_of_variable(node->variable, true, true, true);
    expr_node* converted = nullptr;
    if (variable_value) {
      report_expr_diag(ec_const_var_in_C_const_expr, &value->start_position);
      copy_constant_record(variable_value, &constant);
      folded = true;
    } else {
      converted = conv_lvalue_expr_to_rvalue(node, &folded, &constant, &value->start_position);
    }
    if (folded) {
      replace_unset_pending_refs_kind(value->pending_refs, prk_read, prk_read_folded);
      make_constant_operand(&constant, value);
    } else if (in_constant_context()) {
      value->start_position = copy.start_position;
      value->end_position = copy.end_position;
      report_operand_error(ec_expr_not_constant, value);
    } else {
      make_operand_from_expr(converted, value);
    }
  }
  copy_operand_context(value, &copy);
  value->pending_refs = nullptr;
  value->pending_refs_tail = nullptr;
  restore_name_position(value, copy);
  if (!folded) set_operand_flags(nc_not_constant, value);
}

void convert_array_to_pointer_if_allowed(operand* value) {
  if (!type_is_array(value->type)) return;
  if (value->value_class == vc_lvalue || cplusplus_mode() || c99_mode || type_language.gnu_c_mode)
    convert_array_to_pointer(value);
}

void convert_array_to_pointer(operand* value) {
  operand copy = *value;
  if (value->kind == opk_error) {
    operand_to_error(value);
  } else {
    expr_node* node = expr_of_operand(value);
    /* A string literal read as a constant gets its node here. */
    if (!node) node = extract_node_from_operand(&copy);
    if (gnu_mode_on() && node->kind == enk_constant && !is_lvalue(node)) {
      make_constant_array_variable(node->constant, value);
      node = value->value.expr;
    }
    constant_entry address = {};
    if (expr_stack && expr_stack->kind == ectx_integral_constant) {
      report_operand_error(ec_expr_not_integral_constant, value);
    } else if (in_constant_context() && is_lvalue(node) && fold_lvalue_to_address_constant(node, &address, true, nullptr)) {
      set_constant_type(&address, array_to_pointer_type(node->type));
      make_constant_operand(&address, value);
    } else if (in_constant_context() && expr_stack->evaluated && !expr_stack->offsetof_designator) {
      report_operand_error(ec_expr_not_constant, value);
    } else {
      make_operand_from_expr(array_to_pointer_node(node), value);
    }
  }
  copy_operand_context(value, &copy);
  give_back_refs(value, copy, prk_address_taken);
  value->state_flags &= uint8_t(~sf_plain_name);
  value->source_flags = uint8_t((value->source_flags & ~src_string_literal) | (copy.source_flags & src_string_literal));
  restore_name_position(value, copy);
}

void make_constant_array_variable(constant_entry* constant, operand* value) {
  variable_entry* variable = make_temp_variable(constant->type, true);
  variable->flags[0] |= vf0_initialized_with_constant;
  constant_entry* initializer = constant;
  if (!in_file_scope_memory(constant)) {
    int32_t saved;
    switch_to_file_scope_region(&saved);
    initializer = duplicate_constant(constant);
    restore_il_region(saved);
  }
  variable->init_kind = vik_constant;
  variable->initializer = initializer;
  make_variable_operand(variable, null_source_position, null_source_position, value, nullptr);
}

void convert_nonlvalue_array(operand* value) {
  if (cplusplus_mode() || c99_mode) assertion_failed("convert_nonlvalue_array:", "not C90");
  if (value->value_class != vc_rvalue || !type_is_array(value->type)) return;
  if (strict_mode)
    report_expr_diag_with_severity(fold_settings.strict_mode_severity == ds_error ? ds_discretionary_error : ds_warning,
                                   ec_bad_rvalue_array, &value->start_position);
  convert_array_to_pointer(value);
  warn_unaligned_member(value, 0);
}

void conv_function_designator_to_ptr_to_function(operand* value, const source_position* address_position, bool for_call,
                                                  bool in_constant_expression) {
  if (value->value_class != vc_function) assertion_failed("conv_function_designator_to_ptr_to_function:", "not a function");
  operand copy = *value;
  bool named = value->kind == opk_member || value->kind == opk_overload_set;
  if (named && names_constructor_or_destructor(value->designated_symbol, for_call)) {
    const source_position* at = address_position ? address_position : &value->start_position;
    if (expr_errors_not_suppressed(ds_error, ec_addr_of_constructor_or_destructor, at))
      diag_at(ds_error, ec_addr_of_constructor_or_destructor, at);
    operand_to_error(value);
  } else if (value->kind == opk_overload_set) {
    // The set stays, to be resolved by the type it is converted to.
    value->value_class = vc_rvalue;
  } else if (value->state_flags & sf_bound_function) {
    if (value->kind != opk_expression) assertion_failed("conv_function_designator_to_ptr_to_function:", "bad bound function");
    convert_routine_to_pointer(value, in_constant_expression, address_position);
  } else if (value->kind == opk_member) {
    make_member_pointer_operand(value, address_position);
  } else if (value->kind == opk_expression) {
    convert_routine_to_pointer(value, in_constant_expression, address_position);
  } else if (value->kind == opk_error) {
    operand_to_error(value);
  } else {
    assertion_failed("conv_function_designator_to_ptr_to_function:", "bad operand kind");
  }
  copy_operand_context(value, &copy);
  give_back_refs(value, copy, 0);
  if (!address_position) {
    value->state_flags = uint8_t((value->state_flags & ~sf_plain_name) | (copy.state_flags & sf_plain_name));
    value->source_flags = uint8_t((value->source_flags & ~src_called) | (copy.source_flags & src_called));
  } else if (value->kind == opk_overload_set) {
    value->address_position = *address_position;
    uint8_t plain = (copy.state_flags & sf_plain_name) ? uint8_t(sf_address_of_plain_name) : uint8_t(0);
    value->state_flags |= uint8_t(sf_address_pending | plain);
  } else {
    value->start_position = *address_position;
    set_node_range_from_operand(expr_of_operand(value), value);
  }
  value->state_flags &= uint8_t(~sf_plain_name);
  set_pending_refs_kind(value->pending_refs, prk_address_taken);
}

void convert_routine_to_pointer(operand* value, bool in_constant_expression, const source_position* address_position) {
  if (value->kind != opk_expression || value->value_class != vc_function)
    assertion_failed("convert_routine_to_pointer:", "not a routine designator");
  expr_node* node = value->value.expr;
  if (node->kind != enk_error && !is_lvalue(node)) assertion_failed("convert_routine_to_pointer:", "not an lvalue");
  operand copy = *value;
  constant_entry address = {};
  bool folded = expr_stack && expr_stack->constant_context && !in_constant_expression &&
                fold_lvalue_to_address_constant(node, &address, true, nullptr);
  if (folded) {
    make_constant_operand(&address, value);
  } else if (in_constant_context() && !in_constant_expression) {
    report_operand_error(ec_expr_not_constant, value);
  } else if (!address_position) {
    make_operand_from_expr(conv_lvalue_expr_to_rvalue(node, nullptr, nullptr, nullptr), value);
  } else {
    expr_node* pointer = make_operator_node(eok_address_of, pointer_type_to(node->type), node);
    pointer->range.start = node->range.start;
    pointer->range.end = *address_position;
    make_operand_from_expr(pointer, value);
  }
  copy_operand_context(value, &copy);
  give_back_refs(value, copy, 0);
}

void make_operand_rvalue(operand* value) {
  if (value->value_class == vc_lvalue && type_is_array(value->type)) {
    if (value->kind != opk_expression) assertion_failed("make_operand_rvalue:", "array lvalue not an expression");
    operand copy = *value;
    make_operand_from_expr(make_rvalue_expr(value->value.expr), value);
    copy_operand_context_and_refs(value, &copy);
  } else if (value->value_class == vc_lvalue) {
    conv_lvalue_to_rvalue(value);
  } else if (value->value_class == vc_function) {
    conv_function_designator_to_ptr_to_function(value, nullptr, false, false);
  }
}

void report_unresolved_overload_set(operand* value) {
  if (value->kind != opk_overload_set) return;
  report_operand_error_with_symbol(ec_indeterminate_overloaded_function, value->designated_symbol, value);
}

void operand_to_constant(operand* value, constant_entry* constant) {
  if (value->kind == opk_constant) {
    copy_constant_record(&value->value.constant, constant);
  } else {
    if (value->kind != opk_error) report_operand_error(ec_expr_not_constant, value);
    make_error_constant(constant);
  }
  if (expr_stack && expr_stack->keep_rescan_info) not_built_yet("operand_to_constant: rescan information");
}
