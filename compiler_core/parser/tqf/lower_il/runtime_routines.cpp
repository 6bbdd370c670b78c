/* Run-time support routines declared on demand: a routine is declared in file-scope IL the
   first time a unit's lowered code calls it, with the parameter types of that first call, and
   every later call of the unit reuses the declaration. */
#include "compiler_core/parser/tqf/lower_il/runtime_routines.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/folding/const_conversions.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il/il_list_ops.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il/unit_services.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/il_alloc/il_header.h"
#include "compiler_core/parser/tqf/lower_il/init_lowering_marks.h"
#include "compiler_core/parser/tqf/lower_il/insert_location.h"
#include "compiler_core/parser/tqf/lower_il/lowering_builders.h"
#include "compiler_core/parser/tqf/lower_il/lowering_driver.h"
#include "compiler_core/parser/tqf/lower_il/temporaries.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"
#include "compiler_core/parser/tqf/scope_stk/scope_wrapup.h"
#include "compiler_core/parser/tqf/trans_unit/trans_unit.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

#include <cstring>
#include <string>

runtime_routine_cache runtime_routines = {};
init_lowering_settings_record init_lowering_settings;

namespace {

constexpr char aeabi_prefix[] = "__aeabi_";
constexpr size_t aeabi_prefix_length = sizeof aeabi_prefix - 1;
constexpr size_t runtime_name_buffer_size = 128;
constexpr uint8_t external_linkage = 0x30;

type_entry* routine_type_for_arguments(type_entry* return_type, expr_node* arguments) {
  type_entry* routine_type = make_routine_type_with_params(return_type);
  for (expr_node* argument = arguments; argument; argument = argument->next)
    append_routine_type_param(routine_type, argument->type);
  return routine_type;
}

type_entry* pointed_to_type(type_entry* pointer) { return f_skip_typerefs(pointer)->pointer.pointed_to_type; }

}  // namespace

routine_entry* declare_runtime_routine(const char* name, type_entry* routine_type) {
  routine_type->routine.supplement->flags |= rsf_runtime_declaration;
  routine_entry* routine = alloc_routine();
  routine->header.name = alloc_il_string(file_scope_region_number, name);
  routine->header.flags_a = uint8_t((routine->header.flags_a & ~scfa_local) | external_linkage);
  routine->header.position = null_source_position;
  routine->type = routine_type;
  routine->storage_kind = 0;
  routine->flags[1] |= rf1_compiler_generated;
  routine->symbol_marks |= rmk_declared_for_back_end;
  add_to_file_scope_routines(routine);
  pa_check_routine_declaration(routine);
  return routine;
}

void add_to_file_scope_routines(routine_entry* routine) {
  il_scope* file_scope = il_header.file_scope;
  scope_list_tails* tails = file_scope_tails();
  append_to_list(file_scope->routines, tails ? &tails->routines : nullptr, routine);
  routine->header.parent_scope = file_scope;
}

const char* runtime_routine_name(const char* name) {
  if (!name || std::strncmp(name, aeabi_prefix, aeabi_prefix_length) != 0) return name;
  // Without a configured prefix the target keeps the family's own names.
  if (!*runtime_prefix) return name;
  static char buffer[runtime_name_buffer_size];
  const char* rest = name + aeabi_prefix_length;
  if (std::strlen(runtime_prefix) + std::strlen(rest) >= runtime_name_buffer_size)
    assertion_failed("runtime_routine_name:", "name too long");
  std::strcpy(buffer, runtime_prefix);
  std::strcat(buffer, rest);
  return buffer;
}

routine_entry* make_runtime_routine(const char* name, routine_entry** slot, type_entry* return_type,
                                    expr_node* arguments) {
  if (*slot) return *slot;
  int32_t saved_region;
  switch_to_file_scope_region(&saved_region);
  const char* mapped = runtime_routine_name(name);
  *slot = declare_runtime_routine(mapped, routine_type_for_arguments(return_type, arguments));
  restore_il_region(saved_region);
  return *slot;
}

