/* The raw listing: every source line as it was read, with "N" for a line the compilation reads
   and "S" for one a conditional skipped; a line in which macros were expanded is followed by its
   expanded form under "X". The source input drives it line by line; the writer is the adapter's. */
#pragma once

#include <string>

/* Whether a raw listing is made (set together with the writer). */
extern bool raw_listing_switch;
/* Lists one line with its letter (installed by the listing's writer). */
extern void (*write_raw_listing_line)(char letter, const std::string& text);

/* A line is in the buffer, `length` bytes long. */
void begin_raw_listing_line(size_t length);
/* A macro's expansion was put into the current line. */
void note_raw_listing_expansion();
/* Lists the current line (once); called before the next line is read and when a file is
   entered or left. */
void list_curr_raw_listing_line();
void raw_listing_init_for_translation_unit();
