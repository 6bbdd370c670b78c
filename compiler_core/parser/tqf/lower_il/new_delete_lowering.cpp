/* New and delete expressions. `new T(args)` becomes `(u = (T *)operator new(size, placement),
   construction of *u, u)`; an allocation function that cannot throw may answer null, and
   then nothing is built: `(u = ...) != 0 ? (construction, u) : 0`. `delete p` becomes
   `operator delete(p)`, and for a class with a destructor `(v = p) != 0 ? (~T(v),
   operator delete(v)) : (void)0`. Arrays whose elements need construction, destruction or a
   cookie go through the array run-time routines; a placed array is built in the block the
   placement function answers, behind its cookie. A virtual destructor is called through the
   object's table. */
#include "compiler_core/parser/tqf/lower_il/new_delete_lowering.h"

#include "compiler_core/parser/tqf/const_ints/const_ints.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/lower_il/array_allocations.h"
#include "compiler_core/parser/tqf/lower_il/array_constructions.h"
#include "compiler_core/parser/tqf/lower_il/array_cookies.h"
#include "compiler_core/parser/tqf/lower_il/c99_lowering.h"
#include "compiler_core/parser/tqf/lower_il/ctor_dtor_variants.h"
#include "compiler_core/parser/tqf/lower_il/dynamic_casts.h"
#include "compiler_core/parser/tqf/lower_il/dynamic_init_lowering.h"
#include "compiler_core/parser/tqf/lower_il/init_lowering_marks.h"
#include "compiler_core/parser/tqf/lower_il/init_targets.h"
#include "compiler_core/parser/tqf/lower_il/insert_location.h"
#include "compiler_core/parser/tqf/lower_il/lowering_builders.h"
#include "compiler_core/parser/tqf/lower_il/new_cleanups.h"
#include "compiler_core/parser/tqf/lower_il/runtime_routines.h"
#include "compiler_core/parser/tqf/lower_il/temporaries.h"
#include "compiler_core/parser/tqf/lower_il/type_lowering.h"
#include "compiler_core/parser/tqf/lower_il/virtual_calls.h"
#include "compiler_core/parser/tqf/lower_name/external_names.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/il/il_copy.h"
#include "compiler_core/parser/tqf/types/array_element_counts.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_promotions.h"

