/* Default values of the front end's settings, wherever each module keeps them. */
#include "compiler_core/parser/tqf/fe_init/setting_defaults.h"

#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lexical/source_input.h"
#include "compiler_core/parser/tqf/lower_il/lowering_driver.h"
#include "compiler_core/parser/tqf/preproc/preprocess_only.h"
#include "compiler_core/parser/tqf/types/conversion_checks.h"
#include "compiler_core/parser/tqf/types/type_queries.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

namespace {

// Gives the front end's settings their starting values, written directly into the records and
// globals of the modules that read them. fe_pre_init reaches it through init_front_end_settings;
// the dialect values are set first, then the lexical ones, then output, input and lowering. Every
// assignment is unconditional, so running it again after options were applied would discard them.
constexpr uint32_t default_gnu_version = 40200;

void set_dialect_defaults() {
  strict_mode = false;
  c99_mode = false;
  multibyte_chars_enabled = false;
  // Read by fe_one_time_init only when multibyte_chars_enabled is set, so the null name goes
  // unused under these defaults.
  multibyte_locale_name = nullptr;
  type_language.exceptions_enabled = false;
  type_language.vla_enabled = false;
  type_language.string_literals_const = true;
  type_language.rvalue_references_enabled = false;
  type_language.wchar_t_is_keyword = true;
  type_language.gnu_c_mode = false;
  type_language.gnu_cplusplus_mode = false;
  type_language.gnu_version = default_gnu_version;
  // C++ enumerations take part in operator overloading unless an option says otherwise.
  type_query_settings.enums_overload_operators = true;
  // A string literal of const characters still initializes a pointer to plain characters.
  conversion_settings.char_pointer_const_rule = true;
}

void set_lexical_defaults() {
  // A reference, so the assignments below reach the global record; with a copy they would be lost
  // on return.
  lexical_settings_record& lexical = lexical_settings;
  lexical.rtti = true;
  lexical.explicit_keyword = true;
  lexical.namespaces = true;
  lexical.variadic_macros = false;
  lexical.restrict_keyword = false;
  lexical.bool_keyword = true;
  lexical.alternative_tokens = false;
  // Separate from multibyte_chars_enabled above: changing one leaves the other as it was.
  lexical.multibyte_chars = false;
  lexical.cpp0x = false;
  lexical.nullptr_keyword = false;
  lexical.keep_comments = false;
  lexical.preprocess_output = false;
  lexical.pp_output_alongside_compilation = false;
  // Switches that keep these values in this system.
  lexical.old_style_preprocessing = false;
  lexical.cfront_2_1 = false;
  lexical.typename_keyword = true;
  lexical.dollar_in_identifiers = true;
  lexical.nonstd_gnu_keywords = false;
  lexical.trigraphs = true;
  lexical.type_traits_helpers = true;
  lexical.uliterals = false;
}

}  // namespace

void set_front_end_setting_defaults() {
  set_dialect_defaults();
  set_lexical_defaults();
  preprocess_only_settings.preprocessing_only = false;
  preprocessing_output_file_name = nullptr;
  // Null means not wanted: no keyword list is written, and close_front_end_output_files skips both
  // streams.
  predefined_macros_output = keyword_list_output = nullptr;
  source_input_settings.trace_includes = false;
  source_input_settings.preinclude_files.clear();
  source_input_settings.file_opened = nullptr;
  // Resets the whole record, so the exception on the next line has to follow it; in the other
  // order type_info_generated would lose its true value.
  lowering_settings = {};
  lowering_settings.type_info_generated = true;
  reset_front_end_settings_record();
}

void init_front_end_settings() { set_front_end_setting_defaults(); }
