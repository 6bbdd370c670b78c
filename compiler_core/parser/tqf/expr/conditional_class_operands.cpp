/* C++ alternatives of the conditional operator. Of two alternatives of different types one
   converts to the other's type when it is of a class derived from the other's class (at most as
   qualified), when the other's class has a converting constructor that takes it, or when a
   conversion function of its class yields the other's type (an lvalue of it for an lvalue);
   both converting is ambiguous. Class alternatives of one class meet in the more qualified type as
   objects: two lvalues give an lvalue, anything else the value of the chosen object, copied by
   the copy constructor when the class does not copy plainly. Two lvalues in different memories
   meet in the memory that holds both; with none, the conditional is the value chosen. */
#include "compiler_core/parser/tqf/expr/conditional_class_operands.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/class_conversions.h"
#include "compiler_core/parser/tqf/expr/constructor_calls.h"
#include "compiler_core/parser/tqf/expr/conversion_functions.h"
#include "compiler_core/parser/tqf/expr/operator_scanners.h"
#include "compiler_core/parser/tqf/exprutil/arithmetic_conversions.h"
#include "compiler_core/parser/tqf/exprutil/base_conversions.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operand_checks.h"
#include "compiler_core/parser/tqf/exprutil/operand_conversions.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/exprutil/operation_operands.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/symbol_tbl/special_members.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

namespace {

bool at_most_as_qualified(type_entry* type, type_entry* other) {
  return !(cv_qualifiers_of(type) & ~cv_qualifiers_of(other));
}

/* A conversion function of the class of `from` reaching the other alternative: an lvalue of its
   type when the other is an lvalue, else a value of its type. */
uint8_t conversion_request_for(const operand* to) {
  return to->value_class == vc_lvalue && type_is_class(to->type) ? uint8_t(cfr_reference_binding) : uint8_t(0);
}

bool converts_by_conversion_function(const operand* from, const operand* to) {
  if (!class_declares_conversion_functions(from->type)) return false;
  type_entry* target = to->value_class == vc_lvalue && type_is_class(to->type) ? to->type : rvalue_type(to->type);
  conversion_function_choice choice = choose_conversion_function(from, target, conversion_request_for(to));
  return choice.function || !choice.rivals.empty();
}

/* Whether `from` converts implicitly to the type of `to`. */
bool converts_to_alternative(const operand* from, const operand* to) {
  if (converts_by_conversion_function(from, to)) return true;
  type_entry* target = to->type;
  if (!type_is_class(target)) return false;
  if (class_derives_from(from->type, target)) return at_most_as_qualified(from->type, target);
  if (type_is_class(from->type) && class_derives_from(target, from->type)) return false;
  bool ambiguous = false;
  return find_converting_constructor(from, unqualified_type(target), &ambiguous) || ambiguous;
}

/* False when the conversion reported an error. */
bool convert_to_alternative(operand* from, const operand* to, const source_position& position) {
  type_entry* target = to->type;
  if (converts_by_conversion_function(from, to)) {
    type_entry* reached = conversion_request_for(to) ? target : rvalue_type(target);
    apply_conversion_function(from, reached, position, conversion_request_for(to));
    if (from->kind != opk_error && type_is_class(target) && !same_unqualified_type(from->type, target))
      convert_operand_to_base_class(from, f_skip_typerefs(target));
  } else if (class_derives_from(from->type, target)) {
    convert_operand_to_base_class(from, f_skip_typerefs(target));
  } else {
    convert_by_constructor(from, unqualified_type(target), false, position);
  }
  return from->kind != opk_error;
}

/* False after 979 or an error of the conversion. */
bool convert_class_alternatives(operand* second, operand* third, const source_position& position) {
  bool second_converts = converts_to_alternative(second, third);
  bool third_converts = converts_to_alternative(third, second);
  if (second_converts && third_converts) {
    if (expr_errors_not_suppressed(ds_error, ec_ambiguous_question_operator, &position))
      diag_with_types_at(ds_error, ec_ambiguous_question_operator, &position, second->type, third->type);
    return false;
  }
  if (second_converts) return convert_to_alternative(second, third, position);
  if (third_converts) return convert_to_alternative(third, second, position);
  return true;
}

/* Class alternatives of one class whose qualifiers differ, one including the other's. */
bool differ_in_included_qualifiers(const operand* second, const operand* third) {
  if (!type_is_class(second->type) || !type_is_class(third->type) ||
      !same_unqualified_type(second->type, third->type))
    return false;
  uint32_t second_cv = cv_qualifiers_of(second->type), third_cv = cv_qualifiers_of(third->type);
  return second_cv != third_cv && (!(second_cv & ~third_cv) || !(third_cv & ~second_cv));
}

bool designates_object_or_function(const operand* value) {
  return value->value_class == vc_lvalue || (value->value_class == vc_function && value->kind == opk_expression);
}

/* A class alternative that is a value becomes the object it is held in: a temporary is already
   one, any other value is copied into a temporary first. */
void class_alternative_as_object(operand* value, const source_position& position) {
  if (value->kind == opk_error || value->value_class == vc_lvalue || !type_is_class(value->type)) return;
  bool temporary = value->kind == opk_expression && value->value.expr->kind == enk_dynamic_init;
  if (!temporary) copy_class_object_into_temporary(value, unqualified_type(value->type), position);
  if (value->kind == opk_error) return;
  source_position start = value->start_position;
  source_position end = value->end_position;
  expr_node* node = value->value.expr;
  node->flags |= enf_lvalue;
  node->type = unqualified_type(value->type);
  make_lvalue_operand_from_expr(node, value);
  value->start_position = start;
  value->end_position = end;
}

/* The lvalue alternative is seen as an object of `target`. */
void see_lvalue_as(operand* value, type_entry* target) {
  operand kept = *value;
  expr_node* node = extract_node_from_operand(value);
  make_lvalue_operand_from_expr(make_lvalue_cast_operation_node(node, target), value);
  copy_operand_context_and_refs(value, &kept);
}

/* Two class lvalues of one class: the less qualified one is seen with the other's qualifiers, in
   its own memory (where their memories differ too, the one that holds both is found after). */
void unify_qualified_class_lvalues(operand* second, operand* third) {
  if (!differ_in_included_qualifiers(second, third)) return;
  bool second_less = !(cv_qualifiers_of(second->type) & ~cv_qualifiers_of(third->type));
  operand* less = second_less ? second : third;
  see_lvalue_as(less, qualified_type(less->type, cv_qualifiers_of(second_less ? third->type : second->type), 0));
}

/* Two lvalues of one type in different memories meet in the memory that holds both, whichever
   comes first: a near object chosen beside a far one is reached through its far address, never
   the far one through a near address; where each address converts to the other's memory, the
   second's type stays. False, changing nothing, when neither address converts to the other's
   memory: no lvalue holds both. */
bool meet_in_one_memory(operand* second, operand* third) {
  if (type_is_routine(second->type) ||
      same_qualifiers(cumulative_type_qualifiers(second->type, false), cumulative_type_qualifiers(third->type, false)))
    return true;
  if (address_converts(third->type, second->type)) see_lvalue_as(third, second->type);
  else if (address_converts(second->type, third->type)) see_lvalue_as(second, third->type);
  else return false;
  return true;
}

}  // namespace