namespace {

void lower_arguments(expr_node* arguments, statement_entry* statement) {
  for (expr_node* argument = arguments; argument; argument = argument->next) lower_c99_expr(argument, statement);
}

/* `u = call`, `u` a new temporary of the result's pointer type. */
expr_node* allocation_assignment(variable_entry* object, expr_node* call) {
  return build_assignment_node(make_variable_lvalue_node(object), eok_assign, make_cast_if_needed(call, object->type));
}

/* The initialization of the object through `u`, then `u`, added at the location; with a
   cleanup (the deallocation's call), an exception leaving the initialization gives the storage
   back. */
void insert_initialization(dynamic_init* init, variable_entry* object, expr_node* cleanup, insert_location* location) {
  init_target target;
  init_target_through_variable(&target, object);
  insert_location own;
  set_empty_expr_insert_location(&own);
  lower_dynamic_init(init, &target, nullptr, nullptr, 0, false, &own, nullptr, nullptr);
  if (own.inserted) {
    auto* initialization = static_cast<expr_node*>(own.target);
    insert_expr(cleanup ? with_new_cleanup(initialization, cleanup) : initialization, location);
  }
  insert_expr(make_variable_node(object), location);
}

/* The call giving the storage at `block` back if the initialization throws, null when nothing
   does (exceptions off, a construction that cannot throw, no matching operator delete). The
   placement arguments are copied for it now, before the allocation's call evaluates them. */
struct storage_cleanup {
  routine_entry* deallocation = nullptr;
  expr_node* placement_copies = nullptr;
};

storage_cleanup storage_cleanup_of(new_delete_record* record) {
  storage_cleanup cleanup;
  if (!record->inits[0] || !record->inits[1]) return cleanup;
  cleanup.deallocation = record->inits[1]->routine;
  if (record->flags & ndf_placement) cleanup.placement_copies = copy_placement_arguments(record->arguments);
  return cleanup;
}

expr_node* storage_cleanup_call(const storage_cleanup& cleanup, new_delete_record* record, expr_node* block) {
  if (!cleanup.deallocation) return nullptr;
  return new_cleanup_call(cleanup.deallocation, record->type, block, cleanup.placement_copies,
                          record->flags & ndf_placement);
}

expr_node* without_casts(expr_node* node) {
  while (node->kind == enk_operation && node->operation.op == eok_cast) node = node->operation.operands;
  return node;
}

uint64_t constant_value(expr_node* node) {
  bool negative = false;
  return unsigned_value_of_integer_constant(node->constant, &negative);
}

/* The innermost elements of an array new. A count computed at run time is evaluated once, into
   a temporary: `prefix` receives its assignment, and the temporary's value stands for it in the
   size argument. Elements of no size (GNU C++'s classes without data members) have their count
   multiplied by 0 in the size, the allocated type's bounds the rest. */
expr_node* array_new_count_expr(type_entry* element_type, expr_node* size, expr_node** prefix) {
  type_entry* element = f_skip_typerefs(type_or_innermost_element_type(element_type));
  uint8_t size_kind = pa_size_int_kind_for_type(element);
  uint64_t element_size = element->size;
  expr_node* bare = without_casts(size);
  if (bare->kind == enk_constant && element_size)
    return size_constant(constant_value(bare) / element_size, size_kind);
  expr_node* count = bare;
  uint64_t factor = 1;
  if (element_size != 1 || (bare->kind == enk_operation && bare->operation.op == eok_multiply)) {
    if (bare->kind != enk_operation || bare->operation.op != eok_multiply)
      assertion_failed("array_new_count_expr:", "size is not a multiplication");
    expr_node* multiplier = without_casts(bare->operation.operands->next);
    if (multiplier->kind != enk_constant) assertion_failed("array_new_count_expr:", "size factor is not a constant");
    uint64_t product = constant_value(multiplier);
    if (!element_size && product) assertion_failed("array_new_count_expr:", "elements of no size take room");
    if (element_size && product % element_size)
      assertion_failed("array_new_count_expr:", "size factor not a multiple of the element");
    factor = element_size ? product / element_size : innermost_element_count(element_type);
    count = bare->operation.operands;
  }
  expr_node* bare_count = without_casts(count);
  if (bare_count->kind == enk_constant) return size_constant(constant_value(bare_count) * factor, size_kind);
  type_entry* size_type = cached_integer_type(size_kind);
  variable_entry* kept = make_local_temp(size_type);
  expr_node* moved = alloc_expr_node(count->kind);
  copy_expr_node(moved, count);
  *prefix = make_variable_assignment(kept, make_cast_if_needed(moved, size_type));
  copy_expr_node(count, make_cast_if_needed(make_variable_node(kept), count->type));
  expr_node* elements = make_variable_node(kept);
  if (factor == 1) return elements;
  elements->next = size_constant(factor, size_kind);
  return make_operator_node(eok_multiply, size_type, elements);
}

/* `(zeroing, u)`, the zeroing built at an expression location by `zero`. */
template <typename Zeroing>
expr_node* zeroed(variable_entry* object, Zeroing zero) {
  insert_location location;
  set_empty_expr_insert_location(&location);
  zero(make_variable_node(object), &location);
  insert_expr(make_variable_node(object), &location);
  return static_cast<expr_node*>(location.target);
}

/* The `count` elements of `element_type` (innermost elements for an array of arrays) at `u`
   zeroed: by bytes where their zero is all zero bytes, else element by element. */
expr_node* zeroed_elements(variable_entry* object, type_entry* element_type, expr_node* count) {
  type_entry* element = type_or_innermost_element_type(element_type);
  return zeroed(object, [&](expr_node* address, insert_location* location) {
    expr_node* bare = without_casts(count);
    if (bare->kind == enk_constant) zero_initialize(element, true, address, nullptr, constant_value(bare), location);
    // The allocation call already holds `count`; the zeroing gets a copy of its own.
    else zero_initialize(element, true, address, copy_expr_tree(count, 0), 1, location);
  });
}

/* `(u = allocated, zeroing, u)`; when the allocation may answer null,
   `(u = allocated) != 0 ? (zeroing, u) : u`. */
expr_node* zeroed_allocation(variable_entry* object, expr_node* allocated, expr_node* zeroing, bool may_answer_null) {
  expr_node* assignment = allocation_assignment(object, allocated);
  if (!may_answer_null) return make_comma_operation_node(assignment, zeroing);
  expr_node* condition = make_boolean_test(assignment);
  condition->next = zeroing;
  zeroing->next = make_variable_node(object);
  return make_operator_node(eok_question, object->type, condition);
}

expr_node* after_prefix(expr_node* prefix, expr_node* expression) {
  return prefix ? make_comma_operation_node(prefix, expression) : expression;
}

/* The element constructor the run-time routines call and the element destructor they call
   when one constructor throws; none for elements no constructor builds. */
element_routines element_routines_of(dynamic_init* init) {
  if (!init || init->kind == dik_zero) return element_routines();
  if (init->kind != dik_constructor) assertion_failed("lower_array_new:", "element initialization not dik_constructor");
  return array_element_routines(init, true);
}

/* "()" of elements that no constructor builds: they are zero. */
bool zeroes_elements(new_delete_record* record) {
  return record->inits[0] && record->inits[0]->kind == dik_zero;
}

/* `new (placement) T[n]`: the block the placement function answers holds the cookie, then
   the elements, built in place (or zeroed, for "()" without a constructor): `(m = (T
   *)alloc(size [+ cookie], placement)) != 0 ? (m = (T *)((char *)m + cookie), cookie stores,
   construction, m) : 0`; when a constructor throws, the matching placement operator delete[]
   gets the block back with the placement arguments. */
expr_node* placed_array(expr_node* node, routine_entry* allocation, expr_node* count, element_routines routines) {
  new_delete_record* record = node->new_delete;
  storage_cleanup cleanup = storage_cleanup_of(record);
  type_entry* pointer_type = node->type;
  type_entry* element = record->type;
  uint64_t cookie = array_cookie_bytes(allocation, element);
  expr_node* placement = record->arguments->next;
  expr_node* arguments = with_cookie(record->arguments, array_cookie_size(allocation, element, false));
  arguments->next = placement;
  variable_entry* block = make_local_temp(pointer_type);
  expr_node* call = make_routine_call(allocation, arguments, nullptr);
  expr_node* test = make_boolean_test(allocation_assignment(block, call));
  expr_node* built = nullptr;
  auto then = [&](expr_node* step) { built = built ? make_comma_operation_node(built, step) : step; };
  if (cookie) {
    then(make_variable_assignment(
        block, make_cast_if_needed(add_byte_offset_up(make_variable_node(block), cookie), pointer_type)));
    then(store_array_cookie(block, copy_expr_tree(count, 0), element));
  }
  if (routines.constructor) {
    expr_node* construction = cast_to_void(make_array_construction_in_place(
        make_variable_node(block), count, element, routines.constructor, routines.destructor));
    if (expr_node* cleanup_call = storage_cleanup_call(
            cleanup, record, add_byte_offset_down(make_variable_node(block), int64_t(cookie))))
      construction = with_new_cleanup(construction, cleanup_call);
    then(construction);
  }
  then(zeroes_elements(record) ? zeroed_elements(block, element, count) : make_variable_node(block));
  test->next = built;
  built->next = make_cast_if_needed(make_sized_int_constant(0, ik_int), pointer_type);
  return make_operator_node(eok_question, pointer_type, test);
}

/* new[] of elements that need construction, destruction or a cookie. */
void lower_array_new(expr_node* node, routine_entry* allocation, statement_entry* statement) {
  new_delete_record* record = node->new_delete;
  type_entry* pointer_type = node->type;
  lower_arguments(record->arguments, statement);
  expr_node* prefix = nullptr;
  expr_node* count = array_new_count_expr(record->type, record->arguments, &prefix);
  element_routines routines = element_routines_of(record->inits[0]);
  if (record->flags & ndf_placement) {
    copy_expr_node(node, after_prefix(prefix, placed_array(node, allocation, count, routines)));
    return;
  }
  expr_node* size = record->arguments;
  size->next = nullptr;
  expr_node* array =
      make_array_allocation(pointer_type, count, size, allocation, routines.constructor, routines.destructor,
                            record->inits[1] ? record->inits[1]->routine : nullptr);
  expr_node* result = make_cast_if_needed(array, pointer_type);
  if (zeroes_elements(record)) {
    variable_entry* object = make_local_temp(pointer_type);
    result = zeroed_allocation(object, result, zeroed_elements(object, record->type, count),
                               routine_type_has_empty_throw_list(allocation->type));
  }
  copy_expr_node(node, after_prefix(prefix, result));
}

void lower_new_expression(expr_node* node, statement_entry* statement) {
  new_delete_record* record = node->new_delete;
  auto* allocation = static_cast<routine_entry*>(record->word);
  if (!allocation) assertion_failed("lower_new_expression:", "no allocation routine");
  dynamic_init* init = record->inits[0];
  // Elements a constructor builds, or that keep a cookie, go through the array routines.
  bool constructed = init && init->kind == dik_constructor;
  if ((record->flags & ndf_array) && (constructed || type_needs_array_cookie(record->type))) {
    lower_array_new(node, allocation, statement);
    return;
  }
  lower_arguments(record->arguments, statement);
  type_entry* pointer_type = node->type;
  variable_entry* object = init ? make_local_temp(pointer_type) : nullptr;
  if (init && (record->flags & ndf_array)) {
    // "()" of elements no constructor builds: the block is zeroed, for the size allocated,
    // unless their zero is no run of zero bytes (they hold pointers to data members).
    if (init->kind != dik_zero) assertion_failed("lower_new_expression:", "array initialization not dik_zero");
    expr_node* prefix = nullptr;
    expr_node* zeroing;
    if (type_needs_explicit_zero(record->type)) {
      zeroing = zeroed_elements(object, record->type, array_new_count_expr(record->type, record->arguments, &prefix));
    } else {
      bool copied = false;
      expr_node* size = make_reusable_copy(record->arguments, true, &copied);
      zeroing = zeroed(object, [&](expr_node* address, insert_location* location) {
        make_memset_call(address, size, location);
      });
    }
    expr_node* call = make_routine_call(allocation, record->arguments, nullptr);
    copy_expr_node(node, after_prefix(prefix, zeroed_allocation(object, call, zeroing,
                                                                routine_type_has_empty_throw_list(allocation->type))));
    return;
  }
  storage_cleanup cleanup = storage_cleanup_of(record);
  insert_location location;
  set_empty_expr_insert_location(&location);
  expr_node* call = make_routine_call(allocation, record->arguments, nullptr);
  if (!init) {
    copy_expr_node(node, make_cast_if_needed(call, pointer_type));
    return;
  }
  expr_node* cleanup_call = storage_cleanup_call(cleanup, record, make_variable_node(object));
  // An allocation function with an empty throw list answers null when it cannot allocate.
  if (!routine_type_has_empty_throw_list(allocation->type)) {
    // `(u = call, initialization), u`
    insert_expr(allocation_assignment(object, call), &location);
    insert_initialization(init, object, cleanup_call, &location);
    copy_expr_node(node, static_cast<expr_node*>(location.target));
    return;
  }
  // `(u = call) != 0 ? (initialization, u) : 0`: an allocation that answers null builds nothing.
  insert_initialization(init, object, cleanup_call, &location);
  expr_node* condition = make_boolean_test(allocation_assignment(object, call));
  condition->next = static_cast<expr_node*>(location.target);
  condition->next->next = make_cast_if_needed(make_sized_int_constant(0, ik_int), pointer_type);
  reinit_as_operation(node, eok_question, pointer_type, false, condition);
}

}  // namespace

