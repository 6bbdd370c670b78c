// The end of the internal pre-include text, which the lexer reads as a source in memory before
// the primary source: the end routine runs there (by default the switch of a C unit back to C).
#pragma once

#include <cstdint>

using pa_pre_include_end_routine = void (*)(uint32_t end_seq);

// A routine, or null for the switch to C after the text.
void pa_set_pre_include_end_callback(pa_pre_include_end_routine routine);
// Runs the end routine: the text has been read.
void pa_end_of_pre_include_text();
// Turns a unit that read the pre-include text as C++ into a C unit.
void pa_switch_to_c_after_pre_include(uint32_t end_seq);
