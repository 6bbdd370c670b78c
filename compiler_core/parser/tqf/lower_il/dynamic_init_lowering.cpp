/* Dynamic initializations lowered for C: zero, constant, expression, aggregate and bitwise-copy
   records become a static initializer of their variable where the object allows it, else
   assignments, memset calls and element stores inserted at the location. The C++ kinds
   (constructor calls, class-returning calls, guarded local statics, destructions) stop until
   the C++ lowering exists. */
#include "compiler_core/parser/tqf/lower_il/dynamic_init_lowering.h"

#include "compiler_core/parser/tqf/decls/decl_marks.h"
#include "compiler_core/parser/tqf/decl_inits/dynamic_initialization.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/exprutil/node_values.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/folding/const_conversions.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il/il_copy.h"
#include "compiler_core/parser/tqf/il/il_list_ops.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/side_effects.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/lower_il/aggregate_inits.h"
#include "compiler_core/parser/tqf/lower_il/array_cookies.h"
#include "compiler_core/parser/tqf/lower_il/array_constructions.h"
#include "compiler_core/parser/tqf/lower_il/c99_lowering.h"
#include "compiler_core/parser/tqf/lower_il/class_results.h"
#include "compiler_core/parser/tqf/lower_il/class_rvalues.h"
#include "compiler_core/parser/tqf/lower_il/constant_lowering.h"
#include "compiler_core/parser/tqf/lower_il/constructor_calls.h"
#include "compiler_core/parser/tqf/lower_il/lowering_context.h"
#include "compiler_core/parser/tqf/lower_il/element_cleanups.h"
#include "compiler_core/parser/tqf/lower_il/generated_routines.h"
#include "compiler_core/parser/tqf/lower_il/init_lowering_marks.h"
#include "compiler_core/parser/tqf/lower_il/insert_location.h"
#include "compiler_core/parser/tqf/lower_il/lowering_builders.h"
#include "compiler_core/parser/tqf/lower_il/temporaries.h"
#include "compiler_core/parser/tqf/lower_il/type_lowering.h"
#include "compiler_core/parser/tqf/lower_il/lowering_marks.h"
#include "compiler_core/parser/tqf/lower_il/runtime_routines.h"
#include "compiler_core/parser/tqf/lower_il/static_destructions.h"
#include "compiler_core/parser/tqf/lower_il/vla_lowering.h"
#include "compiler_core/parser/tqf/lower_il/zeroing_routines.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_queries.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

#include <cstring>

namespace {

constexpr uint8_t init_none = 0;
constexpr uint8_t init_constant = 1;
constexpr uint8_t init_zero_filled = 3;
constexpr uint8_t init_local_static_pending = 4;

/* A target that is a whole variable of static storage: its initializer can be static. */
bool is_whole_static_variable(const init_target* target, const variable_entry* variable) {
  return variable && !target->is_exception_object && !target->through_pointer && static_storage_kind(variable->storage_kind);
}

/* A null pointer to data member is -1: a type holding one is no run of zero bytes. */
bool zero_is_all_zero_bits(type_entry* type) { return !type_needs_explicit_zero(type); }

bool is_scalar(type_entry* type) {
  type_entry* skipped = f_skip_typerefs(type);
  return type_is_arithmetic(skipped) || skipped->kind == tk_pointer || skipped->kind == tk_ptr_to_member;
}

/* Source positions, and the location's position-less option, as they were on entry. */
class saved_positions {
public:
  explicit saved_positions(insert_location* location)
      : start(curr_source_position), end(curr_end_source_position), location(location),
        options(location->options) {}
  ~saved_positions() {
    curr_source_position = start;
    curr_end_source_position = end;
    location->options = uint8_t((location->options & ~ilo_position_less) | (options & ilo_position_less));
  }
  saved_positions(const saved_positions&) = delete;
  saved_positions& operator=(const saved_positions&) = delete;

private:
  source_position start;
  source_position end;
  insert_location* location;
  uint8_t options;
};

expr_node* string_array_value(constant_entry* constant) {
  expr_node* node = make_unshared_constant_node(constant);
  node->flags |= enf_lvalue;
  return node;
}

statement_entry* insert_initialization(expr_node* assignment, insert_location* location) {
  statement_entry* statement = insert_expr_statement(assignment, location);
  if (!statement) return nullptr;
  statement->start_position = curr_source_position;
  statement->end_position = statement->third_position = curr_end_source_position;
  return statement;
}

/* `[runtime_count ×] constant`, an integer of the size kind. */
expr_node* scaled_by_runtime_count(uint64_t constant, expr_node* runtime_count, uint8_t size_kind) {
  expr_node* factor = size_constant(constant, size_kind);
  if (!runtime_count) return factor;
  expr_node* count = convert_to_type(runtime_count, factor->type);
  if (constant == 1) return count;
  count->next = factor;
  return make_operator_node(eok_multiply, factor->type, count);
}

/* The address of the object a class rvalue reads: the one an indirection reads, a variable's
   own, else a temporary holding the value. */
expr_node* address_of_class_value(expr_node* value) {
  if (is_operation(value, eok_indirect)) return first_operand(value);
  if (value->kind == enk_variable) return address_of_variable_expr(value->variable);
  materialize_class_rvalue(value, make_pointer_type(value->type, true, false));
  return value;
}

}  // namespace

