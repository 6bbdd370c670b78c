/* Front-end message texts: the fill-in markers of the catalogue texts parsed into segments,
   the composition of a message text from its fill-ins, and the wrapped writer. */
#pragma once

#include "compiler_core/parser/tqf/il/source_position.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct type_entry;
struct symbol_entry;

enum message_segment_kind : uint8_t {
  msk_literal = 0,
  msk_string = 1,
  msk_type = 2,
  msk_symbol = 3,
  msk_position = 4,
  msk_end = 5,
};

struct message_segment {
  message_segment_kind kind;
  std::string text; /* the literal text, or the formatted fill-in */
  uint8_t slot;     /* fill-in slot 1-3 */
  char options[7];  /* %sq: 'q'; %pv: 'v'; %n: its naming letters */
};

/* A composed message text: the record the console's contents hold and write. */
struct message_text {
  std::vector<message_segment> segments;
};

using write_bytes_routine = void (*)(const char* bytes, size_t length);

/* Every front-end error counted by the console. */
extern int front_end_error_count;

void construct_message_segments(const char* text, std::vector<message_segment>& segments);

/* Stops the compilation when a string, type or symbol fill-in given in its slot is not used
   by the text. */
void check_if_fill_in_used(const char* text, const char* const strings[3], const type_entry* const types[3],
                           const symbol_entry* const symbols[3]);

/* Composes `format` with the given fill-ins (null where absent); `position` is the message's
   own. The caller owns the result. */
message_text* diag_message(const char* format, const source_position* position, const type_entry* type1,
                           const type_entry* type2, const symbol_entry* symbol1, const symbol_entry* symbol2,
                           const char* string1, const char* string2, const source_position* fill_position,
                           int32_t number, const char* string3 = nullptr);
void append_message_text(const char* text, message_text* record);
void release_message_text(message_text* record);

/* The text of a position fill-in: "at line N", with " of "file"" when the file is not the
   message's own, or with `v` ""file", line N"; wrapped in the console's source reference
   mark-up and between `prefix` and `suffix`. Empty for a null position, `end_text` for the
   end of a source file. */
std::string form_source_position(const source_position* message_position, const source_position& position,
                                 bool file_first, const char* prefix, const char* suffix, const char* end_text);

/* Writes `record` indented by `indent`, wrapped at `width` (0: no wrapping) from `*column`;
   continuation lines start at indent + 10. Every text ends with a newline; *column is left 0.
   With keep_markup clear, source reference mark-up is removed from fill-ins. */
void write_message_text(const message_text* record, uint16_t* column, uint16_t width, uint16_t indent,
                        write_bytes_routine write_bytes, bool keep_markup);

/* Echo of the source line of a front-end position and its caret line. */
/* The text of the position's source line from its start, as the lexer still holds it or as its
   file holds it; false when neither has it. */
bool source_line_text(const source_position* position, std::string& text);
void write_source_line_echo(const source_position* position, write_bytes_routine write_bytes);
