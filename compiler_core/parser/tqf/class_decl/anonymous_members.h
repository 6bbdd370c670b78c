/* Anonymous unions and unnamed struct or union members: whether a member declaration without
   declarator declares one, and the promotion of its members into the enclosing class, whose
   name lookup then finds them; each promoted member reaches its field through the unnamed
   field it lies in (`access_path`). */
#pragma once

#include "compiler_core/parser/tqf/decls/decl_parse_state.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"

#include <cstdint>

/* Whether struct and union members without a name are accepted (set by the adapter). */
struct anonymous_member_settings_record {
  bool unnamed_class_members = true;
};
extern anonymous_member_settings_record anonymous_member_settings;

/* Whether the declaration declares an anonymous union or an unnamed class member; sets
   mdf_anonymous_member (and mdf_nonstandard_anonymous_member) in `*declarator_flags`. */
bool check_unnamed_member(decl_parse_state* state, uint8_t* declarator_flags);

/* The unnamed object of an anonymous union (or, with the extension, struct) declared outside
   classes, with the storage class written; its members become names of the current scope. */
void make_anonymous_union_variable(decl_parse_state* state, type_entry* union_type, uint8_t storage_class);

/* Installs the class declarations' answers in the layout's and the special members' hooks. */
void class_decl_one_time_init();

/* Makes the members of the anonymous type of `object` (an unnamed field, or a variable)
   visible in the current scope as members of `owner` (null outside classes). */
void check_anonymous_union_symbols(symbol_entry* object, type_entry* owner, bool nonstandard);

/* Links the unnamed class of an anonymous member to `field`, the unnamed field that holds it,
   for the walks that go from a member out to its enclosing object. */
void link_anonymous_member_object(field_entry* field);
