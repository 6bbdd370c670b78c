/* What the type system asks of the back-end adapter while it builds types and constants: the
   target's memory attributes and pointer sizes, the qualification of types whose memory is not
   yet settled, and the recording of new IL scopes. The adapter installs its answers in
   `fe_adapter_hooks` before parsing; a question asked before then stops the compilation. */
#pragma once

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"

#include <cstdint>

struct entity_attribute_record;
struct symbol_entry;

/* A placement the target gives an entity: an address, a section name or a text of its own. */
enum placement_kind : uint8_t {
  plk_address = 0,
  plk_section = 1,
  plk_text = 2,
};
struct entity_placement {
  uint8_t kind;
  uint64_t address;
  const char* text;
};

struct fe_adapter_hook_table {
  type_entry* (*apply_default_memory_attribute)(type_entry* type, bool report);
  type_entry* (*qualify_unsettled_type)(type_entry* type, uint32_t qualifiers, uint32_t extended);
  bool (*qualifiers_packed)(qualifier_set qualifiers);
  /* The type of a field selected from a packed class: the member type with the packed data
     type attribute. */
  type_entry* (*packed_field_type)(type_entry* member_type, type_entry* class_type);
  /* Whether the target lets these type attributes (the extended part of a qualifier set) stay on
     a class or struct declared without declarators. */
  bool (*struct_type_attributes_allowed)(uint32_t type_attributes);
  uint64_t (*max_object_size)(type_entry* type);
  uint64_t (*pointer_size_and_alignment)(type_entry* pointed_to, uint8_t* alignment);
  /* The integer kind of sizes of objects of a type: the size type of pointers to its memory. */
  uint8_t (*size_int_kind_for_type)(type_entry* type);
  void (*record_il_scope)(il_scope* scope);
  /* Whether the unit's modes allow run-time type information (dynamic_cast); 0 when they do not. */
  int (*note_rtti_use)();
  /* A throw expression is seen: nonzero unless the unit is exception neutral. */
  int (*note_throw)();
  /* The target's checks of a new variable. */
  void (*check_variable_declaration)(variable_entry* variable, bool flag);
  /* The target's check of a declared routine (it may give the routine's type its memory). */
  bool (*check_routine_declaration)(routine_entry* routine);
  /* An entity's type as its declarations wrote it: without a memory the target gave to a
     declaration that wrote none. Redeclarations compare what was written; the target's check
     of the new declaration gives the memory again. Optional: without it nothing was given. */
  type_entry* (*type_as_written)(void* entity, bool routine, type_entry* type);
  /* The target's check of the memory and type attributes of a field's type; false after it
     reported the field. */
  bool (*check_field)(type_entry* type, bool flag, const source_position* position);
  /* The 64-bit value of an integer constant converted to a pointer type. */
  uint64_t (*convert_constant_to_pointer_type)(constant_entry* constant, type_entry* pointer_type);
  /* The type of a pointer argument passed through an ellipsis or to an unprototyped routine. */
  type_entry* (*promoted_argument_pointer_type)(type_entry* pointer_type);
  /* Whether the memory attributes of two pointed-to types may meet in one pointer type. */
  bool (*memory_attributes_compatible)(type_entry* pointed_to_a, type_entry* pointed_to_b);
  /* The target's plain pointer to void. */
  type_entry* (*generic_pointer_type)();
  /* A parameter type with the qualifiers a C++ declaration kept apart from it folded in, in the
     memory the routine's parameters take (the routine may be null). */
  type_entry* (*parameter_type)(type_entry* qualified_type, routine_entry* routine);
  /* Text for messages: the keywords of memory attributes and extended qualifier bits, the
     names of the target's own integer kinds, and whether a memory is the default data memory. */
  const char* (*memory_attribute_keyword)(uint32_t memory);
  const char* (*extended_qualifier_keyword)(uint32_t bit);
  const char* (*int_kind_name)(uint8_t int_kind);
  bool (*default_memory_attribute_is)(uint32_t memory);
  /* What a routine's name is shown with: a current noreturn pragma, no unwinding. */
  bool (*entity_has_current_pragma_attribute)(routine_entry* routine);
  bool (*routine_is_nounwind)(routine_entry* routine);
  /* The target's confirmation that a routine declared __noreturn does not return. */
  bool (*confirm_noreturn)(routine_entry* routine);
  /* A routine the compiler knows never returns (the run-time routines that throw). */
  void (*mark_routine_noreturn)(routine_entry* routine);
  /* A routine the compiler knows never throws (the run-time routines of exception handling and
     guarded initialization): no unwinding passes through its calls. */
  void (*mark_routine_nounwind)(routine_entry* routine);
  /* Where the target places a variable or routine; false when it places it itself. */
  bool (*entity_placement)(const void* entity, uint8_t entity_kind, entity_placement* placement);
  /* Whether the back end may go without the definition of a needed routine. */
  bool (*routine_definition_may_be_omitted)(routine_entry* routine);
  /* Whether the target places a variable itself without initializing it, so that the unit
     need not define it. */
  bool (*entity_kind_check)(variable_entry* variable);
  /* Whether the target keeps a variable's definition although nothing in the unit uses it. */
  bool (*variable_is_kept)(variable_entry* variable);
  /* The temporary constant pool of initializers being read: a fresh record carrying the
     pooled mark, the release of such a record, and the number of records in use. */
  constant_entry* (*new_pooled_constant)();
  void (*release_pooled_constant)(constant_entry* constant);
  uint64_t (*pooled_constants_in_use)();
  /* Whether an address constant cannot be placed in a static initializer; with `report` the
     target says so (message 2216). */
  bool (*check_static_address)(constant_entry* constant, bool report);
  /* Whether a type attribute slot names an attribute of routine types (with `routine`) or of
     data types, and whether a memory is one of the data memories. */
  bool (*type_attribute_fits)(uint32_t slot, bool routine);
  bool (*memory_holds_data)(uint32_t memory);
  /* The type and memory attributes a declaration wrote before its type, applied by the target
     to the declared type of an object (of the storage category: 0 static duration, 1
     automatic, 2 typedef, 4 other) or of a routine, with the target's pragmas bound to the
     declaration, which may add to its placement; the type may be replaced. */
  void (*process_data_object_type)(type_entry** type, entity_attribute_record* declaration, int storage_category);
  void (*process_function_object_type)(type_entry** type, entity_attribute_record* declaration);
  /* Gives a routine definition its own or the default #pragma optimize, before the rest of its
     pragmas are bound. Optional: without it a written #pragma optimize stays unbound. */
  void (*default_pragma_optimize_step)(symbol_entry* routine);
  /* The target's rules for initializing const objects of static storage at run time: whether
     it allows an initialization other than a constructor's at all, and whether it allows one
     in a memory; the memory a type carries (arrays and typedefs: their cumulative qualifiers),
     false when it carries none. */
  bool (*const_dynamic_init_allowed)();
  bool (*dynamic_init_allowed_in_memory)(uint32_t memory);
  bool (*type_memory_attribute)(type_entry* type, uint8_t* memory);
  /* Told each declared symbol, and null when the file scope ends (MISRA C's significant
     characters). Optional. */
  void (*check_identifier_prefix)(symbol_entry* symbol);
  /* Whether a variable or routine is weak by the target's own object attribute ("__weak"):
     its address may be null, as a GNU weak entity's may. */
  bool (*has_weak_attribute)(void* entity, bool is_routine);
};

