/* Assignment, compound assignment and the comma operator. An assignment checks its left
   operand as a modifiable lvalue, converts the right operand to the left operand's type and is
   never folded; none of them may appear in a constant expression, except a comma in an
   operand C99 does not evaluate. */
#include "compiler_core/parser/tqf/class_decl/class_summary.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/error/pending_services.h"
#include "compiler_core/parser/tqf/expr/binary_operands.h"
#include "compiler_core/parser/tqf/expr/class_conversions.h"
#include "compiler_core/parser/tqf/expr/conversion_functions.h"
#include "compiler_core/parser/tqf/expr/constructor_calls.h"
#include "compiler_core/parser/tqf/expr/expression_lists.h"
#include "compiler_core/parser/tqf/expr/operator_overloading.h"
#include "compiler_core/parser/tqf/expr/operator_rules.h"
#include "compiler_core/parser/tqf/expr/operator_scanners.h"
#include "compiler_core/parser/tqf/expr/precedence.h"
#include "compiler_core/parser/tqf/expr/reference_initialization.h"
#include "compiler_core/parser/tqf/expr/scan_expr.h"
#include "compiler_core/parser/tqf/expr/truth_values.h"
#include "compiler_core/parser/tqf/expr/union_casts.h"
#include "compiler_core/parser/tqf/expr/overloaded_function_addresses.h"
#include "compiler_core/parser/tqf/exprutil/arithmetic_conversions.h"
#include "compiler_core/parser/tqf/exprutil/base_conversions.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/lvalue_operands.h"
#include "compiler_core/parser/tqf/exprutil/operand_casts.h"
#include "compiler_core/parser/tqf/exprutil/operand_checks.h"
#include "compiler_core/parser/tqf/exprutil/operand_conversions.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/exprutil/operation_operands.h"
#include "compiler_core/parser/tqf/exprutil/pending_refs.h"
#include "compiler_core/parser/tqf/exprutil/underlying_types.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/folding/folding.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/symbol_tbl/overload_sets.h"
#include "compiler_core/parser/tqf/symbol_tbl/special_members.h"
#include "compiler_core/parser/tqf/templates/class_instantiation.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/types/class_derivation.h"
#include "compiler_core/parser/tqf/types/conversion_checks.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

