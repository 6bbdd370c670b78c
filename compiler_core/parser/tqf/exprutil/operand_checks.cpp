/* Operand type checks, the ellipsis promotion and conditions. The wording of the type
   messages follows the language: C says "integral", C++ "integral or enum". */
#include "compiler_core/parser/tqf/exprutil/operand_checks.h"

#include "compiler_core/parser/tqf/expr/overloaded_function_addresses.h"

#include "compiler_core/parser/tqf/class_decl/class_summary.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/exprutil/arithmetic_conversions.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/node_values.h"
#include "compiler_core/parser/tqf/exprutil/operand_casts.h"
#include "compiler_core/parser/tqf/exprutil/operand_conversions.h"
#include "compiler_core/parser/tqf/exprutil/underlying_types.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/folding/fold_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/templates/class_instantiation.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/class_derivation.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_promotions.h"

namespace {

// Decides whether an operand may stand where an operator, an ellipsis or a condition needs it,
// converting it on the way where the language asks for that. The category checks share
// check_category, which stays silent on operands that already failed, so one mistake gives one
// message. Arguments for an ellipsis are decayed, loaded and resolved before their type is judged.
// Conditions go through prepare_condition_operand first and convert_operand_to_condition second;
// in C++ the latter leaves a bool, calling a conversion function of a class through an installed
// hook.
constexpr int32_t rule_assignment_in_condition = 27;

bool failed_silently(operand* value) { return value->kind == opk_error || type_is_error(value->type); }

bool check_category(operand* value, bool qualifies, int32_t c_message, int32_t cplusplus_message) {
  if (failed_silently(value)) return false;
  if (qualifies) return true;
  report_operand_error(cplusplus_mode() ? cplusplus_message : c_message, value);
  return false;
}

// The order matters: only a pointer has a pointed-to type to ask about.
bool points_to_routine(type_entry* type) { return is_pointer_type(type) && type_is_routine(type_pointed_to(type)); }

}  // namespace

bool check_operand_integral(operand* value) {
  return check_category(value, type_is_integral(value->type), ec_expr_not_integral, ec_expr_not_integral_or_enum);
}

bool reject_scoped_enum_operand(operand* value, const source_position* position) {
  if (value->kind == opk_error || !type_is_scoped_enum(value->type)) return false;
  report_expr_error(ec_enum_type_not_allowed, position);
  // Turning the operand into an error keeps later checks on it silent.
  operand_to_error(value);
  return true;
}

bool check_shift_operand_integral(operand* value) {
  if (!operator_settings.fixed_point_types) return check_operand_integral(value);
  return check_category(value, type_is_integral(value->type), ec_expr_not_integral_or_fixed_point,
                        ec_expr_not_integral_or_enum_or_fixed_point);
}

bool check_operand_arithmetic(operand* value) {
  return check_category(value, type_is_arithmetic(value->type), ec_expr_not_arithmetic, ec_expr_not_arithmetic_or_enum);
}

bool check_operand_scalar(operand* value) {
  return check_category(value, type_is_arithmetic_or_pointer(value->type), ec_expr_not_scalar,
                        ec_expr_not_arithmetic_or_enum_or_pointer);
}

bool check_operand_routine_pointer(operand* value) {
  return check_category(value, points_to_routine(value->type), ec_expr_not_ptr_to_function, ec_expr_not_ptr_to_function);
}

bool check_operand_pointer(operand* value, int32_t msg) {
  // Before C99 an array that is not an lvalue, such as a member of a structure returned by a call,
  // does not decay by itself, so it is converted before the pointer test.
  if (!cplusplus_mode() && !c99_mode && value->value_class == vc_rvalue && type_is_array(value->type))
    convert_nonlvalue_array(value);
  if (is_pointer_type(value->type)) return true;
  if (failed_silently(value)) return false;
  report_operand_error(msg, value);
  return false;
}

bool check_operand_object_pointer(operand* value, int32_t msg) {
  if (!check_operand_pointer(value, msg)) return false;
  type_entry* pointed = type_pointed_to(value->type);
  // A template class may be named by a pointer without being instantiated yet. Without this step
  // `Box<int>* p` could be refused in `p + 1` although its class can be completed.
  f_instantiate_template_class(pointed);
  if (type_is_complete_object(pointed)) return true;
  report_operand_error(ec_expr_not_object_pointer, value);
  return false;
}

