/* The keywords of each language mode as keyword symbols of the identifier table, and the
   rules by which the scanner decides whether a keyword symbol applies where it is met. */
#pragma once

#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"

#include <cstdint>

/* Flag bits of a keyword symbol. */
enum keyword_flag : uint8_t {
  kwf_cplusplus_only = 0x01,  /* in word 3 */
  kwf_in_directives = 0x02,   /* in word 3: the alternative operator spellings, "new", "delete" */
};

/* Registers every keyword of the current language mode; run for each translation unit. */
void init_keywords();
void init_type_trait_keywords();

/* Registration forms; a later registration of a spelling overwrites its code and flags. */
symbol_entry* register_cplusplus_keyword(const char* spelling, uint8_t flags, uint16_t code);
symbol_entry* register_reserved_keyword(const char* spelling, int32_t message);
symbol_entry* register_extension_keyword(const char* spelling, uint16_t code);
void register_gnu_keyword(const char* spelling, uint16_t code);
/* For the extended qualifiers and attributes (codes 127 to 129): the message that tells they
   are not available, and the hint it shows. */
void set_keyword_availability(symbol_entry* keyword, int32_t message, const char* hint);

/* The spelling of every keyword symbol, one per line, to the keyword-list output. */
void write_keyword_list();

/* The name itself, or the name between "__" and "__". */
bool spelling_matches_with_gnu_underscores(const char* name, const char* text);

/* Where a keyword symbol is met. */
struct keyword_context {
  bool in_directive;
  /* The directive or the target's language mode asks for keywords inside a directive. */
  bool directive_wants_keywords;
  bool in_pp_if_expression;
  bool preprocessing_output;
};

/* The token code a keyword symbol stands for here, or 0 when it reads as an identifier
   (reporting reserved and unavailable keywords once). "true" and "false" set the current
   constant. */
uint16_t keyword_token_code(symbol_entry* keyword, const keyword_context& context,
                            const source_position* position);