namespace {

constexpr int32_t rule_pointer_arithmetic = 83;

bool evaluated() { return !expr_stack || expr_stack->evaluated; }

/* Error 57: the right operand is still read, then both lists are dropped. */
void reject_in_constant_expression(const binary_operator_token& op, operand* left, operand* right, operand* result) {
  free_operand_pending_refs(left);
  free_operand_pending_refs(right);
  make_error_result(left, right, result);
  (void)op;
}

/* The scan options that tell a shift on the right side it is cast back to a small unsigned
   type. */
uint32_t cast_target_options(type_entry* target) {
  if (!type_is_integral_non_enum(target)) return 0;
  uint8_t kind = f_skip_typerefs(target)->integer.int_kind;
  if (kind == ik_unsigned_char) return sef_to_unsigned_char;
  return kind == ik_unsigned_short ? uint32_t(sef_to_unsigned_short) : 0;
}

/* The bits a constant needs in a bit field, the sign bit of a signed field included. */
uint32_t bits_needed(constant_entry* constant, bool signed_field) {
  uint64_t value = constant->integer.value;
  bool negative = integer_constant_sign(constant) < 0;
  uint32_t width = integer_type_width(constant->type);
  if (negative) value = ~value & (width >= 64 ? ~uint64_t(0) : (uint64_t(1) << width) - 1);
  uint32_t bits = 0;
  while (value) {
    ++bits;
    value >>= 1;
  }
  if (negative) return bits + 1;
  return signed_field && bits ? bits + 1 : std::max<uint32_t>(bits, 1);
}

void check_bit_field_range(operand* left, operand* right, const source_position* position) {
  if (right->kind != opk_constant || right->value.constant.kind != ck_integer || left->kind != opk_expression) return;
  expr_node* node = left->value.expr;
  while (node->kind == enk_operation && is_cast_operation(node)) node = first_operand(node);
  field_entry* field = selected_bit_field(node);
  if (field && bits_needed(&right->value.constant, type_is_signed_integral(field->type)) > field->bit_size)
    report_expr_diag(ec_zrn_too_large_for_bitfield, position);
}

void finish_assignment_range(operand* left, operand* right, operand* result) {
  set_binary_range(left, right, result);
  set_operand_flags(nc_not_constant, result);
}

/* A class whose copy assignment is the implicit, trivial one copies an object of its own type
   as C copies a structure. */
bool trivial_copy_assignment_applies(const operand* left, const operand* right) {
  type_entry* target = f_skip_typerefs(left->type);
  if (!is_class_kind(target->kind) || !target->header.symbol) return false;
  if (!same_unqualified_type(left->type, right->type)) return false;
  class_symbol_supplement* info = target->header.symbol->word2.class_info;
  return info && (class_summary(info, 0) & css0_trivial_copy_assignment);
}

/* Whether every "operator=" of the class is one the compiler declared. */
bool assigns_by_implicit_operators_only(const class_symbol_supplement* info) {
  for (symbol_entry* member : overload_members(info->assignment_operator))
    if (member->kind != sk_member_function || !(member->value.routine->flags[3] & routine_compiler_declared))
      return false;
  return true;
}

/* A class with no constructors and only its implicit copy assignment takes nothing but its own
   objects (or those of classes derived from it): a value that no conversion function makes one
   matches no assignment. An "operator=" of the user's takes what it takes. */
bool only_copy_assignment_applies(const operand* left, const operand* right) {
  type_entry* target = f_skip_typerefs(left->type);
  if (!is_class_kind(target->kind) || !target->header.symbol) return false;
  class_symbol_supplement* info = target->header.symbol->word2.class_info;
  if (!info || info->constructor || !(class_summary(info, 0) & css0_trivial_copy_assignment)) return false;
  if (!assigns_by_implicit_operators_only(info)) return false;
  type_entry* source = f_skip_typerefs(right->type);
  if (!is_class_kind(source->kind)) return true;
  return !find_base_class(source, target) && !class_declares_conversion_functions(source);
}

/* The assignment of a class object by its trivial copy assignment: no call, a plain assignment
   of the object, an lvalue of the left operand's type as the operator would return. */
void assign_class_object(const binary_operator_token& op, operand* left, operand* right, operand* result) {
  prepare_operand_value(left, pov_keep_lvalue);
  if (check_modifiable_lvalue(left)) modifying_lvalue(left, false);
  prepare_operand_value(right, 0);
  if (left->kind == opk_error || right->kind == opk_error) {
    make_error_result(left, right, result);
    return;
  }
  record_operand_refs_now(left);
  make_binary_node(left, right, eok_assign, rvalue_type(left->type), false, result);
  if (result->kind == opk_expression) result->value.expr->position = op.position;
  make_prefix_result_lvalue(result, left, left->type);
  finish_assignment_range(left, right, result);
}

/* An object of a class is assigned only by an operator function of the class: when none takes
   an object of the class (or of a class derived from it), there is no assignment to fall back
   to (371 for a const source, 372 otherwise). */
bool report_class_copy_without_operator(const binary_operator_token& op, operand* left, operand* right,
                                        operand* result) {
  if (left->kind == opk_error || right->kind == opk_error) return false;
  type_entry* target = f_skip_typerefs(left->type);
  if (!type_is_class(target) || type_is_incomplete(target)) return false;
  if (!same_unqualified_type(target, right->type) && !class_derives_from(right->type, target)) return false;
  bool const_source = cv_qualifiers_of(right->type) & tq_const;
  diag_with_type_at(ds_error, const_source ? ec_missing_const_assignment_operator : ec_no_suitable_assignment_operator,
                    &op.position, target);
  make_error_result(left, right, result);
  finish_assignment_range(left, right, result);
  return true;
}

/* Only a member operator function may assign, so an operand of built-in type never selects
   one; a class on the left does. */
bool assignment_overloaded(const binary_operator_token& op, operand* left, operand* right, operand* result) {
  if (!cplusplus_mode() || !(operand_may_overload(left) || operand_may_overload(right))) return false;
  if (left->kind != opk_error && right->kind != opk_error && trivial_copy_assignment_applies(left, right)) {
    assign_class_object(op, left, right, result);
    return true;
  }
  if (left->kind != opk_error && right->kind != opk_error && only_copy_assignment_applies(left, right)) {
    report_no_matching_operator(opname_kind_for_token(op.token), false, left, right, op.position);
    make_error_result(left, right, result);
    finish_assignment_range(left, right, result);
    return true;
  }
  // An instance not made yet has no operator functions to be found.
  type_entry* target = f_skip_typerefs(left->type);
  if (is_class_kind(target->kind)) f_instantiate_template_class(target);
  if (!check_for_operator_overloading({opname_kind_for_token(op.token), false, true, true, true}, left, right,
                                      op.position, result))
    return report_class_copy_without_operator(op, left, right, result);
  finish_assignment_range(left, right, result);
  return true;
}

/* C++ computes on an enumeration only through an operator function: 511, or the anachronism
   428 when anachronisms are allowed. False when the left operand became an error. */
bool check_cplusplus_enumeration_target(const binary_operator_token& op, operand* left) {
  if (!type_is_enum(f_skip_typerefs(left->type))) return true;
  if (front_end_settings.anachronisms) {
    report_expr_diag_with_severity(ds_warning, ec_mixed_enum_type_anachronism, &left->start_position);
    return true;
  }
  report_expr_error(ec_enum_type_not_allowed, &op.position);
  operand_to_error(left);
  return false;
}

}  // namespace

