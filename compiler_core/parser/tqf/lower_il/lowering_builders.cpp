/* Expression builders of the lowering; nodes are rewritten in place where their parents must
   keep their pointers. */
#include "compiler_core/parser/tqf/lower_il/lowering_builders.h"

#include "compiler_core/parser/tqf/const_ints/const_ints.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/folding/fold_settings.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/unit_services.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/layout/class_layout.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"
#include "compiler_core/parser/tqf/folding/const_conversions.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/lower_il/complex_lowering.h"
#include "compiler_core/parser/tqf/lower_il/expression_rules.h"
#include "compiler_core/parser/tqf/lower_il/insert_location.h"
#include "compiler_core/parser/tqf/lower_il/lowering_driver.h"
#include "compiler_core/parser/tqf/lower_il/lowering_marks.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_promotions.h"
#include "compiler_core/parser/tqf/types/type_settings.h"
#include "compiler_core/parser/tqf/types/type_sizes.h"
#include "compiler_core/parser/tqf/types/types.h"

void reinit_as_operation(expr_node* node, uint8_t op, type_entry* type, bool lvalue, expr_node* operands) {
  set_expr_node_kind(node, enk_operation);
  init_operator_node(node, op, type, lvalue, operands);
}

expr_node* build_assignment_node(expr_node* lvalue, uint8_t op, expr_node* value) {
  if (!is_lvalue(lvalue)) assertion_failed("build_assignment_node:", "left operand is not an lvalue");
  type_entry* type = op == eok_array_assign ? cached_void_type() : unqualified_type(lvalue->type);
  lvalue->next = value;
  value->next = nullptr;
  return make_operator_node(op, type, lvalue);
}

expr_node* make_generated_cast(expr_node* expression, type_entry* type) {
  expr_node* cast = make_operator_node(eok_cast, type, expression);
  cast->operation.flags_a |= eofa_compiler_generated;
  return cast;
}

void turn_into_cast(expr_node* node, expr_node* operand, type_entry* type) {
  if (is_lvalue(operand)) assertion_failed("turn_into_cast:", "operand is an lvalue");
  operand->next = nullptr;
  reinit_as_operation(node, eok_cast, type, false, operand);
  node->operation.flags_a |= eofa_compiler_generated;
}

expr_node* cast_to_void(expr_node* expression) { return make_generated_cast(expression, cached_void_type()); }

expr_node* array_to_pointer(expr_node* array_expression) {
  if (!type_is_array(array_expression->type)) assertion_failed("array_to_pointer:", "operand is not an array");
  type_entry* pointer = make_pointer_type(array_element_type(array_expression->type), true, false);
  return make_operator_node(eok_array_to_pointer, pointer, array_expression);
}

expr_node* make_boolean_test(expr_node* expression) {
  type_entry* type = expression->type;
  if (type_is_complex(type) || type_is_class(type)) assertion_failed("make_boolean_test:", "bad operand type");
  bool truth_valued = expression->kind == enk_operation && is_truth_valued_operator(expression->operation.op);
  if (truth_valued && !type_is_ptr_to_member(type)) return expression;
  type_entry* zero_type = type_is_integral(type) ? type_after_integral_promotion(type) : type;
  if (zero_type != type) expression = make_generated_cast(expression, zero_type);
  constant_entry* zero = alloc_constant(ck_integer);
  set_zero_constant_of_type(zero_type, zero, &curr_source_position);
  expression->next = make_unshared_constant_node(zero);
  return make_operator_node(eok_ne, cached_integer_type(ik_int), expression);
}

expr_node* make_variable_assignment(variable_entry* variable, expr_node* expression) {
  if (is_lvalue(expression)) assertion_failed("make_variable_assignment:", "expression is an lvalue");
  if (variable->flags[3] & vf3_lowering_parameter) variable->flags[3] |= vf3_assigned_parameter;
  return build_assignment_node(make_variable_lvalue_node(variable), eok_assign, expression);
}

void fold_field_selection(expr_node* node) {
  bool through_indirection = is_operation(node, eok_dot_field) && is_operation(first_operand(node), eok_indirect);
  bool through_address = is_operation(node, eok_arrow_field) && is_operation(first_operand(node), eok_address_of);
  if (!through_indirection && !through_address) return;
  // The inner operation disappears: its operand takes its place in front of the field.
  expr_node* inner = first_operand(node);
  expr_node* object = first_operand(inner);
  object->next = inner->next;
  node->operation.operands = object;
  node->operation.op = through_indirection ? eok_arrow_field : eok_dot_field;
}

namespace {

uint8_t byte_int_kind() { return int_kind_for_size_and_alignment(1, 1, false); }

/* The value cut to the kind's width, sign-extended to 64 bits for a signed kind. */
uint64_t value_in_kind(uint64_t value, uint8_t int_kind) {
  uint32_t bits = uint32_t(integer_kind_size(int_kind) * target_types.bits_per_byte);
  if (bits >= 64) return value;
  uint64_t mask = (uint64_t(1) << bits) - 1;
  value &= mask;
  if (int_kind_is_signed[int_kind] && (value >> (bits - 1)) & 1) value |= ~mask;
  return value;
}

expr_node* integer_node(uint64_t value, uint8_t int_kind) {
  constant_entry* constant = alloc_constant(ck_integer);
  integer_constant_of_kind(constant, value, int_kind);
  return make_unshared_constant_node(constant);
}

}  // namespace

