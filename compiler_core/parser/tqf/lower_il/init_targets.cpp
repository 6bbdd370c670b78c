/* Initialization targets and the lvalues they designate. A path is followed from its outermost
   step inward; an element step subscripts the array through a pointer to its first element, so
   that `const` can be cast away on the way when an initialization writes a const object. */
#include "compiler_core/parser/tqf/lower_il/init_targets.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/exprutil/node_values.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/lower_il/lowering_builders.h"
#include "compiler_core/parser/tqf/lower_il/temporaries.h"
#include "compiler_core/parser/tqf/lower_il/vla_lowering.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_queries.h"

#include <cstring>

namespace {

pos_descr* free_pos_descrs = nullptr;
destructible_entity_descr* free_entity_descrs = nullptr;

bool has_const(type_entry* type) { return cumulative_type_qualifiers(type, false).qualifiers & tq_const; }

type_entry* without_const(type_entry* type) {
  qualifier_set qualifiers = remove_qualifiers(cumulative_type_qualifiers(type, false), tq_const);
  return qualified_type_of(unqualified_type(type), qualifiers.qualifiers, qualifiers.extended);
}

expr_node* index_node(uint64_t index) {
  constant_entry* constant = alloc_constant(ck_integer);
  integer_constant_of_kind(constant, index, ik_int);
  return make_unshared_constant_node(constant);
}

/* The element the step selects from an array lvalue (or, first of all, a pointer to it). */
expr_node* select_element(expr_node* object, pos_descr* step, bool strip_const, bool is_pointer) {
  type_entry* array = is_pointer ? f_skip_typerefs(object->type)->pointer.pointed_to_type : object->type;
  if (!type_is_array(array)) assertion_failed("lvalue_for_path:", "element step on a non-array");
  expr_node* pointer = is_pointer ? make_generated_cast(object, make_pointer_type(array_element_type(array), true, false))
                                  : array_to_pointer(object);
  if (strip_const) pointer = remove_const_for_init(pointer);
  if (step->element_index == 0) return indirection_of_pointer_expr(pointer);
  pointer->next = index_node(step->element_index);
  type_entry* element = f_skip_typerefs(pointer->type)->pointer.pointed_to_type;
  return make_lvalue_operator_node(eok_subscript, element, pointer);
}

expr_node* apply_step(expr_node* object, pos_descr* step, bool strip_const, bool is_pointer) {
  if (step->field) {
    if (is_pointer) object = indirection_of_pointer_expr(object);
    return select_field(object, step->field);
  }
  if (step->base) not_built_yet("lvalue_for_path: base-class steps");
  return select_element(object, step, strip_const, is_pointer);
}

expr_node* follow_path(expr_node* object, pos_descr* path, bool strip_const, bool* is_pointer) {
  if (!path) return object;
  object = follow_path(object, path->next, strip_const, is_pointer);
  object = apply_step(object, path, strip_const, *is_pointer);
  *is_pointer = false;
  return object;
}

}  // namespace

void init_target_for_variable(init_target* target, variable_entry* variable) {
  *target = {};
  target->variable = variable;
  target->object_type = variable->type;
}

void init_target_through_variable(init_target* target, variable_entry* variable) {
  *target = {};
  target->variable = variable;
  target->through_pointer = true;
  target->object_type = f_skip_typerefs(variable->type)->pointer.pointed_to_type;
}

void init_target_for_exception_object(init_target* target, type_entry* type) {
  *target = {};
  target->is_exception_object = true;
  target->object_type = type;
}

pos_descr* alloc_pos_descr() {
  pos_descr* step = free_pos_descrs;
  if (step) free_pos_descrs = step->next;
  else step = static_cast<pos_descr*>(alloc_lowered_il(sizeof(pos_descr)));
  *step = {};
  return step;
}

void free_pos_descr_path(pos_descr* path) {
  while (path) {
    pos_descr* next = path->next;
    path->next = free_pos_descrs;
    free_pos_descrs = path;
    path = next;
  }
}

pos_descr* copy_pos_descr_path(pos_descr* path) {
  if (!path) return nullptr;
  pos_descr* copy = alloc_pos_descr();
  *copy = *path;
  copy->next = copy_pos_descr_path(path->next);
  return copy;
}

type_entry* init_target_type(const init_target* target) {
  return target->path ? target->path->subobject_type : target->object_type;
}

