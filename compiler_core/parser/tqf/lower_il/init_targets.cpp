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
#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/lower_il/class_conversions.h"
#include "compiler_core/parser/tqf/lower_il/class_lowering.h"
#include "compiler_core/parser/tqf/lower_il/construction_tables.h"
#include "compiler_core/parser/tqf/lower_il/cplusplus_runtime_names.h"
#include "compiler_core/parser/tqf/lower_il/lowering_builders.h"
#include "compiler_core/parser/tqf/lower_il/lowering_marks.h"
#include "compiler_core/parser/tqf/lower_il/runtime_routines.h"
#include "compiler_core/parser/tqf/lower_il/temporaries.h"
#include "compiler_core/parser/tqf/lower_il/vla_lowering.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/class_derivation.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_queries.h"

#include <cstring>

namespace {

// Steps and descriptors that were given back, linked through their own `next`. They are reused
// before new memory is taken and are not returned to the allocator.
pos_descr* free_pos_descrs = nullptr;
destructible_entity_descr* free_entity_descrs = nullptr;


// Only const goes: `const volatile T` becomes `volatile T`. The cumulative qualifiers are read,
// put back on the unqualified type without const, and the extended ones are carried along.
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
  // With is_pointer set, the object is a pointer to the whole array, so the array type is one
  // level down.
  type_entry* array = is_pointer ? f_skip_typerefs(object->type)->pointer.pointed_to_type : object->type;
  if (!type_is_array(array)) assertion_failed("lvalue_for_path:", "element step on a non-array");
  expr_node* pointer = is_pointer ? make_generated_cast(object, make_pointer_type(array_element_type(array), true, false))
                                  : array_to_pointer(object);
  // Const has to go here, on the pointer to the element, because remove_const_for_init leaves
  // arrays as they are.
  if (strip_const) pointer = remove_const_for_init(pointer);
  // Element 0 needs no subscript: index 0 gives `*p`, while index 3 gives `p[3]`.
  if (step->element_index == 0) return indirection_of_pointer_expr(pointer);
  pointer->next = index_node(step->element_index);
  // Read from the pointer after the cast, so the subscript has the type without const when it was
  // stripped.
  type_entry* element = f_skip_typerefs(pointer->type)->pointer.pointed_to_type;
  return make_lvalue_operator_node(eok_subscript, element, pointer);
}

// A step is a field, a base class or, when neither is set, an array element. A pointer is
// dereferenced first for the first two; select_element deals with it by a cast instead.
expr_node* apply_step(expr_node* object, pos_descr* step, bool strip_const, bool is_pointer) {
  if (step->field) {
    if (is_pointer) object = indirection_of_pointer_expr(object);
    return select_field(object, step->field);
  }
  if (step->base) {
    if (is_pointer) object = indirection_of_pointer_expr(object);
    return make_base_class_lvalue(object, static_cast<base_class_entry*>(step->base));
  }
  return select_element(object, step, strip_const, is_pointer);
}

// The head of a path is its innermost step, so the recursion runs to the tail before it applies
// anything. For `a[2].f` the path is f, then [2]; the element is selected first and the field from
// it. Only the outermost step can see a pointer, since the flag is cleared once a step has been
// applied.
expr_node* follow_path(expr_node* object, pos_descr* path, bool strip_const, bool* is_pointer) {
  if (!path) return object;
  object = follow_path(object, path->next, strip_const, is_pointer);
  object = apply_step(object, path, strip_const, *is_pointer);
  *is_pointer = false;
  return object;
}

/* __cxa_allocate_exception(size) kept in a temporary: the address of the new object. */
expr_node* allocate_exception_object(init_target* target) {
  // A set variable means that the allocation has been built already. Another lvalue for the same
  // target would allocate a second object, so later uses have to go through the variable.
  if (target->exception_object_variable) assertion_failed("lvalue_for_init_target:", "exception object allocated twice");
  type_entry* type = target->object_type;
  if (type_is_const_qualified(type)) assertion_failed("lvalue_for_init_target:", "const exception object");
  constant_entry* size = alloc_constant(ck_integer);
  integer_constant_of_kind(size, f_skip_typerefs(type)->size, pa_size_int_kind_for_type(type));
  expr_node* call =
      make_nothrow_runtime_routine_call(crr_name(crr_allocate_exception), &runtime_routines.allocate_exception_routine,
                                        void_pointer_type(), make_unshared_constant_node(size));
  variable_entry* temporary = get_temp(void_pointer_type());
  target->exception_object_variable = temporary;
  // Builds `(T*)(temporary = allocate(size))`: a single expression that allocates, keeps the
  // address for later and yields it as a pointer to the object's type.
  expr_node* saved = make_variable_lvalue_node(temporary);
  saved->next = call;
  expr_node* assignment = make_operator_node(eok_assign, void_pointer_type(), saved);
  return make_generated_cast(assignment, make_pointer_type(type, true, false));
}

