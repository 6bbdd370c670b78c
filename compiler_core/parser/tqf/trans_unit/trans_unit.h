/* Translation units: one record per unit of a compilation, the registry of front-end
   variables whose values each unit keeps for itself, and the switching between units that
   saves one unit's values and restores another's. The driver that parses and wraps the units
   up (fe_init) is built on this. */
#pragma once

#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"

#include <cstddef>
#include <cstdint>

struct il_scope;
struct namespace_entry;
struct source_file_entry;

inline constexpr int32_t il_header_copy_words = 21;

struct class_item_node {
  class_item_node* next;
  void* item;
};

struct translation_unit {
  translation_unit* next;
  il_scope* file_scope;
  unsigned char* saved_variables;
  /* The unit's file-scope pointers block: the live one while the unit is current. */
  scope_pointers_block* scope_state;
  source_file_entry* primary_source_file;
  void* il_header_copy[il_header_copy_words];
  class_item_node* class_items;
  void* instantiation_request;
  bool compiled_in_own_right;
  bool instantiations_pending;
  /* The unit's value of the unique-id text. */
  const char** unique_id;
  int32_t il_region;
  /* The namespace the unit's unique internal names are nested in, made on first use. */
  namespace_entry* internal_namespace;
};

/* One registered per-unit variable. */
struct trans_unit_variable {
  trans_unit_variable* next;
  void* address;
  uint32_t size;
  uint32_t block_offset;
  /* Offset of a pointer field of translation_unit that points at the unit's value, or 0. */
  uint32_t record_field;
};

extern translation_unit* primary_translation_unit;
extern translation_unit* last_translation_unit;
/* Entries on the switch stack whose unit is not the primary one. */
extern int32_t trans_unit_switch_depth;
extern bool instantiation_units_exist;

/* The module's own per-unit variables. */
extern int32_t is_primary_translation_unit;
extern const char* trans_unit_source_name;
extern int32_t unit_opened_for_request;

/* Registers a variable whose value each unit keeps; only before the first unit exists. */
void f_register_trans_unit_variable(void* address, size_t size, size_t record_field);
/* The total size of the saved-variable block of every unit. */
uint32_t trans_unit_block_size();

translation_unit* alloc_trans_unit();
void save_trans_unit_state(translation_unit* unit);
void restore_trans_unit_state(translation_unit* unit);
void set_current_trans_unit(translation_unit* unit);
void push_trans_unit(translation_unit* unit);
void restore_previous_trans_unit();
/* Switches to the unit of the symbol unless it is current; answers whether it pushed. */
bool switch_to_symbol_trans_unit(symbol_entry* symbol);
/* Appends a new unit to the list of units (the first becomes the primary one). */
void append_trans_unit(translation_unit* unit);
/* The units on the switch stack, innermost first, for checks. */
int32_t trans_unit_switch_stack_size();

/* Four-word list nodes from one free list, cleared when taken. */
struct zeroed_list_node {
  zeroed_list_node* link;
  void* words[3];
};
zeroed_list_node* alloc_zeroed_list_node();
void free_list_node(zeroed_list_node* node);

/* The source files named after the primary one; the primary name sits in the element
   before the first. */
void set_further_source_files(const char** names, int32_t count);
extern const char** further_source_files;
extern int32_t further_source_file_count;

/* Early initialisation: no variables registered, no units, no free nodes. */
void init_trans_unit_module();
/* Before the first unit: no current, primary or last unit, an empty switch stack. */
void reset_trans_unit_list();
/* Registers the module's own per-unit variables and installs its answers to the IL. */
void register_trans_unit_variables();

/* The unit's file-scope IL region; the file scope of the current unit; its source name. */
int32_t translation_unit_file_scope_region(translation_unit* unit);
void set_unit_file_scope(il_scope* scope);
const char* translation_unit_source_file_name();
