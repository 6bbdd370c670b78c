/* The preprocessing directives: the dispatcher the scanner calls for a "#" at the start of a
   line, conditional inclusion with its stack and the skipping of groups, #undef, #line and
   the line-marker form, #error, #warning, and the include-guard bookkeeping they feed. */
#pragma once

#include "compiler_core/parser/tqf/il/source_position.h"

#include <cstdint>
#include <string>

enum pp_directive_code : uint8_t {
  pdc_if = 0,
  pdc_ifdef = 1,
  pdc_ifndef = 2,
  pdc_elif = 3,
  pdc_else = 4,
  pdc_endif = 5,
  pdc_include = 6,
  pdc_define = 7,
  pdc_undef = 8,
  pdc_line = 9,
  pdc_error = 10,
  pdc_pragma = 11,
  pdc_null = 12,
  pdc_line_marker = 13,
  pdc_include_next = 14,
  pdc_warning = 15,
  pdc_unknown = 16,
};

/* The scanner's hook: the current "#" begins a directive; on return the scan pointer is at the
   end of its line. */
void pp_directive();

/* The end checks: extra tokens before the line end are reported (unless an error already
   was) and skipped. The lenient form warns outside strict mode. */
void check_end_of_directive();
void check_end_of_directive_lenient();

/* Reports the conditionals the current file leaves open, innermost first. */
void pop_unterminated_conditionals();

/* The file name a string literal or header name stands for: the text between its delimiters
   (to the end of the text when it is unclosed), escape sequences decoded when asked. */
std::string file_name_from_literal(const char* text, size_t length, bool interpret_escapes);

/* Set when an #include was satisfied without opening a file. */
extern bool include_absorbed;

/* Installs the directives and the macro expander into the scanner; per compilation and per
   translation unit. */
void preproc_init_for_compilation();
void preproc_init_for_translation_unit();
