/* `#pragma pack`: the packing alignment that classes defined afterwards receive, and a stack
   of saved values with optional names. */
#pragma once

#include <cstdint>

struct pending_pragma;
struct statement_entry;
struct pack_stack_entry;

/* What a function body or a class template instantiation saves around itself. */
struct saved_pack_state {
  uint8_t value;
  pack_stack_entry* top;
};

/* The current value, or the default packing alignment when none is set. */
uint8_t curr_pack_alignment();
/* The current value; 0 when not set. */
uint8_t current_pack_value();
void save_pack_state(uint8_t value, saved_pack_state* saved);
void restore_pack_state(const saved_pack_state& saved);

void push_pack_entry(const char* name, uint8_t value);
void pop_pack_entry();
/* The topmost entry with the name (the top entry for a null name); null when none. */
pack_stack_entry* find_pack_entry(const char* name);
/* The saved value of an entry. */
uint8_t pack_entry_value(const pack_stack_entry* entry);

void pack_pragma_handler(pending_pragma* pragma, void* entity, statement_entry* statement);

/* The per-run and per-unit resets of the pack state. */
void clear_pack_free_list();
void reset_pack_state();
/* Registers the value and the stack as per-translation-unit variables. */
void register_pack_variables();
