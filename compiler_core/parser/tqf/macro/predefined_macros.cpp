/* The macros every translation unit starts with: the language's own (__STDC__ and its
   versions, __cplusplus and the C++ feature macros), the compiler's configuration macros, the
   GNU version macros, the special macros whose values are computed where they are used, and
   then the -D and -U options in their order. */
#include "compiler_core/parser/tqf/macro/predefined_macros.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/folding/fold_settings.h"
#include "compiler_core/parser/tqf/il_to_str/il_to_str.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lexical/source_input.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/macro/macros.h"
#include "compiler_core/parser/tqf/macro/pp_state.h"
#include "compiler_core/parser/tqf/symbol_tbl/identifier_table.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

#include <ctime>
#include <string>

std::vector<command_line_macro> command_line_macros;
predefined_macro_settings_record predefined_macro_settings;

namespace {

void define(const char* name, const char* value, bool predefined) {
  define_macro_from_text(name, value, predefined, false);
}

void define_gnu_macros() {
  uint32_t version = type_language.gnu_version;
  std::string major = std::to_string(version / 10000);
  define("__GNUC__", major.c_str(), false);
  if (type_language.gnu_cplusplus_mode) {
    define("__GNUG__", major.c_str(), false);
    if (lexical_settings.rtti && version > 40299) define("__GXX_RTTI", "1", false);
  }
  if (type_language.gnu_c_mode && version > 40102)
    define(predefined_macro_settings.gcc89_inlining ? "__GNUC_GNU_INLINE__" : "__GNUC_STDC_INLINE__", "1", false);
  define("__GNUC_MINOR__", std::to_string(version % 10000 / 100).c_str(), false);
  define("__GNUC_PATCHLEVEL__", std::to_string(version % 100).c_str(), false);
}

void define_configuration_macros() {
  const char* offset_type = int_kind_name(fold_settings.pointer_offset_int_kind);
  define("__TQF_DELTA_TYPE", offset_type, true);
  define("__TQF_IA64_VTABLE_ENTRY_TYPE", offset_type, true);
  define("__TQF_VIRTUAL_FUNCTION_INDEX_TYPE", int_kind_name(ik_short), true);
  define("__TQF_LOWER_VARIABLE_LENGTH_ARRAYS", "1", true);
  define("__TQF_IA64_ABI_USE_VARIANT_ARRAY_COOKIES", "1", true);
  define("__TQF_ABI_COMPATIBILITY_VERSION", "9999", true);
  define("__TQF_ABI_CHANGES_FOR_RTTI", "1", true);
  define("__TQF_ABI_CHANGES_FOR_ARRAY_NEW_AND_DELETE", "1", true);
  define("__TQF_ABI_CHANGES_FOR_PLACEMENT_DELETE", "1", true);
  define("__TQF_BSD", "0", true);
  define("__TQF_SYSV", "0", true);
  define("__TQF_ANSIC", "1", true);
  define("__TQF_CPP0X_IL_EXTENSIONS_SUPPORTED", "1", true);
}

void define_cplusplus_macros() {
  const predefined_macro_settings_record& s = predefined_macro_settings;
  define("__cplusplus", type_language.gnu_cplusplus_mode || s.cfront_mode ? "1" : "199711L", false);
  if (s.cfront_mode) define("c_plusplus", "1", true);
  if (lexical_settings.cpp0x) define("__STDC_HOSTED__", "1", true);
  if (s.extended_embedded_cplusplus) define("__zrn_extended_embedded_cplusplus", "1", true);
  if (s.embedded_cplusplus) define("__embedded_cplusplus", "1", true);
  if (s.wchar_t_keyword) define("__WCHAR_T", "1", true);
  if (lexical_settings.bool_keyword) define("__BOOL", "1", true);
  if (s.array_new_and_delete) define("__ARRAY_OPERATORS", "1", true);
  if (s.exceptions) {
    define("__EXCEPTIONS", "1", true);
    define("__PLACEMENT_DELETE", "1", true);
  }
  if (lexical_settings.rtti) define("__RTTI", "1", true);
}

/* Puts a command-line option's text in the line buffer as the rest of a directive. */
void set_option_line(const std::string& text) { set_line_text(text.data(), text.size()); }

bool valid_identifier(const std::string& text) {
  if (text.empty()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    int width;
    if (!identifier_character_at(text.data() + i, &width, i != 0)) return false;
  }
  return true;
}

/* Reads definitions from option-like lines as #define would, with the lexer's state kept. */
class option_line_reader {
public:
  option_line_reader() : saved_(lexer_state) {
    lexer_state.macro_expansion_enabled = false;
    lexer_state.in_directive = true;
    lexer_state.diagnostics_suppressed = true;
  }
  ~option_line_reader() {
    lexer_state = saved_;
    set_option_line("");
  }
  void define(const std::string& line, definition_origin origin) {
    set_option_line(line);
    directive_error_reported = false;
    define_directive(origin);
  }

private:
  lexer_state_record saved_;
};

}  // namespace