namespace {

/* The class summary knows whether a class is plain old data once the class is complete. */
bool class_is_plain_old_data(type_entry* class_type) {
  symbol_entry* symbol = f_skip_typerefs(class_type)->header.symbol;
  class_symbol_supplement* info = symbol ? symbol->word2.class_info : nullptr;
  // A class without a symbol or summary information counts as not plain old data.
  return info && (class_summary(info, 1) & css1_pod);
}

}  // namespace

// False means that the argument cannot be passed. The steps depend on their order: each leaves a
// form that the next accepts, and the type is read only once the operand is a value.
bool default_argument_promotion(operand* value, bool check_class) {
  // Arrays are tested before lvalues, because an array lvalue must give its address and not be
  // loaded.
  if (type_is_array(value->type)) {
    convert_array_to_pointer_if_allowed(value);
    if (value->source_flags & src_unaligned_member) {
      diag_warning_at(ec_zrn_address_to_unaligned_taken, &value->start_position);
      // The warning has been given, and the operand is now a pointer rather than the member, so
      // the mark must not travel further.
      value->source_flags &= uint8_t(~src_unaligned_member);
    }
  } else if (value->value_class == vc_lvalue) {
    conv_lvalue_to_rvalue(value);
  }
  // A set that names one function through explicit template arguments is settled here, so the
  // function can become a pointer in the next step.
  if (value->kind == opk_overload_set && !resolve_explicit_template_overload_set(value)) {
    report_unresolved_overload_set(value);
    return false;
  }
  if (value->value_class == vc_function) conv_function_designator_to_ptr_to_function(value, nullptr, false, false);
  if (!cplusplus_mode() && !c99_mode) convert_nonlvalue_array(value);
  // The type before promotion is kept, since the checks below compare or report against what was
  // written.
  type_entry* type = value->type;
  check_operand_misra_conversion(type, value, &value->start_position, mcs_complex);
  if (value->kind == opk_error || type_is_error(type)) return false;
  if (type_is_integral(type)) {
    // A char argument arrives as int, and a bit field goes by its width. The prototype check runs
    // only when the type really changed.
    type_entry* promoted = operand_promoted_type(value);
    cast_operand_full(promoted, value, nullptr, true, true, true, false, false);
    if (!type_is_error(promoted) && promoted != type) check_misra_prototype_type(value, type, &value->start_position, true);
    return value->kind != opk_error;
  }
  // Checked ahead of the class branch, because passing an object by value needs its complete
  // layout.
  if (type_is_incomplete(type)) {
    report_operand_error(ec_incomplete_type_not_allowed, value);
    return false;
  }
  if (!type_is_class(type)) {
    // For example, a float argument is passed as double.
    cast_operand_full(default_argument_promoted_type(type), value, nullptr, true, true, true, false, false);
    check_misra_prototype_type(value, type, &value->start_position, true);
    return value->kind != opk_error;
  }
  // The class object is passed as it is, and the answer is true even with the diagnostic. In an
  // unevaluated operand, as under sizeof, nothing is passed and nothing is said.
  if (cplusplus_mode() && check_class && !class_is_plain_old_data(type) && expr_stack && expr_stack->evaluated)
    report_expr_diag(ec_non_pod_passed_to_ellipsis, &value->start_position);
  return true;
}

