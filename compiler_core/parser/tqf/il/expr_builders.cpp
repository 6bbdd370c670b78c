/* Operation nodes and their operation type kind, casts, entity references, field selections,
   the indirection and address-of builders that undo each other, generated assignment
   statements and address constants. */
#include "compiler_core/parser/tqf/il/expr_builders.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/constant_sharing.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il/unit_services.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/il_walk/lowering_types.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/class_derivation.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_promotions.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

namespace {

// True for an error node and also for an ordinary node whose type is the error type; the type is
// read only when the kind has not already settled the answer. Builders test this to skip operand
// checks after an error.
bool is_error_expr(const expr_node* node) { return node->kind == enk_error || type_is_error(node->type); }

void mark_compiler_generated(expr_node* node) { node->operation.flags_a |= eofa_compiler_generated; }

// The operator is tested first, so the operation flags are read only from a node known to be an
// operation.
bool compiler_generated(const expr_node* node, uint8_t op) {
  return is_operation(node, op) && (node->operation.flags_a & eofa_compiler_generated);
}

/* An operation the builders may undo: one the compiler made, or any while lowering rewrites the IL. */
bool undoable(const expr_node* node, uint8_t op) {
  // Outside the lowering the flag alone decides, so an operation without it stays in the tree even
  // where its inverse is applied to it.
  return compiler_generated(node, op) || (il_lowering_active && is_operation(node, op));
}

bool in_range(uint8_t op, uint8_t low, uint8_t high) { return op >= low && op <= high; }

// Typerefs are skipped, so a typedef of an integer type counts as tk_integer. A null type gives
// tk_unknown instead of being dereferenced.
uint8_t type_kind_of(type_entry* type) { return type ? f_skip_typerefs(type)->kind : uint8_t(tk_unknown); }

statement_entry* statement_at_current_position(expr_node* node) {
  statement_entry* statement = make_expr_statement(node);
  // With no current token the statement keeps the start position make_expr_statement gave it.
  if (const source_position* position = diag_token_position()) statement->start_position = *position;
  return statement;
}

// Stands for "no single type kind". It is the same value type_kind_of returns for a null type,
// which is why operation_type_kind looks at the type and the operand again before it returns it.
constexpr uint8_t operation_placeholder_kind = tk_unknown;

bool class_is_packed(type_entry* type) {
  type_entry* skipped = f_skip_typerefs(type);
  // The kind is tested before class_type is read, and a class without a supplement counts as not
  // packed.
  return is_class_kind(skipped->kind) && skipped->class_type.supplement &&
         (skipped->class_type.supplement->layout_flags & clf_packed);
}

}  // namespace

expr_node* make_operator_node(uint8_t op, type_entry* result_type, expr_node* first_operand) {
  expr_node* node = alloc_expr_node(enk_operation);
  init_operator_node(node, op, result_type, false, first_operand);
  return node;
}

expr_node* make_lvalue_operator_node(uint8_t op, type_entry* result_type, expr_node* first_operand) {
  expr_node* node = make_operator_node(op, result_type, first_operand);
  node->flags |= enf_lvalue;
  return node;
}

// Sets up a new node or turns an existing one into another operation. Only the lvalue flag and the
// lvalue-result flag are reset; other flags, such as compiler-generated, survive. All operands
// must already be linked through next, because the type kind of comparisons and compound
// assignments is worked out here from the second operand as well.
void init_operator_node(expr_node* node, uint8_t op, type_entry* result_type, bool is_lvalue, expr_node* first_operand) {
  node->operation.op = op;
  node->type = result_type;
  node->operation.operands = first_operand;
  node->flags = uint8_t((node->flags & ~enf_lvalue) | (is_lvalue ? enf_lvalue : 0));
  node->operation.flags_a &= uint8_t(~eofa_lvalue_result);
  // Only the lowering makes these operators yield lvalues of their own.
  if (il_lowering_active && is_lvalue && (op == eok_comma || op == eok_assign || op == eok_question))
    node->operation.flags_a |= eofa_lvalue_result;
  // A comma discards the value of its left operand, which is the first in the list.
  if (op == eok_comma) mark_result_not_used(first_operand);
  // A node that was marked unused before this call is marked again, now that its new operator and
  // operands are in place.
  if (node->flags & enf_result_not_used) mark_result_not_used(node);
  // Must come last: it reads the operator, the result type and the operand list set above.
  node->operation.type_kind = operation_type_kind(node);
}

