// The lines of the internal pre-include text taken out of the front end's line numbering: the
// lexer reads that text before the primary source, and positions in the user's files must
// keep the line indexes they have without it. Runs of consumed raw sequence numbers map raw
// numbers to line indexes and back; a position inside the text has index 0 (no position).
#pragma once

#include <cstdint>

// Called for every character read from the pre-include text with the lexer's current raw
// sequence number: extends the last run or starts a new one.
void pa_note_pre_include_line(uint32_t raw);
uint32_t pa_line_index_of_raw(uint32_t raw);
uint32_t pa_raw_of_line_index(uint32_t index);
// Forgets every run (a new compilation).
void pa_reset_pre_include_lines();