void scan_assignment_operator(operand* left, operand* result) {
  binary_operator_token op = {curr_token.code, curr_token.start, false};
  bool rejected = in_constant_context();
  if (rejected) report_expr_error(ec_bad_constant_operator, &op.position);
  get_token();
  operand right;
  scan_expr_full(&right, nullptr, 2, cast_target_options(left->type));
  if (rejected) {
    reject_in_constant_expression(op, left, &right, result);
    return;
  }
  if (assignment_overloaded(op, left, &right, result)) return;
  prepare_operand_value(left, pov_keep_lvalue);
  if (check_modifiable_lvalue(left)) modifying_lvalue(left, false);
  type_entry* type = rvalue_type(left->type);
  if (cplusplus_mode()) resolve_overload_set_for_type(&right, type);
  prepare_operand_value(&right, 0);
  check_operand_misra_conversion(operand_underlying_type(left), &right, &op.position, mcs_plain);
  convert_value_for_assignment(&right, type, ec_incompatible_assignment_operands, &op.position);
  check_bit_field_range(left, &right, &op.position);
  if (left->kind == opk_error || right.kind == opk_error) {
    make_error_result(left, &right, result);
    return;
  }
  record_operand_refs_now(left);
  make_binary_node(left, &right, eok_assign, type, false, result);
  if (result->kind == opk_expression) result->value.expr->position = op.position;
  if (cplusplus_mode()) make_prefix_result_lvalue(result, left, left->type);
  finish_assignment_range(left, &right, result);
}

namespace {

bool check_pointer_computation(const binary_operator_token& op, operand* left, operand* right) {
  type_entry* pointed = type_pointed_to(left->type);
  bool gnu = type_language.gnu_c_mode || type_language.gnu_cplusplus_mode;
  if (gnu && (type_is_void(pointed) || type_is_routine(pointed))) {
    if (!check_operand_integral(right)) return false;
    report_expr_diag(ec_nonobject_pointer_arithmetic, &op.position);
    return true;
  }
  if (!type_is_complete_object(pointed)) {
    bool incomplete = type_is_incomplete(pointed);
    report_operand_error(incomplete ? ec_expr_not_object_pointer
                                    : (cplusplus_mode() ? ec_expr_not_arithmetic_or_enum_or_pointer : ec_expr_not_scalar),
                         left);
    return false;
  }
  return check_operand_integral(right);
}

}  // namespace

