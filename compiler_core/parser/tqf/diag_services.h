/* The stops that the front end's memory, IL and position code need from diagnostics:
   internal errors, assertion failures, catastrophes, and the stop of a service that a
   later part of the front end provides. Until the diagnostics module issues them with the
   current token position and context notes, they go straight to the message console. */
#pragma once

#include <cstdint>
#include <source_location>

/* Message numbers of the catastrophes raised here. */
enum catastrophe_number : int32_t {
  ec_out_of_memory = 4,
  ec_program_too_large = 143,
};

[[noreturn]] void diag_internal_error(const char* text);

/* A failed consistency check: `function_text` names the routine (it ends with a colon) and
   `detail` says what was wrong. */
[[noreturn]] void report_assertion_failure(const char* file_name, uint32_t line, const char* function_text,
                                           const char* detail);

[[noreturn]] inline void assertion_failed(const char* function_text, const char* detail,
                                          std::source_location where = std::source_location::current()) {
  report_assertion_failure(where.file_name(), where.line(), function_text, detail);
}

/* Ends the compilation with a catastrophic message. Out of memory forms no message: it
   raises the console's out-of-memory exception, as a failed C-heap request does. */
[[noreturn]] void catastrophic_error(int32_t number);

/* A front-end service reached before the part of the front end that provides it exists. */
[[noreturn]] void not_built_yet(const char* routine);