// Without a cached expression the source is the same base or member of the constructor's source
// parameter: for a member m it is `(*source).m`.
expr_node* constructor_initializer_source(ctor_init* initializer, bool want_lvalue) {
  if (initializer->expression) {
    // A cached source is usable only as an lvalue; a request for its value stops here.
    if (!want_lvalue || !is_lvalue(initializer->expression))
      assertion_failed("copy_source_lvalue:", "cached source is no lvalue");
    return initializer->expression;
  }
  init_target from;
  init_target_through_variable(&from, var_for_copy_constructor_source());
  modify_ctor_init_pos_descr(alloc_pos_descr(), &from, initializer);
  expr_node* result = lvalue_for_init_target(&from, want_lvalue, false);
  // The expression has been built and the path was only needed for that, so its steps can be
  // reused.
  free_pos_descr_path(from.path);
  return result;
}

/* The exception being handled, from the unwind control block of the run-time library. */
expr_node* current_exception_source(init_target* target, bool use_catch_entry, bool want_lvalue) {
  // The source is the whole exception object, so the target may only be a plain variable or bare
  // type.
  if (target->path || target->through_pointer) assertion_failed("copy_source_lvalue:", "exception source with a path");
  expr_node* pointer = current_exception_pointer(use_catch_entry);
  variable_entry* variable = target->variable;
  // A reference is initialized with the address itself, cast to a pointer to the referenced type.
  // Any other handler object is copied from what the pointer designates.
  if (variable && is_reference_type(variable->type)) {
    if (want_lvalue) assertion_failed("copy_source_lvalue:", "lvalue of a reference source");
    type_entry* referenced = f_skip_typerefs(variable->type)->pointer.pointed_to_type;
    return make_generated_cast(pointer, make_pointer_type(referenced, true, false));
  }
  type_entry* object_pointer = make_pointer_type(target->object_type, true, false);
  expr_node* object = indirection_of_pointer_expr(make_generated_cast(pointer, object_pointer));
  return want_lvalue ? object : conv_lvalue_expr_to_rvalue(object, nullptr, nullptr, nullptr);
}

}  // namespace

// The first use builds `saved = unwind_control_block()` as the argument, and later uses read the
// variable. A get_exception_ptr call followed by a begin_catch call thus asks for the block once,
// provided the first expression is also the first to run.
expr_node* current_exception_pointer(bool use_catch_entry) {
  // A reference, so assigning it changes the unit-wide record in runtime_routines and the next
  // call sees it.
  variable_entry*& saved = runtime_routines.saved_unwind_control_block;
  expr_node* block;
  if (saved) {
    block = make_variable_node(saved);
  } else {
    saved = make_static_temp(void_pointer_type());
    expr_node* store = make_variable_lvalue_node(saved);
    store->next =
        make_runtime_routine_call(crr_name(crr_unwind_control_block), &runtime_routines.unwind_control_block_routine,
                                  void_pointer_type(), nullptr);
    block = make_operator_node(eok_assign, void_pointer_type(), store);
  }
  expr_node* pointer =
      use_catch_entry
          ? make_nothrow_runtime_routine_call(crr_name(crr_begin_catch), &runtime_routines.begin_catch_routine,
                                              void_pointer_type(), block)
          : make_nothrow_runtime_routine_call(crr_name(crr_get_exception_ptr),
                                              &runtime_routines.get_exception_ptr_routine, void_pointer_type(), block);
  // Entering the handler consumes the block: the next use asks the library again.
  if (use_catch_entry) saved = nullptr;
  return pointer;
}

// The type is taken as declared, so for a reference variable it is the reference type and the
// target is the reference itself. To reach what it refers to, use init_target_through_variable.
void init_target_for_variable(init_target* target, variable_entry* variable) {
  *target = {};
  target->variable = variable;
  target->object_type = variable->type;
}

// The variable must be of pointer or reference type: the type it points to is read without a
// check.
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
  // The step must be unlinked before it is cleared, since clearing it wipes the `next` that leads
  // to the rest of the list.
  if (step) free_pos_descrs = step->next;
  else step = static_cast<pos_descr*>(alloc_lowered_il(sizeof(pos_descr)));
  *step = {};
  return step;
}

