/* Derived-to-base conversions. A base at offset 0 (the primary base, or the first base of a
   class without a table pointer) shares the object's address, so the conversion is a cast;
   any other base moves the pointer, and a null pointer must not move. A virtual base lies
   where the object's table says, unless the object is known to be complete. */
#include "compiler_core/parser/tqf/lower_il/class_conversions.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/folding/fold_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il/il_copy.h"
#include "compiler_core/parser/tqf/lower_il/class_lowering.h"
#include "compiler_core/parser/tqf/lower_il/lowering_builders.h"
#include "compiler_core/parser/tqf/lower_il/lowering_marks.h"
#include "compiler_core/parser/tqf/lower_il/member_routines.h"
#include "compiler_core/parser/tqf/lower_il/temporaries.h"
#include "compiler_core/parser/tqf/lower_il/virtual_base_entries.h"
#include "compiler_core/parser/tqf/lower_il/virtual_calls.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"


namespace {

/* `this`, and the address of an object. */
bool pointer_known_nonnull(const expr_node* pointer) {
  if (pointer->kind == enk_variable) return is_this_parameter(pointer->variable);
  return is_operation(pointer, eok_address_of);
}

}  // namespace

namespace {

/* The object's field for the subobject at `offset` of `base_class` (a base or virtual base
   field), else the bytes there; typed as the base class. */
expr_node* subobject_at_offset(expr_node* object, type_entry* base_class, uint64_t offset) {
  prelower_class_type(base_class);
  for (field_entry* field = f_skip_typerefs(object->type)->class_type.fields; field; field = field->next)
    if ((field->flags & ff_layout_field) && field->offset == offset &&
        f_skip_typerefs(field->type) == base_class->class_type.supplement->subobject_type) {
      expr_node* selected = select_field(object, field);
      if (f_skip_typerefs(field->type) == base_class) return selected;
      expr_node* address = address_of_lvalue_expr(selected);
      return indirection_of_pointer_expr(make_generated_cast(address, pointer_like(address->type, base_class)));
    }
  expr_node* address = add_byte_offset_up(address_of_lvalue_expr(object), offset);
  return indirection_of_pointer_expr(make_generated_cast(address, pointer_like(address->type, base_class)));
}

}  // namespace

expr_node* add_byte_offset_value(expr_node* pointer, expr_node* offset) {
  expr_node* bytes = cast_to_byte_pointer(pointer);
  bytes->next = offset;
  return make_operator_node(eok_pointer_add, bytes->type, bytes);
}

expr_node* add_table_offset(expr_node* pointer, int32_t slot) {
  bool copied = false;
  expr_node* again = make_reusable_copy(pointer, false, &copied);
  expr_node* offset = make_generated_cast(vtable_entry_of_object(indirection_of_pointer_expr(again), slot),
                                          cached_integer_type(fold_settings.pointer_offset_int_kind));
  expr_node* moved = add_byte_offset_value(copied ? copy_expr_tree(again, 0) : pointer, offset);
  return copied ? make_comma_operation_node(pointer, moved) : moved;
}

expr_node* make_vbase_class_lvalue(expr_node* object, base_class_entry* base, bool complete_object) {
  type_entry* object_class = f_skip_typerefs(object->type);
  if (!is_class_kind(object_class->kind)) assertion_failed("make_vbase_class_lvalue:", "not class type");
  type_entry* base_class = f_skip_typerefs(base->base_class_type);
  prelower_class_type(object_class);
  if (complete_object) return subobject_at_offset(object, base_class, virtual_base_offset(object_class, base_class));
  // The object's table says how far the virtual base lies from it.
  expr_node* address = address_of_lvalue_expr(object);
  type_entry* base_pointer = pointer_like(address->type, base_class);
  expr_node* moved = add_table_offset(address, virtual_base_slot(object_class, base_class));
  return indirection_of_pointer_expr(make_generated_cast(moved, base_pointer));
}

expr_node* make_base_class_lvalue(expr_node* object, base_class_entry* base) {
  if (base->base_flags & bcf_virtual) return make_vbase_class_lvalue(object, base, false);
  if (!(base->base_flags & bcf_direct) && path_has_virtual_step(base)) {
    // Each step from the object's class down the path, the first through a virtual base.
    for (derivation_path_node* step = principal_path_of(base); step; step = step->next)
      object = make_base_class_lvalue(object, step->base);
    return object;
  }
  return subobject_at_offset(object, f_skip_typerefs(base->base_class_type), base->offset);
}

namespace {

using pointer_step = expr_node* (*)(expr_node* pointer, base_class_entry* base, type_entry* target);

/* The step node in place: a cast where the base lies at the object's start, else `step` of the
   pointer, kept null for a null pointer. */
void lower_pointer_step(expr_node* node, type_entry* derived, type_entry* base_class, pointer_step step) {
  expr_node* pointer = make_wrapping_expr_node(first_operand(node));
  base_class_entry* base = find_base_class(derived, base_class);
  if (!base || !(base->base_flags & bcf_direct)) assertion_failed("lower_class_pointer_conversion:", "not a direct base");
  prelower_class_type(derived);
  if (base->offset == 0 && !(base->base_flags & bcf_virtual)) {
    turn_into_cast(node, pointer, node->type);
    return;
  }
  bool checked = !pointer_known_nonnull(pointer);
  expr_node* again = checked ? make_value_copy(pointer, false) : pointer;
  expr_node* converted = step(again, base, node->type);
  if (!checked) {
    copy_expr_node(node, converted);
    return;
  }
  expr_node* condition = make_boolean_test(pointer);
  condition->next = converted;
  converted->next = make_cast_if_needed(make_sized_int_constant(0, ik_int), node->type);
  reinit_as_operation(node, eok_question, node->type, false, condition);
}

expr_node* base_subobject_address(expr_node* pointer, base_class_entry* base, type_entry* target) {
  return make_cast_if_needed(address_of_lvalue_expr(make_base_class_lvalue(indirection_of_pointer_expr(pointer), base)),
                             target);
}

expr_node* holding_object_address(expr_node* pointer, base_class_entry* base, type_entry* target) {
  if (base->base_flags & bcf_virtual) assertion_failed("lower_derived_pointer_step:", "virtual base");
  return make_cast_if_needed(add_byte_offset_down(pointer, int64_t(base->offset)), target);
}

}  // namespace

void lower_base_pointer_step(expr_node* node) {
  lower_pointer_step(node, f_skip_typerefs(type_pointed_to(first_operand(node)->type)),
                     f_skip_typerefs(type_pointed_to(node->type)), base_subobject_address);
}

void lower_derived_pointer_step(expr_node* node) {
  lower_pointer_step(node, f_skip_typerefs(type_pointed_to(node->type)),
                     f_skip_typerefs(type_pointed_to(first_operand(node)->type)), holding_object_address);
}
