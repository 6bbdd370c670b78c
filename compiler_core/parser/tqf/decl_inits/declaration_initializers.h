/* Initializers of declared variables: the entry the declaration routines call after "=", the
   scalar, string and aggregate forms, compound literals, and the check of declarations that
   have none. An initialization ends as a constant for the object's initial image or as a
   dynamic initialization run when the program reaches the declaration. */
#pragma once

#include "compiler_core/parser/tqf/decls/decl_parse_state.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"

#include <cstdint>

struct initializer_scan_state;
struct initializer_cursor;

/* The current token follows "=". `linkage` is 0 none, 1 internal, 2 external; `ranges` (may
   be null) receives the initializer's end; `external_entity` (may be null) is the record joining
   the declarations of an entity with linkage. `out_incomplete_array` is set when the type was
   incomplete or an array of unknown bound could not be completed. */
void scan_declaration_initializer(decl_parse_state* state, const source_position& position, int linkage,
                                  symbol_entry* external_entity, bool direct_init, bool* out_incomplete_array,
                                  source_range* ranges);

/* One non-aggregate value for `*in_out_type`: a constant, or null when it became a dynamic
   initialization (in `*in_out_dynamic_init`). */
constant_entry* scan_simple_initializer(initializer_cursor* cursor, decl_parse_state* state,
                                        initializer_scan_state* scan_state, bool allow_nonconstant,
                                        bool static_storage, bool const_object, type_entry** in_out_type,
                                        dynamic_init** in_out_dynamic_init);

/* A string literal for a character array: true when it was the initializer and was consumed. */
bool scan_string_initializer(initializer_cursor* cursor, type_entry** in_out_type, constant_entry** result,
                             initializer_scan_state* scan_state);
/* Whether the string fits the character array, completing an array of unknown bound and
   cutting a C string whose NUL does not fit. With `out_too_long`, a longer string is reported
   there instead of failing. */
bool fit_string_to_char_array(type_entry** in_out_type, constant_entry* string, bool* out_too_long);
/* The array type with `count` elements. */
void make_array_type_with_bound(type_entry** in_out_type, uint64_t count);
/* The variable takes the completed array type (error 1345 when it is still incomplete); with
   linkage the external entity of its declarations takes it too. */
void complete_array_variable_type(type_entry* final_type, const source_position& position,
                                  symbol_entry* external_entity, variable_entry* variable, int linkage);

/* The declared entity is required to have an initializer it lacks (C: const objects at block
   scope, structures with const members). `symbol` is null for an unnamed object. */
void check_for_missing_initializer(symbol_entry* symbol, type_entry* type);

/* Initializers being read, the outermost counting 1. */
extern int32_t initializer_nesting_depth;