void lower_initial_constant(constant_entry* constant) {
  if (cplusplus_mode()) lower_constant(constant);
  else lower_c99_constant(constant);
}

constant_entry* string_filling_array(constant_entry* constant, type_entry* object_type) {
  type_entry* array = f_skip_typerefs(object_type);
  if (constant->kind != ck_string || array->kind != tk_array || constant->string.length >= array->size)
    return constant;
  uint8_t char_kind = constant->flags_a & cfa_char_kind_mask;
  uint64_t char_size = f_skip_typerefs(string_element_type(char_kind))->size;
  if (char_size == 0 || array->size % char_size != 0)
    assertion_failed("string_filling_array:", "array size is no multiple of the character size");
  auto bytes = static_cast<char*>(alloc_il_like(constant, array->size));
  std::memcpy(bytes, constant->string.bytes, constant->string.length);
  std::memset(bytes + constant->string.length, 0, array->size - constant->string.length);
  uint64_t count = array->size / char_size;
  constant_entry* filled = copy_constant_record(constant, alloc_constant(ck_string));
  filled->next = nullptr;
  filled->string.bytes = bytes;
  filled->string.length = array->size;
  filled->type = string_literal_array_type(char_kind, uint32_t(count), uint32_t(count >> 32));
  return filled;
}

expr_node* build_init_assignment(expr_node* lvalue, uint8_t op, expr_node* value, bool no_class_copy) {
  lvalue->next = value;
  type_entry* type = op == eok_array_assign ? cached_void_type() : unqualified_type(lvalue->type);
  expr_node* assignment = make_operator_node(op, type, lvalue);
  if (op != eok_array_assign && type_is_class(lvalue->type) && !no_class_copy)
    assignment = lower_class_assignment(assignment);
  return assignment;
}

expr_node* lower_class_assignment(expr_node* assignment) {
  expr_node* left = first_operand(assignment);
  if (!is_lvalue(left) || is_lvalue(second_operand(assignment)))
    assertion_failed("lower_class_assignment:", "operands are not lvalue = rvalue");
  type_entry* class_type = f_skip_typerefs(left->type);
  class_supplement* supplement = class_type->class_type.supplement;
  if (supplement && (supplement->layout_flags & clf_empty)) {
    // Nothing is stored; only the effects of the value remain.
    expr_node* right = second_operand(assignment);
    left->next = nullptr;
    right->next = nullptr;
    return expr_may_have_side_effects(right, nullptr) ? make_comma_operation_node(right, left) : left;
  }
  // Only a class whose tail padding a derived class may reuse is copied short of its size:
  // `*(T*)memcpy(&left, &right, data size)`, so that a derived member in that padding stays.
  if (!supplement || supplement->data_size == 0 || supplement->data_size == class_type->size) return assignment;
  expr_node* right = second_operand(assignment);
  left->next = nullptr;
  right->next = nullptr;
  expr_node* target = address_of_lvalue_expr(left);
  type_entry* pointer = target->type;
  expr_node* arguments = make_generated_cast(target, void_pointer_type());
  arguments->next = make_generated_cast(address_of_class_value(right), void_pointer_type());
  arguments->next->next = size_constant(supplement->data_size, pa_size_int_kind_for_type(class_type));
  expr_node* copy = make_runtime_routine_call("memcpy", &runtime_routines.memcpy_routine, void_pointer_type(), arguments);
  expr_node* result = indirection_of_pointer_expr(make_generated_cast(copy, pointer));
  return is_lvalue(assignment) ? result : rvalue_of(result);
}