const char* memory_attribute_routine_name(const char* name, uint32_t memory) {
  const char* mapped = runtime_routine_name(name);
  if (pa_default_memory_attribute_is(memory)) return mapped;
  std::string text = std::string(pa_memory_attribute_keyword(memory)) + (mapped[0] == '_' ? mapped + 1 : mapped);
  return alloc_il_string(file_scope_region_number, text.c_str());
}

routine_entry* make_memory_attribute_runtime_routine(memory_attribute_routine_table** table, type_entry* pointer_type,
                                                     const char* name, type_entry* return_type, expr_node* arguments) {
  if (!is_pointer_type(pointer_type))
    assertion_failed("make_memory_attribute_runtime_routine:", "type is not a pointer");
  qualifier_set qualifiers = cumulative_type_qualifiers(pointed_to_type(pointer_type), false);
  if (!(qualifiers.qualifiers & tq_memory))
    assertion_failed("make_memory_attribute_runtime_routine:", "pointed-to type has no memory attribute");
  uint32_t memory = memory_attribute_of(qualifiers);
  if (memory >= memory_attribute_count)
    assertion_failed("make_memory_attribute_runtime_routine:", "memory attribute out of range");
  if (!*table) {
    *table = static_cast<memory_attribute_routine_table*>(alloc_lowered_il(sizeof(memory_attribute_routine_table)));
    std::memset(*table, 0, sizeof(memory_attribute_routine_table));
  }
  routine_entry** slot = &(**table)[memory];
  if (*slot) return *slot;
  const char* routine_name = memory_attribute_routine_name(name, memory);
  // The name is already mapped: declaring must not map it again.
  int32_t saved_region;
  switch_to_file_scope_region(&saved_region);
  *slot = declare_runtime_routine(routine_name, routine_type_for_arguments(return_type, arguments));
  restore_il_region(saved_region);
  return *slot;
}

routine_entry* declared_external_routine(const char* name, type_entry* routine_type) {
  for (routine_entry* routine = il_header.file_scope->routines; routine; routine = routine->next) {
    if (storage_is_external(routine->storage_kind) && routine->header.name && std::strcmp(routine->header.name, name) == 0 &&
        f_identical_types(routine->type, routine_type, 0))
      return routine;
  }
  return nullptr;
}

routine_entry* find_existing_runtime_routine(const char* name, type_entry* routine_type) {
  if (!cplusplus_mode()) assertion_failed("find_existing_runtime_routine:", "not C++");
  return declared_external_routine(name, routine_type);
}

routine_entry* make_runtime_routine_with_param_list(const char* name, routine_entry** slot, type_entry* return_type,
                                                    const std::vector<type_entry*>& parameters,
                                                    declared_routine_lookup find_declared) {
  if (*slot) return *slot;
  int32_t saved_region;
  switch_to_file_scope_region(&saved_region);
  type_entry* routine_type = make_routine_type_with_params(return_type);
  for (type_entry* parameter : parameters) append_routine_type_param(routine_type, parameter);
  if (find_declared && (*slot = find_declared(name, routine_type)))
    (*slot)->symbol_marks |= rmk_declared_for_back_end;
  else
    *slot = declare_runtime_routine(name, routine_type);
  restore_il_region(saved_region);
  return *slot;
}

routine_entry* make_runtime_routine_with_params(const char* name, routine_entry** slot, type_entry* return_type,
                                                type_entry* first, type_entry* second, type_entry* third) {
  if ((third && !second) || (second && !first))
    assertion_failed("make_runtime_routine_with_params:", "parameters out of order");
  std::vector<type_entry*> parameters;
  for (type_entry* parameter : {first, second, third})
    if (parameter) parameters.push_back(parameter);
  // A unit that builds the run-time library itself may already declare the routine; only C++
  // can look it up by name and type.
  bool look_up = front_end_settings.building_runtime && cplusplus_mode();
  return make_runtime_routine_with_param_list(name, slot, return_type, parameters,
                                              look_up ? find_existing_runtime_routine : nullptr);
}

type_entry* lowered_return_type(type_entry* routine_type) {
  type_entry* result = f_skip_typerefs(routine_type)->routine.return_type;
  if (is_reference_type(result)) return make_pointer_type(pointed_to_type(result), true, false);
  return result;
}

