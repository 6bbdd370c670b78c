/* Calls of the adapter's hooks; a hook the adapter has not installed names itself and stops. */
#include "compiler_core/parser/tqf/types/adapter_hooks.h"

#include "compiler_core/parser/tqf/error/diag_services.h"

fe_adapter_hook_table fe_adapter_hooks = {};

type_entry* pa_apply_default_memory_attribute(type_entry* type, bool report) {
  return installed_hook(fe_adapter_hooks.apply_default_memory_attribute, "pa_apply_default_memory_attribute")(type, report);
}

type_entry* pa_qualify_unsettled_type(type_entry* type, uint32_t qualifiers, uint32_t extended) {
  return installed_hook(fe_adapter_hooks.qualify_unsettled_type, "pa_qualify_unsettled_type")(type, qualifiers, extended);
}

bool pa_qualifiers_packed(qualifier_set qualifiers) {
  return installed_hook(fe_adapter_hooks.qualifiers_packed, "pa_qualifiers_packed")(qualifiers);
}

type_entry* pa_packed_field_type(type_entry* member_type, type_entry* class_type) {
  return installed_hook(fe_adapter_hooks.packed_field_type, "pa_packed_field_type")(member_type, class_type);
}

uint64_t pa_max_object_size(type_entry* type) {
  return installed_hook(fe_adapter_hooks.max_object_size, "pa_max_object_size")(type);
}

uint8_t pa_size_int_kind_for_type(type_entry* type) {
  return installed_hook(fe_adapter_hooks.size_int_kind_for_type, "pa_size_int_kind_for_type")(type);
}

uint64_t pa_pointer_size_and_alignment(type_entry* pointed_to, uint8_t* alignment) {
  return installed_hook(fe_adapter_hooks.pointer_size_and_alignment, "pa_pointer_size_and_alignment")(pointed_to,
                                                                                                  alignment);
}

void pa_record_il_scope(il_scope* scope) { installed_hook(fe_adapter_hooks.record_il_scope, "pa_record_il_scope")(scope); }

void pa_check_variable_declaration(variable_entry* variable, bool flag) {
  installed_hook(fe_adapter_hooks.check_variable_declaration, "pa_check_variable_declaration")(variable, flag);
}

bool pa_check_routine_declaration(routine_entry* routine) {
  return installed_hook(fe_adapter_hooks.check_routine_declaration, "pa_check_routine_declaration")(routine);
}

type_entry* pa_type_as_written(void* entity, bool routine, type_entry* type) {
  if (!entity || !fe_adapter_hooks.type_as_written) return type;
  return fe_adapter_hooks.type_as_written(entity, routine, type);
}

bool pa_check_field(type_entry* type, bool flag, const source_position* position) {
  return installed_hook(fe_adapter_hooks.check_field, "pa_check_field")(type, flag, position);
}

uint64_t convert_constant_to_pointer_type(constant_entry* constant, type_entry* pointer_type) {
  return installed_hook(fe_adapter_hooks.convert_constant_to_pointer_type, "convert_constant_to_pointer_type")(
      constant, pointer_type);
}

type_entry* pa_promoted_argument_pointer_type(type_entry* pointer_type) {
  return installed_hook(fe_adapter_hooks.promoted_argument_pointer_type, "pa_promoted_argument_pointer_type")(
      pointer_type);
}

bool pa_memory_attributes_compatible(type_entry* pointed_to_a, type_entry* pointed_to_b) {
  return installed_hook(fe_adapter_hooks.memory_attributes_compatible, "pa_memory_attributes_compatible")(
      pointed_to_a, pointed_to_b);
}

type_entry* pa_generic_pointer_type() {
  return installed_hook(fe_adapter_hooks.generic_pointer_type, "pa_generic_pointer_type")();
}

const char* pa_memory_attribute_keyword(uint32_t memory) {
  return installed_hook(fe_adapter_hooks.memory_attribute_keyword, "pa_memory_attribute_keyword")(memory);
}

const char* pa_extended_qualifier_keyword(uint32_t bit) {
  return installed_hook(fe_adapter_hooks.extended_qualifier_keyword, "pa_extended_qualifier_keyword")(bit);
}

const char* pa_int_kind_name(uint8_t int_kind) {
  return installed_hook(fe_adapter_hooks.int_kind_name, "pa_int_kind_name")(int_kind);
}