namespace {

/* An assignment of a constant where a comparison was likely meant, or any assignment under
   MISRA C. */
void check_assignment_in_condition(operand* value) {
  if (value->kind != opk_expression || value->value.expr->kind != enk_operation) return;
  expr_node* node = value->value.expr;
  uint8_t op = node->operation.op;
  // Relies on the assignment operators lying together in the enumeration; a new one must be placed
  // between these two ends to be noticed.
  bool assignment = op >= eok_assign && op <= eok_pointer_subtract_assign;
  // Once the MISRA message is given the function returns, so the same assignment does not also get
  // the general warning.
  if (assignment && diag_at_if_enabled(ds_discretionary_error, ec_misra_assign_in_boolean_expr,
                                       rule_assignment_in_condition, &node->position))
    return;
  // `if (x = 0)` is reported, `if (x = y)` is not, as the latter is often intended.
  if (op == eok_assign && second_operand(node)->kind == enk_constant)
    report_expr_diag(ec_assign_where_compare_meant, &value->start_position);
}

/* C++: a condition is a bool, or converts to one implicitly: arithmetic, enumeration and
   pointer values do, and class objects through their conversion functions (711 for anything
   else). */
bool convert_operand_to_bool(operand* value) {
  if (value->kind == opk_error || type_is_error(value->type)) return false;
  if (type_is_bool(value->type)) return true;
  if (type_is_class(value->type)) {
    if (!installed_hook(convert_by_class_conversion_function, "convert_by_class_conversion_function")(
            value, cached_bool_type())) {
      report_operand_error(ec_expr_not_bool, value);
      return false;
    }
    // A conversion function was looked for and the choice was ambiguous: the hook made the operand
    // an error, so no second message is given.
    if (value->kind == opk_error) return false;
    // A conversion function may return a reference, and the cast below accepts only rvalues. The
    // result need not be bool: an `operator int` gives an int, which then passes the arithmetic
    // test.
    prepare_operand_value(value, 0);
  }
  if (type_is_template_param(value->type)) not_built_yet("convert_operand_to_condition: dependent conditions");
  // Scoped enumerations are excluded by name because they have no implicit conversion to bool.
  bool converts = (type_is_arithmetic(value->type) && !type_is_scoped_enum(value->type)) || is_pointer_type(value->type) ||
                  type_is_ptr_to_member(value->type);
  if (!converts) {
    report_operand_error(ec_expr_not_bool, value);
    return false;
  }
  cast_operand_full(cached_bool_type(), value, &value->start_position, true, true, true, false, false);
  return true;
}

/* A pointer constant whose truth is known makes the condition constant. */
bool constant_condition_candidate(operand* value) {
  if (value->kind != opk_constant || value->value_class != vc_rvalue) return false;
  return is_pointer_type(value->type) || type_is_ptr_to_member(value->type);
}

}  // namespace

bool convert_operand_to_condition(operand* value, bool warn_constant) {
  // Must come first: the steps below may replace the assignment by a cast to bool, which would
  // hide it.
  check_assignment_in_condition(value);
  // Folding first lets an expression such as `&x` be recognized as a constant condition.
  fold_pointer_operand_to_constant(value);
  // Conversion to bool overwrites the operand, so the position for the warning and the context
  // come from this copy.
  operand copy = *value;
  /* Where the whole expression must be constant (a static initializer), a constant condition
     is what the writer has to give, not a slip. */
  bool warn = warn_constant && !in_constant_context() && constant_condition_candidate(value);
  if (warn && value->value.constant.kind == ck_address) {
    /* A weak entity's address may be null after all. */
    uint8_t kind = value->value.constant.address.address_kind;
    if ((kind == ak_variable || kind == ak_routine) &&
        fold_entity_is_weak(value->value.constant.address.entity, kind == ak_routine))
      warn = false;
  }
  bool usable;
  if (!cplusplus_mode()) {
    // C only checks the type: the operand keeps it and is not converted to bool as in C++.
    usable = type_is_ptr_to_member(value->type) || type_is_template_param(value->type) || check_operand_scalar(value);
  } else {
    usable = convert_operand_to_bool(value);
  }
  // An operand that was refused already has its message, so the constant warning is left out.
  if (usable && warn) {
    if (expr_errors_not_suppressed(ds_warning, ec_boolean_controlling_expr_is_constant, &copy.start_position))
      diag_warning_at(ec_boolean_controlling_expr_is_constant, &copy.start_position);
  }
  copy_operand_context(value, &copy);
  return usable;
}

// Null until the scanner installs it; the call above fetches it through installed_hook.
bool (*convert_by_class_conversion_function)(operand* value, type_entry* target);

void prepare_condition_operand(operand* value) {
  // An erroneous operand is not asked for its type. A class without conversion functions is
  // prepared like other values, since no function needs its lvalue.
  bool class_object = cplusplus_mode() && value->kind != opk_error && class_declares_conversion_functions(value->type);
  prepare_operand_value(value, class_object ? uint32_t(pov_keep_lvalue) : 0u);
}

bool class_declares_conversion_functions(type_entry* class_type) {
  if (!type_is_class(class_type)) return false;
  class_supplement* supplement = f_skip_typerefs(class_type)->class_type.supplement;
  if (!supplement) return false;
  // A class without a scope has no routines to list, yet its bases are still searched.
  for (routine_entry* routine = supplement->scope ? supplement->scope->routines : nullptr; routine;
       routine = routine->next)
    if (routine->special_kind == rsk_conversion) return true;
  // Conversion functions are inherited, so one in a distant base counts. A base shared by several
  // paths may be visited more than once, which costs time but does not change the answer.
  for (base_class_entry* base = supplement->base_classes; base; base = base->next)
    if (class_declares_conversion_functions(base->base_class_type)) return true;
  return false;
}
