/* The wrap-up of a scope as it closes: its names leave the symbol table and are checked for
   being unused, undefined or set but not used; a function body's IL is completed or released;
   violations that only the end of the file can judge are recorded and reported there. */
#pragma once

#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"

#include <cstdint>

/* What declaration and expression processing record about the use of variables, routines and
   labels, read by the end-of-scope checks. A variable's own marks (a byte of their own, apart
   from the initializer marks of its flags) say that an expression referred to it or that its
   storage is needed (its address taken); the values set and read through its symbol are the
   symbol's. */
enum variable_use_mark : uint8_t {
  vum_referenced = 0x01,
  vum_used = 0x04,
  vum_unused_allowed = 0x08,
};
inline uint8_t& variable_use_marks(variable_entry* variable) { return variable->use_marks; }

enum routine_use_mark : uint8_t {
  rum_referenced = 0x01,
  rum_defined = 0x02,
  rum_inline = 0x04,
  rum_special_member = 0x10,
};
inline uint8_t& routine_use_marks(routine_entry* routine) { return routine->flags[3]; }

/* Storage kinds of variables and routines. */
enum storage_kind : uint8_t {
  stk_declared_only = 0, /* declared, not defined */
  stk_static = 1,
  stk_automatic = 2,
  stk_external = 3,
};
/* Only declared, or defined with external storage: an entity another unit may define or use. */
inline bool storage_is_external(uint8_t kind) { return kind == stk_declared_only || kind == stk_external; }

void wrapup_scope(il_scope* scope, uint8_t kind, scope_pointers_block* block, bool final);
void end_of_scope_symbol_check(symbol_entry* symbol, uint8_t kind, routine_entry* routine);
/* Warning 177 for a symbol declared in a scope of `kind` and never used; a remark for a
   file-scope name of a secondary source file. */
void report_unused_symbol(const symbol_entry* symbol, uint8_t kind);
/* The lowering's answer whether the back end needs the class prelowered. */
extern bool (*class_needs_prelowering)(type_entry* class_type);
/* The members of a class declared at namespace level, checked with the scope declaring it. */
void check_class_members(symbol_entry* class_symbol);
/* The member functions of the local classes of a closing block or function body. */
void check_local_class_members(il_scope* block);

/* The routine's definition is a C99 inline definition, not an external one. */
bool is_inline_definition_only(const routine_entry* routine);
/* A static variable defined (variable given) or an internal-linkage entity referenced (null)
   inside the current function. */
void record_inline_violation(variable_entry* variable, const source_position& position);
void report_inline_violations();

/* Name lookup: what the name of a symbol declared in a for-init statement finds from `depth`
   once the for-init scope is gone; installed by the lookup module. */
extern symbol_entry* (*lookup_hidden_by_for_init)(symbol_entry* for_init_symbol, int32_t depth);
/* At the pop of a for-init scope: each outer symbol its names hide is recorded in the enclosing
   scope and marked hidden. */
void record_for_init_hidings(scope_stack_entry& for_init_entry, int32_t enclosing_depth);
/* A reference that found `symbol`, which old for-init scoping would have resolved to the
   for-init declaration hiding it: warning 780. */
void report_for_init_difference(symbol_entry* symbol, const source_position& position);
void undo_for_init_hidings(for_init_hiding* hidings);

/* The routine or a later declaration of it is defined. */
bool routine_has_definition(const routine_entry* routine);
/* Marks what the unit must emit at the end of its file scope, with the namespaces and class
   member scopes in it, and walks each needed entity again with the end-of-file marking. */
void set_needed_flags_at_end_of_file_scope(il_scope* scope);

bool release_test(routine_entry* routine);
/* Lowers one routine's body region for the back end. The lowering module sits above the scope
   stack, so the front end's start-up installs it; until then it stops loudly. */
extern void (*lower_routine_body_region)(int32_t body_region);
void function_completion(il_scope* routine_scope, bool release, bool deferred);
void retire_file_scope_symbols();

/* Symbols to retire from the symbol table when the file scope is popped. */
void add_file_scope_symbol_to_retire(symbol_entry* symbol);

void scope_wrapup_one_time_init();
