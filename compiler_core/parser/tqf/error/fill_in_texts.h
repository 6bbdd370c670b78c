/* The texts of type and symbol fill-ins: a type in double quotes, and a symbol's summary with
   its kind word, quoted name and, on request, its type, declaration position and unit. */
#pragma once

#include "compiler_core/parser/tqf/il/source_position.h"

#include <string>

struct output_control_block;
struct symbol_entry;
struct type_entry;

/* Front-end options of the fill-in texts: typedefs always shown by name, and typedefs that
   are class members shown by name rather than expanded. */
extern bool diag_typedef_names_as_written;
extern bool diag_keep_class_member_typedefs;

/* The record through which fill-ins are written, set for the language being compiled;
   the text is appended to `buffer`. */
void init_diag_text_control(output_control_block* control, std::string* buffer);

std::string form_type_fill_in(const type_entry* type);
/* `options` are the naming letters of the marker (o, f, p, t or a, then d, then T);
   `message_position` is the message's own, against which a declaration position is told. */
std::string form_symbol_summary(const symbol_entry* symbol, const char* options,
                                const source_position* message_position);
