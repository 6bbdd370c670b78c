/* The variables that lowering creates: temporaries that hold a value so it is evaluated once
   (reused per full expression for the very same type), unnamed statics, hidden parameters and
   variables with generated names. All are compiler-generated and pass the target adapter's
   declaration check like declared variables. */
#pragma once

#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"

#include <cstddef>
#include <cstdint>

/* Storage kinds of variables. */
enum lowered_storage_kind : uint8_t {
  lsk_external_declaration = 0,
  lsk_static = 1,
  lsk_automatic = 2,
  lsk_external_definition = 3,
};

/* A compiler-generated variable, not yet placed in a scope: automatic storage drops the memory
   attribute, static storage keeps the type as it is. (The IL core's make_temp_variable places
   its variable in the declaration scope of the parse; this one serves the lowering.) */
variable_entry* make_unplaced_temp_variable(type_entry* type, bool is_static);
void add_variable_to_lowering_scope(variable_entry* variable, il_scope* scope);
/* The list tails of a scope still on the scope stack (the file scope's while the unit is read),
   through which later entries are appended; null for a closed scope. */
scope_list_tails* list_tails_of(il_scope* scope);
variable_entry* make_temp_in_scope(type_entry* type, il_scope* scope, bool is_static);
/* Automatic inside a routine, static at file scope, in the current context's scope. */
variable_entry* make_local_temp(type_entry* type);
/* Static, in the translation unit's scope. */
variable_entry* make_static_temp(type_entry* type);
/* A temporary of the current context with exactly this type, free until the end of the full
   expression. */
variable_entry* get_temp(type_entry* type);
/* A block, condition or routine body scope: what it holds lives in a routine. */
bool is_local_scope_kind(uint8_t kind);
/* A temporary the lowering made that no name refers to. */
bool is_unnamed_temporary(const variable_entry* variable);
/* Rewrites the rvalue in place as its assignment to a new temporary, which is returned. */
variable_entry* assign_expr_to_temp(expr_node* expression);
expr_node* assigned_temp_node(expr_node* assignment);
/* An expression that yields the same value (or designates the same object) again: a copy of
   an expression free of side effects (`strict`: also when other code with side effects runs
   in between), else a reference to a temporary that the expression, rewritten in place, now
   assigns its value (an lvalue: its address) to. `copied` tells whether a temporary serves. */
expr_node* make_reusable_copy(expr_node* expression, bool strict, bool* copied);
expr_node* make_value_copy(expr_node* expression, bool strict);
expr_node* make_lvalue_copy(expr_node* lvalue, bool strict, bool* copied);

/* Storage kind 0, 1 or 3 only; the name is copied into file-scope IL unless it lives there. */
variable_entry* make_lowered_variable(const char* name, bool name_is_il, type_entry* type, uint8_t storage_kind);
variable_entry* make_unnamed_local_static_variable(type_entry* type, bool in_routine);
variable_entry* make_lowered_parameter(type_entry* type);
/* An external integer variable named `prefix` followed by the entity's encoded name without
   its leading "_Z" (a guard variable, for one). */
variable_entry* make_prefixed_int_variable(const char* prefix, uint8_t int_kind, const source_corresp* entity);
/* The name, copied into file-scope IL, is final: it is not encoded again. */
void set_lowered_name(source_corresp* entity, const char* name);

/* Lowered types go to the current context's scope (a file-scope type that a routine's scope
   lists is also kept on the unit's orphan list, which outlives the routine's memory). */
void add_type_to_current_scope(type_entry* type);
type_entry* make_type_in_current_scope(uint8_t kind);

/* File-scope IL storage marked as made by the lowering, whether or not the lowering runs. */
void* alloc_lowered_il(size_t size);

/* The routine-body scope being lowered, null at file scope. */
extern il_scope* lowering_routine_scope;
