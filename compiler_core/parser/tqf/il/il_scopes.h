/* IL scopes: the tree of file, namespace, class, prototype, function-body and block scopes,
   each owning the lists through which lowering, the IL walker and the adapter find every
   entity declared in it; the choice of scope and list for an entity, appends and removals,
   and the per-function records (type-expression associations, VLA dimensions). */
#pragma once

#include "compiler_core/parser/tqf/types/types.h"

#include <cstdint>

/* Shared with the scope stack; kinds 4, 5, 7 and 9-12 have no IL scope. */
enum scope_kind : uint8_t {
  sk_file = 0,
  sk_prototype = 1,
  sk_block = 2,
  sk_namespace = 3,
  sk_class = 6,
  sk_template_declaration = 8,
  sk_condition = 13,
  sk_enumeration = 14,
  sk_function_body = 15,
};

struct local_scope_ref;
struct type_expr_assoc;

struct il_scope {
  il_scope* next;
  il_scope* parent;
  int32_t entity_number;
  uint8_t kind;
  uint8_t complete;
  uint8_t recorded;
  /* scope_instance_flag bits (il/entity_marks.h). */
  uint8_t instance_flags;
  void* assoc;
  /* Function bodies only. */
  variable_entry* parameters;
  void* ctor_inits;
  object_lifetime* function_lifetime;
  variable_entry* variable;
  void* function_words[3];
  statement_entry* statement;
  object_lifetime* lifetime;
  constant_entry* constants;
  type_entry* types;
  variable_entry* variables;
  variable_entry* auto_variables;
  label_entry* labels;
  routine_entry* routines;
  asm_entry* asm_entries;
  il_scope* nested_scopes;
  namespace_entry* namespaces;
  using_declaration_entry* using_decls;
  dynamic_init* dynamic_inits;
  local_static_init_entry* local_static_inits;
  vla_dimension_entry* vla_dimensions;
  type_expr_assoc* type_expr_assocs;
  local_scope_ref* local_scope_refs;
  pragma_entry* pragmas;
  int32_t depth; /* the scope stack depth while its entry exists, else -1 */
  template_entry* templates;
};

/* The tails of one scope's lists, kept beside the scope-stack entries. */
struct scope_list_tails {
  constant_entry* constants;
  type_entry* types;
  variable_entry* variables;
  routine_entry* routines;
  asm_entry* asm_entries;
  dynamic_init* dynamic_inits;
  namespace_entry* namespaces;
  using_declaration_entry* using_decls;
  pragma_entry* pragmas;
  template_entry* templates;
};

struct local_scope_ref {
  local_scope_ref* next;
  il_scope* scope;
  uint8_t entry_kind;
  void* entity;
};

enum type_expr_assoc_kind : uint8_t {
  teak_typeof = 1,
  teak_array_bound = 2,
  teak_decltype = 3,
};

struct type_expr_assoc {
  type_expr_assoc* next;
  expr_node* expression;
  uint8_t assoc_kind;
  uint8_t entry_kind;
  type_entry* type;
};

il_scope* alloc_il_scope(uint8_t kind, int32_t entity_number, routine_entry* routine);
void set_scope_kind(il_scope* scope, uint8_t kind, routine_entry* routine);
il_scope* make_class_il_scope(type_entry* class_type);
il_scope* routine_scope(routine_entry* routine);

/* The scope whose list takes an entity (depth -1: derived from the entity), and its tails
   (null when the scope is not on the stack). */
void set_parent_scope_of_entry(source_corresp* entity, uint8_t entry_kind, il_scope* scope);
/* Unlinks an entity's local scope reference from its function body. */
void clear_parent(source_corresp* entity);
/* For a local static promoted out of its function. */
void make_file_scope_entity(source_corresp* entity);
il_scope* parent_scope_of_entity(source_corresp* entity);
il_scope* get_scope_for_list(int32_t depth, source_corresp* entity, scope_list_tails** tails);
void add_to_types_list(type_entry* type, int32_t depth);
void add_to_variables_list(variable_entry* variable, int32_t depth);
void remove_from_variables_list(variable_entry* variable, int32_t depth);
void add_to_routines_list(routine_entry* routine, int32_t depth);
/* A label of the function body whose scope is at the depth. */
void add_to_labels_list(label_entry* label, int32_t function_depth);
void remove_from_routines_list(routine_entry* routine, int32_t depth);
void move_to_end_of_types_list(type_entry* type, int32_t depth);
void add_to_parameters_list(variable_entry* variable);
/* In the current declaration scope, or with the flag clear at file scope. */
void add_to_constants_list(constant_entry* constant, bool in_current_declaration_scope);
void add_to_asm_entries_list(asm_entry* entry);
void add_to_namespaces_list(namespace_entry* entry);
void add_to_using_decls_list(using_declaration_entry* entry, int32_t depth);
void add_dynamic_init_to_file_scope(dynamic_init* init);
variable_entry* make_variable(type_entry* type, uint8_t storage_kind, int32_t depth);
/* A compiler-made variable, listed in front of the declared ones. */
variable_entry* make_temp_variable(type_entry* type, bool is_static);

/* Redeclared routines move to the end of their list in batches, keeping declaration order. */
inline constexpr int32_t routine_move_batch_size = 100;
void move_routine_to_end(routine_entry* routine, int32_t depth);
void process_routine_move_batch();
void reset_routine_move_batch();
/* Registers the batch as a per-translation-unit variable. */
void il_scope_lists_one_time_init();

type_expr_assoc* alloc_type_expr_assoc();
void add_type_expr_assoc(expr_node* expression, uint8_t assoc_kind, type_entry* type, il_scope* body_scope);
expr_node* find_type_expr_assoc(type_entry* type, uint8_t assoc_kind);

void make_vla_dimension(type_entry* array_type, expr_node* size, intptr_t word, const source_position* position);
vla_dimension_entry* find_vla_dimension(type_entry* array_type);
void make_local_static_variable_init(variable_entry* variable, il_scope* scope, uint8_t init_kind,
                                     constant_entry* constant, dynamic_init* init);
local_static_init_entry* find_local_static_variable_init(variable_entry* variable, il_scope* scope);
/* The variable's initializer kind and initializer, looked up in its scope for kind 4. */
void get_variable_init(variable_entry* variable, il_scope* scope, uint8_t* init_kind, void** initializer);

/* Frees a function body's region and what its routine kept of it. */
void release_function_il_region(il_scope* body_scope);
