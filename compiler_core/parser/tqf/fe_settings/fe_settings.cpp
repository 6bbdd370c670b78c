/* The front end's global settings, at their values before the adapter sets them. */
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"

language_dialect_kind language_dialect = ld_ansi_c;
bool c99_mode = false;
bool strict_mode = false;
int32_t extension_mode = 0;
bool multibyte_chars_enabled = false;
const char* multibyte_locale_name = nullptr;
bool preinclude_enabled = false;
bool phase_timing_enabled = false;
bool skip_back_end = false;
bool no_code_generation = false;
const char* preprocessing_output_file_name = nullptr;
std::FILE* predefined_macros_output = nullptr;
std::FILE* keyword_list_output = nullptr;
const char* primary_source_file_name = nullptr;
std::FILE* fe_output_stream = nullptr;