expr_node* make_rethrow_node(const source_position& position) {
  expr_node* node = alloc_expr_node(enk_throw);
  node->type = cached_void_type();
  // The null operand is what tells a rethrow from a throw with a value. The node has type void,
  // and its range starts and ends at the one position.
  node->throw_part = nullptr;
  node->position = position;
  node->range = {position, position};
  return node;
}

// The result takes its type and its lvalue property from the right operand. The link from left to
// right overwrites left->next, so neither operand may still be part of another list.
expr_node* make_comma_operation_node(expr_node* left, expr_node* right) {
  left->next = right;
  expr_node* node = make_operator_node(eok_comma, right->type, left);
  if (is_lvalue(right)) {
    // Set after the node is built, because make_operator_node always clears both flags.
    node->flags |= enf_lvalue;
    node->operation.flags_a |= eofa_lvalue_result;
  }
  return node;
}

// Tells on which kind of type the operation works, which need not be the kind of its result. Some
// operators have a fixed kind, others take it from the result, the first operand or both operands,
// and the rest get the placeholder. Adding two integers gives tk_integer; applying "not" to a
// pointer gives tk_pointer, whatever type the result has.
uint8_t operation_type_kind(const expr_node* node) {
  uint8_t op = node->operation.op;
  uint8_t result_kind = type_kind_of(node->type);
  expr_node* first = node->operation.operands;
  uint8_t operand_kind = first ? type_kind_of(first->type) : operation_placeholder_kind;
  uint8_t kind;
  switch (op) {
    case eok_address_of:
    case eok_reference_value:
    case eok_parser_pointer_op:
    case eok_indirect:
    case eok_reference_indirect:
    case eok_parser_pointer_conversion:
    case eok_parser_pointer_op_2:
    case eok_parser_pointer_conversion_2:
    case eok_dynamic_cast:
    case eok_pointer_add:
    case eok_pointer_subtract:
    case eok_pointer_difference:
    case eok_pointer_add_assign:
    case eok_pointer_subtract_assign:
    case eok_subscript: return tk_pointer;
    case eok_cast:
    case eok_source_lvalue_cast:
    case eok_reference_cast:
    case eok_lvalue_cast:
      // A cast has a kind only if it stays within one: between two integer types it is tk_integer,
      // from a pointer to an integer it is the placeholder.
      if (result_kind != operand_kind) return operation_placeholder_kind;
      kind = result_kind;
      break;
    case eok_base_pointer_step:
    case eok_derived_to_base:
    case eok_dynamic_cast_reference:
    case eok_value_wrapper:
    case eok_negate:
    case eok_unary_plus:
    case eok_complement:
    case eok_post_increment:
    case eok_post_decrement:
    case eok_pre_increment:
    case eok_pre_decrement:
    case eok_add:
    case eok_subtract:
    case eok_multiply:
    case eok_divide:
    case eok_remainder:
    case eok_and:
    case eok_or:
    case eok_xor:
    case eok_min:
    case eok_max:
    // These operators compute in the type of their result.
    case eok_lvalue_constant: kind = result_kind; break;
    case eok_virtual_base_step:
    case eok_base_to_derived:
    case eok_bool_cast:
    case eok_not:
    case eok_shift_left:
    case eok_shift_right:
    // Here the result type can differ from the type worked on, so the first operand decides; for a
    // shift that is the value being shifted, not the count.
    case eok_assign: kind = operand_kind; break;
    case eok_eq:
    case eok_ne:
    case eok_gt:
    case eok_lt:
    case eok_ge:
    // A comparison depends on both operand types, so the second operand must be linked by now.
    case eok_le: return binary_operation_type_kind(op, first->type, first->next->type);
    case eok_add_assign:
    case eok_subtract_assign:
    case eok_multiply_assign:
    case eok_divide_assign:
    case eok_remainder_assign:
    case eok_shift_left_assign:
    case eok_shift_right_assign:
    case eok_and_assign:
    case eok_or_assign:
    // The left side may be narrower than the type the arithmetic is done in, so the kind comes
    // from the computation type and not from the node's own type.
    case eok_xor_assign: kind = type_kind_of(compound_assignment_operation_type(node)); break;
    case eok_class_rvalue_retype: return tk_struct;
    case eok_array_to_pointer: return tk_array;
    case eok_imaginary_multiply:
    case eok_real_by_imaginary_divide: return tk_imaginary;
    case eok_real_plus_imaginary:
    case eok_imaginary_plus_real:
    case eok_real_minus_imaginary:
    case eok_imaginary_minus_real: return tk_complex;
    case eok_land:
    case eok_lor: return tk_integer;
    case eok_error: return tk_error;
    case eok_pseudo_destructor_dot:
    case eok_pseudo_destructor_arrow:
    case eok_array_assign:
    case eok_comma:
    case eok_dot_field:
    case eok_arrow_field:
    case eok_dot_member_pointer:
    case eok_arrow_member_pointer:
    case eok_dot_routine:
    case eok_arrow_routine:
    case eok_bound_routine_to_pointer:
    case eok_question:
    case eok_call:
    case eok_dot_call:
    case eok_arrow_call:
    case eok_dot_member_pointer_call:
    case eok_arrow_member_pointer_call:
    case eok_subscript_2:
    case eok_va_start:
    case eok_va_arg:
    case eok_va_end:
    case eok_va_copy:
    case eok_va_start_2: return operation_placeholder_kind;
    default: diag_internal_error("operation_type_kind: unexpected operation");
  }
  // Classes and unions are folded into tk_struct, so code reading the type kind has one value to
  // test for the three. The cases that return directly do not pass through here.
  if (kind == tk_class || kind == tk_union) return tk_struct;
  // An unknown kind is accepted when both types were there to look at; when it comes from a
  // missing result type or a missing operand it is an internal error.
  if (kind == operation_placeholder_kind && (!node->type || !first))
    diag_internal_error("operation_type_kind: no operation type kind");
  return kind;
}