bool prepare_class_alternatives(operand* second, operand* third, const source_position& position,
                                conditional_result_form* form) {
  *form = conditional_result_form::value;
  if (second->kind == opk_error || third->kind == opk_error) return true;
  bool qualifiers_differ = differ_in_included_qualifiers(second, third);
  bool convert = !qualifiers_differ && !same_or_compatible_types(second, third) && !type_is_void(second->type) &&
                 !type_is_void(third->type) && (type_is_class(second->type) || type_is_class(third->type));
  /* Temporaries made here exist only when their alternative is chosen. */
  uint8_t saved_skipped = expr_stack->in_skipped_operand;
  expr_stack->in_skipped_operand = 1;
  bool converted = !convert || convert_class_alternatives(second, third, position);
  bool both_objects = designates_object_or_function(second) && designates_object_or_function(third);
  bool as_objects = converted && !both_objects && type_is_class(second->type) &&
                    (qualifiers_differ || (same_or_compatible_types(second, third) && !class_copies_bitwise(second->type)));
  if (as_objects) {
    class_alternative_as_object(second, position);
    class_alternative_as_object(third, position);
  }
  expr_stack->in_skipped_operand = saved_skipped;
  if (!converted || second->kind == opk_error || third->kind == opk_error) return converted;
  unify_qualified_class_lvalues(second, third);
  if (as_objects)
    *form = !class_copies_bitwise(second->type) ? conditional_result_form::copied_object
                                                : conditional_result_form::read_object;
  else if (both_objects && same_or_compatible_types(second, third) &&
           pointer_types_convert(second->type, third->type) && meet_in_one_memory(second, third))
    *form = conditional_result_form::lvalue;
  return true;
}

void finish_class_result(operand* result, conditional_result_form form, type_entry* type,
                         const source_position& position) {
  if (result->kind == opk_error) return;
  if (form == conditional_result_form::copied_object)
    copy_class_object_into_temporary(result, unqualified_type(type), position);
  else if (form == conditional_result_form::read_object)
    prepare_operand_value(result, 0);
}
