/* What the IL and type modules ask of the translation-unit driver, the scope stack and type
   identity, which are built later: those modules install their answers in `fe_unit_hooks`;
   a question asked before then stops the compilation naming the missing service. */
#pragma once

#include "compiler_core/parser/tqf/il_alloc/il_entries.h"

#include <cstdint>

struct orphaned_entry_list;
struct translation_unit;
struct scope_list_tails;

enum entry_tail_list : uint8_t {
  etl_auto_variables = 0,
  etl_parameters = 1,
  etl_labels = 2,
};

struct fe_unit_hook_table {
  /* Records a cached basic type for cross-unit correspondence. */
  void (*record_builtin_type)(type_entry* type);
  /* The orphaned-entry lists of a unit, and whether it is the primary unit. */
  orphaned_entry_list* (*trans_unit_orphan_lists)(translation_unit* unit);
  bool (*trans_unit_is_primary)(translation_unit* unit);
  /* The current unit's file-scope list tails. */
  scope_list_tails* (*file_scope_tails)();
  /* The innermost scope-stack depth, the innermost declaration scope's depth, and the list
     tails and IL scope of an entry (made on demand). */
  int32_t (*current_scope_depth)();
  int32_t (*current_declaration_depth)();
  scope_list_tails* (*scope_tails_at_depth)(int32_t depth);
  il_scope* (*ensure_il_scope_at_depth)(int32_t depth);
  /* The list tails of a namespace scope, kept with its namespace whether it is open or not. */
  scope_list_tails* (*namespace_scope_tails)(il_scope* scope);
  /* The tails that a scope-stack entry keeps itself (entry_tail_list). */
  void** (*entry_tail_slot)(int32_t depth, uint8_t list);
  /* The IL scope of the innermost function body, or null outside one. */
  il_scope* (*current_function_scope)();
  /* Where the current function's table of shared constants is kept; null outside a function. */
  constant_entry*** (*function_constant_table_slot)();
  /* Whether two types of any kinds are identical, or compatible in the given mode. */
  bool (*identical_types)(type_entry* a, type_entry* b);
  bool (*compatible_types)(type_entry* a, type_entry* b, int32_t mode);
};

extern fe_unit_hook_table fe_unit_hooks;

void record_builtin_type(type_entry* type);
orphaned_entry_list* trans_unit_orphan_lists(translation_unit* unit);
bool trans_unit_is_primary(translation_unit* unit);
scope_list_tails* file_scope_tails();
int32_t current_scope_depth();
int32_t current_declaration_depth();
void** entry_tail_slot(int32_t depth, uint8_t list);
scope_list_tails* scope_tails_at_depth(int32_t depth);
il_scope* ensure_il_scope_at_depth(int32_t depth);
scope_list_tails* namespace_scope_tails(il_scope* scope);
il_scope* current_function_scope();
constant_entry*** function_constant_table_slot();
bool identical_types(type_entry* a, type_entry* b);
bool compatible_types(type_entry* a, type_entry* b, int32_t mode);
