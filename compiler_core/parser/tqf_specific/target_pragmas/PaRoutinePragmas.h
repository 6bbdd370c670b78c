// The pragmas bound to a routine that tell the back end about it: "#pragma function_effects"
// (what the routine leaves alone and what it returns), "#pragma call_graph_root", and
// "#pragma library_provides" / "library_default_requirements" (the variant of a library
// routine: "name = word, word"). Bound to anything else they are reported (Pa065).
// "#pragma library_requirement_override" goes to a variable, or to the module when no
// declaration follows; on another declaration it is reported (Pe607). "#pragma calls = f, g"
// names the routines the statement after it calls (Pa127 for a name of anything else).
#pragma once

struct pending_pragma;
struct statement_entry;

#include <cstdint>

// Bits of `routine_entry::effects`: byte A holds the parameters not read (bits 5 to 7, the
// library mark in bit 4); byte B the parameters not written (bits 0 to 2), no errno, no state and
// the number of the parameter returned (bits 5 to 7). Only the first three parameters have bits.
enum PaRoutineEffect : unsigned {
  pa_effect_no_errno = 0x08,
  pa_effect_no_state = 0x10,
  pa_effect_returns_shift = 5,
  pa_effect_parameters = 3,
};

// The bit of byte A saying that parameter `index` (counted from 0) is not read, and of byte B
// that it is not written.
constexpr uint8_t pa_effect_not_read(unsigned index) { return uint8_t(0x20u << index); }
constexpr uint8_t pa_effect_not_written(unsigned index) { return uint8_t(0x01u << index); }

// The front end's handler of the library pragma kinds (library_provides, library_requirement_
// override, library_default_requirements, function_effects and call_graph_root).
void PaLibraryPragma(pending_pragma* pragma, void* entity, statement_entry* statement);

// The front end's handler of "#pragma calls", bound to the statement that follows.
void PaCallsPragma(pending_pragma* pragma, void* entity, statement_entry* statement);