// Finds the type in which "a op= b" is computed before the result is stored in a. For plain
// arithmetic this is the type of the right operand, which must therefore already be converted:
// with a double on the left and the int 1 on the right, the answer is double only once the 1 has
// been converted to double.
type_entry* compound_assignment_operation_type(const expr_node* node) {
  if (node->kind != enk_operation || !in_range(node->operation.op, eok_add_assign, eok_pointer_subtract_assign))
    diag_internal_error("compound_assignment_operation_type: not a compound assignment");
  expr_node* left = first_operand(node);
  // Qualifiers of the left side play no part in the computation, so they are dropped, except from
  // a C++ class type.
  type_entry* left_type = (cplusplus_mode() && type_is_class(left->type)) ? left->type : unqualified_type(left->type);
  type_entry* right_type = left->next->type;
  uint8_t op = node->operation.op;
  // A shift is computed in the promoted left type, whatever the count is: a short shifted by a
  // long count works in int. In the ld_old_c dialect shifts fall through to the right operand's
  // type.
  if ((op == eok_shift_left_assign || op == eok_shift_right_assign) && language_dialect != ld_old_c)
    return type_after_integral_promotion(left_type);
  // Normally the left side is the pointer and gives the type; when the left side is a bool, the
  // right operand's type is used.
  if (op == eok_pointer_add_assign || op == eok_pointer_subtract_assign)
    return type_is_bool(left_type) ? right_type : left_type;
  return right_type;
}

expr_node* make_cast_operation_node(expr_node* operand, type_entry* type) {
  expr_node* node = make_operator_node(eok_cast, type, operand);
  mark_compiler_generated(node);
  return node;
}

// May return the operand itself, so a caller must not change the result as if it were a fresh
// node. Comparing the two pointers first avoids the structural comparison in the common case.
expr_node* make_cast_if_needed(expr_node* operand, type_entry* type) {
  if (operand->type == type || identical_types_strict(operand->type, type)) return operand;
  return make_cast_operation_node(operand, type);
}

expr_node* make_lvalue_cast_operation_node(expr_node* operand, type_entry* type) {
  // An error operand is let through even when it is not an lvalue, so that an error already
  // reported does not become an internal error.
  if (!is_lvalue(operand) && !is_error_expr(operand))
    diag_internal_error("make_lvalue_cast_operation_node: operand is not an lvalue");
  expr_node* node = make_lvalue_operator_node(eok_lvalue_cast, type, operand);
  mark_compiler_generated(node);
  return node;
}

