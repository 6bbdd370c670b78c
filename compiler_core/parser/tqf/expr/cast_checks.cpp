/* Checks of casts. Inside a constant expression a cast must keep the value an integral,
   arithmetic or address constant as the context needs; a representation-changing cast may
   appear only once in a constant, since the second one could not be folded faithfully. */
#include "compiler_core/parser/tqf/expr/cast_checks.h"

#include "compiler_core/parser/tqf/attribute/attribute_handlers.h"
#include "compiler_core/parser/tqf/class_decl/abstract_classes.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/scan_expr.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operand_conversions.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/exprutil/operation_operands.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/folding/folding.h"
#include "compiler_core/parser/tqf/folding/fold_settings.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/templates/class_instantiation.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_queries.h"
#include "compiler_core/parser/tqf/types/type_promotions.h"
#include "compiler_core/parser/tqf/types/type_settings.h"


namespace {

// The shorter message is chosen when enum types are set to count as integral; otherwise the one
// that names enums as well. The checks of the target type below make the same choice with their
// own message pairs.
int32_t not_arithmetic_message() {
  return type_language.enum_types_are_integral ? ec_expr_not_arithmetic : ec_expr_not_arithmetic_or_enum;
}

// A template parameter's real type is not known yet, and an error type would only draw follow-on
// messages, so the constant rules let both through.
bool type_exempt(type_entry* type) { return type_is_template_param(type) || type_is_error(type); }

/* Issues a message that may be an error; answers whether it was one. */
bool issue(diag_severity severity, int32_t message, const source_position* position) {
  // The answer depends on the severity alone, not on whether the message was put out: a suppressed
  // error still fails the cast, while a warning is reported and the cast goes on.
  if (expr_errors_not_suppressed(severity, message, position)) diag_at(severity, message, position);
  return severity >= ds_error;
}

// The mark sits on the constant itself, so an operand that is not a constant answers false. The
// kind is tested first because value.constant is only meaningful for opk_constant.
bool went_through_representation_change(operand* value) {
  return value->kind == opk_constant && (value->value.constant.flags_b & cfb_representation_changed);
}

}  // namespace

// Callers must go by the result, not by the type handed back: some failures replace *type with the
// error type, while the constant-context, abstract-class and array or routine failures leave it as
// it was.
bool check_cast_target_type(const source_position* position, type_entry** type, bool report_qualifiers,
                            bool array_allowed) {
  type_entry* target = *type;
  // This has to precede the tests below, because a template class is incomplete until instantiated
  // and would be refused as such.
  f_instantiate_template_class(target);
  if (type_is_error(target)) return true;
  if (!type_is_template_param(target)) {
    // Void can never be completed, yet it is a valid cast target, so it is excluded here.
    if (type_is_incomplete(target) && !type_is_void(target) && !type_is_flagged_nullptr_t(target)) {
      issue(ds_error, ec_incomplete_type_not_allowed, position);
      *type = cached_error_type();
      return true;
    }
    if (type_is_class(target)) {
      /* GNU C casts a value to a union holding a member of its type; the cast itself decides. */
      bool gnu_union_cast = type_language.gnu_c_mode && type_is_union(target);
      if (!cplusplus_mode() && !gnu_union_cast) {
        if (expr_errors_not_suppressed(ds_error, ec_cast_to_bad_type, position))
          diag_with_type_at(ds_error, ec_cast_to_bad_type, position, target);
        *type = cached_error_type();
        return true;
      }
      // The stack may be empty, hence the null test. In C++ a cast to a class inside any constant
      // context fails here, before abstractness is looked at.
      if (cplusplus_mode() && expr_stack && is_constant_context_kind(expr_stack->kind)) {
        issue(ds_error, ec_expr_not_constant, position);
        return true;
      }
      // Whether a class is abstract can only be told once it is complete, which the earlier test
      // has established.
      if (type_is_abstract_class(target)) {
        if (expr_errors_not_suppressed(ds_error, ec_cast_to_abstract_class, position))
          report_abstract_class_error(ec_cast_to_abstract_class, ds_error, position, target);
        return true;
      }
    } else if (type_is_array(target) || type_is_routine(target)) {
      // This returns ahead of the qualifier step, so the caller gets the array type exactly as
      // written.
      if (type_is_array(target) && array_allowed) return false;
      // In this mode the array target decays to a pointer. *type is replaced before the warning,
      // so the message shows the pointer type.
      if (type_is_array(target) && lexical_settings.cfront_2_1) {
        *type = array_to_pointer_type(target);
        if (!expr_errors_suppressed()) diag_with_type_at(ds_warning, ec_nonstd_array_cast, position, *type);
        return false;
      }
      if (expr_errors_not_suppressed(ds_error, ec_cast_to_bad_type, position))
        diag_with_type_at(ds_error, ec_cast_to_bad_type, position, target);
      return true;
    }
  }
  // A cast to a non-class type yields a plain value on which qualifiers mean nothing: a cast to
  // const int gives int. C++ class targets keep their qualifiers, and GNU C++ modes below 30400
  // skip both the warning and the stripping.
  bool qualifiers_meaningless = report_qualifiers && !(cplusplus_mode() && type_is_class(target)) &&
                                !(type_language.gnu_cplusplus_mode && type_language.gnu_version < 30400);
  if (qualifiers_meaningless && (cumulative_type_qualifiers(target, true).qualifiers & tq_cvr)) {
    diag_at(ds_warning, ec_cast_to_qualified_type, position);
    *type = unqualified_type(target);
  }
  return false;
}

