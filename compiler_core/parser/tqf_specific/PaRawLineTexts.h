// The source lines as they were written, for the list files: the lexer hands each stretch of
// physical lines it reads to the adapter, which undoes what reading did to them (trigraphs
// replaced, lines spliced, a string continued over a line end) and keeps each physical line's
// text under its raw sequence number.
#pragma once

#include "compiler_core/diag/DiSourcePosition.h"

#include <cstdint>
#include <string>

// Makes the lexer hand its lines to the texts below, and drop them at each unit's start (when
// the front end starts).
void pa_install_raw_line_texts();
// The lexer's raw-listing output: `flag` clear for text that no user wrote.
void pa_raw_line_texts_of_curr_line(bool flag);
// The text kept for a raw sequence number; null when none was kept.
const std::string* pa_raw_line_text(uint32_t seq);
void pa_reset_raw_line_texts();

// The text of a console position's source line: for a line of an ordinary source file the text
// as written (empty when none was kept), for any other the line as the front end reads it again.
std::string pa_source_line_text(const DiSourcePosition& position);