expr_node* make_lvalue_cast_if_needed(expr_node* operand, type_entry* type) {
  // This test precedes the lvalue check, so an operand that already has the type is returned
  // whatever its value category.
  if (operand->type == type || identical_types_strict(operand->type, type)) return operand;
  return make_lvalue_cast_operation_node(operand, type);
}

expr_node* make_class_rvalue_retype(expr_node* operand, type_entry* type) {
  if (is_lvalue(operand) || !type_is_class(operand->type))
    diag_internal_error("make_class_rvalue_retype: operand is not a class rvalue");
  // A generated base step that already yields a class value is given the new type in place,
  // without a second node on top. Whoever else holds that node sees the new type too.
  if (compiler_generated(operand, eok_base_pointer_step)) {
    operand->type = type;
    return operand;
  }
  expr_node* node = make_operator_node(eok_class_rvalue_retype, type, operand);
  mark_compiler_generated(node);
  return node;
}

expr_node* make_variable_node(variable_entry* variable) {
  expr_node* node = alloc_expr_node(enk_variable);
  node->variable = variable;
  // The node stands for the value of the variable, not for the object, hence the rvalue type. Code
  // that needs the object uses make_variable_lvalue_node.
  node->type = rvalue_type(variable->type);
  return node;
}

expr_node* address_of_variable_expr(variable_entry* variable) {
  expr_node* lvalue = make_variable_lvalue_node(variable);
  type_entry* type = f_skip_typerefs(variable->type);
  if (il_lowering_active && type_language.vla_enabled && type->kind == tk_array &&
      (type->array.array_flags & af_variable_length)) {
    // A VLA object is reached through a pointer to its first element once it is lowered.
    type_entry* element = type->array.element_type;
    // For "int a[n]" the lvalue gets type int*, so the address returned below has type int** and
    // not pointer to array.
    lvalue->type = pointer_type_to(element);
  }
  return address_of_lvalue_expr(lvalue);
}

// Relies on the this parameter being the first in the parameter list of the current function's
// scope. Being outside a function, in a routine without a member class, or in a body without
// parameters is an internal error, so callers must know they are in a member function with this.
expr_node* this_param_value_expr() {
  il_scope* body = current_function_scope();
  auto routine = body ? static_cast<routine_entry*>(body->assoc) : nullptr;
  bool member = routine && f_skip_typerefs(routine->type)->routine.supplement->member_class_type;
  if (!member || !body->parameters) diag_internal_error("this_param_value_expr: no this param");
  return make_variable_node(body->parameters);
}

// Leaves the routine's address-taken flag alone; make_address_taken_routine_node is the variant
// that sets it.
expr_node* make_routine_address_node(routine_entry* routine) {
  expr_node* node = alloc_expr_node(enk_routine);
  node->routine = routine;
  node->type = pointer_type_to(routine->type);
  return node;
}

expr_node* make_address_taken_routine_node(routine_entry* routine) {
  routine->flags[2] |= rf2_address_taken;
  return make_routine_address_node(routine);
}

// The field inherits the qualifiers of the object holding it: an int field of a const object is a
// const int. A mutable field loses only the const that comes from the object, so in a const
// volatile object it is still volatile.
type_entry* field_type_with_object_qualifiers(type_entry* object_type, field_entry* field) {
  qualifier_set qualifiers = cumulative_type_qualifiers(object_type, false);
  if (field->flags & ff_mutable) qualifiers = remove_qualifiers(qualifiers, tq_const);
  if (no_qualifiers(qualifiers)) return field->type;
  return qualified_type_of(field->type, qualifiers.qualifiers, qualifiers.extended);
}

