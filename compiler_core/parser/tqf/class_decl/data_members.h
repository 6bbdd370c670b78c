/* Data members: the width of a bit-field, the checks of a member's type, and the field that
   each nonstatic member adds to its class, with the summary the class keeps of its members. */
#pragma once

#include "compiler_core/parser/tqf/class_decl/class_def_state.h"
#include "compiler_core/parser/tqf/decls/decl_parse_state.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"

#include <cstdint>

/* A nonstatic data declarator: reads an optional ": width" and enters the field. */
void declare_bit_field_or_field(decl_parse_state* state, id_locator* locator, class_def_state* class_state);
/* Enters the declarator of `state` as a field of the class, declared in the scope at `depth`. */
field_entry* declare_field(int32_t depth, decl_parse_state* state, id_locator* locator, class_def_state* class_state);
/* Checks the state's declared type as the type of a member; replaces it where it cannot be. */
void check_field_type(class_def_state* class_state, id_locator* locator, decl_parse_state* state, bool is_bit_field);
/* Whether a member of the type (a class, or an array of one) may be a union member: its class
   has no constructor, a trivial destructor and a trivial copy assignment. Otherwise 294 (1398
   for a member of an anonymous member); false when that is an error. */
bool check_union_member_class(type_entry* type, bool anonymous_member, const source_position& position);
/* An unnamed field of the error type at the current position, appended to the class. */
void declare_error_field(type_entry* class_type, field_entry** last_field);

/* Class flag of a struct or union whose last member is an array of unknown bound, or a member
   whose own type has one. */
inline constexpr uint8_t cf4_flexible_array_member = 0x08;
bool has_flexible_array_member(type_entry* class_type);
