/* Pointers to members lowered to the integers and structures of their representation, and the
   operations on them to plain pointer arithmetic, field selections and table reads. */
#include "compiler_core/parser/tqf/lower_il/member_pointer_lowering.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/expr/cast_checks.h"
#include "compiler_core/parser/tqf/folding/class_hierarchy_folding.h"
#include "compiler_core/parser/tqf/folding/const_conversions.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il/unit_services.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/layout/class_layout.h"
#include "compiler_core/parser/tqf/lower_il/class_rvalues.h"
#include "compiler_core/parser/tqf/lower_il/insert_location.h"
#include "compiler_core/parser/tqf/lower_il/lowering_builders.h"
#include "compiler_core/parser/tqf/lower_il/lowering_context.h"
#include "compiler_core/parser/tqf/lower_il/lowering_driver.h"
#include "compiler_core/parser/tqf/lower_il/member_routines.h"
#include "compiler_core/parser/tqf/lower_il/temporaries.h"
#include "compiler_core/parser/tqf/lower_il/type_lowering.h"
#include "compiler_core/parser/tqf/lower_il/virtual_tables.h"
#include "compiler_core/parser/tqf/target/target.h"
#include "compiler_core/parser/tqf/trans_unit/trans_unit.h"
#include "compiler_core/parser/tqf/types/class_derivation.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_promotions.h"
#include "compiler_core/parser/tqf/types/type_queries.h"
#include "compiler_core/parser/tqf/types/type_settings.h"
#include "compiler_core/parser/tqf/types/type_sizes.h"

#include <initializer_list>
#include <iterator>