// The innermost expression context picks the rules. The flags and the result are separate answers:
// a cast can return true and still set a flag saying the value is no longer an integral or address
// constant, so a caller has to look at both.
bool check_cast_in_constant_expression(operand* value, type_entry* target, const source_position* cast_position,
                                       uint8_t* flags) {
  *flags = 0;
  // With no context open the cast counts as evaluated, and neither set of constant rules applies.
  uint8_t kind = expr_stack ? expr_stack->kind : uint8_t(ectx_evaluated);
  type_entry* source = value->type;
  bool error = false;
  if (kind == ectx_integral_constant) {
    if (type_is_integral(target)) {
      // Casts such as (int)2.5 end here with no flag set, so the result can still serve as an
      // integral constant.
      if (type_is_arithmetic(source) || type_is_nullptr_t(source) || type_exempt(source)) return true;
      // Picks out a pointer constant whose value is a plain integer, as (char*)4 would be, as
      // opposed to the address of an object.
      bool integer_pointer = is_pointer_type(source) && value->kind == opk_constant &&
                             value->value.constant.kind == ck_integer;
      if (integer_pointer && pa_memory_attributes_compatible(type_pointed_to(source), type_pointed_to(source))) {
        // Only strict mode speaks up, with its configurable severity. In other modes nothing is
        // issued and the result is true, but the flag below is set all the same.
        if (strict_mode) error = issue(fold_settings.strict_mode_severity, not_arithmetic_message(), &value->start_position);
      } else {
        error = issue(ds_error, not_arithmetic_message(), &value->start_position);
      }
      *flags |= ccf_not_integral_constant;
    } else if (!type_is_nullptr_t(target) && !type_exempt(target)) {
      // The target is what is wrong here, as in (double)1, so the message points at the cast and
      // not at the operand.
      error = issue(ds_error, type_language.enum_types_are_integral ? ec_cast_not_integral : ec_cast_not_integral_or_enum,
                    cast_position);
      *flags |= ccf_not_integral_constant;
    }
  } else if (kind == ectx_constant) {
    if (type_is_arithmetic(target)) {
      if (type_is_arithmetic(source) || type_exempt(source)) return true;
      // A pointer may become an integer once in a constant. A constant already marked as changed
      // is an error in any mode; a first change is reported in strict mode only. Casting a pointer
      // to a floating type falls to the branch below.
      if (is_pointer_type(source) && type_is_integral(target)) {
        if (went_through_representation_change(value))
          error = issue(ds_error, ec_zrn_two_unsafe_casts_in_constant_expr, &value->start_position);
        else if (strict_mode)
          error = issue(fold_settings.strict_mode_severity, not_arithmetic_message(), &value->start_position);
      } else {
        error = issue(ds_error, not_arithmetic_message(), &value->start_position);
      }
    } else if (is_pointer_type(target)) {
      bool pointer_source = is_pointer_type(source);
      // Both an integer made into a pointer and a pointer moved between incompatible memory
      // attributes change the representation. The flag is set for either, but an error comes only
      // if the constant was changed before. An ordinary pointer-to-pointer cast matches neither
      // branch and stays an address constant.
      if (type_is_integral(source) ||
          (pointer_source && !pa_memory_attributes_compatible(type_pointed_to(source), type_pointed_to(target)))) {
        *flags |= ccf_not_address_constant;
        if (went_through_representation_change(value))
          error = issue(ds_error, ec_zrn_two_unsafe_casts_in_constant_expr, &value->start_position);
      } else if (!pointer_source && !type_exempt(source) && !type_is_routine(source)) {
        // Reached by sources such as 1.5. A routine is let through because its name decays to a
        // pointer.
        error = issue(ds_error, ec_expr_not_pointer, &value->start_position);
        *flags |= ccf_not_address_constant;
      }
    } else if (type_is_ptr_to_member(target)) {
      // An integral source is accepted by type alone; whether it is a null pointer constant is not
      // tested here.
      if (!type_is_ptr_to_member(source) && !type_is_integral(source) && !type_exempt(source)) {
        error = issue(ds_error, ec_expr_not_ptr_to_member, &value->start_position);
        *flags |= ccf_not_address_constant;
      }
    } else if (!type_is_nullptr_t(target) && !type_is_lvalue_reference(target) && !type_exempt(target) &&
               /* A GNU C union target is the cast's own to judge (119 when no member takes the value). */
               !(type_language.gnu_c_mode && type_is_union(target))) {
      // What remains are targets such as void, so (void)0 is an error in this context.
      error = issue(ds_error, type_language.enum_types_are_integral ? ec_cast_not_scalar : ec_cast_not_arithmetic_or_enum_or_pointer,
                    cast_position);
      *flags |= ccf_not_address_constant;
    }
  } else if (kind == ectx_template_argument) {
    not_built_yet("check_cast_in_constant_expression: template arguments");
  }
  return !error;
}