destructible_entity_descr* alloc_destructible_entity_descr(const init_target* target) {
  destructible_entity_descr* descr = free_entity_descrs;
  if (descr) free_entity_descrs = descr->next;
  else descr = static_cast<destructible_entity_descr*>(alloc_lowered_il(sizeof(destructible_entity_descr)));
  *descr = {};
  descr->target = *target;
  descr->target.path = copy_pos_descr_path(target->path);
  return descr;
}

void free_destructible_entity_descr(destructible_entity_descr* descr) {
  free_pos_descr_path(descr->target.path);
  descr->target.path = nullptr;
  descr->next = free_entity_descrs;
  free_entity_descrs = descr;
}

void modify_ctor_init_pos_descr(pos_descr*, init_target*, ctor_init*) {
  not_built_yet("modify_ctor_init_pos_descr");
}

expr_node* lvalue_for_path(expr_node* object, pos_descr* path, bool strip_const, bool is_pointer) {
  return follow_path(object, path, strip_const, &is_pointer);
}

expr_node* remove_const_for_init(expr_node* expression) {
  if (is_lvalue(expression)) {
    if (!has_const(expression->type) || type_is_array(expression->type)) return expression;
    return make_lvalue_cast_operation_node(expression, without_const(expression->type));
  }
  type_entry* pointer = f_skip_typerefs(expression->type);
  if (pointer->kind != tk_pointer) return expression;
  type_entry* pointed_to = pointer->pointer.pointed_to_type;
  if (!has_const(pointed_to) || type_is_array(pointed_to)) return expression;
  return make_generated_cast(expression, make_pointer_type(without_const(pointed_to), true, false));
}

expr_node* lvalue_for_init_target(init_target* target, bool want_lvalue, bool strip_const) {
  if (target->is_exception_object) not_built_yet("lvalue_for_init_target: exception objects");
  if (!target->variable) assertion_failed("lvalue_for_init_target:", "no variable");
  expr_node* object;
  if (target->through_pointer) {
    object = indirection_of_pointer_expr(make_variable_node(target->variable));
  } else {
    object = make_variable_lvalue_node(target->variable);
    if (is_vla_type(target->variable->type)) lower_vla_variable_reference(object);
  }
  if (strip_const) object = remove_const_for_init(object);
  if (target->via_base_step) not_built_yet("lvalue_for_init_target: base-class subobjects");
  object = lvalue_for_path(object, target->path, strip_const, false);
  if (target->is_repeat) object = make_lvalue_cast_operation_node(object, target->element_type);
  if (!is_lvalue(object)) assertion_failed("lvalue_for_init_target:", "result is not an lvalue");
  if (!want_lvalue) object = conv_lvalue_expr_to_rvalue(object, nullptr, nullptr, nullptr);
  return object;
}

expr_node* address_of_init_target(init_target* target, bool strip_const) {
  return address_of_lvalue_expr(lvalue_for_init_target(target, true, strip_const));
}

variable_entry* var_for_copy_constructor_source() { not_built_yet("var_for_copy_constructor_source"); }

expr_node* copy_source_lvalue(copy_source_descr* source, init_target*, bool, bool want_lvalue) {
  int32_t alternatives = (source->constructor_initializer != nullptr) + (source->variable != nullptr) +
                         source->current_exception;
  if (alternatives != 1) assertion_failed("copy_source_lvalue:", "not exactly one source");
  if (!source->variable) not_built_yet("copy_source_lvalue: C++ sources");
  variable_entry* variable = source->variable;
  if (is_reference_type(variable->type)) not_built_yet("copy_source_lvalue: references");
  init_target target;
  init_target_for_variable(&target, variable);
  return lvalue_for_init_target(&target, want_lvalue, false);
}

expr_node* element_count_expr(init_target* target, uint8_t size_int_kind) {
  if (target->variable && is_vla_type(target->variable->type) && !target->through_pointer &&
      (!target->path || target->is_repeat))
    not_built_yet("element_count_expr: C++ element counts of variable-length arrays");
  uint64_t count;
  if (target->is_repeat) {
    count = target->repeat_count;
  } else {
    type_entry* type = f_skip_typerefs(init_target_type(target));
    if (type->kind != tk_array) return nullptr;
    count = 1;
    for (; type->kind == tk_array; type = f_skip_typerefs(type->array.element_type)) count *= type->array.element_count;
  }
  constant_entry* constant = alloc_constant(ck_integer);
  integer_constant_of_kind(constant, count, size_int_kind);
  return make_unshared_constant_node(constant);
}

void init_targets_reset_unit() {
  free_pos_descrs = nullptr;
  free_entity_descrs = nullptr;
}
