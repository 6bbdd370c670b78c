/* Work that waits for more of the program: the variable-length array bounds of a prototype that
   its definition fixes up, the checks of types that wait for a class to be completed, messages
   that wait until it is known whether a declaration is a definition, the block-scope extern
   declarations of a scope, the token ranges of a template's members, and the operator-overloading
   decisions that an instantiation repeats. */
#pragma once

#include "compiler_core/parser/tqf/il/source_position.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"

#include <cstdint>

struct vla_fixup_record {
  vla_fixup_record* next;
  type_entry* array_type; /* null when the bound belongs to a parameter's declaration */
  expr_node* bound;
  symbol_entry* parameter;
  source_position position;
};

enum dependent_fixup_kind : uint8_t {
  dfk_param_abstract_class = 0,
  dfk_abstract_return = 1,
  dfk_array_size = 2,
  dfk_abstract_array_element = 3,
};

struct dependent_type_fixup {
  dependent_type_fixup* next;
  source_position position;
  uint8_t kind;
  uint8_t entry_kind; /* iek_param_type for kind 0, iek_type otherwise */
  void* entity;
};

struct deferred_message {
  deferred_message* next;
  source_position position;
  int32_t number;
};

/* What declaration processing keeps about one declaration while it decides what it is. */
struct declaration_diagnostics {
  int32_t word;
  void* list;
  source_position position;
  deferred_message* messages;
  int32_t minus_one;
  int32_t words[2];
  uint8_t flags; /* ddf_in_error */
  bool flag;
  void* fields[2];
};
inline constexpr uint8_t ddf_in_error = 0x04;

struct block_extern_record {
  block_extern_record* next;
  symbol_entry* symbol;
  uint8_t flag;
  void* entity;
};

struct template_cache_segment {
  template_cache_segment* next;
  void* construct;
  void* token_cache;
  int32_t first_seq;
  int32_t last_seq;
  void* token_before;
  void* last_token;
  uint8_t keep;
  uint8_t default_argument;
  uint8_t keep_in_place;
};

/* A scope node of function template instantiation scopes; its first word links the free list. */
struct scope_node {
  scope_node* next;
  void* words_a[3];
  int32_t minus_one;
  void* words_b[5];
};

struct operator_overload_decision {
  operator_overload_decision* previous;
  operator_overload_decision* next;
  uintptr_t first_key;
  uintptr_t second_key;
  symbol_entry* chosen; /* null: no overloaded operator was chosen */
};

/* The decisions of one template, sorted by (first key, second key), with the record last
   inserted and the record last found by an instantiation (null before its first lookup). */
struct operator_decision_list {
  operator_overload_decision* first;
  operator_overload_decision* cursor;
  operator_overload_decision* found;
};

void add_vla_fixup_entry(type_entry* array_type, expr_node* bound, symbol_entry* parameter,
                         const source_position& position);
void free_vla_fixup_list(vla_fixup_record* first);

void add_to_dependent_type_fixup_list(type_entry* type, uint8_t kind, void* entity, uint8_t entry_kind,
                                      const source_position* position);
/* Runs the fix-ups of the symbol's class that can run now, until none is left. */
void check_dependent_type_fixup_list(symbol_entry* symbol);
/* The fix-up list kept for the class or enumeration `symbol` stands for. */
dependent_type_fixup*& dependent_type_fixups_of(symbol_entry* symbol);

void init_positioned_list_record(declaration_diagnostics* record);
void add_deferred_diagnostic(declaration_diagnostics* record, int32_t number, const source_position& position);
void issue_deferred_diagnostics(declaration_diagnostics* record);
/* The severity of deferred messages of a declaration that is not in error, in strict mode; 2
   silences them. */
extern int32_t deferred_strict_severity;

block_extern_record* record_block_extern();

template_cache_segment* alloc_template_cache_segment(void* construct, void* token_cache);
/* Whether a class template's prototype is being parsed from its kept definition. */
bool prototype_instantiation_in_progress();
void free_template_cache_segment(template_cache_segment* segment);

scope_node* alloc_scope_node();
void free_scope_node(scope_node* node);

/* The list of the template being declared, or of the instantiation being made. */
void record_operator_overload_decision(symbol_entry* chosen, uintptr_t first_key, uintptr_t second_key);
operator_overload_decision* find_operator_overload_decision(uintptr_t first_key, uintptr_t second_key);
void insert_operator_decision(operator_decision_list* list, symbol_entry* chosen, uintptr_t first_key,
                              uintptr_t second_key);
operator_overload_decision* look_up_operator_decision(operator_decision_list* list, uintptr_t first_key,
                                                      uintptr_t second_key);

void pending_work_reset();