void scan_compound_assignment_operator(operand* left, operand* result) {
  uint16_t token = curr_token.code;
  binary_operator_token op = {token, curr_token.start, false};
  bool rejected = in_constant_context();
  if (rejected) report_expr_error(ec_bad_constant_operator, &op.position);
  get_token();
  operand right;
  scan_expr_full(&right, nullptr, 2, 0);
  if (rejected) {
    reject_in_constant_expression(op, left, &right, result);
    return;
  }
  if (binary_operator_overloaded(token, left, &right, op.position, result)) {
    finish_assignment_range(left, &right, result);
    return;
  }
  prepare_operand_value(left, pov_keep_lvalue);
  if (cplusplus_mode() && !check_cplusplus_enumeration_target(op, left)) {
    make_error_result(left, &right, result);
    return;
  }
  if (check_modifiable_lvalue(left)) modifying_lvalue(left, true);
  prepare_operand_value(&right, 0);
  bool pointer_computation = false;
  bool ok;
  switch (token) {
    // Both operands are checked, the left one first, so that each reports its own fault.
    case tok_star_assign:
    case tok_slash_assign:
      ok = check_operand_arithmetic(left);
      ok = check_operand_arithmetic(&right) && ok;
      break;
    case tok_percent_assign:
      ok = check_operand_integral(left);
      ok = check_operand_integral(&right) && ok;
      break;
    case tok_plus_assign:
    case tok_minus_assign:
      if (type_is_arithmetic(left->type)) {
        ok = check_operand_arithmetic(&right);
      } else if (is_pointer_type(left->type)) {
        ok = check_pointer_computation(op, left, &right);
        pointer_computation = true;
      } else {
        ok = check_operand_scalar(left);
      }
      break;
    case tok_lshift_assign:
    case tok_rshift_assign:
      ok = check_shift_operand_integral(left);
      ok = check_operand_integral(&right) && ok;
      check_signed_bitwise_operand(left->type, &op.position);
      break;
    case tok_amp_assign:
    case tok_caret_assign:
    case tok_bar_assign:
      if (signed_bitwise_rule() != 29 && !operand_exempt_from_signed_bitwise_check(&right))
        check_signed_bitwise_operand(right.type, &right.start_position);
      check_signed_bitwise_operand(left->type, &op.position);
      ok = check_operand_integral(left);
      ok = check_operand_integral(&right) && ok;
      break;
    default:
      assertion_failed("scan_compound_assignment_operator:", "bad assignment operator");
  }
  if (!ok || left->kind == opk_error || right.kind == opk_error) {
    make_error_result(left, &right, result);
    return;
  }
  type_entry* type = rvalue_type(left->type);
  type_entry* computation = type;
  uint8_t code = eok_none;
  bool shift = token == tok_lshift_assign || token == tok_rshift_assign;
  if (pointer_computation) {
    computation = left->type;
  } else if (shift && language_dialect == ld_old_c) {
    // Old C shifts in the operands' common type, by a count read as an int.
    computation = usual_arithmetic_conversion_type(left, nullptr, &right, nullptr);
    if (right.type != computation) cast_operand_simple(computation, &right, true);
    cast_operand_simple(cached_integer_type(ik_int), &right, true);
  } else if (shift) {
    promote_operand(&right);
  } else {
    type_entry* imaginary_type = nullptr;
    if (!(c99_mode && complex_arithmetic_conversion(token, left, &right, &op.position, &imaginary_type, &code))) {
      computation = usual_arithmetic_conversion_type(left, nullptr, &right, nullptr);
      check_operand_misra_conversion(operand_underlying_type(left), &right, &op.position, mcs_plain);
      if (right.type != computation) cast_operand_simple(computation, &right, true);
    } else {
      computation = imaginary_type;
    }
  }
  if (code == eok_none) code = which_binary_operator(token, computation);
  if (code == eok_pointer_add_assign || code == eok_pointer_subtract_assign)
    diag_at_if_enabled(ds_discretionary_error, ec_misra_pointer_arithmetic, rule_pointer_arithmetic, &op.position);
  if ((token == tok_slash_assign || token == tok_percent_assign) && evaluated() && operand_is_constant_zero(&right))
    report_expr_diag(token == tok_slash_assign ? ec_divide_by_zero : ec_mod_by_zero, &right.start_position);
  if (shift) check_shift_count_operand(&right, left);
  record_operand_refs_now(left);
  make_binary_node(left, &right, code, type, false, result);
  if (result->kind == opk_expression) result->value.expr->position = op.position;
  if (cplusplus_mode()) make_prefix_result_lvalue(result, left, left->type);
  finish_assignment_range(left, &right, result);
}

