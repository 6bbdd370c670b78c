#include "compiler_core/parser/tqf/expr/call_argument_state.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/expr/class_conversions.h"
#include "compiler_core/parser/tqf/expr/constructor_calls.h"
#include "compiler_core/parser/tqf/expr/default_arguments.h"
#include "compiler_core/parser/tqf/expr/elided_copies.h"
#include "compiler_core/parser/tqf/expr/format_string_checks.h"
#include "compiler_core/parser/tqf/expr/formatter_requirements.h"
#include "compiler_core/parser/tqf/expr/operator_scanners.h"
#include "compiler_core/parser/tqf/expr/overloaded_function_addresses.h"
#include "compiler_core/parser/tqf/exprutil/base_conversions.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/node_values.h"
#include "compiler_core/parser/tqf/exprutil/operand_checks.h"
#include "compiler_core/parser/tqf/exprutil/operand_conversions.h"
#include "compiler_core/parser/tqf/exprutil/operation_operands.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/folding/folding.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/symbol_tbl/special_members.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_promotions.h"
#include "compiler_core/parser/tqf/types/type_settings.h"
#include "compiler_core/parser/tqf/types/types.h"

namespace {

/* The GNU version from which a sentinel on a declared parameter is itself suspect. */
constexpr uint32_t gnu_sentinel_parameter_version = 40002;

/* A null integer constant passed for a pointer of the same size and alignment. */
bool null_integer_for_pointer(type_entry* parameter, operand* argument) {
  if (!is_pointer_type(parameter) || argument->kind != opk_constant || !type_is_integral(argument->type)) return false;
  type_entry* pointer = f_skip_typerefs(parameter);
  type_entry* integer = f_skip_typerefs(argument->type);
  return is_null_pointer_constant(&argument->value.constant) && pointer->size == integer->size &&
         pointer->alignment == integer->alignment;
}

void check_old_style_argument(type_entry* parameter, operand* argument) {
  if (argument->kind == opk_error || type_is_error(parameter)) return;
  diag_severity severity = argument_agreement_severity(default_argument_promoted_type(parameter), argument);
  if (severity != ds_note) report_expr_diag_with_severity(severity, ec_old_style_incompatible_param, &argument->start_position);
}

bool is_null_pointer_argument(operand* argument) {
  if (argument->kind != opk_constant) return false;
  return operand_is_null_pointer_value(argument) || is_null_pointer_constant(&argument->value.constant);
}

/* An object passed by value to a parameter of a class that copies bitwise but has a destructor
   is copied into a temporary of the call's full expression, which that destructor ends after
   the call; a class whose copy runs a constructor gets its temporary from the conversion. */
void copy_destructible_class_argument(operand* argument, type_entry* parameter) {
  if (!cplusplus_mode() || argument->kind == opk_error || argument->value_class != vc_lvalue) return;
  type_entry* target = unqualified_type(parameter);
  if (!type_is_class(target) || !class_copies_bitwise(target) || !class_has_destructor(target)) return;
  if (!type_is_class(argument->type) || type_is_incomplete(target)) return;
  if (!same_unqualified_type(argument->type, target)) {
    if (!class_derives_from(argument->type, target)) return;
    convert_operand_to_base_class(argument, target);
    if (argument->kind == opk_error) return;
  }
  copy_class_object_into_temporary(argument, target, argument->start_position);
}

/* A temporary of the parameter's class is the parameter itself, its copy left out; strict mode
   wants that copy possible. False after an error. */
bool elided_argument_copy_possible(operand* argument, type_entry* parameter) {
  if (!cplusplus_mode() || argument->kind == opk_error || argument->value_class == vc_lvalue) return true;
  type_entry* target = unqualified_type(parameter);
  if (!type_is_class(target) || !same_unqualified_type(argument->type, target)) return true;
  if (check_elided_copy_constructor(target, argument->start_position)) return true;
  operand_to_error(argument);
  return false;
}

/* The argument converted for the parameter it meets, or promoted where none is declared. */
void convert_argument(operand* argument, call_argument_state* state) {
  param_type_entry* param = state->current_param;
  if (state->prototyped && param) {
    copy_destructible_class_argument(argument, param->type);
    if (elided_argument_copy_possible(argument, param->type))
      convert_value_for_assignment(argument, param->type, ec_incompatible_param, &argument->start_position);
    if ((param->flags_b & ptf2_nonnull) && operand_is_null_pointer_value(argument))
      report_expr_diag(ec_null_argument_for_nonnull_parameter, &argument->start_position);
  } else if (state->prototyped && !state->has_ellipsis) {
    if (argument->kind != opk_error) report_expr_error(ec_too_many_arguments, &argument->start_position);
    state->error_state = true;
  } else {
    /* An argument the ellipsis takes must be plain old data in C++ (1290). */
    default_argument_promotion(argument, state->prototyped);
    if (param) check_old_style_argument(param->type, argument);
  }
  if (param) state->current_param = param->next;
}

/* The argument that holds the format: the one for the numbered parameter, or for the last
   declared parameter when the routine names none. */
int32_t format_argument_index(const call_argument_state& state) {
  if (state.format_kind == rfk_none || !state.prototyped) return -1;
  int32_t position = state.format_param_index > 0 ? state.format_param_index : state.param_count;
  return position > 0 ? position - 1 : -1;
}

/* A call that passes its format registers the formatter features the format needs. */
void require_formatter_features(const call_argument_state& state) {
  int32_t format_index = format_argument_index(state);
  if (format_index < 0 || format_index >= int32_t(state.arguments.size())) return;
  bool is_printf = state.format_kind == rfk_printf;
  if (state.format_text) require_format_string_features(is_printf, state.routine, state.format_text);
  else require_unknown_format_features(is_printf, state.routine);
}

/* The parameters the call leaves out take copies of their default arguments. */
void append_default_arguments(call_argument_state* state) {
  state->default_args =
      copy_default_arg_expr_list(state->routine, state->current_param, template_decl_scope_depth != -1);
  state->current_param = nullptr;
}

/* A default argument followed by a parameter without one is an error of the declaration; a
   call that leaves both out has too few arguments. */
bool every_parameter_defaulted(const param_type_entry* first) {
  for (const param_type_entry* parameter = first; parameter; parameter = parameter->next)
    if (!parameter->default_arg) return false;
  return true;
}

void report_too_few_arguments(call_argument_state* state) {
  if (!state->params_known || state->stop_checks || state->error_state) return;
  if (!state->prototyped) {
    int32_t minimum = state->format_param_index;
    if ((minimum == -1 && state->current_param) || (minimum >= 0 && state->arg_count < minimum))
      report_expr_diag(ec_too_few_arguments, &state->position);
    return;
  }
  if (!state->current_param) return;
  if (every_parameter_defaulted(state->current_param)) {
    append_default_arguments(state);
  } else {
    report_expr_error(ec_too_few_arguments, &state->position);
  }
  state->format_text = nullptr;
}

}  // namespace

