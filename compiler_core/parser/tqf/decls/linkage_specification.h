/* The C++ linkage specification: `extern "C"` or `extern "C++"` before one declaration or a
   braced list of them. */
#pragma once

#include "compiler_core/parser/tqf/decls/decl_parse_state.h"

struct parameter_decl_record;

/* The current token is "extern" and the next a string literal. The declarations it covers are
   parsed here; a single declaration pops the linkage itself at its end. */
void linkage_specification(decl_parse_state* state, parameter_decl_record* kr_identifier_list);
/* The linkage the current string literal names (linkage_cplusplus or linkage_c); false when it
   names none. */
bool linkage_kind_of_string(uint8_t* kind);
