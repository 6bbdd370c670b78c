/* The front end's global settings that the adapter fills before the compilation starts
   (and the main object, for the skip-back-end flag). */
#pragma once

#include <cstdint>
#include <cstdio>

enum language_dialect_kind : uint8_t {
  ld_ansi_c = 0,
  ld_old_c = 1,
  ld_cplusplus = 2,
};

extern language_dialect_kind language_dialect;
extern bool c99_mode;
/* Strict ("ansi") mode: the standard's rules without the usual relaxations. */
extern bool strict_mode;
/* The language-extensions mode: 0 off, 1 on. */
extern int32_t extension_mode;
extern bool multibyte_chars_enabled;
/* The locale whose multibyte characters the source holds; empty or null: the user's default. */
extern const char* multibyte_locale_name;
/* An internal preinclude file is read before the primary source. */
extern bool preinclude_enabled;
/* Phase times are taken and printed. */
extern bool phase_timing_enabled;
/* Function bodies are only parsed and the back-end entry is not run (preprocessing only). */
extern bool skip_back_end;
/* "--NCG": the front end runs whole, lowering included; only the hand-over to the back end is
   left out. */
extern bool no_code_generation;
/* The file the preprocessed text goes to; null for the standard output stream. */
extern const char* preprocessing_output_file_name;
/* The outputs of the predefined macros and of the keywords that the adapter opened; null when
   they are not asked for. */
extern std::FILE* predefined_macros_output;
extern std::FILE* keyword_list_output;
/* The primary source file named on the command line. */
extern const char* primary_source_file_name;
/* Where the front end writes its own lines (phase times, include trace, stop reports). */
extern std::FILE* fe_output_stream;

inline bool cplusplus_mode() { return language_dialect == ld_cplusplus; }
