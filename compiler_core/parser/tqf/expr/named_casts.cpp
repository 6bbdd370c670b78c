/* The C++ cast keywords "static_cast", "const_cast", "reinterpret_cast" and "dynamic_cast": one
   syntax, keyword "<" type-id ">" "(" expression ")", and for each the conversions it may make,
   checked by the cast tests of the type code and applied as written casts. A dynamic_cast that
   an ordinary conversion makes is that conversion; any other asks the run-time type
   information of a polymorphic class. */
#include "compiler_core/parser/tqf/decls/type_names.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/exprutil/base_conversions.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/cast_checks.h"
#include "compiler_core/parser/tqf/expr/class_casts.h"
#include "compiler_core/parser/tqf/expr/class_conversions.h"
#include "compiler_core/parser/tqf/expr/operator_scanners.h"
#include "compiler_core/parser/tqf/expr/reference_initialization.h"
#include "compiler_core/parser/tqf/expr/scan_expr.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/lvalue_operands.h"
#include "compiler_core/parser/tqf/exprutil/operand_casts.h"
#include "compiler_core/parser/tqf/exprutil/operand_conversions.h"
#include "compiler_core/parser/tqf/exprutil/operation_operands.h"
#include "compiler_core/parser/tqf/exprutil/references.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/folding/folding.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/types/conversion_checks.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

