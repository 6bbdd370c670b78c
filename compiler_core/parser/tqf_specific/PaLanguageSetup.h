// The language configuration of a run: the front end's language switches for the chosen
// language, applied when the front end starts.
#pragma once

#include <cstdint>

struct PaLanguageMode;

// Records the two C99 dialect values (variable-length arrays, C++ inline semantics) and that
// they were given.
void pa_set_c99_dialect(uint8_t variableLengthArrays, uint8_t cplusplusInline);
// The front end's language settings back at their C defaults.
void pa_language_defaults();
void pa_setup_c();
// The exceptions switch and run-time type information of full C++, given before the set-ups.
void pa_set_cpp_values(bool exceptions, bool runTimeTypeInformation);
// Whether the compiler offers the complete language (C++ library mode): C++ units then record
// their language and refuse C++-neutral mode without exceptions.
void pa_set_cplusplus_library(bool offered);
// What every C++ dialect shares: the C++ language word, its keywords, const string literals
// (unless the options say otherwise), enumerations that are not integral types, no C99.
void pa_common_cpp_settings();
// Embedded C++: no exceptions, and the Embedded C++ restrictions on.
void pa_setup_embedded_cpp();
// Embedded C++ with templates, namespaces, mutable, the new casts and, when the target offers
// it, multiple inheritance.
void pa_setup_extended_embedded_cpp();
// Full C++ with the exceptions and run-time type information given by pa_set_cpp_values; the
// language extensions add long long, designators, compound literals and variadic macros.
void pa_setup_cpp(bool extensions);
// Applies a configuration: the defaults of the three language switches, then the set-up of
// the language kind.
// With `fixedPointPreInclude` (the target's fixed-point types are classes the pre-include text
// declares), a C unit reads that text as Embedded C++ and turns into C at its end.
void PaConfigureLanguage(const PaLanguageMode& mode, bool fixedPointPreInclude);
// "--enable_gnu_compatibility": the GNU C (or GNU C++) compatibility mode at the front end's
// default GNU version, with the GNU attribute and restrict spellings.
void pa_enable_gnu_compatibility(bool cplusplus);
