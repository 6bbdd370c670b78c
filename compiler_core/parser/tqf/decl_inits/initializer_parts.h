/* What the initializer files share among themselves: the braces of a list, the scalar and
   aggregate forms of a variable's initializer, the walk over one aggregate level, and the
   address constants a target cannot place statically. */
#pragma once

#include "compiler_core/parser/tqf/decl_inits/initializer_scan_state.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"

/* Consumes a "{" and makes "}" a stop token; answers whether there was one. */
bool open_initializer_brace();
/* Inside braces, a "," directly before the "}". */
void skip_comma_before_closing_brace();
/* Expects and consumes the "}" of a braced list (error 67 and recovery otherwise); its
   position goes to `end_position` when given. */
void close_initializer_brace(bool braced, source_position* end_position);

constant_entry* scan_scalar_variable_initializer(bool static_storage, type_entry* type, decl_parse_state* state,
                                                 dynamic_init** out_dynamic_init, source_range* out_ranges);
bool scan_aggregate_variable_initializer(type_entry** in_out_type, variable_entry* variable,
                                         constant_entry** out_constant, const source_position& position,
                                         source_range* out_ranges, bool static_storage, decl_parse_state* state,
                                         dynamic_init** out_dynamic_init);

/* One level of an aggregate initializer: never null (the error constant when nothing was
   built). `brace_noted`: a missing brace was reported further up. */
constant_entry* get_initializer(type_entry** in_out_type, initializer_scan_state* scan_state,
                                initializer_cursor* enclosing, bool* out_list_complete, bool brace_noted,
                                bool* out_dynamic_elements);

/* Adds an element to the level's list: pooled elements wait while every element so far is
   pooled, anything else makes the list final. */
void append_initializer_element(initializer_cursor* cursor, constant_entry* element);

/* Values were read ahead and wait in the declaration's queue. */
bool value_queue_pending(const decl_parse_state* state);

/* An address constant the target cannot place statically becomes a dynamic initialization
   (answers true), unless a static object must keep it (then the target reports 2216). */
bool make_address_initializer_dynamic(constant_entry* constant, bool static_storage, bool insist_static,
                                      dynamic_init** in_out_dynamic_init);