expr_node* make_routine_call(routine_entry* routine, expr_node* arguments, insert_location* location) {
  // Called as a user's call is: the routine's rvalue, a pointer to it.
  expr_node* callee = make_routine_address_node(routine);
  callee->next = arguments;
  expr_node* call = make_operator_node(eok_call, lowered_return_type(routine->type), callee);
  call->position = curr_source_position;
  if (location) insert_positioned_expr_statement(call, location);
  return call;
}

expr_node* make_runtime_routine_call(const char* name, routine_entry** slot, type_entry* return_type,
                                     expr_node* arguments) {
  source_position saved = curr_source_position;
  curr_source_position = null_source_position;
  routine_entry* routine = make_runtime_routine(name, slot, return_type, arguments);
  expr_node* call = make_routine_call(routine, arguments, nullptr);
  call->operation.flags_a |= eofa_compiler_generated;
  curr_source_position = saved;
  return call;
}

expr_node* make_nothrow_runtime_routine_call(const char* name, routine_entry** slot, type_entry* return_type,
                                             expr_node* arguments) {
  expr_node* call = make_runtime_routine_call(name, slot, return_type, arguments);
  routine_supplement* supplement = f_skip_typerefs((*slot)->type)->routine.supplement;
  if (!supplement->exception_spec) supplement->exception_spec = alloc_list_with_range();
  installed_hook(fe_adapter_hooks.mark_routine_nounwind, "pa_mark_routine_nounwind")(*slot);
  return call;
}

expr_node* make_memory_attribute_runtime_call(type_entry* return_type, const char* name, type_entry* pointer_type,
                                              memory_attribute_routine_table** table, expr_node* arguments) {
  source_position saved = curr_source_position;
  curr_source_position = null_source_position;
  routine_entry* routine = make_memory_attribute_runtime_routine(table, pointer_type, name, return_type, arguments);
  expr_node* call = make_routine_call(routine, arguments, nullptr);
  call->operation.flags_a |= eofa_compiler_generated;
  curr_source_position = saved;
  return call;
}

expr_node* make_void_zero() {
  constant_entry* zero = alloc_constant(ck_integer);
  integer_constant_of_kind(zero, 0, ik_int);
  return cast_to_void(make_unshared_constant_node(zero));
}

expr_node* make_routine_pointer_constant(routine_entry* routine, type_entry* pointer_type) {
  constant_entry* constant = alloc_constant(ck_integer);
  if (routine) {
    make_routine_address_constant(routine, constant, true);
  } else {
    set_zero_constant_of_type(pointer_type, constant, &curr_source_position);
    return make_unshared_constant_node(constant);
  }
  return make_generated_cast(make_unshared_constant_node(constant), pointer_type);
}

namespace {

/* void (*)(void*) with one object pointer, void (*)(void*, void*) with two: made once per unit,
   at file scope. */
type_entry* routine_pointer_type_of_objects(type_entry** slot, bool two_objects) {
  type_entry*& type = *slot;
  if (type) return type;
  int32_t saved_region;
  switch_to_file_scope_region(&saved_region);
  type_entry* object_pointer = make_pointer_type(cached_void_type(), true, false);
  type = make_pointer_type(
      make_routine_type_with_params(cached_void_type(), object_pointer, two_objects ? object_pointer : nullptr), true,
      false);
  restore_il_region(saved_region);
  return type;
}

}  // namespace

type_entry* object_routine_pointer_type() {
  return routine_pointer_type_of_objects(&runtime_routines.object_routine_pointer_type, false);
}

type_entry* copy_routine_pointer_type() {
  return routine_pointer_type_of_objects(&runtime_routines.copy_routine_pointer_type, true);
}

type_entry* add_default_memory_attribute(type_entry* type) {
  uint32_t memory = init_lowering_settings.runtime_data_memory;
  if (memory == 255) return type;
  qualifier_set qualifiers = cumulative_type_qualifiers(type, false);
  qualifiers = with_memory_attribute(qualifiers, memory);
  return qualified_type_of(unqualified_type(type), qualifiers.qualifiers, qualifiers.extended);
}

void runtime_routines_register_unit_variables() {
  f_register_trans_unit_variable(&runtime_routines, sizeof runtime_routines, 0);
}

void runtime_routines_reset_unit() { runtime_routines = {}; }