void scan_comma_operator(operand* left, operand* result) {
  binary_operator_token op = {curr_token.code, curr_token.start, false};
  bool c99_exception = c99_mode && expr_stack && !expr_stack->evaluated;
  bool rejected = in_constant_context() && !c99_exception;
  if (rejected) report_expr_error(ec_bad_constant_operator, &op.position);
  record_operand_refs_now(left);
  get_token();
  operand right;
  scan_expr_full(&right, nullptr, 1, 0);
  if (rejected) {
    reject_in_constant_expression(op, left, &right, result);
    return;
  }
  if (binary_operator_overloaded(op.token, left, &right, op.position, result)) {
    finish_assignment_range(left, &right, result);
    return;
  }
  check_expression_has_effect(left);
  bool keep_lvalue = cplusplus_mode() || (type_language.gnu_c_mode && type_language.gnu_version < 40000);
  prepare_operand_value(&right, keep_lvalue ? uint32_t(pov_keep_lvalue) : 0);
  if (left->kind == opk_error || right.kind == opk_error) {
    make_error_result(left, &right, result);
    return;
  }
  bool lvalue = right.value_class == vc_lvalue ||
                (cplusplus_mode() && right.value_class == vc_function && right.kind == opk_expression);
  if (c99_exception && !lvalue && left->kind == opk_constant && right.kind == opk_constant) {
    *result = right;
    result->nonconstant_flags |= left->nonconstant_flags;
    set_binary_range(left, &right, result);
    return;
  }
  if (expr_stack && is_constant_context_kind(expr_stack->kind)) {
    report_expr_error(ec_expr_not_constant, &op.position);
    make_error_result(left, &right, result);
    return;
  }
  pending_symbol_ref* refs = right.pending_refs;
  pending_symbol_ref* refs_tail = right.pending_refs_tail;
  make_binary_node(left, &right, eok_comma, right.type, lvalue, result);
  if (lvalue && result->kind == opk_expression) {
    result->value.expr->operation.flags_a |= eofa_lvalue_result;
    result->pending_refs = refs;
    result->pending_refs_tail = refs_tail;
  }
  finish_assignment_range(left, &right, result);
}

