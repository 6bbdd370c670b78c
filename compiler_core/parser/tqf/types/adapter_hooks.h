/* What the type system asks of the back-end adapter while it builds types and constants: the
   target's memory attributes and pointer sizes, the qualification of types whose memory is not
   yet settled, and the recording of new IL scopes. The adapter installs its answers in
   `fe_adapter_hooks` before parsing; a question asked before then stops the compilation. */
#pragma once

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"

#include <cstdint>

struct fe_adapter_hook_table {
  type_entry* (*apply_default_memory_attribute)(type_entry* type, bool report);
  type_entry* (*qualify_unsettled_type)(type_entry* type, uint32_t qualifiers, uint32_t extended);
  bool (*qualifiers_packed)(qualifier_set qualifiers);
  uint64_t (*max_object_size)(type_entry* type);
  uint64_t (*pointer_size_and_alignment)(type_entry* pointed_to, uint8_t* alignment);
  void (*record_il_scope)(il_scope* scope);
  /* The target's checks of a new variable. */
  void (*check_variable_declaration)(variable_entry* variable, bool flag);
  /* The 64-bit value of an integer constant converted to a pointer type. */
  uint64_t (*convert_constant_to_pointer_type)(constant_entry* constant, type_entry* pointer_type);
  /* The type of a pointer argument passed through an ellipsis or to an unprototyped routine. */
  type_entry* (*promoted_argument_pointer_type)(type_entry* pointer_type);
  /* Whether the memory attributes of two pointed-to types may meet in one pointer type. */
  bool (*memory_attributes_compatible)(type_entry* pointed_to_a, type_entry* pointed_to_b);
  /* The target's plain pointer to void. */
  type_entry* (*generic_pointer_type)();
};

extern fe_adapter_hook_table fe_adapter_hooks;

/* The hook, or the stop naming it when its provider has not installed it. */
template <class Hook>
Hook& installed_hook(Hook& hook, const char* name) {
  if (!hook) not_built_yet(name);
  return hook;
}

/* The type with the target's default memory attribute settled; null when no memory fits (with
   `report` set the adapter then reports message 2111). */
type_entry* pa_apply_default_memory_attribute(type_entry* type, bool report);
type_entry* pa_qualify_unsettled_type(type_entry* type, uint32_t qualifiers, uint32_t extended);
bool pa_qualifiers_packed(qualifier_set qualifiers);
uint64_t pa_max_object_size(type_entry* type);
uint64_t pa_pointer_size_and_alignment(type_entry* pointed_to, uint8_t* alignment);
void pa_record_il_scope(il_scope* scope);
void pa_check_variable_declaration(variable_entry* variable, bool flag);
uint64_t convert_constant_to_pointer_type(constant_entry* constant, type_entry* pointer_type);
type_entry* pa_promoted_argument_pointer_type(type_entry* pointer_type);
bool pa_memory_attributes_compatible(type_entry* pointed_to_a, type_entry* pointed_to_b);
type_entry* pa_generic_pointer_type();
