/* The conditional operator: a known condition makes the alternative it skips unevaluated,
   the GNU form may leave out the second operand (the condition is then evaluated once and
   is its own second operand), and in C a result chosen between two values of one enumeration
   keeps the enumeration's link. */
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/binary_operands.h"
#include "compiler_core/parser/tqf/expr/cast_checks.h"
#include "compiler_core/parser/tqf/expr/conditional_class_operands.h"
#include "compiler_core/parser/tqf/expr/operator_rules.h"
#include "compiler_core/parser/tqf/expr/operator_scanners.h"
#include "compiler_core/parser/tqf/expr/scan_expr.h"
#include "compiler_core/parser/tqf/expr/truth_values.h"
#include "compiler_core/parser/tqf/exprutil/arithmetic_conversions.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/node_values.h"
#include "compiler_core/parser/tqf/exprutil/operand_casts.h"
#include "compiler_core/parser/tqf/exprutil/operand_checks.h"
#include "compiler_core/parser/tqf/exprutil/operand_conversions.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/exprutil/operation_operands.h"
#include "compiler_core/parser/tqf/exprutil/pending_refs.h"
#include "compiler_core/parser/tqf/exprutil/underlying_types.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/folding/folding.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/types/conversion_checks.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

namespace {

// Scans `c ? a : b` from left to right, brings the two alternatives to one type and builds the
// node. The truth of the condition, when known, decides which alternative is scanned and converted
// with the shared expr_stack->evaluated flag off. In C++ the class alternatives are settled before
// any value is read, because reading would lose the lvalues; the form chosen there steers the node
// and is completed after it is built. A null result type stands for failure and leads to the error
// result.
constexpr uint32_t compatible_for_conditional = 9;

bool gnu_mode_on() { return type_language.gnu_c_mode || type_language.gnu_cplusplus_mode; }

/* Scans one alternative with `evaluated` as the condition decides. */
void scan_alternative(operand* value, bool skipped, int32_t precedence, bool raise_depth) {
  // Both flags belong to the enclosing expression and are restored afterwards. `evaluated` is only
  // ever lowered, so an alternative inside an unevaluated expression stays unevaluated.
  // `in_skipped_operand` is set for both alternatives, even one known to be taken, because each is
  // an operand that may not run.
  uint8_t saved_evaluated = expr_stack->evaluated;
  uint8_t saved_skipped = expr_stack->in_skipped_operand;
  if (skipped) expr_stack->evaluated = 0;
  expr_stack->in_skipped_operand = 1;
  if (raise_depth) ++expr_stack->paren_depth;
  scan_expr_full(value, nullptr, precedence, 0);
  if (raise_depth) --expr_stack->paren_depth;
  expr_stack->evaluated = saved_evaluated;
  expr_stack->in_skipped_operand = saved_skipped;
}

/* A throw leaves the conditional: the other alternative alone gives the result its type. */
bool is_throw_alternative(const operand* value) {
  return value->kind == opk_expression && value->value.expr->kind == enk_throw;
}

// The conversions of a skipped alternative run as unevaluated too, just as its scan did. With
// keep_lvalue the object itself is kept rather than its value.
void prepare_alternative(operand* value, bool skipped, bool keep_lvalue) {
  uint8_t saved_evaluated = expr_stack->evaluated;
  if (skipped) expr_stack->evaluated = 0;
  prepare_operand_value(value, keep_lvalue ? uint32_t(pov_keep_lvalue) : 0);
  expr_stack->evaluated = saved_evaluated;
}

/* The result type when the operands are not both arithmetic, or null after a reported error. */
type_entry* non_arithmetic_result_type(operand* second, operand* third, const source_position* position) {
  bool second_void = type_is_void(second->type), third_void = type_is_void(third->type);
  // In the GNU modes one void alternative is enough: `c ? f() : 1` with a void f casts the 1 to
  // void and the result is void. Elsewhere that pair reaches the incompatible-operand error below.
  if (gnu_mode_on() && (second_void || third_void)) {
    type_entry* void_type = cached_void_type();
    if (!second_void) cast_operand_to_void(second, void_type);
    if (!third_void) cast_operand_to_void(third, void_type);
    return void_type;
  }
  if (is_pointer_type(second->type) || is_pointer_type(third->type)) {
    type_entry* type = composite_pointer_type(second, third, position, true);
    if (type_is_error(type)) return nullptr;
    cast_operands_to_type(type, second, third);
    return type;
  }
  if (type_is_ptr_to_member(second->type) || type_is_ptr_to_member(third->type)) {
    type_entry* type = common_member_pointer_type(second, third, position);
    if (type_is_error(type)) return nullptr;
    cast_operands_to_type(type, second, third);
    return type;
  }
  bool both_void_or_class = (second_void || type_is_class(second->type)) && (third_void || type_is_class(third->type));
  // What is left must be void or class on both sides and of the same or a compatible type; a void
  // beside a class passes the first test but not this one.
  if (both_void_or_class && (second->type == third->type ||
                             types_are_compatible(second->type, third->type, compatible_for_conditional)))
    return second->type;
  if (expr_errors_not_suppressed(ds_error, ec_incompatible_operands, position))
    diag_with_types_at(ds_error, ec_incompatible_operands, position, second->type, third->type);
  return nullptr;
}

/* C++: operands of dependent types are not built yet. */
void check_cplusplus_alternatives(operand* condition, operand* second, operand* third) {
  if (template_decl_scope_depth != -1 &&
      (type_is_template_dependent(condition->type) || type_is_template_dependent(second->type) ||
       type_is_template_dependent(third->type)))
    not_built_yet("scan_conditional_operator: dependent operands");
}

}  // namespace

