/* The light-weight recognizer behind the declaration-or-expression question: it reads tokens ahead
   as declaration specifiers and declarators, builds nothing, and puts every token back. */
#pragma once

#include "compiler_core/parser/tqf/lexical/token_cache.h"

#include <cstdint>

struct tentative_parse_state {
  /* The answer so far; every recognizer may clear it. */
  bool is_declaration;
  /* The answer is final: the caller's end checks are skipped. */
  bool decided;
  /* The tokens read since the start, put back by `end_tentative_parse`. */
  token_cache cache;
};

void begin_tentative_parse(tentative_parse_state* state);
/* The caller sees the same current token as before `begin_tentative_parse`. */
void end_tentative_parse(tentative_parse_state* state);

/* Each reads on from the current token with the options of `begins_declaration`. */
void scan_declaration_tentatively(tentative_parse_state* state, uint32_t options, bool top_level);
void scan_decl_specifiers_tentatively(tentative_parse_state* state, uint32_t options);
void scan_declarator_tentatively(tentative_parse_state* state, uint32_t options, bool init_possible,
                                 bool first_top_level);
/* After the "(" of a parameter list. */
void scan_param_list_tentatively(tentative_parse_state* state, uint32_t options);