// Builds "object.field" or "object->field" as a generated lvalue. In the lowering an address-of or
// indirection on the object is dropped first: selecting x from &s gives s.x, and selecting x from
// *p gives p->x.
expr_node* make_field_selection_expr(expr_node* object, field_entry* field) {
  if (il_lowering_active && undoable(object, eok_address_of) && type_is_class(first_operand(object)->type))
    object = first_operand(object);
  else if (il_lowering_active && undoable(object, eok_indirect) &&
           type_is_class(type_pointed_to(first_operand(object)->type)))
    object = first_operand(object);
  // In the lowering a reference is the pointer it is made of (a reference parameter undone above).
  bool through_pointer =
      type_is_pointer_not_reference(object->type) || (il_lowering_active && type_is_reference(object->type));
  type_entry* object_type = through_pointer ? type_pointed_to(object->type) : object->type;
  uint8_t kind = type_kind_of(object_type);
  // Besides classes, complex and pointer-to-member types are accepted, as their parts are selected
  // as fields too, and so is the error type.
  if (!is_class_kind(kind) && kind != tk_complex && kind != tk_ptr_to_member && kind != tk_error)
    diag_internal_error("make_field_selection_expr: object is not of class type");
  expr_node* field_node = alloc_expr_node(enk_field);
  field_node->field = field;
  field_node->type = field->type;
  // The field node becomes the second operand. This overwrites object->next, so the object must
  // not still be linked into another operand list.
  object->next = field_node;
  type_entry* result = field_type_with_object_qualifiers(object_type, field);
  // A field of a packed class has its type adjusted for the class holding it, after the qualifiers
  // have been added.
  if (class_is_packed(object_type)) result = pa_packed_field_type(result, object_type);
  expr_node* node = make_lvalue_operator_node(through_pointer ? eok_arrow_field : eok_dot_field, result, object);
  mark_compiler_generated(node);
  return node;
}

expr_node* make_field_selection_rvalue(expr_node* object, field_entry* field) {
  expr_node* node = make_field_selection_expr(object, field);
  // The selection is always built as an lvalue and then turned into a value. Only C++ also takes
  // the rvalue form of the type; in C the type stays as selected.
  node->flags &= uint8_t(~enf_lvalue);
  if (cplusplus_mode()) node->type = rvalue_type(node->type);
  return node;
}

namespace {

type_entry* class_of_member(source_corresp* member) {
  il_scope* scope = member->parent_scope;
  if (!scope || scope->kind != sk_class) diag_internal_error("make_inherited_field_selection: field outside a class");
  return static_cast<type_entry*>(scope->assoc);
}

/* The class object `type` stands for: the class itself, or what a pointer points to. */
type_entry* selected_class(type_entry* type) {
  type_entry* skipped = f_skip_typerefs(type);
  // A reference is also stored as a tk_pointer type, so the flag is needed to tell them apart; a
  // reference is not followed here.
  if (skipped->kind == tk_pointer && !(skipped->pointer.pointer_flags & pf_reference))
    return f_skip_typerefs(skipped->pointer.pointed_to_type);
  return skipped;
}

/* `class_type` with the qualifiers, memory attribute included, of `like`: a base subobject
   lives in the memory of the object that holds it. */
type_entry* class_qualified_like(type_entry* class_type, type_entry* like) {
  qualifier_set qualifiers = cumulative_type_qualifiers(like, false);
  if (no_qualifiers(qualifiers)) return class_type;
  return qualified_type_of(class_type, qualifiers.qualifiers, qualifiers.extended);
}

/* The selection of `field` from `object`, made through the anonymous members that hold it,
   outermost first: each later step is a "." selection of the class lvalue the step before gave,
   whether or not the first one went through a pointer. */
expr_node* select_through_anonymous_members(expr_node* object, field_entry* field) {
  // Recursion reaches the outermost anonymous member first. For x in a union inside a struct, both
  // unnamed, within S, the object is converted to S, then the struct, the union and x are selected
  // in that order.
  if (field_entry* member = anonymous_holder_of(field))
    return make_field_selection_expr(select_through_anonymous_members(object, member), field);
  // No anonymous member is left, so the field belongs to a named class: the object itself or one
  // of its bases. An error object skips the search for that base.
  type_entry* holder = class_of_member(&field->header);
  return make_field_selection_expr(is_error_expr(object) ? object : make_base_class_conversion(object, holder), field);
}

}  // namespace