void cast_operand_to_void(operand* value, type_entry* void_type) {
  // C++ discards the operand without decaying it, so lvalues, arrays and functions stay as they
  // are; C applies the usual conversions.
  prepare_operand_value(value, cplusplus_mode() ? uint32_t(pov_keep_function_designator | pov_keep_array | pov_keep_lvalue) : 0);
  // Taken before the operand is rebuilt around the cast node, so that its context and references
  // can be put back afterwards.
  operand copy = *value;
  if (value->kind == opk_error) return;
  expr_node* node = cast_operand_node_checking_unused_result(value);
  expr_node* cast = make_operator_node(eok_cast, void_type, node);
  make_operand_from_expr(cast, value);
  copy_operand_context_and_refs(value, &copy);
}

expr_node* cast_operand_node_checking_unused_result(operand* value) {
  expr_node* node = extract_node_from_operand(value);
  if (!type_language.gnu_c_mode && !type_language.gnu_cplusplus_mode) return node;
  // Peels off casts so that the call in (void)(int)f() is still found.
  expr_node* inner = node;
  while (inner->kind == enk_operation && inner->operation.op == eok_cast) inner = first_operand(inner);
  // Relies on the call operators being contiguous in the enumeration, from eok_call to
  // eok_arrow_member_pointer_call.
  bool call = inner->kind == enk_operation && inner->operation.op >= eok_call &&
              inner->operation.op <= eok_arrow_member_pointer_call;
  // The call test must come first, since called_routine_type raises an internal error for any
  // other node.
  if (call && routine_result_must_be_used(called_routine_type(inner)))
    report_expr_diag(ec_call_result_should_be_used, &value->start_position);
  // The node goes back with its casts in place; the peeled one served only for the check.
  return node;
}