void add_init_assignment(dynamic_init* record, expr_node* lvalue, void* value, bool no_class_copy,
                         insert_location* location, bool) {
  if (!is_lvalue(lvalue)) assertion_failed("add_init_assignment:", "target is not an lvalue");
  uint8_t kind = record ? record->kind : uint8_t(dik_constant);
  uint8_t op = eok_assign;
  expr_node* source;
  switch (kind) {
    case dik_zero: {
      constant_entry* zero = alloc_constant(ck_integer);
      set_zero_constant_of_type(unqualified_type(lvalue->type), zero, &curr_source_position);
      source = make_unshared_constant_node(zero);
      break;
    }
    case dik_constant: {
      auto constant = record ? record->constant : static_cast<constant_entry*>(value);
      if (constant->kind == ck_string && type_is_array(lvalue->type)) {
        source = string_array_value(constant);
        op = eok_array_assign;
      } else {
        lower_initial_constant(constant);
        source = make_unshared_constant_node(constant);
      }
      break;
    }
    case dik_expression: source = record ? record->expression : static_cast<expr_node*>(value); break;
    default: assertion_failed("add_init_assignment:", "bad kind");
  }
  insert_initialization(build_init_assignment(lvalue, op, source, no_class_copy), location);
}

void add_bitwise_copy(copy_source_descr* source, init_target* target, bool complete_object, insert_location* location) {
  expr_node* from = copy_source_lvalue(source, target, false, true);
  type_entry* type = f_skip_typerefs(from->type);
  if (type->kind == tk_array) {
    expr_node* to = lvalue_for_init_target(target, true, true);
    insert_initialization(build_init_assignment(to, eok_array_assign, from, true), location);
    return;
  }
  if (type_is_class(type) && type->class_type.supplement &&
      (type->class_type.supplement->layout_flags & clf_empty))
    return;
  expr_node* to = lvalue_for_init_target(target, true, true);
  expr_node* value = conv_lvalue_expr_to_rvalue(from, nullptr, nullptr, nullptr);
  expr_node* assignment = build_init_assignment(to, eok_assign, value, !complete_object);
  if (location->options & ilo_position_less) insert_expr_statement(assignment, location);
  else insert_positioned_expr_statement(assignment, location);
}

void make_memset_call(expr_node* address, expr_node* size, insert_location* location) {
  type_entry* pointer = pointer_like(address->type, cached_void_type());
  expr_node* argument = make_generated_cast(address, pointer);
  constant_entry* zero = alloc_constant(ck_integer);
  integer_constant_of_kind(zero, 0, ik_int);
  argument->next = make_unshared_constant_node(zero);
  argument->next->next = size;
  expr_node* call = make_memory_attribute_runtime_call(pointer, "memset", pointer, &runtime_routines.memset_routines, argument);
  insert_expr_statement(call, location);
}

void zero_initialize(type_entry* type, bool complete_object, expr_node* address, expr_node* runtime_count,
                     uint64_t constant_count, insert_location* location) {
  if (is_lvalue(address) || !is_pointer_type(address->type))
    assertion_failed("zero_initialize:", "address is not a pointer rvalue");
  uint64_t count = constant_count ? constant_count : 1;
  type_entry* element = f_skip_typerefs(type);
  while (element->kind == tk_array) {
    count *= element->array.element_count;
    element = f_skip_typerefs(element->array.element_type);
  }
  if (type_is_class(element) && element->class_type.supplement &&
      (element->class_type.supplement->layout_flags & clf_empty))
    return;
  type_entry* pointed_to = f_skip_typerefs(address->type)->pointer.pointed_to_type;
  uint8_t size_kind = pa_size_int_kind_for_type(pointed_to);
  if (!zero_is_all_zero_bits(element)) {
    // The zero comes from a static copy: one object is assigned it, a run goes through a routine.
    if (count == 1 && !runtime_count)
      insert_initialization(explicit_zero_assignment(element, address, complete_object), location);
    else
      insert_initialization(zeroing_routine_call(element, address, scaled_by_runtime_count(count, runtime_count, size_kind)),
                            location);
    return;
  }
  uint64_t element_size = complete_object || !type_is_class(element) ? element->size
                                                                     : element->class_type.supplement->data_size;
  expr_node* size = scaled_by_runtime_count(element_size * count, runtime_count, size_kind);
  make_memset_call(address, size, location);
}

