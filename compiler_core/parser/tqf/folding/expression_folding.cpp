/* Folding of expression trees: a pointer-valued rvalue, or the object an lvalue designates,
   becomes an address constant when every step on the way is known at translation time
   (static objects, routines, string literals, constant offsets, fields and subscripts).
   A value that depends on a template parameter is handed back as a pending conversion. */
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/folding/address_constants.h"
#include "compiler_core/parser/tqf/folding/const_conversions.h"
#include "compiler_core/parser/tqf/folding/builtin_queries.h"
#include "compiler_core/parser/tqf/folding/class_hierarchy_folding.h"
#include "compiler_core/parser/tqf/folding/folding.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

#include <utility>

namespace {

// The two folds are mutually recursive: fold_rvalue yields the value of a pointer expression,
// fold_lvalue the address of the object an lvalue designates, so `&` moves from the first to the
// second and a subscript moves back. Both answer false when a step is unknown, and `result` must
// not be used then. Callers start `*dependent` at false and read it only after a successful fold.
bool fold_rvalue(expr_node* expr, constant_entry* result, bool mark, bool* dependent);
bool fold_lvalue(expr_node* expr, constant_entry* result, bool mark, bool* dependent);

// An expression of error type counts even when its node kind is an ordinary one; this lets
// erroneous trees past the category assertions in fold_rvalue and fold_lvalue.
bool is_error_expr(const expr_node* expr) { return expr->kind == enk_error || type_is_error(expr->type); }

// Any conversion node without the compiler-generated flag is treated as a cast written in the
// source.
bool implicit_conversion(const expr_node* node) { return node->operation.flags_a & eofa_compiler_generated; }

/* A constant operand: an expression node holding a constant. */
constant_entry* constant_operand(expr_node* expr) { return expr->kind == enk_constant ? expr->constant : nullptr; }

// Operands are folded into a record of their own, so a conversion can read the operand while it
// writes `result`. The error kind is only the starting state.
constant_entry* scratch_constant() { return alloc_constant(ck_error); }

/* The address of a variable of static storage duration. */
bool variable_address(variable_entry* variable, constant_entry* result, bool mark, bool* dependent) {
  uint8_t storage = variable->storage_kind;
  if (storage != 0 && storage != 1 && storage != 3) return false;
  make_variable_address_constant(variable, result, false);
  // The mark stays on the variable even if an outer step fails to fold afterwards, so a caller
  // that is only probing should pass `mark` as false.
  if (mark) variable->flags[0] |= vf0_address_taken;
  // The variable has a record already, but which object it stands for is settled only when the
  // enclosing class is instantiated, so the address is folded and flagged as dependent.
  if (is_member_of_dependent_class(&variable->header)) *dependent = true;
  return true;
}

/* A fold whose value depends on a template parameter keeps its value as a pending conversion
   when the caller has no way to learn of the dependence. */
bool finish(bool folded, bool dependent, bool* value_dependent, constant_entry* result) {
  // A caller that passed a flag gets the bare value and has to look at the flag itself; no pending
  // conversion is made for it.
  if (value_dependent) {
    *value_dependent = dependent;
    return folded;
  }
  // A template parameter constant already expresses the dependence and needs no wrapper. Otherwise
  // the record is wrapped in place, converted to its own type, so that the value stays pending
  // instead of passing for a final address.
  if (folded && dependent && result->kind != ck_template_param) make_conversion_constant(result, result, result->type, false);
  return folded;
}

// Type references are stripped from both pointed-to types before comparing, so a pointer to `int`
// and a pointer to an alias of `int` match. Equal records settle it at once; distinct records
// still match if they describe identical types.
bool pointers_to_same_type(type_entry* a, type_entry* b) {
  if (!type_is_pointer_not_reference(a) || !type_is_pointer_not_reference(b)) return false;
  type_entry* pa = f_skip_typerefs(type_pointed_to(a));
  type_entry* pb = f_skip_typerefs(type_pointed_to(b));
  return pa == pb || f_identical_types(pa, pb, 0);
}

bool fold_pointer_conversion(expr_node* node, constant_entry* result, bool mark, bool* dependent) {
  constant_entry* operand = scratch_constant();
  bool operand_dependent = false;
  if (!fold_rvalue(first_operand(node), operand, mark, &operand_dependent)) return false;
  // A dependent operand is passed up unconverted and keeps its own type; the raised flag tells the
  // caller that the value is not final.
  if (operand_dependent) {
    copy_constant_record(operand, result);
    *dependent = true;
    return true;
  }
  // The type is set before the conversion runs because conv_pointer_to_whatever has no parameter
  // for the target type and can learn it only from `result`.
  reset_constant_record(result, ck_error);
  result->type = node->type;
  conversion_options options;
  options.implicit = implicit_conversion(node);
  /* The expression's access was checked when it was built; its messages are not repeated. */
  options.check_access = false;
  int32_t message = 0;
  fold_request request;
  request.message_or_null = &message;
  fold_outcome outcome;
  fold_diagnostic diagnostic;
  conv_pointer_to_whatever(operand, result, options, request, &outcome, &diagnostic);
  // Any message at all makes the fold fail here, even a warning, unlike in fold_subscript_address,
  // which accepts warnings.
  return !diagnostic.message && !outcome.not_folded;
}

/* A class lvalue converted to one of its bases: the object's address moves to the base
   subobject. */
bool fold_lvalue_base_conversion(expr_node* node, constant_entry* result, bool mark, bool* dependent) {
  expr_node* operand = first_operand(node);
  if (!is_lvalue(operand)) assertion_failed("fold_lvalue_to_address_constant:", "base conversion of an rvalue");
  constant_entry* address = scratch_constant();
  bool operand_dependent = false;
  if (!fold_lvalue(operand, address, mark, &operand_dependent)) return false;
  // With a dependent class on either side the base subobject cannot be located yet, so the
  // conversion itself is recorded, typed as a pointer to the target class. This test has to come
  // before the class checks below, which would stop on a type that is not yet a class.
  if (type_is_template_dependent(node->type) || operand_dependent) {
    make_conversion_constant(address, result, pointer_type_to(node->type), !implicit_conversion(node));
    *dependent = true;
    return true;
  }
  type_entry* derived = f_skip_typerefs(operand->type);
  type_entry* base = f_skip_typerefs(node->type);
  if (!is_class_kind(derived->kind) || !is_class_kind(base->kind))
    assertion_failed("fold_lvalue_to_address_constant:", "base conversion of a non-class");
  // An expression of this kind presupposes that the target is a base of the operand's class, so a
  // failed lookup is an internal error and not a failed fold.
  base_class_entry* record = find_base_class(derived, base);
  if (!record) assertion_failed("fold_lvalue_to_address_constant:", "conversion to a class that is not a base");
  int32_t message = 0;
  bool failed = false;
  fold_base_class_conversion(address, record, node->type, result, false, true, implicit_conversion(node), false,
                             &failed, nullptr, &message);
  return !message && !failed;
}

bool fold_rvalue_operation(expr_node* node, constant_entry* result, bool mark, bool* dependent) {
  expr_node* first = first_operand(node);
  switch (node->operation.op) {
    case eok_address_of: return fold_lvalue(first, result, mark, dependent);
    case eok_cast:
      // A cast folds here only if it leaves the pointed-to type unchanged; any other cast is
      // reported as not folded. Base pointer steps below skip this test because changing the class
      // is their purpose.
      if (!pointers_to_same_type(node->type, first->type)) return false;
      return fold_pointer_conversion(node, result, mark, dependent);
    case eok_base_pointer_step: return fold_pointer_conversion(node, result, mark, dependent);
    // The address of the array and that of its first element are the same, so only the type
    // changes. For `int a[3]` the lvalue folds to a pointer to `int[3]`, which is then retyped as
    // a pointer to `int`. An error constant is turned away before its type is inspected.
    case eok_array_to_pointer: {
      if (!is_lvalue(first) || !fold_lvalue(first, result, mark, dependent)) return false;
      if (result->kind == ck_error || !type_is_array(type_pointed_to(result->type))) return false;
      set_constant_type(result, pointer_type_to(array_element_type(type_pointed_to(result->type))));
      return true;
    }
    // Both operators share the subscript routine, which hands the operator on to do_padd so that
    // the direction of the offset is decided there.
    case eok_pointer_add:
    case eok_pointer_subtract: return fold_subscript_address(node, result, mark, dependent);
    default: return false;
  }
}

bool fold_rvalue(expr_node* expr, constant_entry* result, bool mark, bool* dependent) {
  type_entry* type = f_skip_typerefs(expr->type);
  // Template parameter and error types are let through because an expression of such a type may
  // still stand for a pointer. Any other non-pointer type means the caller chose the wrong entry,
  // which is an internal error.
  bool pointer_like = type->kind == tk_pointer || type->kind == tk_template_param || type->kind == tk_error;
  if (is_lvalue(expr) || (!pointer_like && !is_error_expr(expr)))
    assertion_failed("fold_expr_to_constant:", "not a pointer rvalue");
  switch (expr->kind) {
    // An erroneous expression counts as folded and gives an error constant, so callers must be
    // ready to meet that kind after a true answer.
    case enk_error: make_error_constant(result); return true;
    case enk_constant: copy_constant_record(expr->constant, result); return true;
    case enk_routine: routine_address_constant(mark, result, expr->routine, dependent); return true;
    case enk_operation: return fold_rvalue_operation(expr, result, mark, dependent);
    case enk_builtin_query: fold_builtin_query(expr, result, false); return true;
    default: return false;
  }
}

/* An address held by a constant operand, read as the object it points to. */
bool address_in_operand(expr_node* operand, bool reference, constant_entry* result, bool* dependent) {
  // The object designated by `*p` lies at the value of `p`, so that value is already the wanted
  // address. Only an operand that is itself a constant node is accepted; a pointer expression that
  // would need folding first is not.
  constant_entry* address = constant_operand(operand);
  if (!address) return false;
  bool right_type = reference ? type_is_reference(address->type) : type_is_pointer_not_reference(address->type);
  if (!right_type) return false;
  copy_constant_record(address, result);
  // Results of the lvalue fold are typed as pointers, so a reference to T is retyped as a pointer
  // to T; the address is unchanged.
  if (reference) result->type = pointer_type_to(type_pointed_to(address->type));
  // The flag is raised by hand because the operand was copied directly and did not pass through a
  // fold that would report it.
  if (result->kind == ck_template_param) *dependent = true;
  return true;
}

bool fold_lvalue_conversion(expr_node* node, constant_entry* result, bool mark, bool* dependent) {
  bool operand_dependent = false;
  if (!fold_lvalue(first_operand(node), result, mark, &operand_dependent)) return false;
  // The node has the type of the converted object, while the constant holds its address, hence one
  // pointer level more.
  type_entry* pointer = pointer_type_to(node->type);
  if (type_is_template_dependent(node->type) || operand_dependent) {
    // `result` serves as both source and target here: the folded address is wrapped in place.
    make_conversion_constant(result, result, pointer, !implicit_conversion(node));
    *dependent = true;
    return true;
  }
  change_constant_type(implicit_conversion(node), result, pointer);
  return true;
}

bool fold_member(expr_node* node, constant_entry* result, bool mark) {
  expr_node* object = first_operand(node);
  expr_node* member = object->next;
  if (member->kind != enk_field) assertion_failed("fold_lvalue_to_address_constant:", "member is not a field");
  field_entry* field = member->field;
  // A bit-field has no address of its own, so a nonzero width ends the fold.
  if (field->bit_size) return false;
  constant_entry* object_address = scratch_constant();
  bool object_dependent = false;
  // With a dot the object is an lvalue and its address is folded recursively. With an arrow the
  // left operand is the address already, but it is taken only if it is a constant node.
  if (node->operation.op == eok_dot_field) {
    if (!is_lvalue(object) || !fold_lvalue(object, object_address, mark, &object_dependent)) return false;
  } else {
    constant_entry* pointer = constant_operand(object);
    if (!pointer) return false;
    copy_constant_record(pointer, object_address);
  }
  bool member_dependent = false;
  fold_member_address(&member_dependent, object_address, field, pointer_type_to(node->type), result);
  // There is no dependence flag to hand back from here, so a dependent object or member makes the
  // fold fail, even though `result` has been written by then.
  return !object_dependent && !member_dependent;
}

bool fold_template_param_reference(expr_node* node, constant_entry* result, bool* dependent) {
  constant_entry* parameter = constant_operand(first_operand(node));
  if (!parameter || parameter->kind != ck_template_param) return false;
  switch (parameter->template_param.kind) {
    case tpc_named_value:
      reset_constant_record(result, ck_template_param);
      set_template_param_constant_kind(result, tpc_address);
      // The new constant refers to the parameter's own record and does not copy it, so that record
      // has to live as long as `result`.
      result->template_param.w1 = parameter;
      result->type = pa_generic_pointer_type();
      break;
    case tpc_named_operator:
    case tpc_template_id: copy_constant_record(parameter, result); break;
    default: return false;
  }
  *dependent = true;
  return true;
}

bool fold_lvalue_operation(expr_node* node, constant_entry* result, bool mark, bool* dependent) {
  switch (node->operation.op) {
    case eok_indirect: return address_in_operand(first_operand(node), false, result, dependent);
    case eok_reference_indirect: return address_in_operand(first_operand(node), true, result, dependent);
    case eok_reference_cast:
    case eok_lvalue_cast: return fold_lvalue_conversion(node, result, mark, dependent);
    case eok_base_pointer_step: return fold_lvalue_base_conversion(node, result, mark, dependent);
    case eok_subscript: return fold_subscript_address(node, result, mark, dependent);
    case eok_dot_field:
    case eok_arrow_field: return fold_member(node, result, mark);
    case eok_lvalue_constant: return fold_template_param_reference(node, result, dependent);
    default: return false;
  }
}

bool fold_lvalue(expr_node* expr, constant_entry* result, bool mark, bool* dependent) {
  if (!is_lvalue(expr) && !is_error_expr(expr)) assertion_failed("fold_lvalue_to_address_constant:", "not an lvalue");
  switch (expr->kind) {
    case enk_error: make_error_constant(result); return true;
    case enk_constant:
      // Among constants only a string literal is an object with an address; any other constant is
      // left unfolded.
      if (expr->constant->kind != ck_string) return false;
      make_string_address_constant(expr->constant, result);
      return true;
    case enk_variable: return variable_address(expr->variable, result, mark, dependent);
    case enk_routine: routine_address_constant(mark, result, expr->routine, dependent); return true;
    case enk_operation: return fold_lvalue_operation(expr, result, mark, dependent);
    default: return false;
  }
}

}  // namespace