// For a path from D over B to A, a const D* becomes const B* and then const A*, each step wrapping
// the one before. The qualifiers are read once from the original operand. An empty path returns
// the pointer unchanged.
expr_node* make_base_pointer_conversion(expr_node* pointer_expr, derivation_path_node* base_path) {
  if (is_error_expr(pointer_expr)) return pointer_expr;
  if (is_lvalue(pointer_expr) || !type_is_pointer_not_reference(pointer_expr->type))
    diag_internal_error("make_base_pointer_conversion: operand is not a pointer rvalue");
  type_entry* pointed_to = type_pointed_to(pointer_expr->type);
  expr_node* result = pointer_expr;
  for (derivation_path_node* step = base_path; step; step = step->next) {
    type_entry* base = class_qualified_like(step->base->base_class_type, pointed_to);
    result = make_operator_node(eok_base_pointer_step, pointer_type_to(base), result);
    mark_compiler_generated(result);
  }
  return result;
}

expr_node* make_derived_pointer_conversion(expr_node* pointer_expr, derivation_path_node* base_path) {
  if (is_error_expr(pointer_expr)) return pointer_expr;
  if (is_lvalue(pointer_expr) || !type_is_pointer_not_reference(pointer_expr->type))
    diag_internal_error("make_derived_pointer_conversion: operand is not a pointer rvalue");
  if (!base_path) return pointer_expr;
  type_entry* pointed_to = type_pointed_to(pointer_expr->type);
  // The rest of the path is undone first, as the operand points to the last base. For a path from
  // D over B to A, the inner call turns A* into B*, and this level then turns B* into D*.
  expr_node* inner = make_derived_pointer_conversion(pointer_expr, base_path->next);
  type_entry* derived = class_qualified_like(base_path->base->derived_class_type, pointed_to);
  expr_node* result = make_operator_node(eok_base_to_derived, pointer_type_to(derived), inner);
  mark_compiler_generated(result);
  return result;
}

expr_node* make_base_class_conversion(expr_node* object, type_entry* base_class) {
  type_entry* object_class = selected_class(object->type);
  // Anything that is not a class, error types included, is returned as it is, and so is an object
  // already of the wanted class.
  if (!is_class_kind(object_class->kind) || object_class == base_class ||
      f_identical_types(object_class, base_class, 0))
    return object;
  base_class_entry* record = find_base_class(object_class, base_class);
  if (!record) diag_internal_error("make_base_class_conversion: not a base class");
  derivation* way = principal_derivation(record);
  derivation_path_node* path = way ? way->path : nullptr;
  if (type_is_pointer_not_reference(object->type)) return make_base_pointer_conversion(object, path);
  // A class rvalue has no address to step from, so only its type changes, keeping the object's
  // qualifiers.
  if (!is_lvalue(object)) return make_class_rvalue_retype(object, class_qualified_like(base_class, object->type));
  // An lvalue d of class D becomes the indirection of the base steps applied to &d. If the object
  // is itself an indirection of p that may be undone, the steps start from p directly.
  return indirection_of_pointer_expr(make_base_pointer_conversion(address_of_lvalue_expr(object), path));
}

field_entry* anonymous_holder_of(field_entry* field) { return anonymous_holder_of(&field->header); }

field_entry* anonymous_holder_of(const source_corresp* member) {
  il_scope* scope = member->parent_scope;
  if (!scope || scope->kind != sk_class) return nullptr;
  class_supplement* supplement = static_cast<type_entry*>(scope->assoc)->class_type.supplement;
  // A class whose anonymous object is not a field has no holder field, so its members count as
  // directly reachable.
  if (!supplement || supplement->anonymous_member_kind != amk_field) return nullptr;
  return static_cast<field_entry*>(supplement->anonymous_member_object);
}

expr_node* make_inherited_field_selection(expr_node* object, field_entry* field) {
  return select_through_anonymous_members(object, field);
}

