/* The scanner: `get_token` hands the parser, the preprocessing directives and the macro
   expander one token at a time, from saved tokens first and otherwise from the line buffer,
   skipping white space and comments and dispatching to the literal scanners. */
#pragma once

#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"

#include <cstdint>

/* What the scanner is doing, set by its callers. */
struct lexer_state_record {
  /* A preprocessing directive is being scanned: line ends are tokens, most keywords are not. */
  bool in_directive;
  /* Line ends are tokens outside directives too (text tokenised in place of the source). */
  bool line_ends_requested;
  /* The directive or the target's language mode wants keywords inside the directive. */
  bool directive_wants_keywords;
  bool directive_wants_header_name;
  bool in_pp_if_expression;
  bool macro_expansion_enabled;
  bool string_joining_enabled;
  /* A false conditional group is being skipped: "#" is only looked at for the directive. */
  bool skipping_false_group;
  /* Text is tokenised in place of the source: a "#" there is never a directive. */
  bool tokenising_text;
  /* A token has been produced on the current line. */
  bool token_seen_on_line;
  /* The last skip_white_space skipped white space (2) or a comment (1). */
  uint8_t skipped;
  /* Set by the expander-mark escape. */
  bool expander_mark_seen;
  /* The macro expander holds the current line while it looks for arguments: a line end is a
     token, and a comment that runs on reads the next line onto the end of this one. */
  bool holding_line;
  /* Lexical messages are not issued (text being skipped, or collected as macro arguments). */
  bool diagnostics_suppressed;
  /* Macro arguments are being read, or one is expanded on its own: see scanning_pp_tokens. */
  bool reading_macro_arguments;
};

extern lexer_state_record lexer_state;

/* The preprocessing directives and the macro expander, installed by the preprocessor. The
   defaults stand in until it exists: a directive is reported as unrecognized and its line
   skipped, and macros are not expanded. */
struct lexer_hook_table {
  void (*pp_directive)();
  /* A token code, or 0 after splicing the expansion into the buffer (scan again). */
  uint16_t (*macro_invocation)(symbol_entry* macro);
  /* A lint comment (ARGSUSED 3, VARARGS 4, NOTREACHED 5) at the comment's position; installed
     by the pragma module. */
  void (*lint_comment)(uint8_t pragma_kind, const source_position& position, int32_t varargs_count);
};

extern lexer_hook_table lexer_hooks;

uint16_t get_token();
void skip_white_space();

/* The string constants "C++" and "C", made for each translation unit, against which linkage
   specifications compare. */
extern constant_entry* linkage_name_cplusplus;
extern constant_entry* linkage_name_c;

/* A string literal's constant made from its quoted source text, as the scanner would, in the
   current region. */
constant_entry* string_constant_of(const char* quoted);

/* The constant record of the current literal token (reused for every literal). */
constant_entry* current_constant_record();

/* Whether the scanner delivers preprocessing tokens as they are spelled, unconverted (keywords
   read as identifiers, a number or literal is its text, "#" is a token): while preprocessed
   output is produced, and while macro arguments are read or expanded on their own, since
   preprocessing tokens become tokens only once the whole expansion is rescanned. */
bool scanning_pp_tokens();

/* Whether the current token is the identifier `spelling`: words that mean something only in
   one place (pragma arguments, a block's local labels) are no keywords of the token table. */
bool curr_token_is_word(const char* spelling);

/* Setup: the character tables and the buffer once, fresh state for a compilation and for each
   translation unit (the current constant lives in the unit's file-scope region). */
void lexical_one_time_init();
void lexical_init_for_compilation();
void lexical_init_for_translation_unit();

/* Identifier-character test of the scanner: whether the character at `p` may continue (or,
   with `first`, begin) an identifier, and its length in bytes. */
bool identifier_character_at(const char* p, int* length, bool first);