namespace {

struct named_cast {
  const char* keyword;
  type_entry* target;
  bool type_had_errors;
  source_position start;
  source_position type_position;
  source_position end;
};

/* keyword "<" type-id ">" "(" expression ")"; the operand is scanned into `value`. */
named_cast scan_cast_keyword_operands(const char* keyword, operand* value) {
  named_cast cast = {keyword, nullptr, false, curr_token.start, {}, {}};
  if (front_end_settings.embedded_cplusplus && curr_token.code == tok_kw_dynamic_cast)
    diag_at(ds_discretionary_error, ec_rtti_in_embedded_cplusplus, &cast.start);
  else if (front_end_settings.embedded_cplusplus && !front_end_settings.extended_embedded_cplusplus)
    diag_at(ds_discretionary_error, ec_new_cast_in_embedded_cplusplus, &cast.start);
  get_token();
  expect_token_or_diag(tok_less, ec_exp_lt);
  ++curr_stop_tokens().counts[tok_greater];
  cast.type_position = curr_token.start;
  cast.target = scan_type_name();
  --curr_stop_tokens().counts[tok_greater];
  expect_token_or_diag(tok_greater, ec_exp_gt);
  cast.type_had_errors = check_cast_target_type(&cast.type_position, &cast.target, true, false);
  expect_token_or_diag(tok_lparen, ec_exp_lparen);
  ++expr_stack->paren_depth;
  ++curr_stop_tokens().counts[tok_rparen];
  scan_expr_full(value, nullptr, 0, sef_float_cast_operand);
  --curr_stop_tokens().counts[tok_rparen];
  --expr_stack->paren_depth;
  cast.end = curr_token.end;
  expect_token_or_diag(tok_rparen, ec_exp_rparen);
  return cast;
}

/* The forms the cast keywords share with the class conversions that are not built. */
void require_value_cast(const operand* value) {
  if (value->state_flags & sf_bound_function) not_built_yet("cast_bound_function");
}

void report_cast_away_const(const named_cast& cast) {
  if (note_expr_error()) diag_with_string_at(ds_error, ec_cannot_cast_away_const, &cast.start, cast.keyword);
}

/* A message the cast test handed back, at the keyword. */
void report_cast_message(const cast_message& message, const source_position& position) {
  if (!message.number) return;
  report_expr_diag_with_severity(message.is_warning ? ds_warning : ds_error, message.number, &position);
}

bool static_cast_allowed(operand* value, const named_cast& cast) {
  if (null_pointer_constant_to_pointer(value, cast.target)) return true;
  cast_message message = {0, false, -1};
  if (casts_away_constness(value->type, cast.target, nullptr)) {
    report_cast_away_const(cast);
    return false;
  }
  if (static_cast_conversion_possible_full(cast.target, value->type, true, false, strict_mode, &message)) {
    report_cast_message(message, cast.start);
    return true;
  }
  if (type_is_class(cast.target)) {
    if (expr_errors_not_suppressed(ds_error, ec_cast_to_bad_type, &cast.type_position))
      diag_with_type_at(ds_error, ec_cast_to_bad_type, &cast.type_position, cast.target);
  } else if (expr_errors_not_suppressed(ds_error, ec_zrn_bad_cast, &cast.start)) {
    diag_with_types_at(ds_error, ec_zrn_bad_cast, &cast.start, value->type, cast.target);
  }
  return false;
}

bool reinterpret_cast_allowed(operand* value, const named_cast& cast) {
  cast_message message = {0, false, -1};
  if (reinterpret_cast_conversion_possible_full(cast.target, value->type, &message)) {
    bool fitting_constant = message.number == ec_pointer_conversion_loses_bits && value->kind == opk_constant;
    if (!fitting_constant) report_cast_message(message, cast.start);
    if (casts_away_constness(value->type, cast.target, nullptr)) {
      report_cast_away_const(cast);
      return false;
    }
    return true;
  }
  // The extension keeps a value's own scalar type; a class value is never reinterpreted.
  if (type_language.gnu_cplusplus_mode && !type_is_class(cast.target) &&
      types_are_compatible(value->type, cast.target, 3)) {
    report_expr_diag(ec_nonstd_reinterpret_cast, &cast.start);
    return true;
  }
  if (type_is_class(cast.target)) {
    if (expr_errors_not_suppressed(ds_error, ec_cast_to_bad_type, &cast.type_position))
      diag_with_type_at(ds_error, ec_cast_to_bad_type, &cast.type_position, cast.target);
  } else {
    report_expr_error(ec_bad_cast, &cast.start);
  }
  return false;
}

/* The two types differ in qualifiers only, at any level of pointers. */
bool same_up_to_qualifiers(type_entry* a, type_entry* b) {
  a = type_without_cv(a);
  b = type_without_cv(b);
  while (type_is_pointer_not_reference(a) && type_is_pointer_not_reference(b)) {
    a = type_without_cv(type_pointed_to(a));
    b = type_without_cv(type_pointed_to(b));
  }
  return a == b || f_identical_types(a, b, 0);
}

bool const_cast_allowed(operand* value, const named_cast& cast) {
  type_entry* target = f_skip_typerefs(cast.target);
  if (target->kind == tk_ptr_to_member) not_built_yet("const_cast of pointers to members");
  if (!type_is_pointer_not_reference(target) || type_is_routine(type_pointed_to(target))) {
    report_expr_error(ec_bad_const_cast_type, &cast.type_position);
    return false;
  }
  if (same_up_to_qualifiers(value->type, cast.target)) return true;
  report_expr_error(ec_bad_const_cast, &cast.start);
  return false;
}

using cast_test = bool (*)(operand* value, const named_cast& cast);

/* The result of a cast spans the keyword to the ")": an error operand when it was not
   `usable`, else with the `nonconstant` flags added. */
void finish_named_cast(const named_cast& cast, bool usable, uint8_t nonconstant, operand* value) {
  if (!usable) operand_to_error(value);
  value->start_position = cast.start;
  value->end_position = cast.end;
  value->state_flags &= uint8_t(~sf_plain_name);
  set_node_range_from_operand(expr_of_operand(value), value);
  if (nonconstant) set_operand_flags(nonconstant, value);
  last_expr_end_position = cast.end;
}

/* The casts to references. const_cast and reinterpret_cast take an lvalue as an object of the
   referred type at its address ("*(T *)&x"); static_cast binds the reference as an
   initialization would, and reaches a derived class's object from its base subobject through
   the cast of its address. */
bool operand_is_lvalue(operand* value) {
  if (value->value_class == vc_lvalue) return true;
  report_operand_error(ec_expr_not_an_lvalue, value);
  return false;
}

void reinterpret_lvalue(operand* value, const named_cast& cast) {
  take_address_of_lvalue(value, &cast.start);
  if (value->kind != opk_error) indirect_through_address_cast(value, type_pointed_to(cast.target), true, cast.start);
}

bool const_cast_to_reference(operand* value, const named_cast& cast) {
  type_entry* referred = type_pointed_to(cast.target);
  if (type_is_routine(referred)) {
    report_expr_error(ec_bad_const_cast_type, &cast.type_position);
    return false;
  }
  if (!operand_is_lvalue(value)) return false;
  if (!same_up_to_qualifiers(value->type, referred)) {
    report_expr_error(ec_bad_const_cast, &cast.start);
    return false;
  }
  reinterpret_lvalue(value, cast);
  return true;
}

bool reinterpret_cast_to_reference(operand* value, const named_cast& cast) {
  type_entry* referred = type_pointed_to(cast.target);
  if (type_is_routine(referred) != type_is_routine(value->type)) {
    report_expr_error(ec_bad_cast, &cast.start);
    return false;
  }
  if (!operand_is_lvalue(value)) return false;
  if (casts_away_constness(make_pointer_type(value->type, false, false), make_pointer_type(referred, false, false),
                           nullptr)) {
    report_cast_away_const(cast);
    return false;
  }
  reinterpret_lvalue(value, cast);
  return true;
}

bool static_cast_to_reference(operand* value, const named_cast& cast) {
  type_entry* referred = type_pointed_to(cast.target);
  if (!class_derives_from(referred, value->type)) {
    initialize_reference(value, cast.target, ec_zrn_bad_cast);
    if (value->kind == opk_error) return false;
    add_reference_indirection(value);
    return true;
  }
  // A base subobject to the derived object holding it.
  if (!operand_is_lvalue(value)) return false;
  if (casts_away_constness(value->type, referred, nullptr)) {
    report_cast_away_const(cast);
    return false;
  }
  take_address_of_lvalue(value, &cast.start);
  if (value->kind == opk_error) return false;
  named_cast pointer_cast = cast;
  pointer_cast.target = make_pointer_type(referred, false, false);
  if (!static_cast_allowed(value, pointer_cast)) return false;
  indirect_through_address_cast(value, referred, false, cast.start);
  return true;
}

/* A named cast to a reference: the operand kept as the lvalue it is; the result an lvalue of
   the referred type. */
void apply_named_reference_cast(const named_cast& cast, cast_test cast_to_reference, operand* value) {
  if (value->state_flags & sf_bound_function) not_built_yet("cast_bound_function");
  bool usable = !cast.type_had_errors && !type_is_error(cast.target) && value->kind != opk_error;
  if (usable) prepare_operand_value(value, pov_keep_lvalue | pov_keep_function_designator);
  // A cast to an rvalue reference casts as to the lvalue reference, its rvalue made an lvalue
  // first; the result is an rvalue.
  bool rvalue_reference = type_is_rvalue_reference(cast.target);
  named_cast as_lvalue = cast;
  if (usable && rvalue_reference) as_lvalue.target = lvalue_reference_for_rvalue_cast(value, cast.target);
  usable = usable && value->kind != opk_error && cast_to_reference(value, as_lvalue);
  if (usable && rvalue_reference) make_rvalue_reference_result(value);
  finish_named_cast(cast, usable, nc_not_constant, value);
}

/* The operand converted to the target when `allowed` lets it, the range from the keyword to
   the ")". A cast that `initializes` (static_cast) makes the casts to and from classes as
   initializations first. */
void apply_named_cast(const named_cast& cast, cast_test allowed, bool initializes, operand* value) {
  bool usable = !cast.type_had_errors && !type_is_error(cast.target) && value->kind != opk_error;
  bool made = usable && initializes && !is_reference_type(cast.target) && make_class_cast(value, cast.target, cast.start);
  if (usable && !made) require_value_cast(value);
  uint8_t constant_flags = 0;
  if (usable && !made) {
    bool to_void = type_is_void(cast.target);
    prepare_operand_value(value, to_void ? uint32_t(pov_keep_function_designator | pov_keep_array | pov_keep_lvalue) : 0u);
    usable = value->kind != opk_error &&
             check_cast_in_constant_expression(value, cast.target, &cast.type_position, &constant_flags);
    if (usable && to_void) cast_operand_to_void(value, cast.target);
    // The casts that do not initialize reinterpret a pointer to a class as it is.
    else if (usable && allowed(value, cast))
      cast_operand(cast.target, value, &cast.start, true, false, true, !initializes);
    else usable = false;
  }
  finish_named_cast(cast, usable, constant_flags & ccf_not_integral_constant ? nc_not_integral_constant : 0, value);
}

/* The class a dynamic_cast names or reaches: the complete class a pointer or reference refers
   to (`void_allowed`: or void, for a pointer), else null. */
type_entry* dynamic_cast_class(type_entry* type, bool reference, bool void_allowed, bool* to_void) {
  type_entry* referred = type_pointed_to(type);
  *to_void = !reference && void_allowed && type_is_void(referred);
  if (*to_void) return referred;
  if (!type_is_class(referred) || type_is_incomplete(referred)) return nullptr;
  return referred;
}

bool dynamic_cast_operand_usable(operand* value, bool reference, type_entry** source_class) {
  bool to_void = false;
  bool lvalue = value->value_class == vc_lvalue;
  type_entry* pointer = reference ? make_pointer_type(value->type, false, false) : value->type;
  bool shape = reference ? lvalue : is_pointer_type(value->type);
  *source_class = shape ? dynamic_cast_class(pointer, false, false, &to_void) : nullptr;
  if (*source_class) return true;
  report_operand_error(reference ? ec_bad_ref_dynamic_cast_operand : ec_bad_ptr_dynamic_cast_operand, value);
  return false;
}

/* The cast as the implicit conversion it is: to the same class or an unambiguous accessible
   base. */
void make_ordinary_dynamic_cast(operand* value, const named_cast& cast, bool reference, type_entry* target_class) {
  if (reference) {
    initialize_reference(value, cast.target, ec_bad_cast);
    if (value->kind != opk_error) add_reference_indirection(value);
    return;
  }
  convert_operand_to_base_class(value, f_skip_typerefs(target_class));
  if (value->kind != opk_error) cast_operand(cast.target, value, &cast.start, true, false, true, false);
}

void make_run_time_dynamic_cast(operand* value, const named_cast& cast, bool reference, type_entry* source_class,
                                type_entry* target_class) {
  if (!type_is_polymorphic_class(source_class)) {
    report_operand_error(ec_dynamic_cast_operand_must_be_polymorphic, value);
    return;
  }
  if (!lexical_settings.rtti) {
    report_expr_error(ec_dynamic_cast_without_rtti, &cast.start);
    operand_to_error(value);
    return;
  }
  f_skip_typerefs(source_class)->type_flags |= tf_rtti_needed;
  if (type_is_class(target_class)) f_skip_typerefs(target_class)->type_flags |= tf_rtti_needed;
  operand kept = *value;
  expr_node* node = extract_node_from_operand(value);
  if (reference)
    make_lvalue_operand_from_expr(make_lvalue_operator_node(eok_dynamic_cast_reference, target_class, node), value);
  else
    make_operand_from_expr(make_operator_node(eok_dynamic_cast, cast.target, node), value);
  copy_operand_context_and_refs(value, &kept);
}

void apply_dynamic_cast(const named_cast& cast, operand* value) {
  bool reference = is_reference_type(cast.target);
  bool usable = !cast.type_had_errors && !type_is_error(cast.target) && value->kind != opk_error;
  if (usable && !installed_hook(fe_adapter_hooks.note_rtti_use, "pa_note_rtti_use")()) {
    report_expr_error(ec_zrn_not_cplusplus_neutral, &cast.start);
    usable = false;
  }
  if (usable && is_constant_context_kind(expr_stack->kind)) {
    report_expr_error(ec_bad_constant_operator, &cast.start);
    usable = false;
  }
  bool to_void = false;
  type_entry* target_class = nullptr;
  if (usable && (reference || is_pointer_type(cast.target)))
    target_class = dynamic_cast_class(cast.target, reference, true, &to_void);
  if (usable && !target_class) {
    report_expr_error(ec_bad_dynamic_cast_type, &cast.type_position);
    usable = false;
  }
  if (usable) prepare_operand_value(value, reference ? uint32_t(pov_keep_lvalue) : 0u);
  type_entry* source_class = nullptr;
  usable = usable && value->kind != opk_error && dynamic_cast_operand_usable(value, reference, &source_class);
  if (usable && (cv_qualifiers_of(source_class) & ~cv_qualifiers_of(target_class))) {
    report_cast_away_const(cast);
    usable = false;
  }
  if (usable) {
    bool ordinary = !to_void && (same_unqualified_type(source_class, target_class) ||
                                 class_derives_from(source_class, target_class));
    if (ordinary) make_ordinary_dynamic_cast(value, cast, reference, target_class);
    else make_run_time_dynamic_cast(value, cast, reference, source_class, target_class);
  }
  finish_named_cast(cast, usable, nc_not_constant, value);
}

}  // namespace