// Gives the object a pointer points to, as an lvalue. An address-of that may be undone is taken
// off instead, so the indirection of &x is the node x itself and no operation is added.
expr_node* indirection_of_pointer_expr(expr_node* pointer_rvalue) {
  if (pointer_rvalue->kind == enk_error) return pointer_rvalue;
  if (undoable(pointer_rvalue, eok_address_of)) return first_operand(pointer_rvalue);
  if (is_lvalue(pointer_rvalue)) diag_internal_error("indirection_of_pointer_expr: operand is an lvalue");
  type_entry* type = f_skip_typerefs(pointer_rvalue->type);
  type_entry* result;
  // A reference passes as a pointer only while lowering; before that, make_indirection_expr
  // handles references.
  if (type->kind == tk_pointer && (!(type->pointer.pointer_flags & pf_reference) || il_lowering_active))
    result = type->pointer.pointed_to_type;
  else if (cplusplus_mode() && type->kind == tk_template_param)
    result = cached_unknown_type();
  else if (type->kind == tk_error)
    result = type;
  else
    diag_internal_error("indirection_of_pointer_expr: operand is not a pointer");
  // This node does not get the compiler-generated flag here, so a caller that wants
  // address_of_lvalue_expr to undo it outside the lowering has to set the flag itself.
  return make_lvalue_operator_node(eok_indirect, result, pointer_rvalue);
}

// The counterpart of indirection_of_pointer_expr for references, with its own operator. An operand
// of error type still gets a node, which carries the error type on.
expr_node* make_indirection_expr(expr_node* reference_rvalue) {
  type_entry* type = f_skip_typerefs(reference_rvalue->type);
  if (type->kind == tk_error) return make_lvalue_operator_node(eok_reference_indirect, type, reference_rvalue);
  if (is_lvalue(reference_rvalue) || !type_is_reference(type))
    diag_internal_error("make_indirection_expr: operand is not a reference rvalue");
  return make_lvalue_operator_node(eok_reference_indirect, type->pointer.pointed_to_type, reference_rvalue);
}

// Walks from a part to the whole object: for a.b[i].c it goes through the selections and the
// subscript and marks a. Taking the address of a part exposes the whole variable.
void mark_lvalue_address_taken(expr_node* lvalue) {
  while (lvalue->kind == enk_operation &&
         (lvalue->operation.op == eok_dot_field || lvalue->operation.op == eok_subscript ||
          lvalue->operation.op == eok_lvalue_cast)) {
    expr_node* first = lvalue->operation.op == eok_subscript ? pointer_operand(lvalue) : first_operand(lvalue);
    if (lvalue->operation.op == eok_subscript && !is_lvalue(first)) {
      // A pointer value that is not a decayed array points to an object this expression does not
      // name, so nothing is marked. A decayed array is followed to the array itself.
      if (!is_operation(first, eok_array_to_pointer)) return;
      first = first_operand(first);
    }
    lvalue = first;
  }
  if (lvalue->kind == enk_variable) lvalue->variable->flags[0] |= vf0_address_taken;
  if (lvalue->kind == enk_routine) lvalue->routine->flags[2] |= rf2_address_taken;
}

expr_node* address_of_lvalue_expr(expr_node* lvalue) {
  if (lvalue->kind == enk_error) return lvalue;
  // The address of *p is p, and no variable is marked, since no object's address is newly taken.
  if (undoable(lvalue, eok_indirect)) return first_operand(lvalue);
  if (!is_lvalue(lvalue)) diag_internal_error("address_of_lvalue_expr: operand is not an lvalue");
  mark_lvalue_address_taken(lvalue);
  return make_operator_node(eok_address_of, pointer_type_to(lvalue->type), lvalue);
}

// Binds a reference to the expression. An lvalue is marked as having its address taken; an rvalue
// is accepted only if its type is a class or a template parameter, or if it is an error. The
// result has an lvalue reference type in either case.
expr_node* make_reference_value_expr(expr_node* expr) {
  if (is_lvalue(expr))
    mark_lvalue_address_taken(expr);
  else if (!type_is_class(expr->type) && !type_is_template_param(expr->type) && !is_error_expr(expr))
    diag_internal_error("make_reference_value_expr: bad operand");
  return make_operator_node(eok_reference_value, make_lvalue_reference_type(expr->type), expr);
}

// The assignment gets the type of the right side, so the caller converts the value to the target's
// type beforehand. The right side is linked behind the left, and must not be in another list.
statement_entry* make_assignment_statement(expr_node* lhs_lvalue, expr_node* rhs) {
  lhs_lvalue->next = rhs;
  return statement_at_current_position(make_operator_node(eok_assign, rhs->type, lhs_lvalue));
}

