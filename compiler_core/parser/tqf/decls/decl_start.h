/* Whether the tokens ahead begin a declaration or a type specifier, what type a name ahead
   denotes, the old `overload` keyword, and the side lists of a declaration state: qualifiers
   written where they mean nothing, attributes where none are allowed, pending actions. */
#pragma once

#include "compiler_core/parser/tqf/decls/decl_parse_state.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"

#include <cstdint>

/* Options of `starts_declaration`. */
enum starts_declaration_option : uint32_t {
  sdo_strict = 0x1,
  /* An identifier followed by what can be a declarator is taken as a declaration. */
  sdo_identifier_declarator = 0x2,
};

bool starts_declaration(uint32_t options);
bool starts_type_specifier(bool include_hidden);
/* The type symbol the name at the current token denotes, or null. */
symbol_entry* find_type_name(bool option_a, bool option_b, bool no_use_record);
/* The test's answer for the token after the current one (a leading `__extension__`), which stays
   current. */
bool test_after_current_token(bool (*test)(uint32_t options), uint32_t options);
bool read_overload_anachronism();
void reject_attributes_here(attribute_list* list);
void report_meaningless_qualifiers(decl_parse_state* state);
/* Gives the attribute lists of a parameter's declaration to its parameter record; the state's
   declared type becomes the parameter's type (a handler may have replaced it). */
void apply_attributes_to_routine_declarator(decl_parse_state* state, param_type_entry* param);

/* The code of the token after the current one, which stays current. */
uint16_t peek_next_token_code();
/* The innermost visible symbol of the name space, fields aside (C only; C++ names go through
   lookup). */
symbol_entry* visible_c_symbol(const identifier_entry* identifier, uint8_t name_space);
/* The strict-mode discretionary severity: a discretionary error with "strict", else a warning. */
diag_severity strict_discretionary_severity();
