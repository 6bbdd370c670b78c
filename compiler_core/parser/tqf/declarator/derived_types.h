/* The pointer part of a declarator and the derived type list. A declarator's derived types
   are made outside in: each pointer, reference, array or routine type is linked in front of
   the ones already made and the innermost open link (element, pointed-to or return type) is
   filled last, with the specifier type; then the list is rebuilt into canonical types. Inside
   parentheses the base type is not known yet, so pointer operators make placeholder records
   that the rebuild replaces. */
#pragma once

#include "compiler_core/parser/tqf/decls/decl_parse_state.h"
#include "compiler_core/parser/tqf/types/types.h"

/* In `type_entry::later_flags`: a placeholder or open derived type of a declarator being read. */
inline constexpr uint8_t unfinished_derived_type = 0x01;

/* The list: head the outermost derived type, tail the innermost one whose base link is open. */
struct derived_type_list {
  type_entry* head = nullptr;
  type_entry* tail = nullptr;
};

/* Reads the pointer operators at the current token. Over a known base the result is the
   canonical type; without one, a placeholder chain. `*ptr_to_member_seen` tells whether a
   `C::*` operator was read. */
type_entry* scan_ptr_operators(type_entry* base_type, decl_parse_state* state, bool is_cplusplus,
                               bool lvalue_ref_variant, qualifier_set* pending_quals, bool* ptr_to_member_seen,
                               decl_positions* positions);
/* Reads a qualifier list (cv-qualifiers, restrict, type-qualifier and memory-attribute
   keywords) after a declarator part. */
qualifier_set scan_declarator_qualifiers(decl_positions* positions);
bool starts_declarator_qualifiers();
/* Reads and applies the attributes after a declarator part. */
void scan_declarator_attributes(decl_parse_state* state, type_entry** type_slot);

/* Links `new_type` at the list's open end, checking the combination; answers the innermost
   declarator base type once `new_type` completed the list (and the list was rebuilt). */
type_entry* add_to_derived_type_list(type_entry* new_type, derived_type_list* list, decl_parse_state* state,
                                     bool parameter);

bool check_restrict_target(type_entry* type, const source_position* position);
bool check_declarator_return_type(type_entry* type, decl_parse_state* state, const source_position* position);
void check_return_type_qualifiers(type_entry* type, decl_parse_state* state);
bool is_unfinished_derived_type(const type_entry* type);
/* `type` with `qualifiers`; over an unfinished type, a placeholder the rebuild qualifies. */
type_entry* qualify_declarator_type(type_entry* type, qualifier_set qualifiers);
/* The open base link of a derived type: referenced, pointed-to, element, return or member type. */
type_entry** base_link_of(type_entry* type);