namespace {

/* The structure and its members, made on first use in a unit. */
struct member_function_pointer_parts {
  type_entry* structure;
  field_entry* function;        /* "f" */
  field_entry* address;         /* "fptr" */
  field_entry* table_offset;    /* "voff" */
  field_entry* adjustment;      /* "d" */
};
member_function_pointer_parts parts;

type_entry* offset_type() { return cached_integer_type(target_config.vtable_entry_int_kind); }

/* The kind-13 record of a type, lowered or not. */
type_entry* ptr_to_member_record(type_entry* type) {
  type_entry* form = f_skip_typerefs(member_pointer_form(type));
  if (form->kind != tk_ptr_to_member) assertion_failed("ptr_to_member_record:", "not a pointer to member");
  return form;
}

bool points_to_member_function(type_entry* type) {
  return type_is_routine(ptr_to_member_record(type)->ptr_to_member.member_type);
}

/* Where the member lies relative to the start of the pointer's class. */
int64_t member_class_offset(const constant_entry* constant) {
  const base_class_entry* base = constant->ptr_to_member.base_record;
  if (!base) return 0;
  int64_t offset = int64_t(base->offset);
  return (constant->ptr_to_member.flags & pmf_base_record_negated) ? -offset : offset;
}

constant_entry* int_constant(uint64_t value, type_entry* type) {
  constant_entry* constant = alloc_constant(ck_integer);
  integer_constant_of_kind(constant, value, f_skip_typerefs(type)->integer.int_kind);
  constant->type = type;
  return constant;
}

/* "f": the routine's address, or for a virtual routine its offset in the table. */
constant_entry* function_part(routine_entry* routine) {
  constant_entry* either = alloc_constant(ck_aggregate);
  either->type = parts.function->type;
  constant_entry* value;
  if (routine->member_flags & rmf_virtual) {
    constant_entry* designator = alloc_constant(ck_designator);
    designator->designator.field = parts.table_offset;
    designator->next = int_constant(vtable_entry_size() * uint64_t(routine->virtual_index), offset_type());
    either->aggregate.first = designator;
    either->aggregate.last = designator->next;
    return either;
  }
  value = alloc_constant(ck_address);
  make_routine_address_constant(routine, value, true);
  value->type = parts.address->type;
  either->aggregate.first = either->aggregate.last = value;
  return either;
}

/* The aggregate of a pointer to member function; no elements for the null one. */
void make_member_function_pointer_constant(constant_entry* constant) {
  auto routine = static_cast<routine_entry*>(constant->ptr_to_member.member);
  type_entry* structure = member_function_pointer_type();
  constant_entry* first = nullptr;
  constant_entry* last = nullptr;
  if (routine) {
    first = function_part(routine);
    uint64_t virtual_bit = (routine->member_flags & rmf_virtual) ? 1 : 0;
    last = int_constant(uint64_t(2 * member_class_offset(constant)) + virtual_bit, offset_type());
    first->next = last;
  }
  set_constant_kind(constant, ck_aggregate);
  constant->type = structure;
  constant->aggregate.first = first;
  constant->aggregate.last = last;
}

expr_node* member_value(variable_entry* variable, field_entry* outer, field_entry* inner = nullptr) {
  expr_node* selected = select_field(make_variable_lvalue_node(variable), outer);
  if (inner) selected = select_field(selected, inner);
  return rvalue_of(selected);
}

expr_node* binary(uint8_t op, type_entry* type, expr_node* left, expr_node* right) {
  left->next = right;
  right->next = nullptr;
  return make_operator_node(op, type, left);
}

/* The pointer plus a byte offset known only when the program runs. */
expr_node* add_run_time_byte_offset(expr_node* pointer, expr_node* offset) {
  expr_node* bytes = cast_to_byte_pointer(pointer);
  return binary(eok_pointer_add, bytes->type, bytes, offset);
}

/* The address of the object ".*" applies to; "->*" has it already. */
expr_node* object_address(expr_node* object, bool through_pointer) {
  if (through_pointer) return object;
  if (!is_lvalue(object)) {
    materialize_class_rvalue(object, make_pointer_type(object->type, true, false));
    return object;
  }
  mark_lvalue_address_taken(object);
  return address_of_lvalue_expr(object);
}

/* An offset narrower than int is promoted before it is added. */
expr_node* promoted_offset(expr_node* offset) {
  type_entry* int_type = cached_integer_type(ik_int);
  if (set_type_size(offset->type) < set_type_size(int_type)) return convert_to_type(offset, int_type);
  return offset;
}

/* The function a virtual pointer to member designates: the entry at "voff" bytes into the table
   of the adjusted object. */
expr_node* table_entry_function(variable_entry* member_pointer, variable_entry* object) {
  expr_node* object_pointer = rvalue_of(make_variable_lvalue_node(object));
  expr_node* vptr = rvalue_of(make_vptr_field_lvalue(indirection_of_pointer_expr(object_pointer)));
  expr_node* at = add_run_time_byte_offset(vptr, member_value(member_pointer, parts.function, parts.table_offset));
  expr_node* entry = rvalue_of(indirection_of_pointer_expr(make_generated_cast(at, vtable_pointer_type())));
  return make_generated_cast(entry, parts.address->type);
}

/* Whether the low bit, the virtual mark, of an adjustment (or of two or-ed together) is set
   (`op` ne) or clear (eq). */
expr_node* virtual_bit_test(uint8_t op, expr_node* adjustment) {
  type_entry* type = parts.adjustment->type;
  expr_node* bit = binary(eok_and, type, adjustment, make_sized_int_constant(1, target_config.vtable_entry_int_kind));
  return binary(op, cached_bool_type(), bit, make_sized_int_constant(0, target_config.vtable_entry_int_kind));
}

/* "fptr", or for a virtual function (the low bit of "d" set) the table's entry. */
expr_node* called_function(variable_entry* member_pointer, variable_entry* object, type_entry* member_class) {
  expr_node* address = member_value(member_pointer, parts.function, parts.address);
  if (!type_is_polymorphic_class(member_class)) return address;
  expr_node* not_virtual = virtual_bit_test(eok_eq, member_value(member_pointer, parts.adjustment));
  not_virtual->next = address;
  address->next = table_entry_function(member_pointer, object);
  return make_operator_node(eok_question, parts.address->type, not_virtual);
}

/* The member of "f" that spans it: the address, unless the table offset is wider. */
field_entry* whole_function_part() {
  bool offset_wider = set_type_size(parts.table_offset->type) > set_type_size(parts.address->type);
  return offset_wider ? parts.table_offset : parts.address;
}

/* A value held in a temporary, so that it (or its members) can be read again. */
struct held_value {
  variable_entry* variable;
  expr_node* assignment;
};

held_value hold(expr_node* value) {
  variable_entry* variable = get_temp(value->type);
  return {variable, make_variable_assignment(variable, value)};
}

expr_node* zero_of(type_entry* type) {
  constant_entry* zero = alloc_constant(ck_integer);
  set_zero_constant_of_type(type, zero, &curr_source_position);
  return make_unshared_constant_node(zero);
}

expr_node* function_of(const held_value& value) {
  return member_value(value.variable, parts.function, whole_function_part());
}
expr_node* adjustment_of(const held_value& value) { return member_value(value.variable, parts.adjustment); }

expr_node* compared(uint8_t op, expr_node* left, expr_node* right) { return binary(op, cached_bool_type(), left, right); }

/* a == b: the same function and the same adjustment, or both null (no function, no virtual
   mark, whatever the adjustments); a != b the negation. */
expr_node* member_function_pointers_compared(uint8_t op, const held_value& a, const held_value& b) {
  bool equal = op == eok_eq;
  uint8_t same = equal ? eok_eq : eok_ne;
  expr_node* functions = compared(same, function_of(a), function_of(b));
  expr_node* adjustments = compared(same, adjustment_of(a), adjustment_of(b));
  type_entry* function_type = whole_function_part()->type;
  expr_node* no_function = compared(same, function_of(a), zero_of(function_type));
  expr_node* either_bit = binary(eok_or, parts.adjustment->type, adjustment_of(a), adjustment_of(b));
  expr_node* no_virtual = virtual_bit_test(same, either_bit);
  expr_node* null_pair = binary(equal ? eok_land : eok_lor, cached_bool_type(), no_function, no_virtual);
  expr_node* same_adjustment = binary(equal ? eok_lor : eok_land, cached_bool_type(), adjustments, null_pair);
  return binary(equal ? eok_land : eok_lor, cached_bool_type(), functions, same_adjustment);
}

/* The node becomes the comma of the values' assignments and the result. */
void replace_by_held(expr_node* node, std::initializer_list<expr_node*> assignments, expr_node* result) {
  expr_node* value = result;
  for (auto it = std::rbegin(assignments); it != std::rend(assignments); ++it) {
    (*it)->next = value;
    value = make_operator_node(eok_comma, result->type, *it);
  }
  copy_expr_node(node, value);
}

/* How far a pointer to member moves from the class of `from` to that of `to`: the offset of
   the base subobject, added towards the derived class, subtracted towards the base; 0 for the
   same class or for classes that are not related (a reinterpretation). */
int64_t class_move_offset(type_entry* from, type_entry* to) {
  type_entry* from_class = f_skip_typerefs(ptr_to_member_record(from)->ptr_to_member.member_class_type);
  type_entry* to_class = f_skip_typerefs(ptr_to_member_record(to)->ptr_to_member.member_class_type);
  if (f_identical_types(from_class, to_class, 0)) return 0;
  if (base_class_entry* base = find_base_class(from_class, to_class)) return -int64_t(ptr_to_member_base_offset(base));
  if (base_class_entry* base = find_base_class(to_class, from_class)) return int64_t(ptr_to_member_base_offset(base));
  return 0;
}

/* A held pointer to member function is not null: it names a function, or the virtual mark of
   one in table slot 0 is set. */
expr_node* member_function_pointer_is_set(const held_value& held, type_entry* type) {
  expr_node* function = compared(eok_ne, function_of(held), zero_of(whole_function_part()->type));
  return binary(eok_lor, type, function, virtual_bit_test(eok_ne, adjustment_of(held)));
}

/* The offset moved unless the value is null (-1), in int at least. */
void moved_data_member_pointer(expr_node* node, expr_node* value, int64_t offset) {
  type_entry* type = node->type;
  type_entry* representation = cached_integer_type(data_member_pointer_int_kind());
  expr_node* number = promoted_offset(make_generated_cast(value, representation));
  held_value x = hold(number);
  auto read = [&x] { return rvalue_of(make_variable_lvalue_node(x.variable)); };
  expr_node* not_null = compared(eok_ne, read(), make_unshared_constant_node(int_constant(~uint64_t(0), number->type)));
  uint64_t magnitude = offset < 0 ? uint64_t(-offset) : uint64_t(offset);
  expr_node* moved = binary(offset < 0 ? eok_subtract : eok_add, number->type, read(),
                            make_unshared_constant_node(int_constant(magnitude, number->type)));
  not_null->next = make_generated_cast(moved, representation);
  not_null->next->next = make_unshared_constant_node(int_constant(null_data_member_pointer, representation));
  replace_by_held(node, {x.assignment}, make_operator_node(eok_question, type, not_null));
}

/* A pointer to member function keeps its function; a non-null one has twice the offset added to
   its adjustment (whose low bit is the virtual mark). */
void moved_member_function_pointer(expr_node* node, expr_node* value, int64_t offset) {
  type_entry* type = node->type;
  member_function_pointer_type();
  held_value t = hold(value);
  expr_node* not_null = member_function_pointer_is_set(t, cached_bool_type());
  expr_node* adjustment = select_field(make_variable_lvalue_node(t.variable), parts.adjustment);
  expr_node* twice = make_unshared_constant_node(int_constant(uint64_t(2 * offset), parts.adjustment->type));
  expr_node* moved = binary(eok_add_assign, parts.adjustment->type, adjustment, twice);
  not_null->next = moved;
  moved->next = zero_of(parts.adjustment->type);
  expr_node* adjusted = make_operator_node(eok_question, parts.adjustment->type, not_null);
  expr_node* result = rvalue_of(make_variable_lvalue_node(t.variable));
  result->type = type;
  adjusted->next = result;
  replace_by_held(node, {t.assignment}, make_operator_node(eok_comma, type, adjusted));
}

}  // namespace