void lower_dynamic_init(dynamic_init* record, init_target* target, copy_source_descr* source, expr_node*, uint32_t flags,
                        bool, insert_location* location, bool* keep, constant_entry** out_constant) {
  saved_positions positions(location);
  variable_entry* variable = record->variable;
  if (variable) {
    curr_source_position = variable->header.position;
    if (target->variable != variable) assertion_failed("lower_dynamic_init:", "variable mismatch");
    location->options &= uint8_t(~ilo_position_less);
  }
  bool whole_static = is_whole_static_variable(target, variable);
  bool must_be_code = !variable || (!whole_static && !keep) || (record->flags[2] & dif2_address_fixup_only);
  bool static_candidate = !must_be_code && record->kind == dik_constant;
  // A base subobject ends where a derived class may put its own members.
  bool complete_object = !(source && source->constructor_initializer && source->constructor_initializer->kind <= 1);
  // A local static's statement takes its record from the routine and guards it before this.
  if (variable && variable->init_kind == init_local_static_pending)
    assertion_failed("lower_dynamic_init:", "local static not initialized by its statement");
  // A local object's destruction is spelled out at the exits of its block, a member's by its
  // class's destructor; a static's runs at the program's end.
  bool destroyed_at_exit = record->routine && variable && variable->storage_kind != lsk_automatic;
  // An element of a static aggregate is destroyed with the whole aggregate at the program's end;
  // its destructor serves an exception that stops the aggregate half built. A run of elements
  // built by one array construction destroys its own. Nothing catches an exception leaving a
  // static-initialization routine: the program ends, and whether the elements built before
  // are destroyed first is left open; they are not. A local static's exception goes to the
  // routine's caller, which must find them destroyed: the destruction walk prepared them.
  bool static_element = record->routine && !variable && target->variable &&
                        target->variable->storage_kind != lsk_automatic && type_language.exceptions_enabled;
  if (static_element && !target->is_repeat && !building_static_init_routine && !element_cleanup_prepared(record))
    not_built_yet("lower_dynamic_init: destructions of static subobjects");
  if (cplusplus_mode() && record->lifetime) not_built_yet("lower_dynamic_init: lifetimes of temporaries");
  // Only a variable-length array's storage is allocated at run time, and none has an initializer.
  if (variable && (variable->flags[3] & vf3_runtime_storage))
    assertion_failed("lower_dynamic_init:", "initialization of run-time storage");

  constant_entry* static_value = nullptr;
  bool assign = false;
  switch (record->kind) {
    case dik_none: break;
    case dik_zero: {
      type_entry* type = init_target_type(target);
      if (is_scalar(type) && zero_is_all_zero_bits(type) && !target->is_repeat) {
        assign = true;
        break;
      }
      zero_initialize(type, complete_object, address_of_init_target(target, true), nullptr,
                      target->is_repeat ? target->repeat_count : 1, location);
      break;
    }
    case dik_constant:
      if (!whole_static) record->constant = string_filling_array(record->constant, init_target_type(target));
      lower_initial_constant(record->constant);
      if (static_candidate) static_value = record->constant;
      else assign = true;
      break;
    case dik_expression:
      // A static-initialization routine's body lives in a region of its own.
      if (building_static_init_routine && in_file_scope_memory(record->expression))
        record->expression = copy_expr_tree(record->expression, 0);
      // A compound literal's value is computed inside the expression that holds the literal.
      lower_c99_full_expr_unless_nested(record->expression);
      assign = true;
      break;
    case dik_nonconstant_aggregate: {
      constant_entry* aggregate = record->constant;
      // An object without a static initializer that the initializer leaves partly unwritten
      // gets its zeros from the placeholders: kept as the object's first value, they are
      // stored before the element stores.
      bool has_constant_part =
          variable && keep && !whole_static && aggregate_is_incomplete(aggregate, init_target_type(target));
      start_element_cleanups(record);
      lower_dynamic_init_aggregate_constant(aggregate, target, source, false, location, out_constant,
                                            &has_constant_part, flags);
      end_element_cleanups(record, location);
      if (!has_constant_part) break;
      if (variable) {
        static_value = aggregate;
      } else {
        if (!out_constant) assertion_failed("lower_dynamic_init:", "no place for the constant part");
        *out_constant = aggregate;
      }
      break;
    }
    case dik_bitwise_copy: add_bitwise_copy(source, target, complete_object, location); break;
    case dik_constructor:
      if (target->is_repeat || type_is_array(init_target_type(target)))
        add_array_constructor_call(record, address_of_init_target(target, true), source, target, location);
      else
        add_constructor_call(record, address_of_init_target(target, true), source, location);
      break;
    case dik_class_returning_call:
      add_class_returning_call(record->expression, address_of_init_target(target, true), location);
      break;
    default: assertion_failed("lower_dynamic_init:", "bad kind");
  }
  if (assign) {
    if (target->is_repeat) assertion_failed("lower_dynamic_init:", "repeated const or expr init");
    add_init_assignment(record, lvalue_for_init_target(target, true, true), nullptr, false, location, false);
  }
  if (!variable) note_element_built(record, target, location);

  if (destroyed_at_exit) register_static_destruction(record, target, location);

  if (static_value) {
    if (whole_static) {
      variable->init_kind = init_constant;
      variable->initializer = static_value;
    } else {
      if (!keep) assertion_failed("lower_dynamic_init:", "keep_dynamic_init param NULL and want to return TRUE");
      set_dynamic_init_kind(record, dik_constant);
      record->constant = static_value;
      *keep = true;
    }
  } else if (variable) {
    bool zero_fill = record->kind != dik_zero && (variable->flags[2] & vf2_partial_initializer) && whole_static;
    variable->init_kind = zero_fill ? init_zero_filled : init_none;
    variable->initializer = nullptr;
  }
  if (variable) {
    if (location->options & ilo_position_less) variable->flags[2] |= vf2_init_positioned;
    else variable->flags[2] &= uint8_t(~vf2_init_positioned);
  }
  if (!keep || !*keep) set_dynamic_init_kind(record, dik_none);
}

