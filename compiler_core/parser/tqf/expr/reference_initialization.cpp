/* Reference binding. An lvalue whose type is the referred type, or that type with fewer
   qualifiers, is bound directly; a reference to const (not volatile) takes a temporary
   otherwise (remark 340, not for a class rvalue of its own class); any other reference to
   non-const needs an lvalue of its type (461 for an rvalue, 434 for a value of another type).
   A class object also converts by a conversion function of its class. An object is bound
   directly only where its address converts to a pointer to the referred type, memory included.
   An rvalue reference binds what a reference to const would, an lvalue excepted (1768).
   Dependent types stop. */
#include "compiler_core/parser/tqf/expr/reference_initialization.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/class_conversions.h"
#include "compiler_core/parser/tqf/expr/constructor_calls.h"
#include "compiler_core/parser/tqf/expr/conversion_functions.h"
#include "compiler_core/parser/tqf/expr/operator_scanners.h"
#include "compiler_core/parser/tqf/exprutil/arithmetic_conversions.h"
#include "compiler_core/parser/tqf/exprutil/base_conversions.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/lvalue_operands.h"
#include "compiler_core/parser/tqf/exprutil/node_values.h"
#include "compiler_core/parser/tqf/exprutil/operand_conversions.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/exprutil/operation_operands.h"
#include "compiler_core/parser/tqf/exprutil/references.h"
#include "compiler_core/parser/tqf/exprutil/temporaries.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/symbol_tbl/special_members.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

