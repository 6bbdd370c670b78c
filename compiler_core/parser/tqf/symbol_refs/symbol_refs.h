/* Recording of symbol declarations and references: a declaration keeps the symbol's definition
   position and sequence number current; a reference marks the symbol and its entity referenced
   and used, and is where use before set, uses of deprecated entities and references to deleted
   functions are reported. */
#pragma once

#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"

#include <cstdint>

struct parameter_decl_record;

/* Reference kinds of a declaration or reference. */
enum symbol_reference_kind : uint32_t {
  srk_declaration = 0x1,
  srk_definition = 0x2,
  srk_reference = 0x4,
  srk_value_read = 0x8,
  srk_value_modified = 0x10,
  srk_address_taken = 0x20,
  srk_other_use = 0x40,
  srk_implicit = 0x80,
  srk_friend = 0x100,
  srk_tentative = 0x200,
  srk_default_initialized = 0x800,
  srk_value_access_a = 0x2000,
  srk_template_declaration = 0x8000,
  srk_value_access_b = 0x10000,
};

/* Symbol flags of the declaration and reference record. */
inline constexpr uint8_t sfa_referenced = 0x01;
inline constexpr uint8_t sfa_defined = 0x02;
/* A variable symbol's use byte (bytes[0]). */
inline constexpr uint8_t svu_value_set = 0x01;
inline constexpr uint8_t svu_value_used = 0x02;
/* Variable marks the recording reads and writes (flags[1] of the variable entry). */
inline constexpr uint8_t vf1_set_more_than_once = 0x04;
inline constexpr uint8_t vf1_used_after_initialization = 0x10;
inline constexpr uint8_t vf1_use_before_set_checked = 0x20;
/* A scope in which a use may follow a set that the parse cannot see (a loop or a label);
   flags[3] of a scope stack entry, set by the statement code. */
inline constexpr uint8_t sf3_set_before_use_unprovable = 0x20;

void record_symbol_declaration(uint32_t flags, symbol_entry* symbol, const source_position& position,
                               uintptr_t ignored, bool update_source_entry);
void record_symbol_reference(uint32_t flags, symbol_entry* symbol, const source_position& position, bool is_use);
void record_symbol_reference_full(uint32_t flags, symbol_entry* symbol, const source_position& position, bool is_use,
                                  source_corresp* source_entry);
/* Gives each parameter symbol of the list a sequence number when it has none. */
void number_symbols_for_xref(parameter_decl_record* list);
void record_variable_set(symbol_entry* symbol);

/* A constructor, destructor or assignment a construct calls without naming it: the routine is
   used, and its access checked when asked. */
void record_special_member_reference(routine_entry* routine, const source_position* position, bool check_access);

/* The references to special members of classes. */
void reference_special_member(symbol_entry* symbol, const source_position& position, type_entry* class_type,
                              routine_entry* last_routine, bool mark_used, bool use_argument, bool check_access,
                              bool* error_out);
bool reference_class_destructor(type_entry* class_type, const source_position& position, bool use_argument,
                                bool* error_out);
