/* The format checks of calls of printf- and scanf-like routines: the format string literal
   found among the arguments, its conversions read one by one for the argument type each
   expects, and every argument after the format compared with its conversion. The routines get
   their format kind from `#pragma __printf_args` / `__scanf_args` or the `format` attribute. */
#pragma once

#include "compiler_core/parser/tqf/expr/call_argument_state.h"

#include <cstdint>

struct pending_pragma;
struct statement_entry;

/* What the next conversion of a format expects of its argument. */
struct format_expectation {
  /* Null when the format has ended. */
  type_entry* expected;
  /* A type that passes as well (the type a length modifier names before promotion). */
  type_entry* alternative;
  /* scanf conversions and "%n": the argument must point to the expected type. */
  bool pointer_expected;
  /* Signedness does not matter (unsigned conversions, "%p"). */
  bool sign_agnostic;
  /* "%s" and "%[": the argument points to characters. */
  bool string_expected;
  /* The argument the conversion names ("n$"): 0 none, -1 for 100 or more, -2 for zero. */
  int32_t positional;
};

/* The walk through a format's conversions; `text` becomes null at an invalid conversion. */
struct format_cursor {
  const char* text;
  bool scanf_form;
  /* Where message 721 for a nonstandard conversion goes. */
  const source_position* position;
  /* The expectations of the conversion being read: "*" width and precision, then the value. */
  format_expectation pending[3];
  int32_t pending_count;
  int32_t pending_taken;
};

/* Sets the state's format text when the argument is (or, through a routine with a format
   argument index, passes on) a narrow string literal. */
void find_format_string(expr_node* argument, call_argument_state* state);
/* Walks the format text against the arguments after the format argument (at `format_index`
   among the state's arguments): messages 224, 225, 226, 181 and 1400. */
void check_format_arguments(call_argument_state* state, int32_t format_index);

void next_format_conversion(format_cursor* cursor, format_expectation* expectation);
/* After "%" or "*": the "n$" argument number (-1 for 100 or more, -2 for zero), consumed; 0,
   with the cursor unmoved, when the digits are no argument number. */
int32_t parse_positional_number(const char** cursor);
/* Remark or warning 181 when the argument does not suit the conversion. */
void check_format_argument(const format_expectation& expectation, const call_argument& argument);

/* The handler of `#pragma __printf_args` and `#pragma __scanf_args`: the routine declared next
   gets the pragma's format kind. */
void bind_pragma_to_routine(pending_pragma* pragma, void* entity, statement_entry* statement);