namespace {

/* A reference to const (not volatile) and an rvalue reference may bind a temporary. */
bool takes_temporaries(type_entry* reference_type) {
  return type_is_rvalue_reference(reference_type) || cv_qualifiers_of(type_pointed_to(reference_type)) == tq_const;
}

/* An rvalue reference binds rvalues only; a class object that a conversion function must
   convert first is not bound itself. */
bool refuses_lvalue(operand* value, type_entry* reference_type) {
  if (!type_is_rvalue_reference(reference_type)) return false;
  if (value->value_class != vc_lvalue && value->value_class != vc_function) return false;
  type_entry* referred = type_pointed_to(reference_type);
  if (type_is_class(value->type) && !same_unqualified_type(referred, value->type) &&
      !class_derives_from(value->type, referred))
    return false;
  report_operand_error(ec_rvalue_reference_bound_to_lvalue, value);
  return true;
}

void bind_to_lvalue(operand* value, type_entry* reference_type) {
  take_address_of_or_reference_to_lvalue(value, true, type_is_rvalue_reference(reference_type), false, nullptr);
  // A folded address keeps the type it is read through; that is the reference's, qualifiers
  // added included.
  if (value->kind == opk_expression) value->value.expr->type = reference_type;
  if (value->kind == opk_constant) value->value.constant.type = reference_type;
  value->type = reference_type;
}

/* The operand's value converted to the referred type, held by a temporary the reference binds. */
void bind_to_temporary(operand* value, type_entry* referred, type_entry* reference_type, int32_t message) {
  if (in_constant_context()) {
    report_operand_error(ec_init_needing_temp_not_allowed, value);
    return;
  }
  type_entry* held = unqualified_type(referred);
  prepare_operand_value(value, 0);
  convert_value_for_assignment(value, held, message, &value->start_position);
  if (value->kind == opk_error) return;
  hold_in_temporary(value, held);
  report_expr_diag_with_severity(ds_remark, ec_temp_used_for_ref_init, &value->start_position);
  bind_to_lvalue(value, reference_type);
}

/* A conversion function of the object's class may yield an lvalue of the referred type (or of
   a class derived from it), which the reference binds; a reference to const also binds the
   temporary holding any other result that converts. True when the operand is done with. */
bool bind_conversion_function_result(operand* value, type_entry* referred, type_entry* reference_type,
                                     bool takes_rvalues, int32_t message, const source_position& position) {
  if (!type_is_class(value->type)) return false;
  if (apply_conversion_function(value, referred, position, cfr_reference_binding)) {
    if (value->kind != opk_error) initialize_reference(value, reference_type, message);
    return true;
  }
  if (!takes_rvalues) return false;
  if (!type_is_class(referred)) {
    if (!apply_conversion_function(value, unqualified_type(referred), position)) return false;
    if (value->kind != opk_error) bind_to_temporary(value, referred, reference_type, message);
    return true;
  }
  if (!convert_to_class_by_conversion_function(value, unqualified_type(referred), position)) return false;
  if (value->kind == opk_error) return true;
  prepare_operand_value(value, 0);
  hold_in_temporary(value, unqualified_type(referred));
  bind_to_lvalue(value, reference_type);
  return true;
}

/* A class rvalue of a class that copies bitwise and has a destructor, when it is no temporary
   of its own (`c ? a : make()`, a member of a returned object, `D(a)`), is copied into one: the
   reference keeps that one alive and its end destroys it. A temporary, a call's result, or a
   comma ending in one is the object bound. (A class with a copy constructor is not copied here:
   that constructor's own parameter binds such a value.) */
bool needs_object_of_its_own(const operand* value) {
  if (value->kind == opk_expression && copies_object_ending_statement_expression(value->value.expr)) return true;
  if (value->kind != opk_expression || !class_copies_bitwise(value->type) || !class_has_destructor(value->type))
    return false;
  const expr_node* node = value->value.expr;
  while (is_operation(node, eok_comma)) node = second_operand(node);
  return node->kind != enk_dynamic_init && !is_call_operation(node);
}

/* The reference is bound to the temporary that holds the class value (a copy of it first, with
   `copy`); a constant context makes no temporary. */
void bind_through_temporary(operand* value, type_entry* referred, type_entry* reference_type, bool copy,
                            const source_position& position) {
  if (in_constant_context()) {
    report_operand_error(ec_init_needing_temp_not_allowed, value);
    return;
  }
  if (copy) copy_class_object_into_temporary(value, unqualified_type(referred), position);
  if (value->kind == opk_error) return;
  hold_in_temporary(value, unqualified_type(referred));
  bind_to_lvalue(value, reference_type);
}

/* A class object in a memory its reference cannot reach: a reference to const is bound to a
   plain copy of an object of a class without constructors that copies bitwise; anything else is
   refused (a copy made by a constructor would bind that constructor's parameter to the object
   again). */
void bind_unreachable_class_object(operand* value, type_entry* referred, type_entry* reference_type, int32_t message,
                                   const source_position& position) {
  uint32_t referred_cv = cv_qualifiers_of(referred);
  if (takes_temporaries(reference_type) && !class_declares_constructors(referred) && class_copies_bitwise(referred)) {
    bind_through_temporary(value, referred, reference_type, true, position);
    return;
  }
  int32_t refusal = referred_cv == tq_const ? message
                    : referred_cv == tq_cv   ? int32_t(ec_bad_const_volatile_ref_init)
                                             : int32_t(ec_bad_nonconst_ref_init);
  report_operand_error_with_types(refusal, value->type, referred, value);
}

/* A reference to a class binds an object of the class itself (or the base subobject of an
   object of a class derived from it): an lvalue as it is, an rvalue (a reference to const only)
   through the temporary that holds it; it may add qualifiers but not drop them (433). A
   reference to const also binds a temporary that a converting constructor builds from a value
   of another type; where nothing converts the value, it does not bind. */
void bind_class_object(operand* value, type_entry* referred, type_entry* reference_type, int32_t message,
                       const source_position& position) {
  uint32_t referred_cv = cv_qualifiers_of(referred);
  bool lvalue = value->value_class == vc_lvalue;
  bool takes_rvalues = takes_temporaries(reference_type);
  if (class_derives_from(value->type, referred)) {
    convert_operand_to_base_class(value, unqualified_type(referred));
    if (value->kind == opk_error) return;
  }
  if (same_unqualified_type(referred, value->type)) {
    if (cv_qualifiers_of(value->type) & ~referred_cv) {
      report_operand_error_with_types(ec_qualifier_dropped_in_ref_init, reference_type, value->type, value);
      return;
    }
    prepare_operand_value(value, pov_keep_lvalue);
    // A reference into one memory never holds the address of an object its pointers cannot
    // reach (a far object is not bound by a near reference).
    if (lvalue && !address_converts(value->type, referred)) {
      bind_unreachable_class_object(value, referred, reference_type, message, position);
      return;
    }
    if (!lvalue && !takes_rvalues) {
      report_operand_error(referred_cv == tq_cv ? ec_const_volatile_ref_init_from_rvalue : ec_nonconst_ref_init_from_rvalue,
                           value);
      return;
    }
    if (lvalue) bind_to_lvalue(value, reference_type);
    else bind_through_temporary(value, referred, reference_type, needs_object_of_its_own(value), position);
    return;
  }
  if (bind_conversion_function_result(value, referred, reference_type, takes_rvalues, message, position)) return;
  if (takes_rvalues && type_is_class(referred) && convert_by_constructor(value, referred, true, position)) {
    if (value->kind != opk_error) bind_to_lvalue(value, reference_type);
    return;
  }
  if (takes_rvalues) {
    // The temporary the reference would bind is what nothing makes.
    if (type_is_class(referred) && !type_is_error(value->type))
      report_no_class_conversion(value, unqualified_type(referred));
    else
      report_operand_error_with_types(message, value->type, referred, value);
    return;
  }
  if (!lvalue) {
    report_operand_error(referred_cv == tq_cv ? ec_const_volatile_ref_init_from_rvalue : ec_nonconst_ref_init_from_rvalue,
                         value);
    return;
  }
  report_operand_error_with_types(referred_cv == tq_cv ? ec_bad_const_volatile_ref_init : ec_bad_nonconst_ref_init,
                                  value->type, referred, value);
}

}  // namespace