type_entry* member_function_pointer_type() {
  if (parts.structure) return parts.structure;
  int32_t saved;
  switch_to_file_scope_region(&saved);
  // The unit's scope lists the structure, whichever routine is being lowered: it outlives them.
  lowering_context* routine_context = curr_context;
  curr_context = nullptr;
  type_entry* either = make_type_in_current_scope(tk_union);
  parts.address = append_field(either, "fptr", generic_function_pointer_type());
  parts.table_offset = append_field(either, "voff", offset_type());
  lay_out_and_name(either, "__mptr_f");
  type_entry* structure = make_type_in_current_scope(tk_struct);
  parts.function = append_field(structure, "f", either);
  parts.adjustment = append_field(structure, "d", offset_type());
  lay_out_and_name(structure, "__mptr");
  curr_context = routine_context;
  restore_il_region(saved);
  const size_and_alignment& wanted = target_types.ptr_to_member_function;
  if (structure->size != wanted.size || structure->alignment != wanted.alignment)
    assertion_failed("make_mptr_type:", "target config of pointer-to-member-function is incorrect");
  return parts.structure = structure;
}

type_entry* member_pointer_representation(type_entry* ptr_to_member_type) {
  if (points_to_member_function(ptr_to_member_type)) return member_function_pointer_type();
  return cached_integer_type(data_member_pointer_int_kind());
}