// Conversion in either direction is enough, so the order of the arguments does not matter.
bool pointer_types_convert(type_entry* a, type_entry* b) {
  bool added = false;
  return pointer_conversion_is_valid_simple(a, b, &added, nullptr, false) ||
         pointer_conversion_is_valid_simple(b, a, &added, nullptr, false);
}

bool same_or_compatible_types(const operand* a, const operand* b) {
  return a->type == b->type || types_are_compatible(a->type, b->type, compatible_for_conditional);
}

// Applies only in C and only when both operands belong to the same enumeration; otherwise the
// result type is left as it is. If the result has the enumeration's own integer kind, it becomes
// the enumeration itself. If the kinds differ, as when a narrow enumeration is promoted to int,
// the wider type is kept and only linked to the enumeration.
void keep_enum_in_result_type(type_entry* third_type, type_entry** result_type, type_entry* second_type) {
  if (cplusplus_mode() || !type_is_integral(second_type) || !type_is_integral(third_type)) return;
  void* enumeration = enumeration_of(second_type);
  if (!enumeration || enumeration != enumeration_of(third_type)) return;
  if (!type_is_integral(*result_type)) assertion_failed("keep_enum_in_result_type:", "bad result type for enums");
  auto* enum_type = static_cast<type_entry*>(enumeration);
  type_entry* result = f_skip_typerefs(*result_type);
  if (result->integer.int_kind == enum_type->integer.int_kind) {
    *result_type = enum_type;
    return;
  }
  // The link is written into a copy, since changing the type in place would mark every other use
  // of it.
  type_entry* linked = copy_type_contents_full(result);
  linked->integer.int_flags &= uint8_t(~if_enum);
  linked->integer.int_entity = enum_type;
  *result_type = linked;
}

