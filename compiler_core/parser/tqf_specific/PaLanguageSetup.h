// The language configuration of a run: the front end's language switches for the chosen
// language, applied when the front end starts. C is built; the C++ set-ups stop the run until
// the front end's C++ parts exist.
#pragma once

#include <cstdint>

struct PaLanguageMode;

// Records the two C99 dialect values (variable-length arrays, C++ inline semantics) and that
// they were given.
void pa_set_c99_dialect(uint8_t variableLengthArrays, uint8_t cplusplusInline);
// The front end's language settings back at their C defaults.
void pa_language_defaults();
void pa_setup_c();
// Applies a configuration: the defaults of the three language switches, then the set-up of
// the language kind.
void PaConfigureLanguage(const PaLanguageMode& mode);
// "--enable_gnu_compatibility": the GNU C (or GNU C++) compatibility mode at the front end's
// default GNU version, with the GNU attribute and restrict spellings.
void pa_enable_gnu_compatibility(bool cplusplus);