// Gives back each step up to the end of the path, so two live paths must not share steps: a shared
// one would be put on the free list twice. Holders that need a path of their own take a copy.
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
  // The structure copy brought the original's `next` along; replacing it keeps the two paths from
  // sharing their tails.
  copy->next = copy_pos_descr_path(path->next);
  return copy;
}

// The innermost step comes first, so its type is that of the designated object. A repeat's element
// type is not looked at here.
type_entry* init_target_type(const init_target* target) {
  return target->path ? target->path->subobject_type : target->object_type;
}

destructible_entity_descr* alloc_destructible_entity_descr(const init_target* target) {
  destructible_entity_descr* descr = free_entity_descrs;
  if (descr) free_entity_descrs = descr->next;
  else descr = static_cast<destructible_entity_descr*>(alloc_lowered_il(sizeof(destructible_entity_descr)));
  *descr = {};
  descr->target = *target;
  // The descriptor owns its path, so the caller may extend or free the target's own without
  // affecting it.
  descr->target.path = copy_pos_descr_path(target->path);
  return descr;
}

void free_destructible_entity_descr(destructible_entity_descr* descr) {
  free_pos_descr_path(descr->target.path);
  // The descriptor stays on the free list after its steps have gone back to theirs, so it must not
  // keep pointing at them.
  descr->target.path = nullptr;
  descr->next = free_entity_descrs;
  free_entity_descrs = descr;
}

namespace {

/* A member of an anonymous struct or union is reached through the unnamed fields that hold
   it, the outermost first. */
void add_field_steps(pos_descr* step, init_target* target, field_entry* field) {
  // For a member x of an unnamed union u inside a struct, the step for u is pushed first and the
  // one for x after it, giving x, then u, then the old path. The caller's `step` always ends up as
  // the innermost one.
  if (field_entry* holder = anonymous_holder_of(field)) add_field_steps(alloc_pos_descr(), target, holder);
  step->field = field;
  step->subobject_type = field->type;
  step->next = target->path;
  target->path = step;
}

}  // namespace

// Extends the target's path by the base or member that the initializer names, and takes over
// `step`. Kinds 0 and 1 are both bases and kind 2 is a member; the path is later given back with
// free_pos_descr_path.
void modify_ctor_init_pos_descr(pos_descr* step, init_target* target, ctor_init* initializer) {
  switch (initializer->kind) {
    case 0:
    case 1: {
      auto base = static_cast<base_class_entry*>(initializer->target);
      step->base = base;
      step->subobject_type = base->base_class_type;
      target->has_base_position = true;
      break;
    }
    // Returns here because add_field_steps has linked the step already. Linking it again below
    // would make it its own successor, and following the path would not end.
    case 2: add_field_steps(step, target, static_cast<field_entry*>(initializer->target)); return;
    default: assertion_failed("modify_ctor_init_pos_descr:", "bad kind");
  }
  step->next = target->path;
  target->path = step;
}

// is_pointer says that `object` is a pointer to the outermost object. With an empty path the
// object comes back unchanged, still a pointer if it was one.
expr_node* lvalue_for_path(expr_node* object, pos_descr* path, bool strip_const, bool is_pointer) {
  return follow_path(object, path, strip_const, &is_pointer);
}

// Takes an lvalue or a pointer: a `const int` lvalue is recast to `int`, and a `const int*` value
// to `int*`. Arrays come back unchanged in both forms, as their const is dropped when an element
// is selected.
expr_node* remove_const_for_init(expr_node* expression) {
  if (is_lvalue(expression)) {
    if (!type_is_const_qualified(expression->type) || type_is_array(expression->type)) return expression;
    return make_lvalue_cast_operation_node(expression, without_const(expression->type));
  }
  type_entry* pointer = f_skip_typerefs(expression->type);
  if (pointer->kind != tk_pointer) return expression;
  type_entry* pointed_to = pointer->pointer.pointed_to_type;
  if (!type_is_const_qualified(pointed_to) || type_is_array(pointed_to)) return expression;
  return make_generated_cast(expression, make_pointer_type(without_const(pointed_to), true, false));
}

