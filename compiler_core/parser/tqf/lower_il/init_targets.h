/* Initialization targets: the object a lowered initialization writes into, named by a variable
   (or the object a pointer variable points to, or a new exception object) and a path of member,
   base-class and element steps, possibly a run of repeated elements. The same description,
   copied into a destructible-entity descriptor, names an object for its later destruction. */
#pragma once

#include "compiler_core/parser/tqf/il/expr_nodes.h"

#include <cstdint>

struct ctor_init;

/* One step of a path; `next` leads outward. */
struct pos_descr {
  pos_descr* next;
  type_entry* subobject_type;
  uint64_t element_index;
  field_entry* field;
  void* base;
};

struct init_target {
  variable_entry* variable;
  variable_entry* exception_object_variable;
  bool is_exception_object;
  bool through_pointer;
  bool is_repeat;
  bool has_base_position;
  bool record_constructed_object;
  type_entry* object_type;
  /* Innermost step first. */
  pos_descr* path;
  uint64_t repeat_count;
  type_entry* element_type;
};

struct dynamic_init;

struct destructible_entity_descr {
  destructible_entity_descr* next;
  init_target target;
  dynamic_init* outer_cleanup;
  variable_entry* state_variable;
  void* condition_chain;
  bool used;
  bool has_construction_table_argument;
  bool construction_table_entry_is_direct;
  variable_entry* construction_table;
  void* constructor_initializer;
};

/* What a compiler-generated copy reads from: exactly one of the three. */
struct copy_source_descr {
  ctor_init* constructor_initializer;
  variable_entry* variable;
  bool current_exception;
};

void init_target_for_variable(init_target* target, variable_entry* variable);
void init_target_through_variable(init_target* target, variable_entry* variable);
void init_target_for_exception_object(init_target* target, type_entry* type);

/* Steps come from a free list and go back to it. */
pos_descr* alloc_pos_descr();
void free_pos_descr_path(pos_descr* path);
pos_descr* copy_pos_descr_path(pos_descr* path);
/* The type of the object the target names: its innermost step's, else its object type. */
type_entry* init_target_type(const init_target* target);

destructible_entity_descr* alloc_destructible_entity_descr(const init_target* target);
void free_destructible_entity_descr(destructible_entity_descr* descr);

void modify_ctor_init_pos_descr(pos_descr* step, init_target* target, ctor_init* initializer);
expr_node* lvalue_for_path(expr_node* object, pos_descr* path, bool strip_const, bool is_pointer);
/* An lvalue cast, or a cast of the pointer, that drops `const` so initialization may write. */
expr_node* remove_const_for_init(expr_node* expression);
expr_node* lvalue_for_init_target(init_target* target, bool want_lvalue, bool strip_const);
expr_node* address_of_init_target(init_target* target, bool strip_const);
variable_entry* var_for_copy_constructor_source();
expr_node* copy_source_lvalue(copy_source_descr* source, init_target* target, bool use_catch_entry, bool want_lvalue);
/* The address of the exception being handled (a void pointer) from the run-time library's
   unwind control block: "__cxa_begin_catch" enters the handler (`use_catch_entry`), else
   "__cxa_get_exception_ptr" only looks at it. */
expr_node* current_exception_pointer(bool use_catch_entry);
/* The number of elements the target spans, as a constant or variable of the kind; null when it
   is no array or repeat. */
expr_node* element_count_expr(init_target* target, uint8_t size_int_kind);

/* The free lists start empty for each unit. */
void init_targets_reset_unit();
