/* The stops of the front end: internal errors and assertion reports, catastrophic and
   command-line errors, and the stop of a service that a later part of the front end provides;
   also the precompiled-header progress lines. None of the stops returns: the console ends the
   compilation. */
#pragma once

#include "compiler_core/parser/tqf/error/fe_messages.h"
#include "compiler_core/parser/tqf/il/source_position.h"

#include <cstdint>
#include <source_location>

[[noreturn]] void diag_internal_error(const char* text);

/* A failed consistency check: `function_text` names the routine (it ends with a colon) and
   `detail` says what was wrong. */
[[noreturn]] void report_assertion_failure(const char* file_name, uint32_t line, const char* function_text,
                                           const char* detail);

[[noreturn]] inline void assertion_failed(const char* function_text, const char* detail,
                                          std::source_location where = std::source_location::current()) {
  report_assertion_failure(where.file_name(), where.line(), function_text, detail);
}

/* Remembers the first failed check whose report waits for the wrap-up, and reports it then. */
void record_curr_assert_location(const char* file_name, uint32_t line, const char* function_text, const char* detail);
void report_pending_assertion();
void clear_pending_assertion();

/* Ends the compilation with a catastrophic message at the current token. Out of memory forms
   no message: it raises the console's out-of-memory exception, as a failed C-heap request does. */
[[noreturn]] void catastrophic_error(int32_t number);
[[noreturn]] void catastrophic_error_with_text(int32_t number, const char* text);
[[noreturn]] void diag_catastrophe_with_string_at(int32_t number, const source_position* position, const char* text);
[[noreturn]] void diag_catastrophe_with_strings_at(int32_t number, const char* text, const char* text2,
                                                   const source_position* position);
/* The strings are the file name and the system's text for `error_number`. */
[[noreturn]] void catastrophe_with_file_error(int32_t number, const char* file_name, int error_number);

/* Command-line errors: severity 8 at the command-line position. */
[[noreturn]] void command_line_catastrophe_with_text(int32_t number, const char* text);
[[noreturn]] void command_line_catastrophe(int32_t number);

/* Writes a precompiled-header progress line on the front-end output stream: the message's
   text with its first "%s" replaced by the primary source name and its second by `text`. */
void print_pch_message(int32_t number, const char* text);

/* A front-end service reached before the part of the front end that provides it exists. */
[[noreturn]] void not_built_yet(const char* routine);
/* A call through a hook whose provider exists but did not install it (a test that installed
   no stand-in, or an initialisation that was skipped): "<hook>: hook not installed". */
[[noreturn]] void hook_not_installed(const char* hook);
/* A path only a language mode that no option selects reaches: "<routine>: <mode> is not
   supported". */
[[noreturn]] void unsupported_mode(const char* routine, const char* mode);