statement_entry* make_array_copy_statement(expr_node* lhs_lvalue, expr_node* rhs_lvalue) {
  // Both sides have to be array lvalues, as the copy works on whole objects; a side in error skips
  // the check. The statement's expression has type void, since the copy yields no value.
  for (expr_node* side : {lhs_lvalue, rhs_lvalue}) {
    if (is_error_expr(side)) continue;
    if (!is_lvalue(side) || !type_is_array(side->type))
      diag_internal_error("make_array_copy_statement: operand is not an array lvalue");
  }
  lhs_lvalue->next = rhs_lvalue;
  return statement_at_current_position(make_operator_node(eok_array_assign, cached_void_type(), lhs_lvalue));
}

// Overwrites the caller's record. With mark_taken false the address is formed without recording on
// the routine that it was taken.
void make_routine_address_constant(routine_entry* routine, constant_entry* constant, bool mark_taken) {
  if (mark_taken) routine->flags[2] |= rf2_address_taken;
  reset_constant_record(constant, ck_address);
  constant->address.address_kind = ak_routine;
  constant->address.entity = routine;
  constant->type = pointer_type_to(routine->type);
}

void make_variable_address_constant(variable_entry* variable, constant_entry* constant, bool use_default_memory) {
  uint8_t storage = variable->storage_kind;
  if (storage != 0 && storage != 1 && storage != 3)
    diag_internal_error("make_variable_address_constant: bad storage class");
  reset_constant_record(constant, ck_address);
  constant->address.address_kind = ak_variable;
  constant->address.entity = variable;
  // Without use_default_memory the plain pointer type is used and the variable's flags stay
  // untouched. With it the address-taken flag is set, and a variable carrying either companion
  // flag is also marked as exposed.
  if (!use_default_memory) {
    constant->type = pointer_type_to(variable->type);
    return;
  }
  constant->type = make_pointer_type(variable->type, true, true);
  variable->flags[0] |= vf0_address_taken;
  if ((variable->flags[1] & vf1_companion) || (variable->flags[2] & vf2_companion))
    variable->flags[1] |= vf1_address_exposed;
}

// The target is held by pointer, so it must live as long as the constant. The two must be
// different records, because the target's type is read after the constant has been reset.
void make_constant_address_constant(constant_entry* constant, constant_entry* target) {
  reset_constant_record(constant, ck_address);
  constant->address.address_kind = ak_constant;
  constant->address.entity = target;
  constant->type = pointer_type_to(target->type);
}

void make_label_address_constant(label_entry* label, constant_entry* constant) {
  label->flags |= lf_address_taken;
  reset_constant_record(constant, ck_address);
  constant->address.address_kind = ak_label;
  constant->address.entity = label;
  // A label has no type of its own, so its address is a void*.
  constant->type = pointer_type_to(cached_void_type());
}

void make_typeid_address_constant(type_entry* type, constant_entry* constant) {
  type_entry* type_info = type_info_class_types[0];
  if (!type_info) diag_internal_error("make_typeid_address_constant: type_info class not declared");
  reset_constant_record(constant, ck_address);
  constant->address.address_kind = ak_typeid;
  // The entity is the described type itself, while the constant's type is pointer to const
  // type_info. The type_info class must have been declared before this is called.
  constant->address.entity = type;
  constant->type = pointer_type_to(qualified_type_of(type_info, tq_const, 0));
}

void make_next_enumerator_value(constant_entry* constant) {
  // The old value has to be taken before the record is reset below, as it becomes the left operand
  // of the sum. From N the record turns into the expression N + 1, and a second call makes that (N
  // + 1) + 1.
  constant_entry* previous = alloc_shareable_constant(constant);
  constant_entry* one = alloc_constant(ck_integer);
  set_integer_constant_of_kind(one, 1, ik_int);
  expr_node* left = make_unshared_constant_node(previous);
  left->next = make_unshared_constant_node(alloc_shareable_constant(one));
  expr_node* sum = make_operator_node(eok_add, constant->type, left);
  mark_compiler_generated(sum);
  // Saved across the reset, so that the new constant keeps the type of the previous enumerator
  // value.
  type_entry* type = constant->type;
  reset_constant_record(constant, ck_template_param);
  set_template_param_constant_kind(constant, tpc_expression);
  constant->template_param.w1 = sum;
  constant->type = type;
}
