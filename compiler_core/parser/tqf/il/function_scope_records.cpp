/* What a function body keeps for entities of file-scope memory that belong to it: the
   expressions of types (a type never points into a function's memory), the dimensions of
   variable-length arrays, and the initializers of local static variables; and the release of
   the body's region when the function is done. */
#include "compiler_core/parser/tqf/il/il_scopes.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/il_list_ops.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il/unit_services.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/il_walk/needed_marking.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

#include <cstring>

namespace {

/* Routine flags that exist only while the body's IL does: the lowering's. */
constexpr uint8_t routine_body_il_flags = 0x08 | 0x10;
constexpr uint8_t init_kind_held_by_scope = 4;

bool holds_local_statics(const il_scope* scope) {
  return scope->kind == sk_function_body || scope->kind == sk_block;
}

local_static_init_entry* local_static_init_in(const il_scope* scope, const variable_entry* variable) {
  for (local_static_init_entry* record = scope->local_static_inits; record; record = record->next)
    if (record->variable == variable) return record;
  return nullptr;
}

/* The scope whose list holds a local static's initialization. A static declared in an inner
   block belongs to that block, but its initialization is recorded where it was made, which may
   be an enclosing block or the routine's body: the search goes outwards from the block. */
il_scope* scope_of_local_variable(variable_entry* variable) {
  il_scope* innermost = parent_scope_of_entity(&variable->header);
  if (!innermost) diag_internal_error("scope_of_local_variable: scope not found");
  for (il_scope* scope = innermost; scope && holds_local_statics(scope); scope = scope->parent)
    if (local_static_init_in(scope, variable)) return scope;
  return innermost;
}

}  // namespace

type_expr_assoc* alloc_type_expr_assoc() {
  auto record = static_cast<type_expr_assoc*>(alloc_local_il(sizeof(type_expr_assoc)));
  std::memset(static_cast<void*>(record), 0, sizeof(type_expr_assoc));
  record->entry_kind = iek_type;
  return record;
}

void add_type_expr_assoc(expr_node* expression, uint8_t assoc_kind, type_entry* type, il_scope* body_scope) {
  if (in_file_scope_memory(expression)) assertion_failed("add_type_expr_assoc:", "expression in file-scope memory");
  if (!in_file_scope_memory(type)) assertion_failed("add_type_expr_assoc:", "type not in file-scope memory");
  if (body_scope->kind != sk_function_body) assertion_failed("add_type_expr_assoc:", "scope is not a function body");
  if (assoc_kind < teak_typeof || assoc_kind > teak_decltype) assertion_failed("add_type_expr_assoc:", "bad kind");
  int32_t saved = curr_il_region;
  set_current_il_region(static_cast<routine_entry*>(body_scope->assoc)->body_region);
  type_expr_assoc* record = alloc_type_expr_assoc();
  set_current_il_region(saved);
  if (in_file_scope_memory(record)) assertion_failed("add_type_expr_assoc:", "record in file-scope memory");
  record->expression = expression;
  record->assoc_kind = assoc_kind;
  record->type = type;
  record->next = body_scope->type_expr_assocs;
  body_scope->type_expr_assocs = record;
  if (assoc_kind == teak_array_bound) type->array.array_flags |= af_bound_expression_recorded;
}

expr_node* find_type_expr_assoc(type_entry* type, uint8_t assoc_kind) {
  il_scope* body = current_function_scope();
  if (!body) return nullptr;
  for (type_expr_assoc* record = body->type_expr_assocs; record; record = record->next) {
    if (record->type == type && record->assoc_kind == assoc_kind) return record->expression;
  }
  return nullptr;
}

