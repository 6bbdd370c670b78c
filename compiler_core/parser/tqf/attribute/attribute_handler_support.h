/* What the attribute handlers share: disabling an attribute, reading its integer arguments,
   the function type an attribute on an entity modifies, and the parameters of a routine type
   as the GNU attributes count them. */
#pragma once

#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"

#include <cstdint>

struct decl_parse_state;

void disable_attribute(attribute_entry* attribute);
/* Written right after a class key or after a class body. */
bool attribute_at_tag_head(const attribute_entry* attribute);
/* Warning or error 1835 "attribute does not apply here"; the attribute is disabled. */
void reject_attribute_here(attribute_entry* attribute, diag_severity severity);
/* While attributes are attached to a declared entity that is a type: a handler changes that
   type itself instead of making an attributed copy. */
bool attribute_on_declared_type();
/* The declaration the attribute was written in, while its handler runs; null for none. */
decl_parse_state* attribute_declaration_state(const attribute_entry* attribute);

/* The integer value of an argument in [low, high]; false (disabled, reported unless the value
   is unknown) otherwise. */
bool attr_integer_arg_value(const attribute_arg_entry* argument, attribute_entry* attribute, int64_t low, int64_t high,
                            int64_t* value);
/* The argument's narrow string in file-scope IL storage. */
const char* attr_string_arg_copy(const attribute_arg_entry* argument);

/* The function type the attribute modifies on the entity: a private copy of the function type
   of the entity's type (or of the function type it points to), which replaces it there, so that
   the attribute changes only this declaration. Null (warning 1142, disabled) for a non-function
   type. A type entity may be replaced in `*entity`. */
type_entry* attr_function_type_of_entity(uint8_t entity_kind, void** entity, attribute_entry* attribute);

/* Sets or clears the weak flag of a variable or routine (which the target and the folding
   read). */
void set_weak_flag(void* entity, uint8_t entity_kind, bool weak);

/* Parameter `number` (from 1) of a prototyped routine type, or null past the last. */
param_type_entry* routine_parameter(type_entry* routine_type, uint32_t number);
