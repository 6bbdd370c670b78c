/* The raw listing: every source line as it was read, with "N" for a line the compilation reads
   and "S" for one a conditional skipped; a line in which macros were expanded is followed by its
   expanded form under "X". The source input drives it line by line; the writer is the adapter's.
   Beside it, the adapter keeps the text of every physical line as written, for the list files. */
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

/* Whether the lexer hands the source lines to the raw listing's outputs. */
extern bool raw_listing_switch;
/* Lists one line with its letter (installed by the listing's writer; none: no such listing). */
extern void (*write_raw_listing_line)(char letter, const std::string& text);

/* The physical lines read last: [start, end) of the line buffer, the orig-line records of that
   stretch from `first_record` on (in buffer terms), and the sequence number of its first line. */
struct raw_lines_read_record {
  size_t start;
  size_t end;
  size_t first_record;
  uint32_t first_seq;
};
extern raw_lines_read_record raw_lines_read;
/* The texts of those lines as written (installed by the adapter); `flag` is clear for text that
   no user wrote (the adapter's internal sources). */
extern void (*gen_raw_listing_output_for_curr_line)(bool flag);
/* Each unit numbers its lines afresh: what the outputs kept of an earlier unit's lines is dropped
   (installed by the adapter with the texts' output). */
extern void (*reset_raw_listing_outputs)();
/* The source input has read physical lines (a logical line, or lines appended to it). */
void list_raw_lines_read(const raw_lines_read_record& lines);

/* A line is in the buffer, `length` bytes long. */
void begin_raw_listing_line(size_t length);
/* A macro's expansion was put into the current line. */
void note_raw_listing_expansion();
/* Lists the current line (once); called before the next line is read and when a file is
   entered or left. */
void list_curr_raw_listing_line();
void raw_listing_init_for_translation_unit();