void define_date_and_time(const char* time_text) {
  // "Www Mmm dd hh:mm:ss yyyy": the date without a leading zero in the day, and the time.
  std::string stamp = time_text;
  std::string date = "\"" + stamp.substr(4, 7) + stamp.substr(20, 4) + "\"";
  if (date[5] == '0') date[5] = ' ';
  std::string time = "\"" + stamp.substr(11, 8) + "\"";
  define_macro_from_text("__DATE__", date.c_str(), true, true);
  define_macro_from_text("__TIME__", time.c_str(), true, true);
}

void define_macro_from_parameter_text(const char* name, const std::vector<std::string>& parameters,
                                      const std::string& replacement) {
  std::string line = std::string(name) + "(";
  for (size_t i = 0; i < parameters.size(); ++i) line += (i ? "," : "") + parameters[i];
  line += ")=" + replacement;
  option_line_reader().define(line, do_target);
}

void apply_command_line_macros(bool do_defines, bool do_undefines) {
  option_line_reader reader;
  for (const command_line_macro& option : command_line_macros) {
    if (option.undefine) {
      if (!do_undefines) continue;
      if (!valid_identifier(option.text))
        command_line_catastrophe_with_text(ec_cl_invalid_macro_undefinition, option.text.c_str());
      symbol_entry* symbol = lookup_macro_text(option.text.data(), option.text.size());
      if (!symbol) {
        // The special "defined" answers no macro, yet may not be undefined either.
        identifier_entry* identifier;
        symbol = find_macro_symbol(option.text.data(), option.text.size(), &identifier);
      }
      if (!symbol) continue;
      if (macro_of(symbol)->flags & mf_predefined)
        command_line_catastrophe_with_text(ec_cl_invalid_macro_undefinition, option.text.c_str());
      remove_macro(symbol);
      continue;
    }
    if (!do_defines) continue;
    if (option.text.find('\n') != std::string::npos)
      command_line_catastrophe_with_text(ec_cl_invalid_macro_definition, option.text.c_str());
    std::string line = option.text;
    if (line.find('=') == std::string::npos) line += gnu_mode() ? " 1" : "=1";
    reader.define(line, do_command_line);
  }
}

void define_predefined_macros(const char* time_text) {
  const predefined_macro_settings_record& s = predefined_macro_settings;
  bool kr = language_dialect == ld_old_c;
  if (s.signed_chars) define("__SIGNED_CHARS__", "1", false);
  char stamp[32];
  if (!time_text) {
    std::time_t now = std::time(nullptr);
    std::strftime(stamp, sizeof stamp, "%a %b %d %H:%M:%S %Y", std::localtime(&now));
    time_text = stamp;
  }
  define_date_and_time(time_text);
  if (!kr) {
    if (s.stdc_zero_in_system_headers) {
      define_macro_from_text("__STDC__", nullptr, true, false, smk_stdc);
    } else {
      define("__STDC__", "1", strict_mode && !cplusplus_mode());
    }
  }
  if ((language_dialect == ld_ansi_c) || s.c_macros_in_other_modes) {
    if (!type_language.gnu_c_mode) {
      define("__STDC_VERSION__", c99_mode ? "199901L" : "199409L", true);
    } else if (c99_mode) {
      define("__STDC_VERSION__", "199901L", true);
    }
    if (c99_mode) define("__STDC_HOSTED__", "1", true);
  }
  if (cplusplus_mode() && !s.c_macros_in_other_modes) define_cplusplus_macros();
  define("__TQF_IA64_ABI", "1", true);
  define("__TQF_IA64_ABI_VARIANT_CTORS_AND_DTORS_RETURN_THIS", "1", true);
  define("__TQF_IA64_ABI_USE_INT_STATIC_INIT_GUARD", "1", true);
  if (strict_mode && !s.long_long) define("__NO_LONG_LONG", "1", true);
  if (lexical_settings.type_traits_helpers) define("__TQF_TYPE_TRAITS_ENABLED", "1", true);
  if (s.variadic_templates) define("__VARIADIC_TEMPLATES", "1", true);
  define("__TQF__", "1", true);
  define("__TQF_VERSION__", "403", true);
  define("__TQF_SIZE_TYPE__", int_kind_name(s.size_t_int_kind), true);
  define("__TQF_PTRDIFF_TYPE__", int_kind_name(fold_settings.pointer_offset_int_kind), true);
  if (gnu_mode()) define_gnu_macros();
  define_configuration_macros();
  define_macro_from_text("__LINE__", nullptr, true, false, smk_line);
  define_macro_from_text("__FILE__", nullptr, true, false, smk_file);
  define_macro_from_text("__ZRN_EXTENSIONS__", nullptr, true, false, smk_extensions);
  define_macro_from_text("defined", nullptr, true, false, smk_defined);
  define_macro_from_text("__BASE_FILE__", nullptr, true, false, smk_base_file);
  if (c99_mode || gnu_mode() || (cplusplus_mode() && lexical_settings.cpp0x))
    define_macro_from_text("_Pragma", nullptr, true, false, smk_pragma_operator);
  if (gnu_mode()) {
    define_macro_from_text("__COUNTER__", nullptr, true, false, smk_counter);
    define_macro_from_text("__TIMESTAMP__", nullptr, true, false, smk_timestamp);
  }
  if (gnu_mode() && type_language.gnu_version >= 30000) {
    apply_command_line_macros(true, true);
  } else {
    apply_command_line_macros(true, false);
    apply_command_line_macros(false, true);
  }
}
