/* The scanners of numbers, character and string literals, header names and universal
   character names: they find the end of a literal in the line buffer, check its form, and
   hand its text to the literal conversion, which builds the current token's constant. */
#pragma once

#include <cstdint>

/* Each starts at `start`, leaves the scan pointer behind the literal and returns the code. */
uint16_t scan_number(const char* start);
uint16_t scan_char_literal(const char* start, int prefix_length);
uint16_t scan_string_literal(const char* start, int prefix_length);
uint16_t scan_header_name(const char* start);

/* Behind the preprocessing number whose characters from `p` on continue it: identifier
   characters, dots, and a sign after e or E (or p or P, where hexadecimal floats exist). */
const char* absorb_pp_number(const char* p);

/* One universal character name at `*cursor` ("\u" or "\U"), advanced past it. */
uint32_t scan_universal_character(const char** cursor, bool in_identifier, bool first_character, bool check);

/* Joins the current string literal with the string literals that follow it. With `convert_
   function_names`, "__func__" and its relatives met on the way join too. */
void concat_adjacent_string_literals(bool convert_function_names);
/* Makes a current "__func__" (or a relative) that stands for a literal in this mode a string
   literal token; answers whether it did (installed by the expression scanner). */
extern bool (*function_name_string_literal)();