type_entry* called_routine_type(const expr_node* node) {
  if (!is_call_operation(node)) diag_internal_error("called_routine_type: not a call");
  // (A pointer to member the lowering replaced by its structure keeps its form.)
  type_entry* callee = f_skip_typerefs(member_pointer_form(first_operand(node)->type));
  type_entry* routine;
  // Depends on operator order too: from eok_dot_member_pointer_call on, the first operand is a
  // pointer to member.
  if (node->operation.op >= eok_dot_member_pointer_call) {
    if (callee->kind != tk_ptr_to_member) assertion_failed("called_routine_type:", "not a pointer to member");
    routine = callee->ptr_to_member.member_type;
  } else if (callee->kind == tk_pointer) {
    routine = callee->pointer.pointed_to_type;
  } else {
    routine = callee;
  }
  // A template parameter or error type can be returned, so callers cannot assume a routine type.
  if (!type_is_routine(routine) && !type_is_template_param(routine) && !type_is_error(routine))
    assertion_failed("called_routine_type:", "not a routine type");
  return routine;
}

bool check_array_cast_ignored(operand* value, type_entry* type, const source_position* position) {
  if (value->type == type || f_identical_types(value->type, type, 0)) {
    diag_at(ds_warning, ec_nonstd_ignored_array_cast, position);
    return true;
  }
  // An operand already in error gets no second message, but the answer is still false.
  if (value->kind != opk_error && expr_errors_not_suppressed(ds_error, ec_cast_to_bad_type, position))
    diag_with_type_at(ds_error, ec_cast_to_bad_type, position, type);
  return false;
}

void check_cast_operand_node(operand* value, type_entry* target) {
  // Only operation nodes are examined; a cast folded to a constant has no node left to check.
  if (value->kind != opk_expression || value->value.expr->kind != enk_operation) return;
  expr_node* node = value->value.expr;
  if (!is_cast_operation(node)) assertion_failed("check_cast_operand_node:", "no cast form");
  if (type_is_rvalue_reference(target) && node->operation.op != eok_reference_cast &&
      node->operation.op != eok_dynamic_cast_reference)
    assertion_failed("check_cast_operand_node:", "bad rvalue reference cast");
}

bool constant_is_acceptable(bool addresses_allowed, constant_entry* constant) {
  bool kind_ok = constant->kind == ck_integer || constant->kind == ck_template_param ||
                 (addresses_allowed && constant->kind == ck_address);
  if (!kind_ok) return false;
  type_entry* type = constant->type;
  // The kind alone is not enough: without addresses_allowed, an integer-valued constant of pointer
  // type is refused because its type is not integral.
  return type_is_integral(type) || type_is_template_param(type) || (addresses_allowed && !type_is_nullptr_t(type));
}

void scan_constant_operand(operand* result, bool no_comma, bool addresses_allowed, bool isolated, int32_t precedence,
                           bool* failed) {
  expr_stack_entry* saved = expr_stack;
  // Detaching the stack gives the new entry no parent; what it needs from the outer context is
  // then copied in explicitly.
  if (isolated) expr_stack = nullptr;
  expr_stack_entry entry;
  push_expr_stack_entry(ectx_constant, &entry, false, false);
  if (isolated) inherit_from_outer_expr_context(saved, &entry);
  scan_expr_full(result, nullptr, precedence, no_comma ? 0 : uint32_t(sef_comma_ends));
  prepare_operand_value(result, 0);
  *failed = false;
  if (result->kind == opk_constant && !constant_is_acceptable(addresses_allowed, &result->value.constant)) {
    report_operand_error(ec_expr_not_integral_constant, result);
    *failed = true;
  } else if (result->kind != opk_constant && result->kind != opk_error) {
    // An operand that is already an error leaves `failed` false, so callers must test the
    // operand's kind as well.
    report_operand_error(ec_expr_not_constant, result);
    *failed = true;
  }
  pop_expr_stack_entry();
  if (isolated) {
    // The outer stack comes back only after the pop, which has to act on the entry pushed here.
    expr_stack = saved;
    last_expr_end_position = result->end_position;
  }
}

bool null_pointer_constant_to_pointer(operand* value, type_entry* target) {
  // The integral test keeps out constants like 0.0, and the kind test guards the read of
  // value.constant.
  return value->kind == opk_constant && type_is_integral(value->type) &&
         (is_pointer_type(target) || type_is_ptr_to_member(target)) &&
         is_null_pointer_constant(&value->value.constant);
}
