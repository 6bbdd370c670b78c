/* Type names — the types of casts, sizeof, template and attribute arguments — read as
   declaration specifiers and an optional abstract declarator in a state of their own; the
   auto-type check and the types of the simple type keywords that declarations share. */
#pragma once

#include "compiler_core/parser/tqf/decls/decl_parse_state.h"

struct type_entry;

/* The declaration's specifier, declarator and declared types become the error type. */
void make_state_types_errors(decl_parse_state* state);
/* Specifier options with the attribute syntaxes the language enables. */
uint32_t with_attribute_syntaxes(uint32_t options);
/* Reads specifiers and an optional abstract declarator into `state`. */
void scan_type_name_into(decl_parse_state* state);
/* A type name with its own state. */
type_entry* scan_type_name();
/* As scan_type_name; the template-argument context from `template_argument`; whether the type
   is cv-qualified at its top level; with `defines_out`, whether it defined a type (instead of
   message 255). */
type_entry* scan_type_name_with_qualifiers(bool template_argument, bool* qualified_out, bool* defines_out);
/* The variant for `sizeof`, with the dimension mode of its array bounds. */
type_entry* scan_sizeof_type_name(bool dimension_mode);
type_entry* scan_template_argument_type_name();
/* The type of a new-expression: pointers and array bounds after the specifiers, the first bound
   a value computed at run time or a constant (an array type holding its bound expression for
   the former); a "(" ends it. */
type_entry* scan_new_type_id();
/* Attributes written in a type name go to its type. */
void apply_type_name_attributes(decl_parse_state* state);
/* Message 255 when the specifiers defined a type where C++ allows none. */
void check_type_definition_not_allowed(decl_parse_state* state);
/* An auto type that nothing deduced: 1598 or 1593, and the declaration's types become errors. */
void f_check_use_of_auto_type(decl_parse_state* state);
/* The type of the simple type keyword at the current token (C++ functional casts), or null. */
type_entry* simple_type_keyword_type();