void lower_member_pointer_constant(constant_entry* constant) {
  lower_type(constant->type);
  int32_t saved = 0;
  bool file_scope = in_file_scope_memory(constant);
  if (file_scope) switch_to_file_scope_region(&saved);
  if (points_to_member_function(constant->type)) {
    make_member_function_pointer_constant(constant);
  } else {
    auto field = static_cast<field_entry*>(constant->ptr_to_member.member);
    uint64_t offset = null_data_member_pointer;
    if (field) {
      offset = field->offset + uint64_t(member_class_offset(constant));
      class_naming_member(&field->header, &offset);  // plus the anonymous members holding it
    }
    // The record stays where it is, in an aggregate's element list too: only its value changes.
    set_constant_kind(constant, ck_integer);
    constant->integer.value = offset;
  }
  if (file_scope) restore_il_region(saved);
}

void lower_member_pointer_access(expr_node* node) {
  bool through_pointer = node->operation.op == eok_arrow_member_pointer;
  expr_node* object = first_operand(node);
  expr_node* offset = object->next;
  object->next = nullptr;
  offset->next = nullptr;
  expr_node* start = add_run_time_byte_offset(object_address(object, through_pointer), promoted_offset(offset));
  expr_node* member = make_generated_cast(start, pointer_like(start->type, node->type));
  reinit_as_operation(node, eok_indirect, node->type, is_lvalue(node), member);
}

void lower_member_function_pointer_call(expr_node* call) {
  bool through_pointer = call->operation.op == eok_arrow_member_pointer_call;
  expr_node* member_pointer = first_operand(call);
  expr_node* object = member_pointer->next;
  expr_node* arguments = object->next;
  member_pointer->next = object->next = nullptr;
  type_entry* record = ptr_to_member_record(member_pointer->type);
  type_entry* routine_type = record->ptr_to_member.member_type;
  member_function_pointer_type();
  // The pointer to member and the adjusted object are each used more than once.
  held_value held = hold(member_pointer);
  expr_node* address = object_address(object, through_pointer);
  expr_node* half = binary(eok_shift_right, parts.adjustment->type, adjustment_of(held),
                           make_sized_int_constant(1, ik_int));
  held_value this_object = hold(make_generated_cast(add_run_time_byte_offset(address, half), address->type));
  expr_node* function = called_function(held.variable, this_object.variable, record->ptr_to_member.member_class_type);
  expr_node* callee = make_generated_cast(function, make_pointer_type(routine_type, true, false));
  expr_node* this_argument =
      convert_to_type(rvalue_of(make_variable_lvalue_node(this_object.variable)), this_pointer_type(routine_type));
  callee->next = this_argument;
  this_argument->next = arguments;
  call->operation.op = eok_call;
  call->operation.operands = callee;
  expr_node* plain_call = make_wrapping_expr_node(call);
  this_object.assignment->next = plain_call;
  held.assignment->next = make_operator_node(eok_comma, plain_call->type, this_object.assignment);
  reinit_as_operation(call, eok_comma, plain_call->type, false, held.assignment);
}

