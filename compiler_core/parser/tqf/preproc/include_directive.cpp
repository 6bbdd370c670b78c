/* The include directives. A quoted name is looked for beside the including file first, then
   along the search list; a system name along the search list only. */
#include "compiler_core/parser/tqf/preproc/include_directive.h"

#include "compiler_core/parser/tqf/error/console_hooks.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lexical/pp_output.h"
#include "compiler_core/parser/tqf/lexical/source_input.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/macro/macros.h"
#include "compiler_core/parser/tqf/macro/pp_state.h"
#include "compiler_core/parser/tqf/preproc/directives.h"
#include "compiler_core/parser/tqf/preproc/preprocess_only.h"
#include "compiler_core/parser/tqf/symbol_tbl/declare.h"
#include "compiler_core/parser/tqf/symbol_tbl/particular_symbols.h"
#include "compiler_core/parser/tqf_specific/support/PaIncludeAliases.h"

#include <filesystem>


namespace {

constexpr int32_t misra_includes_first_rule = 71;
constexpr int32_t misra_header_syntax_rule = 73;
constexpr int32_t misra_locale_rule = 97;
constexpr int32_t misra_signal_rule = 99;
constexpr int32_t misra_stdio_rule = 100;
constexpr int32_t misra_time_rule = 103;

std::string joined_text;

void misra_header_checks(const std::string& name) {
  const source_position* at = &curr_token.start;
  if (name == "locale.h" && rule_is_active(misra_locale_rule)) {
    diag_at_if_enabled(ds_discretionary_error, ec_misra_locale, misra_locale_rule, at);
  } else if (name == "signal.h" && rule_is_active(misra_signal_rule)) {
    diag_at_if_enabled(ds_discretionary_error, ec_misra_signal, misra_signal_rule, at);
  } else if (name == "stdio.h" && rule_is_active(misra_stdio_rule)) {
    if (is_macro_name("NDEBUG", 6)) diag_at_if_enabled(ds_discretionary_error, ec_misra_stdio, misra_stdio_rule, at);
  } else if (name == "time.h" && rule_is_active(misra_time_rule)) {
    diag_at_if_enabled(ds_discretionary_error, ec_misra_time, misra_time_rule, at);
  }
}

/* Where the search of #include_next goes on: behind the directory the current file came from. */
int32_t next_search_start(const std::string& directory) {
  const auto& list = source_input_settings.search_list;
  for (size_t i = 0; i < list.size(); ++i) {
    std::error_code error;
    if (std::filesystem::equivalent(list[i].path, directory, error)) return int32_t(i + 1);
  }
  return 0;
}

/* The file holding the directive, as it was named and the directory it came from. */
struct includer {
  std::string name;
  std::string directory;
};

bool open_header(const std::string& name, bool is_system, bool is_next, bool optional, const includer& from) {
  bool absolute = std::filesystem::path(name).is_absolute();
  if (absolute) return open_source_file(name.c_str(), -1, is_system, optional);
  if (is_next) return open_source_file(name.c_str(), next_search_start(from.directory), is_system, optional);
  if (!is_system) {
    // Beside the includer as it was named, so that the header is named as the user would.
    std::string beside = (std::filesystem::path(from.name).parent_path() / name).string();
    std::error_code error;
    if (std::filesystem::is_regular_file(beside, error)) return open_source_file(beside.c_str(), -1, false, optional);
    if (source_input_settings.search_list.empty()) return open_source_file(name.c_str(), -1, false, optional);
  }
  return open_source_file(name.c_str(), 0, is_system, optional);
}

}  // namespace