bool lower_dynamic_init_for_variable(dynamic_init* record, variable_entry* variable, insert_location* location,
                                     bool declaration_mode) {
  init_target target;
  init_target_for_variable(&target, variable);
  bool keep = false;
  lower_dynamic_init(record, &target, nullptr, nullptr, declaration_mode ? ldi_declaration : 0, false, location, &keep,
                     nullptr);
  return keep;
}

void lower_stmk_init(statement_entry* statement) {
  auto record = static_cast<dynamic_init*>(statement->part_a);
  variable_entry* variable = record->variable;
  normalize_dynamic_init_constant(record);
  bool needs_code = record->routine || record->lifetime || (variable && static_storage_kind(variable->storage_kind)) ||
                    (variable && (variable->flags[3] & (vf3_runtime_storage | vf3_result_pointer)));
  uint8_t kind = record->kind;
  if (kind >= dik_bitwise_copy) assertion_failed("lower_stmk_init:", "bad dynamic init kind");
  bool code_kind = kind == dik_zero || kind == dik_class_returning_call || kind == dik_constructor ||
                   kind == dik_nonconstant_aggregate;
  if (code_kind || needs_code) {
    insert_location location;
    set_insert_location(statement, &location);
    init_target target;
    // A routine's result is built where its hidden pointer points.
    if (variable && (variable->flags[3] & vf3_result_pointer)) init_target_through_variable(&target, variable);
    else init_target_for_variable(&target, variable);
    bool keep = false;
    lower_dynamic_init(record, &target, nullptr, nullptr, ldi_declaration, false, &location, &keep, nullptr);
    if (!keep) {
      set_statement_kind(statement, stmk_block);
      statement->part_a = nullptr;
    }
    return;
  }
  switch (kind) {
    case dik_constant: lower_initial_constant(record->constant); return;
    case dik_expression: lower_c99_full_expr(record->expression); return;
    default: assertion_failed("lower_stmk_init:", "bad dynamic init kind (2)");
  }
}