// `value_dependent` may be null; a dependent value then comes back as a pending conversion. If it
// is given, it is written even when the fold fails.
bool fold_expr_to_constant(expr_node* expr, constant_entry* result, bool mark_address_taken, bool* value_dependent) {
  bool dependent = false;
  bool folded = fold_rvalue(expr, result, mark_address_taken, &dependent);
  return finish(folded, dependent, value_dependent, result);
}

bool fold_lvalue_to_address_constant(expr_node* expr, constant_entry* result, bool mark_address_taken,
                                     bool* value_dependent) {
  bool dependent = false;
  bool folded = fold_lvalue(expr, result, mark_address_taken, &dependent);
  return finish(folded, dependent, value_dependent, result);
}

bool fold_subscript_address(expr_node* node, constant_entry* result, bool mark_address_taken, bool* value_dependent) {
  expr_node* pointer = pointer_operand(node);
  expr_node* index = index_operand(node);
  constant_entry* integer = constant_operand(index);
  // The offset must be a known number: an index that is a template parameter is a constant node
  // too, but has no value to add yet.
  if (!integer || integer->kind == ck_template_param) return false;
  constant_entry* address = scratch_constant();
  bool dependent = false;
  // A local flag is always passed, so finish leaves the address bare and do_padd gets the address
  // itself and not a conversion wrapped around it.
  if (!fold_expr_to_constant(pointer, address, mark_address_taken, &dependent)) return false;
  // fold_rvalue copies a template parameter constant without raising the dependence flag, so its
  // kind has to be tested separately.
  if (address->kind == ck_template_param) return false;
  if (value_dependent) *value_dependent = dependent;
  reset_constant_record(result, ck_error);
  // A subscript node has the type of the element, so `a[2]` on an `int` array needs `int*` as its
  // address type. An addition or subtraction node already has the pointer type.
  result->type = node->operation.op == eok_subscript ? pointer_type_to(node->type) : node->type;
  fold_diagnostic diagnostic;
  do_padd(address, node->operation.op, integer, result, &diagnostic);
  // A warning still counts as folded, but its text is dropped with the local `diagnostic`; only a
  // higher severity refuses the result.
  return !diagnostic.message || diagnostic.severity <= ds_warning;
}