void release_function_il_region(il_scope* body_scope) {
  if (type_language.vla_enabled) {
    for (vla_dimension_entry* dimension = body_scope->vla_dimensions; dimension; dimension = dimension->next)
      dimension->array_type->array.array_flags &= uint8_t(~af_vla_dimension_recorded);
  }
  auto routine = static_cast<routine_entry*>(body_scope->assoc);
  int32_t region = routine->body_region;
  routine->flags[0] &= uint8_t(~routine_body_il_flags);
  routine->flags[2] &= uint8_t(~rf2_body_walked);
  routine->body_region = 0;
  if (routine->type) routine->type->routine.supplement->body_routine = nullptr;
  if (routine->storage_kind == 3) routine->storage_kind = 0;
  release_region_blocks(region);
}

void make_vla_dimension(type_entry* array_type, expr_node* size, intptr_t word, const source_position* position) {
  il_scope* body = current_function_scope();
  if (!body) diag_internal_error("make_vla_dimension:  NULL IL scope");
  if (ensure_il_scope_at_depth(current_declaration_depth())->kind == sk_prototype)
    diag_internal_error("make_vla_dimension: prototype scope");
  if (array_type->kind != tk_array) diag_internal_error("make_vla_dimension: not an array type");
  vla_dimension_entry* dimension = alloc_vla_dimension();
  dimension->array_type = array_type;
  dimension->size = size;
  dimension->word = word;
  dimension->position = *position;
  append_to_list(body->vla_dimensions, static_cast<vla_dimension_entry**>(nullptr), dimension);
  array_type->array.vla_scope = body;
  array_type->array.array_flags |= af_vla_dimension_recorded;
}

vla_dimension_entry* find_vla_dimension(type_entry* array_type) {
  type_entry* original = array_type->array.copied_from_array;
  if (original && original->array.vla_scope) array_type = original;
  il_scope* scope = array_type->array.vla_scope;
  il_scope* searched = scope ? scope : current_function_scope();
  vla_dimension_entry* found = nullptr;
  for (vla_dimension_entry* dimension = searched ? searched->vla_dimensions : nullptr; dimension;
       dimension = dimension->next) {
    if (dimension->array_type == array_type) {
      found = dimension;
      break;
    }
  }
  if (found && !scope && found->redirect) {
    if (found->size) diag_internal_error("find_vla_dimension: redirecting record with a size");
    found = found->redirect;
  }
  if (!found || !found->size) diag_internal_error("find_vla_dimension: not found");
  return found;
}

void make_local_static_variable_init(variable_entry* variable, il_scope* scope, uint8_t init_kind,
                                     constant_entry* constant, dynamic_init* init) {
  if (!scope) scope = ensure_il_scope_at_depth(current_declaration_depth());
  if (!scope) diag_internal_error("make_local_static_variable_init: NULL IL scope");
  if (!holds_local_statics(scope)) diag_internal_error("make_local_static_variable_init: bad scope kind");
  if (curr_il_region == file_scope_region_number)
    diag_internal_error("make_local_static_variable_init: at file scope");
  local_static_init_entry* record = alloc_local_static_init();
  record->variable = variable;
  record->init_kind = init_kind;
  switch (init_kind) {
    case 1: record->initializer = constant; break;
    case 2: record->initializer = init; break;
    default: diag_internal_error("make_local_static_variable_init: bad init kind");
  }
  record->next = scope->local_static_inits;
  scope->local_static_inits = record;
  variable->init_kind = init_kind_held_by_scope;
}

local_static_init_entry* find_local_static_variable_init(variable_entry* variable, il_scope* scope) {
  if (local_static_init_entry* record = local_static_init_in(scope, variable)) return record;
  diag_internal_error("find_local_static_variable_init: none found for specified variable and scope");
}

void get_variable_init(variable_entry* variable, il_scope* scope, uint8_t* init_kind, void** initializer) {
  if (variable->init_kind != init_kind_held_by_scope) {
    *init_kind = variable->init_kind;
    *initializer = variable->initializer;
    return;
  }
  if (!scope) scope = scope_of_local_variable(variable);
  if (!holds_local_statics(scope)) diag_internal_error("get_variable_init: bad scope kind");
  local_static_init_entry* record = find_local_static_variable_init(variable, scope);
  *init_kind = record->init_kind;
  *initializer = record->initializer;
}