bool pa_default_memory_attribute_is(uint32_t memory) {
  return installed_hook(fe_adapter_hooks.default_memory_attribute_is, "pa_default_memory_attribute_is")(memory);
}

bool pa_entity_has_current_pragma_attribute(routine_entry* routine) {
  return installed_hook(fe_adapter_hooks.entity_has_current_pragma_attribute,
                        "pa_entity_has_current_pragma_attribute")(routine);
}

bool pa_routine_is_nounwind(routine_entry* routine) {
  return installed_hook(fe_adapter_hooks.routine_is_nounwind, "pa_routine_is_nounwind")(routine);
}

bool pa_confirm_noreturn(routine_entry* routine) {
  return installed_hook(fe_adapter_hooks.confirm_noreturn, "pa_confirm_noreturn")(routine);
}

bool pa_entity_placement(const void* entity, uint8_t entity_kind, entity_placement* placement) {
  return installed_hook(fe_adapter_hooks.entity_placement, "pa_entity_placement")(entity, entity_kind, placement);
}

bool pa_routine_definition_may_be_omitted(routine_entry* routine) {
  return installed_hook(fe_adapter_hooks.routine_definition_may_be_omitted, "pa_routine_definition_may_be_omitted")(
      routine);
}

bool pa_has_weak_attribute(void* entity, bool is_routine) {
  return installed_hook(fe_adapter_hooks.has_weak_attribute, "pa_has_weak_attribute")(entity, is_routine);
}

bool pa_variable_is_kept(variable_entry* variable) {
  return installed_hook(fe_adapter_hooks.variable_is_kept, "pa_variable_is_kept")(variable);
}

bool pa_entity_kind_check(variable_entry* variable) {
  return installed_hook(fe_adapter_hooks.entity_kind_check, "pa_entity_kind_check")(variable);
}

constant_entry* pa_new_pooled_constant() {
  return installed_hook(fe_adapter_hooks.new_pooled_constant, "pa_new_pooled_constant")();
}

void pa_release_pooled_constant(constant_entry* constant) {
  installed_hook(fe_adapter_hooks.release_pooled_constant, "pa_release_pooled_constant")(constant);
}

uint64_t pa_pooled_constants_in_use() {
  return installed_hook(fe_adapter_hooks.pooled_constants_in_use, "pa_pooled_constants_in_use")();
}

bool pa_check_static_address(constant_entry* constant, bool report) {
  return installed_hook(fe_adapter_hooks.check_static_address, "pa_check_static_address")(constant, report);
}

bool pa_type_attribute_fits(uint32_t slot, bool routine) {
  return installed_hook(fe_adapter_hooks.type_attribute_fits, "pa_type_attribute_fits")(slot, routine);
}

uint32_t type_attribute_slots_fitting(uint32_t attributes, bool routine) {
  uint32_t fitting = 0;
  for (uint32_t slot = 0; slot < 32; ++slot)
    if ((attributes >> slot & 1u) && pa_type_attribute_fits(slot, routine)) fitting |= 1u << slot;
  return fitting;
}

bool pa_memory_holds_data(uint32_t memory) {
  return installed_hook(fe_adapter_hooks.memory_holds_data, "pa_memory_holds_data")(memory);
}

void pa_process_data_object_type(type_entry** type, entity_attribute_record* declaration, int storage_category) {
  installed_hook(fe_adapter_hooks.process_data_object_type, "pa_process_data_pragmas")(type, declaration,
                                                                                      storage_category);
}

void pa_process_function_object_type(type_entry** type, entity_attribute_record* declaration) {
  installed_hook(fe_adapter_hooks.process_function_object_type, "zrn_function_object_type_processing")(type,
                                                                                                    declaration);
}

bool pa_const_dynamic_init_allowed() {
  return installed_hook(fe_adapter_hooks.const_dynamic_init_allowed, "pa_const_dynamic_init_allowed")();
}

bool pa_dynamic_init_allowed_in_memory(uint32_t memory) {
  return installed_hook(fe_adapter_hooks.dynamic_init_allowed_in_memory, "pa_dynamic_init_allowed_in_memory")(memory);
}

bool pa_type_memory_attribute(type_entry* type, uint8_t* memory) {
  return installed_hook(fe_adapter_hooks.type_memory_attribute, "pa_type_memory_attribute")(type, memory);
}
