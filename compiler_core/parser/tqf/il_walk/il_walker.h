/* The IL walker: visits an IL entry and everything it owns, entry by entry, with callbacks
   that copy, redirect or mark what they see. Visit marks are flipped, never cleared: a walk
   sets every mark it reaches to its polarity, so the next walk from the same root flips them
   back. Every entry point saves and restores the whole walk state, so callbacks may nest walks. */
#pragma once

#include "compiler_core/parser/tqf/il_walk/il_child_table.h"

#include <cstddef>
#include <cstdint>

struct il_scope;
struct macro_entry;
struct macro_table_node;
struct routine_entry;
struct routine_local_entities;
struct type_entry;

using walk_entry_callback = int (*)(void* entry, uint8_t kind);
using walk_pointer_callback = void* (*)(void* pointer, uint8_t kind);
using walk_string_callback = void (*)(const char* text, uint8_t text_kind, size_t length);

struct il_walk_state {
  walk_entry_callback pre_walk_callback;
  walk_entry_callback post_walk_callback;
  walk_pointer_callback entry_ptr_callback;
  walk_pointer_callback list_link_callback;
  walk_string_callback string_callback;
  bool walking_file_scope_il;
  bool walking_secondary_unit;
  uint8_t walk_mark_polarity;
};

extern il_walk_state il_walk;

/* Saves the walk state when a walk starts and restores it on every way out. */
class saved_walk_state {
public:
  saved_walk_state() : saved(il_walk) {}
  ~saved_walk_state() { il_walk = saved; }
  saved_walk_state(const saved_walk_state&) = delete;
  saved_walk_state& operator=(const saved_walk_state&) = delete;

private:
  il_walk_state saved;
};

/* What the whole file-scope walk visits beside the file scope and the source files; their
   owners (declarations, the preprocessor, the cross-unit copy) fill them. */
struct il_walk_roots {
  routine_entry* main_routine;
  macro_entry* macros;
  type_entry* file_scope_types;
  macro_table_node* macro_table_root;
};
extern il_walk_roots il_roots;

/* The routine-local entity lists of the current translation unit, oldest first. */
extern routine_local_entities* routine_local_entity_lists;
extern routine_local_entities* routine_local_entity_lists_tail;

/* Set while the needed entities of the file scope are marked (read by the marking walks). */
extern bool marking_at_end_of_file_scope;
/* The body scope of the routine being processed by a scope-tree or marking walk. */
extern il_scope* curr_routine_scope;

/* The step of every walk: returns the pre- or post-walk callback's result, else 0. */
int walk_entry_and_subtree(void* entry, uint8_t kind);

void walk_entry_with_callbacks(walk_entry_callback post_walk_callback, walk_string_callback string_callback,
                               walk_pointer_callback entry_ptr_callback, walk_pointer_callback list_link_callback,
                               walk_entry_callback pre_walk_callback, void* entry, uint8_t kind);
void walk_region_scope_with_callbacks(int32_t region, walk_entry_callback post_walk_callback,
                                      walk_string_callback string_callback, walk_pointer_callback entry_ptr_callback,
                                      walk_pointer_callback list_link_callback, walk_entry_callback pre_walk_callback);
void walk_file_scope_il_with_callbacks(walk_entry_callback post_walk_callback, walk_string_callback string_callback,
                                       walk_pointer_callback entry_ptr_callback,
                                       walk_pointer_callback list_link_callback,
                                       walk_entry_callback pre_walk_callback);
/* Redirects the fields of one entry through the callbacks without descending: an owned list
   gives only its head, and the entry's own next link goes through `list_link_callback`. */
void walk_entry_pointers_with_callbacks(void* entry, uint8_t kind, walk_pointer_callback entry_ptr_callback,
                                        walk_pointer_callback list_link_callback);

/* The orphan lists are walked in this kind order (a parameter list after its parameters). */
inline constexpr uint8_t orphan_walk_kinds[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                                                17, 18, 19, 20, 21, 22, 26, 27, 28, 29, 33, 34, 35, 36, 37, 38,
                                                39, 40, 41, 42, 46, 47, 48, 50, 57, 56, 58, 59, 67};

/* Calls `callback` with the type list of every routine-local entity record and of every
   routine body and block scope below `scope`. */
void walk_scope_tree(il_scope* scope, void (*callback)(type_entry* types));
/* The body scope of a routine, or null when it has no body region. */
il_scope* routine_body_scope(const routine_entry* routine);

void init_il_walk();
/* init_il_walk, and the registration of the walk roots as per-translation-unit variables. */
void il_walk_one_time_init();