type_entry* void_pointer_type() { return make_pointer_type(cached_void_type(), true, false); }

type_entry* byte_pointer_type() { return make_pointer_type(cached_integer_type(byte_int_kind()), true, false); }

type_entry* pointer_like(type_entry* pointer_type, type_entry* pointee) {
  qualifier_set qualifiers = cumulative_type_qualifiers(f_skip_typerefs(pointer_type)->pointer.pointed_to_type, false);
  if (!no_qualifiers(qualifiers)) pointee = qualified_type_of(pointee, qualifiers.qualifiers, qualifiers.extended);
  return make_pointer_type(pointee, true, false);
}

expr_node* cast_to_byte_pointer(expr_node* pointer) {
  return make_generated_cast(pointer, pointer_like(pointer->type, cached_integer_type(byte_int_kind())));
}

namespace {

expr_node* add_byte_offset(expr_node* pointer, uint64_t offset, uint8_t op) {
  if (offset == 0) return pointer;
  expr_node* bytes = cast_to_byte_pointer(pointer);
  bytes->next = integer_node(offset, fold_settings.pointer_offset_int_kind);
  return make_operator_node(op, bytes->type, bytes);
}

}  // namespace

expr_node* add_byte_offset_down(expr_node* pointer, int64_t offset) {
  return add_byte_offset(pointer, uint64_t(offset), eok_pointer_subtract);
}

expr_node* add_byte_offset_up(expr_node* pointer, uint64_t offset) {
  return add_byte_offset(pointer, offset, eok_pointer_add);
}

expr_node* array_variable_to_pointer(variable_entry* variable) {
  return array_to_pointer(make_variable_lvalue_node(variable));
}

expr_node* select_field(expr_node* object, field_entry* field) { return make_field_selection_expr(object, field); }

expr_node* convert_to_type(expr_node* expression, type_entry* type) {
  if (type_is_bool(type) && !type_is_bool(expression->type)) return lower_conversion_to_bool(expression, type);
  if (!cplusplus_mode() && (type_is_complex(type) || type_is_complex(expression->type)))
    return convert_complex_operand(expression, type);
  if (identical_types(expression->type, type)) return expression;
  return make_generated_cast(expression, type);
}

expr_node* make_sized_int_constant(uint64_t value, uint8_t int_kind) {
  if (integer_kind_size(int_kind) > 4) assertion_failed("make_sized_int_constant:", "integer kind wider than 4 bytes");
  type_entry* promoted = type_after_integral_promotion(cached_integer_type(int_kind));
  return integer_node(value_in_kind(value, int_kind), f_skip_typerefs(promoted)->integer.int_kind);
}

void convert_constant_to_int_kind(constant_entry* constant, type_entry* message_type, uint8_t int_kind) {
  if (constant->kind != ck_integer) assertion_failed("convert_constant_to_int_kind:", "not an integer constant");
  if (!constant_fits_integer_kind(constant, constant, int_kind)) {
    if (message_type)
      diag_with_type_at(ds_error, ec_integer_overflow_class_internal, &curr_source_position, message_type);
    else
      diag_at(ds_error, ec_integer_overflow_internal, &curr_source_position);
  }
  constant->integer.value = value_in_kind(constant->integer.value, int_kind);
  constant->type = cached_integer_type(int_kind);
}

void make_converted_int_constant(constant_entry* constant, uint64_t value, uint8_t int_kind, type_entry* message_type) {
  uint8_t widest = int_kind_is_signed[int_kind] ? ik_long_long : ik_unsigned_long_long;
  integer_constant_of_kind(constant, value, widest);
  convert_constant_to_int_kind(constant, message_type, int_kind);
}

bool position_less(const source_position& a, const source_position& b) {
  if (a.seq != b.seq) return a.seq < b.seq;
  return a.column < b.column;
}

bool always_false_predicate(void*) { return false; }

label_entry* make_generated_label(il_scope* scope, const source_position& position) {
  while (scope->parent && scope->kind != sk_function_body) scope = scope->parent;
  label_entry* label = alloc_label();
  label->header.parent_scope = scope;
  label->header.position = position;
  label->next = scope->labels;
  scope->labels = label;
  mark_lowered(label);
  return label;
}

type_entry* bounded_array_type(type_entry* element, uint64_t count) {
  type_entry* array = alloc_type(tk_array);
  array->array.element_type = element;
  array->array.element_count = count;
  array->array.array_flags |= af_bound_given;
  set_type_size(array);
  return array;
}

field_entry* append_field(type_entry* structure, const char* name, type_entry* type) {
  field_entry* field = alloc_field();
  field->header.name = name;
  field->type = type;
  field_entry** link = &structure->class_type.fields;
  while (*link) link = &(*link)->next;
  *link = field;
  return field;
}

void lay_out_and_name(type_entry* structure, const char* name) {
  layout_class_type(structure);
  structure->type_flags &= uint8_t(~tf_incomplete);
  structure->header.name = alloc_il_string(file_scope_region_number, name);
}

expr_node* rvalue_of(expr_node* lvalue) {
  lvalue->flags &= uint8_t(~enf_lvalue);
  lvalue->type = unqualified_type(lvalue->type);
  return lvalue;
}

void append_to_aggregate(constant_entry* aggregate, constant_entry* element) {
  element->next = nullptr;
  if (aggregate->aggregate.last) aggregate->aggregate.last->next = element;
  else aggregate->aggregate.first = element;
  aggregate->aggregate.last = element;
}
