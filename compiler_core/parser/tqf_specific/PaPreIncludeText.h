// Reading the internal pre-include text: the lexer takes its characters one by one before the
// primary source, every character's line is taken out of the line numbering, and at the end of
// the text the end routine runs (by default the switch of a C unit back to C).
#pragma once

#include <cstdint>

using pa_pre_include_end_routine = void (*)(uint32_t end_seq);

// A routine, or null for the switch to C after the text (which then is pending).
void pa_set_pre_include_end_callback(pa_pre_include_end_routine routine);
bool pa_c_switch_pending();
// Whether the unit read the text as C++ and turned into C at its end.
bool pa_switched_to_c_after_pre_include();
// The next character of the text, or -1 at its end (after the end routine ran).
int pa_next_pre_include_char();
// Runs the end routine: the text has been read.
void pa_end_of_pre_include_text();
// Reads the text again from its start.
void pa_restart_pre_include();
// Turns a unit that read the pre-include text as C++ into a C unit.
void pa_switch_to_c_after_pre_include(uint32_t end_seq);