void scan_conditional_operator(operand* condition, operand* result) {
  check_function_designator_comparison(condition);
  source_position position = curr_token.start;
  get_token();
  bool omitted = gnu_mode_on() && curr_token.code == tok_colon;
  convert_array_to_pointer_if_allowed(condition);
  operand second;
  if (omitted) {
    /* Reading a volatile object is a side effect of its own: the condition's value is read
       once and saved, and the omitted operand reuses it. */
    bool volatile_object = cumulative_type_qualifiers(condition->type, false).qualifiers & tq_volatile;
    if (condition->value_class == vc_lvalue && volatile_object) prepare_operand_value(condition, 0);
    // The clone is taken before the condition is converted to a truth value, so the omitted
    // operand keeps the original value and type: `x ?: y` with x = 5 yields 5.
    clone_operand(condition, &second);
  }
  prepare_condition_operand(condition);
  check_bitwise_in_logical_operand(condition);
  bool usable = convert_operand_to_condition(condition, true);
  record_operand_refs_now(condition);
  bool known = operand_truth_is_known(condition);
  // A known nonzero condition sets take_second, a known zero sets take_third, and an unknown one
  // leaves both false so that neither alternative is treated as skipped. The constant is read only
  // when the truth is known.
  bool take_second = known && !is_false_constant(&condition->value.constant);
  bool take_third = known && !take_second;

  if (!omitted) scan_alternative(&second, take_third, 0, true);
  operand third;
  if (!expect_token_or_diag(tok_colon, ec_exp_colon)) {
    make_error_operand(&third);
    make_error_result(condition, &second, result);
    return;
  }
  // The limit follows the grammars: in C++ the third operand is an assignment expression, so `c ?
  // a : b = 1` assigns to b when c is false, while in C it ends before the `=`. The second operand
  // stands between `?` and `:` as if in parentheses, hence its limit of 0 and the raised depth.
  scan_alternative(&third, take_second, cplusplus_mode() ? 2 : 3, false);
  conditional_result_form form = conditional_result_form::value;
  if (cplusplus_mode()) {
    check_cplusplus_alternatives(condition, &second, &third);
    if (!prepare_class_alternatives(&second, &third, position, &form)) {
      make_error_result(condition, &third, result);
      return;
    }
  }
  // True for all three object forms, including those whose final result is a value: the node first
  // selects an object, and finish_class_result then reads or copies it.
  bool lvalue = form != conditional_result_form::value;
  prepare_alternative(&second, take_third, lvalue);
  prepare_alternative(&third, take_second, lvalue);

  type_entry* type = nullptr;
  type_entry* underlying = nullptr;
  if (!usable || condition->kind == opk_error || second.kind == opk_error || third.kind == opk_error) {
    type = nullptr;
  } else if (cplusplus_mode() && same_or_compatible_types(&second, &third)) {
    // Equal types need no arithmetic conversion in C++: two shorts give a short, whereas in C they
    // go through the branch below and give int. This branch comes first so that the pair never
    // reaches it.
    type = type_is_error(second.type) ? third.type : second.type;
  } else if (is_throw_alternative(&second)) {
    type = third.type;
  } else if (is_throw_alternative(&third)) {
    type = second.type;
  } else if (type_is_arithmetic(second.type) && !is_pointer_type(third.type)) {
    /* An arithmetic second operand with a pointer third one (`c ? 0 : p`) meets it as a null
       pointer constant would, below. */
    if (check_operand_arithmetic(&third)) {
      // The enumeration link and the underlying type are worked out from the operands as written,
      // so they come before the cast to the common type. If the third operand is not arithmetic,
      // `type` stays null and the error exit is taken.
      type = usual_arithmetic_conversion_type(&second, nullptr, &third, nullptr);
      keep_enum_in_result_type(third.type, &type, second.type);
      underlying = binary_result_underlying_type(&second, &third, type);
      check_operand_misra_conversion(underlying, &second, &position, mcs_complex);
      check_operand_misra_conversion(underlying, &third, &position, mcs_complex);
      check_mixed_enum_operands(&second, &third, &position);
      cast_operands_to_type(type, &second, &third);
    }
  } else {
    type = non_arithmetic_result_type(&second, &third, &position);
  }
  if (!type) {
    make_error_result(condition, &third, result);
    return;
  }
  bool string_literal = (second.source_flags | third.source_flags) & src_string_literal;
  source_position start = condition->start_position;
  // An lvalue result may still be read, written or have its address taken later, so the pending
  // references of both alternatives are joined and handed to it. They are collected before the
  // operands are built into the node.
  pending_symbol_ref* refs = lvalue ? concat_pending_refs(second.pending_refs, third.pending_refs) : nullptr;
  make_conditional_operand(condition, &second, &third, type, lvalue, false, omitted, &position, result);
  if (lvalue && result->kind == opk_expression) result->pending_refs = refs;
  finish_class_result(result, form, type, position);
  if (result->kind != opk_error) result->underlying_type = underlying;
  if (type_language.string_literals_const && !strict_mode && !type_language.gnu_cplusplus_mode && string_literal)
    result->source_flags |= src_string_literal;
  // The positions are set last, since finish_class_result may have replaced the operand by a
  // temporary or a read value. The range runs from the condition to the end of the third operand.
  result->start_position = start;
  result->end_position = third.end_position;
  if (result->kind == opk_expression) set_node_range_from_operand(result->value.expr, result);
}
