/* The one road by which a front-end message reaches the message console: message numbers
   become console identities, positions console ranges, severities console levels and fill-ins
   the console's arguments; the lines of a message group are gathered in one open console
   message and sent when the group closes. */
#pragma once

#include "compiler_core/parser/tqf/il/source_position.h"

#include <cstdint>

struct symbol_entry;
struct type_entry;

/* Starts (`start`), continues or ends a console message; `more` keeps it open for further
   lines, which carry `continuation_kind` as their indentation. Answers 1 while a console
   message is open after the step, 0 when none is (declined by the console, dropped as a
   remark or warning from a system header, or a line without an open message). A message with
   a third string fill-in (a file error's reason) passes it as `string3`. */
int deliver_fe_message(uint32_t number, const source_position* position, int32_t severity, int32_t misra_check,
                       int start, int more, int32_t continuation_kind, const type_entry* type1, const type_entry* type2,
                       const symbol_entry* symbol1, const symbol_entry* symbol2, const char* string1,
                       const char* string2, const source_position* position_fill_in, intptr_t word_fill_in,
                       const char* string3 = nullptr);

/* Forgets which tags' fixed levels were pointed out. */
void fe_message_delivery_init_for_compilation();

/* Command-line errors whose text has no fill-in markers are shown as the text followed
   directly by their string ("invalid option: " and the option). */
bool shown_literally(uint32_t number, int32_t severity);

/* Whether the console would show the message at this severity and position: always without a
   position, never while its MISRA C check (-1: none) is inactive. Nothing is reported. */
bool emit_frontend_diagnostic(uint32_t number, const source_position* position, int32_t severity, int32_t rule_index);
/* Whether the message would count as an error under the current level settings. */
bool forward_fe_message(uint32_t number, int32_t severity, const source_position* position);