void scan_dynamic_cast_operator(operand* result) {
  named_cast cast = scan_cast_keyword_operands("dynamic_cast", result);
  // To an rvalue reference as to the lvalue reference, the result an rvalue.
  bool rvalue_reference = type_is_rvalue_reference(cast.target) && !cast.type_had_errors;
  if (rvalue_reference) cast.target = lvalue_reference_for_rvalue_cast(result, cast.target);
  apply_dynamic_cast(cast, result);
  if (rvalue_reference) make_rvalue_reference_result(result);
}

void scan_static_cast_operator(operand* result) {
  named_cast cast = scan_cast_keyword_operands("static_cast", result);
  if (is_reference_type(cast.target) && !cast.type_had_errors) convert_for_rvalue_reference(result, cast.target);
  if (is_reference_type(cast.target)) apply_named_reference_cast(cast, static_cast_to_reference, result);
  else apply_named_cast(cast, static_cast_allowed, true, result);
}

void scan_const_cast_operator(operand* result) {
  named_cast cast = scan_cast_keyword_operands("const_cast", result);
  if (is_reference_type(cast.target)) apply_named_reference_cast(cast, const_cast_to_reference, result);
  else apply_named_cast(cast, const_cast_allowed, false, result);
}

void scan_reinterpret_cast_operator(operand* result) {
  named_cast cast = scan_cast_keyword_operands("reinterpret_cast", result);
  if (is_reference_type(cast.target)) apply_named_reference_cast(cast, reinterpret_cast_to_reference, result);
  else apply_named_cast(cast, reinterpret_cast_allowed, false, result);
}