void lower_member_pointer_cast(expr_node* node) {
  expr_node* value = first_operand(node);
  value->next = nullptr;
  type_entry* type = node->type;
  lower_type(type);
  int64_t offset = class_move_offset(value->type, type);
  if (offset == 0) {
    // The same class, or only qualifiers of the member type changed: the value is the same.
    copy_expr_node(node, value);
    node->type = type;
    return;
  }
  if (points_to_member_function(type)) moved_member_function_pointer(node, value, offset);
  else moved_data_member_pointer(node, value, offset);
}

bool is_member_pointer_value(const expr_node* node) {
  return node->type && f_skip_typerefs(member_pointer_form(node->type))->kind == tk_ptr_to_member;
}

void lower_member_pointer_comparison(expr_node* node) {
  expr_node* left = first_operand(node);
  expr_node* right = left->next;
  if (!points_to_member_function(left->type)) return;  // offsets compare as the integers they are
  left->next = right->next = nullptr;
  member_function_pointer_type();
  held_value a = hold(left);
  held_value b = hold(right);
  expr_node* result = member_function_pointers_compared(node->operation.op, a, b);
  result->type = node->type;
  replace_by_held(node, {a.assignment, b.assignment}, result);
}

void lower_member_pointer_truth(expr_node* node) {
  expr_node* value = first_operand(node);
  value->next = nullptr;
  expr_node* result;
  if (!points_to_member_function(value->type)) {
    constant_entry* null = alloc_constant(ck_integer);
    integer_constant_of_kind(null, null_data_member_pointer, data_member_pointer_int_kind());
    null->type = value->type;
    result = compared(eok_ne, value, make_unshared_constant_node(null));
    result->type = node->type;
    copy_expr_node(node, result);
    return;
  }
  // A function, or the virtual mark of one in table slot 0.
  member_function_pointer_type();
  held_value a = hold(value);
  result = member_function_pointer_is_set(a, node->type);
  replace_by_held(node, {a.assignment}, result);
}

/* A pointer to data member has no promotion of its own, so the call's parse passed it to an
   ellipsis as it is; lowered it is an integer that the ellipsis takes promoted. */
void promote_ellipsis_member_pointer_arguments(expr_node* call) {
  type_entry* routine_type = called_routine_type(call);
  expr_node* argument = first_operand(call)->next;
  // A member call's object comes first; a call the lowering made passes `this` among the
  // hidden arguments.
  uint32_t leading = call->operation.op == eok_call ? hidden_arguments_passed(routine_type) : 1;
  for (; leading && argument; --leading) argument = argument->next;
  for (param_type_entry* parameter = parameters_of(routine_type); parameter && argument; parameter = parameter->next)
    argument = argument->next;
  for (; argument; argument = argument->next)
    if (is_member_pointer_value(argument) && !points_to_member_function(argument->type))
      do_ptr_to_data_member_arg_promotion_on_node(argument);
}

void do_ptr_to_data_member_arg_promotion_on_node(expr_node* argument) {
  type_entry* representation = member_pointer_representation(argument->type);
  type_entry* promoted = type_after_integral_promotion(representation);
  if (identical_types(promoted, representation)) return;
  if (argument->kind != enk_constant) {
    turn_into_cast(argument, make_wrapping_expr_node(argument), promoted);
    return;
  }
  constant_entry* constant = argument->constant;
  if (constant->kind == ck_ptr_to_member) lower_member_pointer_constant(constant);
  if (constant->kind != ck_integer)
    assertion_failed("do_ptr_to_data_member_arg_promotion_on_node:", "pm not int con");
  // The constant record may be shared: the argument gets one of its own.
  constant_entry* value = alloc_constant(ck_integer);
  integer_constant_of_kind(value, constant->integer.value, f_skip_typerefs(promoted)->integer.int_kind);
  copy_expr_node(argument, make_unshared_constant_node(value));
}

void member_pointer_lowering_reset_unit() { parts = member_function_pointer_parts{}; }

void member_pointer_lowering_register_unit_variables() {
  f_register_trans_unit_variable(&parts, sizeof parts, 0);
}
