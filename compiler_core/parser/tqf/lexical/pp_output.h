/* Preprocessed output: each logical line as the scanner saw it, comments replaced by a blank
   unless they are kept, blank lines compressed (up to five as newlines, more as a line
   directive), and line directives when a file is entered or left. */
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

/* A file name as it stands between the quotes of a line directive or of __FILE__: quotes and
   backslashes escaped (when asked), a newline as \n, other control characters in octal. */
std::string escaped_file_name(const std::string& name, bool escape_quotes);

/* Where preprocessed output goes; null when none is produced. */
extern std::FILE* pp_output_stream;
/* Whether preprocessed output is asked for: alone, or alongside the compilation. */
bool pp_output_requested();
/* Whether the lines read now go to the preprocessed output. */
bool writing_pp_output();

/* A new line is in the buffer, `length` bytes before its terminating escapes. */
void begin_pp_output_line(size_t length);
/* The line buffer's range [start, end) was replaced by text `delta` bytes longer or shorter:
   replaced spans inside it go, spans behind it move. */
void shift_pp_output_spans(size_t start, size_t end, ptrdiff_t delta);
/* Writes the current line (once); called before the next line is read. */
void gen_pp_output_for_curr_line();
/* The current line is a directive: it is not written. */
void suppress_pp_output_for_curr_line();
/* The current line, a directive, is written after all (a pragma copied to the output). */
void echo_pp_output_for_curr_line();
/* The bytes [start, end) of the current line are a comment, written as one blank when
   `with_blank` is set and as nothing otherwise. */
void replace_comment_in_pp_output(size_t start, size_t end, bool with_blank);
/* The text of the current line's bytes [start, end) as the output writes it (without the
   scanner's escapes). */
std::string line_text_for_pp_output(size_t start, size_t end);
/* The current line as its expansions left it, without the scanner's escapes. */
std::string expanded_text_of_curr_line();
/* The bytes [start, end) of the current line are written as `text` (what stood there before
   the scanner replaced it). */
void replace_text_in_pp_output(size_t start, size_t end, const std::string& text);
/* A line directive for the top file: at its line 1 when entered, or the line after the
   inclusion when `returning`. */
void write_line_directive(bool returning);
/* Flushes the output; a failure is a catastrophe naming the preprocessing output. */
void finish_pp_output();
void pp_output_init_for_translation_unit();
