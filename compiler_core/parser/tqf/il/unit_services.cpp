/* Calls of the services of the translation-unit driver, the scope stack and type identity; a service not yet
   installed names itself and stops. */
#include "compiler_core/parser/tqf/il/unit_services.h"

#include "compiler_core/parser/tqf/types/adapter_hooks.h"

// Forwards each question through one table of function pointers, so IL and type code can call
// plain functions without naming the modules that answer. The table starts zeroed, so a hook is
// null until its owner stores a function there. Each wrapper hands its slot and the slot's name to
// installed_hook, calls what comes back with its own arguments and returns the result unchanged.
// The slot is read afresh on each call, so nothing is cached here.
fe_unit_hook_table fe_unit_hooks = {};

void record_builtin_type(type_entry* type) {
  installed_hook(fe_unit_hooks.record_builtin_type, "record_builtin_type")(type);
}

orphaned_entry_list* trans_unit_orphan_lists(translation_unit* unit) {
  return installed_hook(fe_unit_hooks.trans_unit_orphan_lists, "trans_unit_orphan_lists")(unit);
}

bool trans_unit_is_primary(translation_unit* unit) {
  return installed_hook(fe_unit_hooks.trans_unit_is_primary, "trans_unit_is_primary")(unit);
}

scope_list_tails* file_scope_tails() { return installed_hook(fe_unit_hooks.file_scope_tails, "file_scope_tails")(); }

int32_t current_scope_depth() { return installed_hook(fe_unit_hooks.current_scope_depth, "current_scope_depth")(); }

int32_t current_declaration_depth() {
  return installed_hook(fe_unit_hooks.current_declaration_depth, "current_declaration_depth")();
}

// Answers the address of the tail, so the caller can both read and replace it; it is untyped
// because the lists hold different kinds of entry.
void** entry_tail_slot(int32_t depth, uint8_t list) {
  return installed_hook(fe_unit_hooks.entry_tail_slot, "entry_tail_slot")(depth, list);
}

scope_list_tails* scope_tails_at_depth(int32_t depth) {
  return installed_hook(fe_unit_hooks.scope_tails_at_depth, "scope_tails_at_depth")(depth);
}

scope_list_tails* namespace_scope_tails(il_scope* scope) {
  return installed_hook(fe_unit_hooks.namespace_scope_tails, "namespace_scope_tails")(scope);
}

il_scope* ensure_il_scope_at_depth(int32_t depth) {
  return installed_hook(fe_unit_hooks.ensure_il_scope_at_depth, "ensure_il_scope_at_depth")(depth);
}

il_scope* current_function_scope() {
  return installed_hook(fe_unit_hooks.current_function_scope, "current_function_scope")();
}

// The slot's address lets the caller store a new table there; test the answer itself for null
// before reading through it.
constant_entry*** function_constant_table_slot() {
  return installed_hook(fe_unit_hooks.function_constant_table_slot, "function_constant_table_slot")();
}

bool identical_types(type_entry* a, type_entry* b) {
  return installed_hook(fe_unit_hooks.identical_types, "identical_types")(a, b);
}

bool compatible_types(type_entry* a, type_entry* b, int32_t mode) {
  return installed_hook(fe_unit_hooks.compatible_types, "compatible_types")(a, b, mode);
}