// Starts from the whole object (a new exception object, what a variable points to, or the variable
// itself), follows the path inward, retypes a repeat to its element type and reads the value if no
// lvalue is wanted. For an exception object it also builds the allocation, so it can be called
// only once for such a target.
expr_node* lvalue_for_init_target(init_target* target, bool want_lvalue, bool strip_const) {
  expr_node* object;
  if (target->is_exception_object) {
    expr_node* pointer = allocate_exception_object(target);
    // With no path, asking for no lvalue yields the address of the new exception object and not
    // its value.
    if (!want_lvalue && !target->path) return pointer;
    object = indirection_of_pointer_expr(pointer);
  } else if (!target->variable) {
    assertion_failed("lvalue_for_init_target:", "no variable");
  } else if (target->through_pointer) {
    object = indirection_of_pointer_expr(make_variable_node(target->variable));
  } else {
    object = make_variable_lvalue_node(target->variable);
    if (is_vla_type(target->variable->type)) lower_vla_variable_reference(object);
  }
  // Removes const from the whole object before the path is followed, so that the steps start from
  // a writable one.
  if (strip_const) object = remove_const_for_init(object);
  object = lvalue_for_path(object, target->path, strip_const, false);
  // A const member of a writable object is written by its initialization too.
  if (strip_const && target->path) object = remove_const_for_init(object);
  if (target->is_repeat) object = make_lvalue_cast_operation_node(object, target->element_type);
  if (!is_lvalue(object)) assertion_failed("lvalue_for_init_target:", "result is not an lvalue");
  if (!want_lvalue) object = conv_lvalue_expr_to_rvalue(object, nullptr, nullptr, nullptr);
  return object;
}

// For an exception object this builds the allocation as well, under the same limit of one call for
// each target.
expr_node* address_of_init_target(init_target* target, bool strip_const) {
  return address_of_lvalue_expr(lvalue_for_init_target(target, true, strip_const));
}

// Works only while a constructor is being lowered, since the parameters are those of
// lowering_routine_scope: `this`, perhaps a VTT pointer, then the source.
variable_entry* var_for_copy_constructor_source() {
  auto routine = lowering_routine_scope ? static_cast<routine_entry*>(lowering_routine_scope->assoc) : nullptr;
  if (!routine || routine->special_kind != rsk_constructor)
    assertion_failed("var_for_copy_constructor_source:", "curr routine not constructor");
  variable_entry* this_parameter = lowering_routine_scope->parameters;
  if (!this_parameter || !this_parameter->next) assertion_failed("var_for_copy_constructor_source:", "source param missing");
  // The base-object variant of a class with virtual bases takes a VTT pointer first.
  variable_entry* source = this_parameter->next;
  if (is_vtt_parameter(source)) source = source->next;
  if (!source) assertion_failed("var_for_copy_constructor_source:", "source param missing");
  return source;
}

// `target` and use_catch_entry matter only when the source is the current exception; the other two
// kinds are described fully by `source`.
expr_node* copy_source_lvalue(copy_source_descr* source, init_target* target, bool use_catch_entry, bool want_lvalue) {
  int32_t alternatives = (source->constructor_initializer != nullptr) + (source->variable != nullptr) +
                         source->current_exception;
  if (alternatives != 1) assertion_failed("copy_source_lvalue:", "not exactly one source");
  expr_node* result;
  if (ctor_init* initializer = source->constructor_initializer) {
    result = constructor_initializer_source(initializer, want_lvalue);
  } else if (variable_entry* variable = source->variable) {
    init_target from;
    // A reference variable stands for the object it refers to, so it is followed like a pointer;
    // any other variable is the source itself.
    if (is_reference_type(variable->type)) init_target_through_variable(&from, variable);
    else init_target_for_variable(&from, variable);
    result = lvalue_for_init_target(&from, want_lvalue, false);
  } else {
    result = current_exception_source(target, use_catch_entry, want_lvalue);
  }
  if (is_lvalue(result) != want_lvalue) assertion_failed("copy_source_lvalue:", "lvalue-ness does not match the request");
  return result;
}

// Null means that the target is a single object and no count is needed. A repeat states its count
// itself; otherwise all dimensions are multiplied, so `int a[2][3]` gives 6.
expr_node* element_count_expr(init_target* target, uint8_t size_int_kind) {
  // The bound of such an array is no constant. A path into the array or access through a pointer
  // does not stop here, but a repeat does even with a path.
  if (target->variable && is_vla_type(target->variable->type) && !target->through_pointer &&
      (!target->path || target->is_repeat))
    unsupported_mode("element_count_expr", "C++ with variable-length arrays");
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

// Only the list heads are dropped; whatever was on them is not handed out again.
void init_targets_reset_unit() {
  free_pos_descrs = nullptr;
  free_entity_descrs = nullptr;
}