void initialize_reference(operand* value, type_entry* reference_type, int32_t message) {
  if (!is_reference_type(reference_type)) assertion_failed("initialize_reference:", "not a reference type");
  type_entry* referred = type_pointed_to(reference_type);
  if (value->kind == opk_error || type_is_error(referred) || type_is_error(value->type)) {
    operand_to_error_if_not_error(value);
    return;
  }
  if (template_decl_scope_depth != -1 && (type_is_template_dependent(referred) || type_is_template_dependent(value->type)))
    not_built_yet("initialize_reference: dependent types");
  if (value->source_flags & src_unaligned_member) {
    report_expr_diag(ec_zrn_address_to_unaligned_taken, &value->start_position);
    value->source_flags &= uint8_t(~src_unaligned_member);
  }
  // The object an rvalue reference result designates is bound again, not a copy of it.
  if (operand_is_xvalue(value) && takes_temporaries(reference_type)) designated_object_of_xvalue(value);
  else if (refuses_lvalue(value, reference_type)) return;
  if (type_is_class(referred) || type_is_class(value->type)) {
    bind_class_object(value, referred, reference_type, message, value->start_position);
    return;
  }
  prepare_operand_value(value, pov_keep_function_designator | pov_keep_array | pov_keep_lvalue);
  bool lvalue = value->value_class == vc_lvalue || value->value_class == vc_function;
  uint32_t referred_cv = cv_qualifiers_of(referred);
  if (lvalue && same_unqualified_type(referred, value->type) && !(cv_qualifiers_of(value->type) & ~referred_cv) &&
      address_converts(value->type, referred)) {
    bind_to_lvalue(value, reference_type);
    return;
  }
  // The object itself is what an rvalue reference would bind: no copy drops its qualifiers.
  if (lvalue && type_is_rvalue_reference(reference_type) && same_unqualified_type(referred, value->type)) {
    report_operand_error_with_types(ec_qualifier_dropped_in_ref_init, reference_type, value->type, value);
    return;
  }
  if (takes_temporaries(reference_type)) {
    bind_to_temporary(value, referred, reference_type, message);
    return;
  }
  bool const_volatile = referred_cv == tq_cv;
  if (!lvalue) {
    report_operand_error(const_volatile ? ec_const_volatile_ref_init_from_rvalue : ec_nonconst_ref_init_from_rvalue,
                         value);
    return;
  }
  report_operand_error_with_types(const_volatile ? ec_bad_const_volatile_ref_init : ec_bad_nonconst_ref_init,
                                  value->type, referred, value);
}