bool scan_header_name() {
  skip_white_space();
  char c = *scan_pointer;
  bool saved_expansion = lexer_state.macro_expansion_enabled;
  if (c == '<' || c == '"') {
    /* The directive's lexical diagnostics are off, but a header name written in the directive
       is reported like any literal: an unclosed one, a null character or MISRA's characters. */
    bool saved_suppressed = lexer_state.diagnostics_suppressed;
    lexer_state.diagnostics_suppressed = false;
    lexer_state.directive_wants_header_name = true;
    get_token();
    lexer_state.directive_wants_header_name = false;
    lexer_state.diagnostics_suppressed = saved_suppressed;
  } else {
    lexer_state.macro_expansion_enabled = true;
    get_token();
    if (curr_token.code == tok_string_literal && curr_token.text_start[0] == '"' && !curr_token.unclosed_literal) {
      curr_token.code = tok_header_name;
    } else if (curr_token.code == tok_less) {
      source_position position = curr_token.start;
      joined_text.assign(1, '<');
      bool closed = false;
      for (;;) {
        uint16_t code = get_token();
        if (code == tok_greater) {
          joined_text += '>';
          closed = true;
          break;
        }
        if (code == tok_newline || code == tok_end_of_source) break;
        const char* before = curr_token.text_start - 1;
        if (*before == ' ' || *before == '\t') joined_text += ' ';
        joined_text.append(curr_token.text_start, curr_token.text_length);
      }
      bool ok = closed && joined_text != "<>";
      curr_token.code = ok ? tok_header_name : tok_error;
      curr_token.start = curr_token.diagnostic = position;
      curr_token.text_start = joined_text.data();
      curr_token.text_length = uint32_t(joined_text.size());
    }
    lexer_state.macro_expansion_enabled = saved_expansion;
  }
  if (curr_token.code == tok_header_name && curr_token.text_length <= 2) curr_token.code = tok_error;
  if (curr_token.code != tok_header_name)
    diag_at_if_enabled(ds_discretionary_error, ec_misra_header_name_syntax, misra_header_syntax_rule, &curr_token.start);
  return curr_token.code == tok_header_name;
}

void include_directive(bool is_next) {
  if (token_seen_outside_directive)
    diag_at_if_enabled(ds_discretionary_error, ec_misra_includes_first, misra_includes_first_rule, &curr_token.start);
  if (top_guard_state() < 2) set_top_guard_state(2);
  if (is_next && only_primary_file_open()) {
    diag_at(ds_warning, ec_include_next_in_primary_source_file, &curr_token.start);
    is_next = false;
  }
  if (!scan_header_name()) catastrophic_error(ec_exp_file_name);
  bool is_system = curr_token.text_start[0] == '<';
  const source_position header_position = curr_token.start;
  std::string name = file_name_from_literal(curr_token.text_start, curr_token.text_length, false);
  name = pa_include_alias(is_system ? 1 : 0, name.c_str());
  misra_header_checks(name);
  // A comment opened after the name and left open ends the includer's file while the directive's
  // end is looked for: the header is still read, found from where the includer was.
  includer from = {include_stack.back().name, include_stack.back().directory};
  get_token();
  check_end_of_directive_lenient();
  if (front_end_settings.builtin_stdarg && (name == "stdarg.h" || (cplusplus_mode() && name == "cstdarg"))) {
    builtin_stdarg_header(name == "cstdarg", header_position);
    include_absorbed = true;
    return;
  }
  bool optional = preprocessing_only_run() && !(gnu_mode_without_output());
  if (open_header(name, is_system, is_next, optional, from)) {
    // Only included files can be skipped as a whole when included again.
    include_stack.back().flags |= ief_guard_detection;
  }
}

void builtin_stdarg_header(bool is_cstdarg, const source_position& directive) {
  struct va_keyword {
    const char* spelling;
    uint16_t code;
  };
  static constexpr va_keyword keywords[] = {
      {"va_start", tok_kw_va_start}, {"va_arg", tok_kw_va_arg}, {"va_end", tok_kw_va_end}};
  // The macros keep #ifdef va_start working as it does with a header that defines them.
  for (const va_keyword& keyword : keywords) {
    register_keyword(keyword.code, keyword.spelling);
    define_macro_from_text(keyword.spelling, keyword.spelling, false, false);
  }
  if (c99_mode) {
    register_keyword(tok_kw_va_copy, "va_copy");
    define_macro_from_text("va_copy", "va_copy", false, false);
  }
  setup_va_list_type(is_cstdarg, directive);
  if (pp_output_stream) echo_pp_output_for_curr_line();
}