extern fe_adapter_hook_table fe_adapter_hooks;

/* The hook, or the stop naming it when its provider has not installed it. */
template <class Hook>
Hook& installed_hook(Hook& hook, const char* name) {
  if (!hook) hook_not_installed(name);
  return hook;
}
/* The same for a hook whose provider is not built yet: "<name>: not built yet" while empty. */
template <class Hook>
Hook& pending_hook(Hook& hook, const char* name) {
  if (!hook) not_built_yet(name);
  return hook;
}

/* The type with the target's default memory attribute settled; null when no memory fits (with
   `report` set the adapter then reports message 2111). */
type_entry* pa_apply_default_memory_attribute(type_entry* type, bool report);
type_entry* pa_qualify_unsettled_type(type_entry* type, uint32_t qualifiers, uint32_t extended);
bool pa_qualifiers_packed(qualifier_set qualifiers);
type_entry* pa_packed_field_type(type_entry* member_type, type_entry* class_type);
uint64_t pa_max_object_size(type_entry* type);
uint64_t pa_pointer_size_and_alignment(type_entry* pointed_to, uint8_t* alignment);
uint8_t pa_size_int_kind_for_type(type_entry* type);
void pa_record_il_scope(il_scope* scope);
void pa_check_variable_declaration(variable_entry* variable, bool flag);
bool pa_check_routine_declaration(routine_entry* routine);
type_entry* pa_type_as_written(void* entity, bool routine, type_entry* type);
bool pa_check_field(type_entry* type, bool flag, const source_position* position);
uint64_t convert_constant_to_pointer_type(constant_entry* constant, type_entry* pointer_type);
type_entry* pa_promoted_argument_pointer_type(type_entry* pointer_type);
bool pa_memory_attributes_compatible(type_entry* pointed_to_a, type_entry* pointed_to_b);
type_entry* pa_generic_pointer_type();
const char* pa_memory_attribute_keyword(uint32_t memory);
const char* pa_extended_qualifier_keyword(uint32_t bit);
const char* pa_int_kind_name(uint8_t int_kind);
bool pa_default_memory_attribute_is(uint32_t memory);
bool pa_entity_has_current_pragma_attribute(routine_entry* routine);
bool pa_routine_is_nounwind(routine_entry* routine);
bool pa_has_weak_attribute(void* entity, bool is_routine);
bool pa_variable_is_kept(variable_entry* variable);
bool pa_confirm_noreturn(routine_entry* routine);
bool pa_entity_placement(const void* entity, uint8_t entity_kind, entity_placement* placement);
bool pa_routine_definition_may_be_omitted(routine_entry* routine);
bool pa_entity_kind_check(variable_entry* variable);
constant_entry* pa_new_pooled_constant();
void pa_release_pooled_constant(constant_entry* constant);
uint64_t pa_pooled_constants_in_use();
bool pa_check_static_address(constant_entry* constant, bool report);
bool pa_type_attribute_fits(uint32_t slot, bool routine);
/* The slots set in a type-attribute word (the high half of a qualifier set) whose attributes fit
   routines (`routine`) or objects. */
uint32_t type_attribute_slots_fitting(uint32_t attributes, bool routine);
bool pa_memory_holds_data(uint32_t memory);
void pa_process_data_object_type(type_entry** type, entity_attribute_record* declaration, int storage_category);
void pa_process_function_object_type(type_entry** type, entity_attribute_record* declaration);
bool pa_const_dynamic_init_allowed();
bool pa_dynamic_init_allowed_in_memory(uint32_t memory);
bool pa_type_memory_attribute(type_entry* type, uint8_t* memory);
