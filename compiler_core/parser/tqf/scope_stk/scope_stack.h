/* The scope stack: one entry per scope open at the current point of the source, from the file
   scope (entry 0) to the innermost. An entry ties the scope to its IL scope, its IL region and
   its object lifetime, and keeps the bookkeeping of declarations while the scope is open.
   Entries are addressed by depth, never by pointer across a push: the array moves as it grows. */
#pragma once

#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"

#include <cstdint>

/* Stack-only scope kinds, beside the IL scope kinds of il_scopes.h. */
enum stack_scope_kind : uint8_t {
  sk_namespace_extension = 4,
  sk_namespace_reactivation = 5,
  sk_class_reactivation = 7,
  sk_template_instantiation = 9,
  sk_instantiation_boundary = 10,
  sk_pragma_rescan = 11,
  sk_routine_access = 12,
};

/* A class's scope, entered at its definition or reactivated for a member defined outside it. */
inline bool is_class_scope(uint8_t kind) { return kind == sk_class || kind == sk_class_reactivation; }

/* Flag bits, named by the byte (1-7) they live in. */
enum scope_flag : uint8_t {
  sf1_using_directives_seen = 0x04,
  sf1_local_context = 0x08,
  sf1_template_param_hiding_is_error = 0x10,
  sf1_redeclaration_allowed = 0x40, /* condition and for-init scopes */
  sf1_special_context = 0x80,
  sf1_for_init_block = 0x20,
  sf2_template_definition_context = 0x02,
  sf2_template_context = 0x06,
  sf2_in_flagged_class = 0x08,
  sf2_template_body_context = 0x10,
  sf2_records_entity_uses = 0x20,
  sf2_context_flag = 0x40,
  sf2_defers_access_checks = 0x80,
  sf3_intermediate_instantiation = 0x01,
  sf3_prototype_instantiation = 0x02,
  sf3_statement_expression_block = 0x04,
  sf3_function_try_handler = 0x08,
  sf3_inline_namespace = 0x10,
  sf3_for_init_scope = 0x40,
  sf3_named_return_value_candidate = 0x80, /* function bodies */
  sf4_language_linkage = 0x30,
  sf4_in_linkage_block = 0x40,
  sf5_option_bit0 = 0x01,
  sf5_nested_instantiation = 0x02,
  sf5_skip_wrapup = 0x08,
  sf5_lower_when_popped = 0x10,
  sf5_release_il_when_popped = 0x20,
};

inline constexpr uint8_t linkage_cplusplus = 2;
inline constexpr uint8_t linkage_c = 3;

/* Push options. */
enum push_option : uint16_t {
  po_keep_template_context = 0x0001,
  po_template_context = 0x0006,
  po_skip_wrapup = 0x0008,
  po_no_template_il_scope = 0x0200,
  po_flag_byte6 = 0x0400,
  po_template_body = 0x0800,
  po_no_access_scope = 0x1000,
};

struct symbol_list_node {
  symbol_list_node* next;
  symbol_entry* symbol;
};

struct for_init_hiding;
struct string_literal_table;