diag_severity argument_agreement_severity(type_entry* parameter, operand* argument) {
  if (parameter == argument->type || types_are_compatible(parameter, argument->type, 3)) return ds_note;
  if (types_have_same_representation(parameter, argument->type)) return ds_remark;
  if (!strict_mode && null_integer_for_pointer(parameter, argument)) return ds_remark;
  return ds_warning;
}

void start_call_argument_processing(type_entry* routine_type, routine_entry* routine, const source_position& position,
                                    call_argument_state* state) {
  *state = {};
  state->routine = routine;
  state->position = position;
  state->format_param_index = -1;
  if (!routine_type) {
    state->error_state = true;
    return;
  }
  type_entry* type = f_skip_typerefs(routine_type);
  if (type->kind != tk_routine) diag_internal_error("start_call_argument_processing: bad function type");
  routine_supplement* supplement = type->routine.supplement;
  state->prototyped = supplement->routine_flags & rf_prototyped;
  state->has_ellipsis = supplement->routine_flags & rf_ellipsis;
  state->current_param = supplement->param_types;
  state->params_known = state->prototyped || state->current_param;
  state->format_kind = supplement->format_kind;
  state->format_param_index = supplement->format_param_index;
  state->terminator_position = supplement->sentinel_position;
  for (param_type_entry* param = supplement->param_types; param; param = param->next) ++state->param_count;
  if (supplement->member_class_type) --state->param_count;
}

void process_call_argument(operand* argument, call_argument_state* state) {
  ++state->arg_count;
  /* A reference parameter binds the argument itself; a C++ class parameter is copied from
     the object by its copy constructor, which may need an lvalue, and a conversion function is
     called for the class object itself. */
  type_entry* parameter = state->prototyped && state->current_param && !state->error_state
                              ? state->current_param->type
                              : nullptr;
  bool binds = parameter && is_reference_type(parameter);
  bool copies_object = parameter && cplusplus_mode() &&
                       (type_is_class(parameter) || class_declares_conversion_functions(argument->type));
  // An overloaded function name takes the function the parameter's type chooses; in a call
  // already in error it has nothing to be chosen by, and says nothing more.
  if (parameter && cplusplus_mode()) resolve_overload_set_for_type(argument, parameter);
  else if (state->error_state && argument->kind == opk_overload_set) operand_to_error(argument);
  if (!binds) prepare_operand_value(argument, copies_object ? uint32_t(pov_keep_lvalue) : 0u);
  if (!state->error_state) convert_argument(argument, state);
  call_argument entry = {};
  entry.type = argument->type;
  entry.position = argument->start_position;
  entry.error = argument->kind == opk_error;
  entry.null_pointer_constant = is_null_pointer_argument(argument);
  entry.node = make_expr_node_from_operand(argument);
  state->arguments.push_back(entry);
  if (int32_t(state->arguments.size()) - 1 == format_argument_index(*state)) find_format_string(entry.node, state);
}

expr_node* finish_call_arguments(call_argument_state* state) {
  if (state->format_text) check_format_arguments(state, format_argument_index(*state));
  require_formatter_features(*state);
  if (state->terminator_position > 0 && !state->error_state) check_terminator_argument(state);
  expr_node* first = nullptr;
  expr_node** tail = &first;
  for (const call_argument& argument : state->arguments) {
    *tail = argument.node;
    tail = &argument.node->next;
  }
  report_too_few_arguments(state);
  *tail = state->default_args;
  return first;
}

void check_terminator_argument(call_argument_state* state) {
  int32_t terminator = state->terminator_position;
  int32_t count = state->arg_count;
  if (count < terminator) {
    report_expr_diag(ec_no_gnu_sentinel_argument, &state->position);
    return;
  }
  int32_t index = count - terminator;
  const call_argument& argument = state->arguments[size_t(index)];
  bool on_parameter = index < state->param_count;
  bool gnu_rules = type_language.gnu_c_mode && type_language.gnu_version >= gnu_sentinel_parameter_version;
  if (!gnu_rules || !on_parameter) {
    if (!argument.null_pointer_constant) report_expr_diag(ec_invalid_gnu_sentinel_argument, &argument.position);
  } else {
    report_expr_diag(argument.null_pointer_constant ? ec_gnu_sentinel_must_be_ellipsis_argument
                                                    : ec_no_gnu_sentinel_argument,
                     &argument.position);
  }
}
