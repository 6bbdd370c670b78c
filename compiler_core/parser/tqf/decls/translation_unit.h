/* The spine of declaration parsing: a translation unit read declaration by declaration, one
   declaration read and processed wherever declarations occur (file scope, namespace and
   linkage-specification bodies, blocks, old-style parameter declarations), and the first
   step of the end-of-unit wrap-up. */
#pragma once

#include "compiler_core/parser/tqf/decls/decl_parse_state.h"

#include <cstdint>

struct parameter_decl_record;

/* Where the single declaration of a linkage specification starts ("extern") and where its
   string ends. */
struct linkage_spec_positions {
  source_position start;
  source_position string_end;
};

/* What `dispatch_declaration_start` did with the tokens at the start of a declaration. */
enum declaration_start_result : int {
  dsr_ordinary = 0,
  dsr_expect_semicolon = 2,
  dsr_consume_terminator = 3,
  dsr_complete = 4,
};

/* Reads the translation unit declaration by declaration to the end of the source. (The unit's
   record is `struct translation_unit`, so the routine takes the name the unit frame calls.) */
void parse_translation_unit();
void declarations_to_end_of_source();
/* `leading_attributes`: a standard attribute list the statement code read before it knew the
   statement to be a declaration; they are the declaration's leading list. */
void block_scope_declaration(bool extension_consumed, attribute_entry* leading_attributes);
void parse_declaration(bool namespace_scope, bool kr_parameters, bool header_stop_allowed, bool extension_consumed,
                       parameter_decl_record* kr_identifier_list, const linkage_spec_positions* linkage_positions);
int dispatch_declaration_start(uint16_t* terminator, decl_parse_state* state,
                               parameter_decl_record* kr_identifier_list);
/* 0 when declarators follow (their option word in `*options`), 1 when the declaration ended
   without declarators at ";", 3 when it ended otherwise. */
int prepare_declarator_options(decl_parse_state* state, uint32_t* options);
uint32_t decl_specifier_options(const decl_parse_state* state);
void scan_trailing_gnu_attributes(decl_parse_state* state);
void declare_kr_parameter(id_locator* locator, decl_parse_state* state, parameter_decl_record* identifier_list);
void check_type_definition_in_return_type(decl_parse_state* state);
void release_decl_stop_tokens(decl_parse_state* state);
void wrap_up_file_scope();

/* The end position of the last declaration's terminator. */
extern source_position last_declaration_end;

/* Start-up of the declaration code: the blank state (and the empty free list of pending-action
   nodes, which live in region 0) once per compilation, then the state of a compilation. */
void decls_one_time_init();
void decls_init_for_compilation();
