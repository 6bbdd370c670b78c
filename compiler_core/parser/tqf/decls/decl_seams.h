/* What the declaration spine and the declarators call through a table: the target's placement
   check (it reaches the target adapter's hooks) and function definitions and bodies (a module
   above the parser). The front end's initialisation fills the table; a call through an empty
   slot is an internal error that names the service. The parser's own modules (the entity
   completion, specifiers, initializers, constant expressions, attributes, the "@" placement)
   are called directly; the attribute entry points below keep the declaration code's argument
   order and skip an empty list. */
#pragma once

#include "compiler_core/parser/tqf/decls/decl_parse_state.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"

#include <cstdint>

struct constant_entry;
struct expr_node;
struct variable_entry;

struct declaration_service_table {
  /* The target's check of a declaration's placement and attributes (by mode). */
  void (*check_placement)(type_entry*& type, entity_attribute_record* attributes, const source_position* position,
                          int mode);
  /* A routine declarator that a body follows: the definition up to its closing "}". */
  void (*function_definition)(id_locator* locator, decl_parse_state* state, func_info* info,
                              decl_positions* positions);
  /* The body of a routine declared before, at its "{" (a member function's deferred body). */
  void (*function_body)(routine_entry* routine, func_info* info, uint32_t options);
};
extern declaration_service_table declaration_services;

/* The function definition, through the installed service. */
void define_function(id_locator* locator, decl_parse_state* state, func_info* info, decl_positions* positions);
/* The body of a declared routine, through the installed service. */
void parse_function_body(routine_entry* routine, func_info* info, uint32_t options);

/* The "@" placement at the current token, merged into the declaration's. */
void parse_location(decl_parse_state* state);
/* The placement check, through the installed service. A declaration without a placement or
   target attributes needs no check, so only a declaration that has one stops when no service
   is installed. */
void check_placement(type_entry*& type, entity_attribute_record* attributes, const source_position* position, int mode);

/* Attribute lists at the current token, for the attribute location given. */
attribute_entry* read_attribute_list(uint8_t location);
attribute_entry* read_gnu_attribute_list(uint8_t location);
/* Applies the attributes of a declarator part to the type in the slot; `context` is the
   declaration state. */
void apply_declarator_type_attributes(attribute_entry* attributes, type_entry** type_slot, void* context);
/* The deferred GNU type attributes of a declaration's list, applied to its declared type. */
void apply_deferred_type_attributes(attribute_entry* attributes, type_entry** type_slot, void* context);
/* Attaches the list to the entity (an IL entry of the kind) and applies its attributes. */
void attach_declaration_attributes(attribute_entry* list, void* entity, uint8_t entity_kind);
attribute_entry* copy_declaration_attributes(attribute_entry* list);
bool attribute_stays_with_type(const attribute_entry* attribute);
/* `__asm__("name")` after a declarator. */
void parse_asm_name(decl_parse_state* state);

/* Whether a token can start an attribute list here (then the list is read). */
bool attribute_list_starts();