namespace {

/* C++ conversions that need more than a standard conversion: to a class (constructors), from
   a class (conversion functions: the operand becomes the chosen one's result, which the
   standard conversion then takes to the target), and from an overloaded function name (the
   member matching the target). */
void convert_by_user_conversion_first(operand* value, type_entry* target, const source_position& position) {
  // A target that is no function's leaves the set to its written template arguments, or 299.
  if (value->kind == opk_overload_set) prepare_operand_value(value, 0);
  if (type_is_class(value->type) && !type_is_class(target) && apply_conversion_function(value, target, position))
    prepare_operand_value(value, 0);
}

/* A class target takes an object of a class derived from it as its base subobject (copied as
   any object of the class is), and another value through the converting constructor that
   takes it, or the conversion function of its class; true when the operand is done with
   (converted, or an error operand, also when nothing converts it). */
bool converted_to_class(operand* value, type_entry* target, const source_position& position) {
  if (!type_is_class(target) || same_unqualified_type(value->type, target)) return false;
  if (class_derives_from(value->type, target)) {
    convert_operand_to_base_class(value, target);
    return value->kind == opk_error;
  }
  if (convert_to_class_by_conversion_function(value, target, position)) return value->kind == opk_error;
  if (convert_by_constructor(value, target, false, position)) return true;
  if (type_is_error(value->type) || types_are_compatible(value->type, target, 3)) return false;
  report_no_class_conversion(value, target);
  return true;
}

/* An object of a class that does not copy trivially is copied by its copy constructor into a
   temporary (an object that copies trivially is copied as C copies a structure). */
bool needs_copy_constructor(const operand* value, type_entry* target) {
  if (!cplusplus_mode() || !type_is_class(target) || !types_are_compatible(value->type, target, 3)) return false;
  return !class_copies_bitwise(target);
}

}  // namespace

void convert_value_for_assignment(operand* value, type_entry* target, int32_t message, const source_position* position) {
  if (cplusplus_mode() && resolve_overload_set_for_type(value, target) && value->kind == opk_error) return;
  if (value->kind == opk_error || type_is_error(target) || value->type == target) return;
  if (cplusplus_mode() && is_reference_type(target)) {
    initialize_reference(value, target, message);
    return;
  }
  if (cplusplus_mode() && converted_to_class(value, target, *position)) return;
  if (cplusplus_mode()) {
    convert_by_user_conversion_first(value, target, *position);
    if (value->kind == opk_error) return;
  }
  if (needs_copy_constructor(value, target)) {
    copy_class_object_into_temporary(value, target, *position);
    return;
  }
  conversion_info summary;
  expr_node* node = value->kind == opk_expression ? value->value.expr : nullptr;
  operand constant_view = *value;
  if (value->kind == opk_constant) node = extract_node_from_operand(&constant_view);
  /* A structure or union of a compatible type is copied as it is. */
  if (type_is_class(target) && types_are_compatible(value->type, target, 3)) {
    if (value->value_class == vc_lvalue) conv_lvalue_to_rvalue(value);
    return;
  }
  /* GNU C passes a value for a transparent union through the member that can hold it. */
  field_entry* member = type_language.gnu_c_mode && type_is_transparent_union(target) && !type_is_class(value->type)
                            ? find_union_member_for_cast(value, target)
                            : nullptr;
  if (member) {
    make_union_cast_value(target, member, value);
    return;
  }
  bool string_literal = value->source_flags & src_string_literal;
  if (!standard_conversion_is_possible(value->type, node != nullptr, string_literal, node, target, false, false,
                                       message, &summary)) {
    /* Pointers to unrelated types: an error the user may lower, the pointer then converted. */
    bool pointers = is_pointer_type(value->type) && is_pointer_type(target);
    diag_severity severity = pointers ? ds_discretionary_error : ds_error;
    if (expr_errors_not_suppressed(severity, message, position))
      diag_with_types_at(severity, message, position, value->type, target);
    if (pointers) cast_operand(target, value, position, true, true, false, false);
    else operand_to_error(value);
    return;
  }
  if (summary.diagnostic) {
    diag_severity severity = summary.diagnostic_is_warning ? ds_warning : diag_severity(summary.diagnostic_severity);
    if (expr_errors_not_suppressed(severity, summary.diagnostic, position))
      diag_with_types_if_taken_at(severity, summary.diagnostic, position, value->type, target);
  }
  // A pointer to a derived class points to its base subobject, which need not start the object.
  if (summary.base_class && is_pointer_type(value->type)) {
    convert_operand_to_base_class(value, summary.base_class->base_class_type);
    if (value->kind == opk_error) return;
  }
  cast_operand(target, value, position, true, true, false, false);
}