struct scope_stack_entry {
  int32_t number;
  uint8_t kind;
  uint8_t flags[8]; /* flags[1] .. flags[7]; flags[0] unused so that byte n is flags[n] */
  scope_pointers_block* pointers_block; /* null: own_pointers_block */
  scope_pointers_block own_pointers_block;
  il_scope* il_scope_value;
  int32_t region;
  int32_t saved_region;
  type_entry* assoc_type;
  routine_entry* assoc_routine;
  namespace_entry* assoc_namespace;
  void* vla_fixups;
  void* block_extern_records;
  void* expr_scope_record;
  constant_entry** local_constants_table;
  void* class_pending_tail;
  void* parameters_tail;
  void* auto_variables_tail;
  void* labels_tail;
  il_scope* nested_il_scopes_head;
  il_scope* nested_il_scopes_tail;
  int32_t saved_decl_scope_depth;
  int32_t template_decl_scope_depth_here;
  int32_t saved_instantiation_scope_depth;
  symbol_entry* symbol1;
  symbol_entry* symbol2;
  void* template_args;
  source_position start_position;
  int32_t function_scope_depth_here;
  void* instantiation_info; /* its first word is the template parameter list */
  int32_t statement_word;
  void* pending_pragmas;
  void* curr_construct_pragmas;
  int32_t saved_access_scope_depth;
  void* deferred_access_checks_head;
  void* deferred_access_checks_tail;
  int32_t saved_deferred_access_scope_depth;
  void* saved_expr_stack_entry;
  object_lifetime* lifetime;
  object_lifetime* saved_object_lifetime;
  void* free_lifetimes;
  int32_t lookup_word;
  int32_t namespace_scope_depth_here;
  int32_t reuse_count;
  void* active_using_directives;
  void* visible_using_directives;
  int32_t parent_depth;
  int32_t outer_instantiation_depth;
  int32_t instantiation_value;
  int32_t saved_curr_scope_depth;
  int32_t orig_depth;
  int32_t saved_access_scope_depth2;
  void* template_cache_segments_head;
  void* template_cache_segments_tail;
  void* class_decl_word;
  for_init_hiding* for_init_hidings;
  void* template_word;
  int32_t nesting_count;
  void* overload_decision_cursor;
  void* pack_expansion_cursor;
  void* unexpanded_pack_uses;
  void* saved_pack_expansion_stack;
  int32_t decl_word;
  symbol_list_node** local_names; /* function body: 16 buckets */
  int32_t unnamed_counter;        /* other scopes */
  int32_t closure_counter;
  string_literal_table* string_literals;
  int32_t string_literal_counter;
  void* function_aux_record;
  /* Function body: the static arrays holding the routine's name, made on first use of
     __func__ or __FUNCTION__ (0), __PRETTY_FUNCTION__ (1) and a fourth token (2). */
  variable_entry* function_name_variables[3];
  intptr_t class_definition_state[6];
  void* first_parameter_record;
};

inline constexpr int32_t scope_stack_increment = 30;

extern scope_stack_entry* scope_stack;
extern int32_t scope_stack_capacity;
extern int32_t scope_depth;
extern int32_t curr_scope_depth;
extern int32_t decl_scope_depth;
extern int32_t function_scope_depth;
extern il_scope* curr_function_il_scope;
extern int32_t namespace_scope_depth;
extern int32_t template_decl_scope_depth;
extern int32_t instantiation_scope_depth;
extern int32_t access_scope_depth;
extern int32_t deferred_access_scope_depth;
extern int32_t in_local_context;
extern int32_t class_scope_count;
/* The file scope's pointers block of the current translation unit. */
extern scope_pointers_block file_scope_pointers_block;

/* Statements: drops the pending branch and label records kept for the goto checks of a function
   body (C++), when the body's scope is popped. */
extern void (*finish_function_branch_checks)(il_scope* routine_scope);

inline scope_pointers_block* pointers_block_of(scope_stack_entry& entry) {
  return entry.pointers_block ? entry.pointers_block : &entry.own_pointers_block;
}

il_scope* push_scope_full(int32_t number, uint8_t kind, type_entry* assoc_type, routine_entry* assoc_routine,
                          namespace_entry* assoc_namespace, symbol_entry* symbol1, symbol_entry* symbol2,
                          void* template_args, void* instantiation_info, object_lifetime* lifetime, uint16_t options);
il_scope* push_scope_of_kind(uint8_t kind, int32_t number, type_entry* assoc_type, routine_entry* assoc_routine);
il_scope* push_block_scope_with_lifetime(object_lifetime* lifetime);
il_scope* push_for_init_scope();
void push_file_scope(bool skip_wrapup);
il_scope* push_namespace_scope(uint8_t kind, namespace_entry* namespace_value);
void pop_namespace_scope();
void push_template_declaration_scope(void* instantiation_info, bool without_il_scope);
void pop_scope();
void push_linkage(uint8_t linkage);
void pop_linkage();

/* The depth of the entry whose number is the symbol's scope number, or -1; sets `*in_local`
   when that scope lies in a function. */
int32_t find_declaring_scope(const symbol_entry* symbol, bool* in_local);

/* Installs the scope stack's answers to the questions of the IL modules (il/unit_services.h). */
void install_scope_stack_answers();
/* Sets the state to its values before the first push. */
void scope_stack_reset();
void scope_stack_one_time_init();
/* Gives the array back at the end of the front end's work. */
void release_scope_stack_array();