expr_node* make_dealloc_call(routine_entry* deallocation, type_entry* object_type, expr_node* pointer) {
  std::optional<uint64_t> size;
  if (deallocation_takes_size(deallocation)) size = f_skip_typerefs(object_type)->size;
  return allocation_function_call(deallocation, pointer, size);
}

namespace {

/* The destructor the delete-expression's scanner chose, null when the object needs none. */
routine_entry* chosen_destructor(new_delete_record* record) {
  return record->inits[0] ? record->inits[0]->routine : nullptr;
}

/* The destructor's call on the object, through the object's table when it is virtual. */
expr_node* destructor_call(routine_entry* variant, expr_node* object, bool is_virtual) {
  expr_node* call = make_routine_call(variant, make_cast_if_needed(object, this_pointer_type(variant->type)), nullptr);
  call->operation.flags_a |= eofa_compiler_generated;
  if (is_virtual) lower_virtual_call(call);
  return call;
}

/* The start of the complete object `object` is part of, read from its table. */
expr_node* complete_object_address(expr_node* object) {
  expr_node* top = make_operator_node(eok_dynamic_cast, pointer_like(object->type, cached_void_type()), object);
  lower_dynamic_cast(top);
  return top;
}

/* `(v = p) != 0 ? (~T(v), operator delete(v)) : (void)0`. With a virtual destructor the object
   may be of a derived class: its deleting destructor destroys it and gives the storage back
   through the operator delete of the object's own class; after "::delete" the global operator
   delete gets the complete object, whose start is found before the object is destroyed. */
void lower_delete_expression(routine_entry* destructor, expr_node* node, routine_entry* deallocation) {
  new_delete_record* record = node->new_delete;
  expr_node* pointer = record->arguments;
  bool is_virtual = destructor->member_flags & rmf_virtual;
  variable_entry* object = make_local_temp(pointer->type);
  expr_node* assignment = build_assignment_node(make_variable_lvalue_node(object), eok_assign, pointer);
  expr_node* deletion = nullptr;
  if (is_virtual && !(record->flags & ndf_global)) {
    routine_entry* deleting = get_ctor_dtor_variant(destructor, rvk_deleting, false);
    deletion = cast_to_void(destructor_call(deleting, make_variable_node(object), true));
  } else {
    routine_entry* complete = get_ctor_dtor_variant(destructor, rvk_complete_object, false);
    expr_node* destruction = destructor_call(complete, make_variable_node(object), is_virtual);
    if (is_virtual) {
      variable_entry* block = make_local_temp(pointer_like(pointer->type, cached_void_type()));
      expr_node* found = make_variable_assignment(block, complete_object_address(make_variable_node(object)));
      deletion = make_comma_operation_node(
          found, make_comma_operation_node(destruction,
                                           make_dealloc_call(deallocation, record->type, make_variable_node(block))));
    } else {
      deletion = make_comma_operation_node(destruction,
                                           make_dealloc_call(deallocation, record->type, make_variable_node(object)));
    }
  }
  expr_node* condition = make_boolean_test(assignment);
  condition->next = make_cast_if_needed(deletion, node->type);
  condition->next->next = make_void_zero();
  reinit_as_operation(node, eok_question, node->type, false, condition);
}

/* delete[] of elements with a destructor or of a class whose operator delete[] takes the size:
   through the cookie in front of the array. */
void lower_array_delete(expr_node* node, routine_entry* deallocation) {
  new_delete_record* record = node->new_delete;
  // The elements are of the pointer's type: a virtual destructor is called as it is.
  routine_entry* destructor = chosen_destructor(record);
  routine_entry* complete = destructor ? get_ctor_dtor_variant(destructor, rvk_complete_object, false) : nullptr;
  copy_expr_node(node, make_array_deletion(record->arguments, record->type, complete, deallocation));
}

void lower_delete_dispatch(expr_node* node, statement_entry* statement) {
  new_delete_record* record = node->new_delete;
  auto* deallocation = static_cast<routine_entry*>(record->word);
  if (!deallocation) assertion_failed("lower_delete_dispatch:", "no deallocation routine");
  lower_c99_expr(record->arguments, statement);
  if ((record->flags & ndf_array) && type_needs_array_cookie(record->type)) {
    lower_array_delete(node, deallocation);
    return;
  }
  if (routine_entry* destructor = chosen_destructor(record)) {
    lower_delete_expression(destructor, node, deallocation);
    return;
  }
  copy_expr_node(node, make_dealloc_call(deallocation, record->type, record->arguments));
}

}  // namespace

void lower_new_or_delete(expr_node* node, statement_entry* statement) {
  if (node->new_delete->flags & ndf_new) lower_new_expression(node, statement);
  else lower_delete_dispatch(node, statement);
}
