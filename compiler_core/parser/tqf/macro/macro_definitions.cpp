/* The #define directive and the other ways a macro comes to exist: the parameter list, the
   replacement list encoded as sections, redefinition rules, definitions from ready-made text,
   and the standard form of a definition. */
#include "compiler_core/parser/tqf/macro/macros.h"

#include "compiler_core/parser/tqf/error/console_hooks.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/folding/fold_settings.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lexical/scan_positions.h"
#include "compiler_core/parser/tqf/lexical/source_input.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/macro/il_macro_entries.h"
#include "compiler_core/parser/tqf/macro/macro_listings.h"
#include "compiler_core/parser/tqf/macro/pp_state.h"
#include "compiler_core/parser/tqf/macro/standard_names.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/symbol_tbl/declare.h"
#include "compiler_core/parser/tqf/symbol_tbl/identifier_table.h"

#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

namespace {

constexpr int32_t misra_parens_whole_rule = 78;
constexpr int32_t misra_parens_params_rule = 79;
constexpr int32_t misra_single_sharp_rule = 81;
constexpr int32_t misra_no_sharp_rule = 118;
constexpr int32_t misra_macro_names_rule = 92;
constexpr int32_t misra_block_define_rule = 74;

std::string token_spelling() { return std::string(curr_token.text_start, curr_token.text_length); }

void append_header(std::string& encoded, macro_section_kind kind, uint32_t value) {
  encoded += char(kind);
  encoded += char(value & 0xFF);
  encoded += char((value >> 8) & 0xFF);
  encoded += char((value >> 16) & 0xFF);
}

/* The definition being read: its parameters, the sections so far and the text section being
   filled, and the MISRA state of the replacement list. */
struct definition_reader {
  std::vector<std::string> parameters;
  bool function_like = false;
  bool variadic = false;
  std::string encoded;
  std::string text;
  bool emitted = false;
  /* The previous section was a substitution, so the next text must not join it. */
  bool after_substitution = false;
  /* The previous section was "##": the next text joins it, so it keeps no blank. */
  bool after_paste = false;
  std::vector<bool> needs_expansion;
  int paren_depth = 0;
  bool whole_parens_reported = false;
  bool param_parens_reported = false;
  int sharp_count = 0;
  const char* previous_end = nullptr;
  uint16_t previous_code = tok_newline;
  bool rule_checks = true;

  /* A rule check's message at the current token. */
  void rule_message(int32_t number, int32_t rule) const {
    if (rule_checks) diag_at_if_enabled(ds_discretionary_error, number, rule, &curr_token.start);
  }

  int parameter_number(const std::string& name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
      if (parameters[i] == name) return int(i) + 1;
    return 0;
  }

  void flush_text() {
    if (text.empty()) return;
    append_header(encoded, msk_text, uint32_t(text.size()));
    encoded += text;
    text.clear();
  }

  /* A substitution that white space preceded keeps one blank in front of it. */
  void blank_before_substitution(bool white_space_before) {
    if (!white_space_before || !emitted || after_paste) return;
    if (after_substitution) {
      text += '\0';
      text += char(le_no_op);
      after_substitution = false;
    }
    text += ' ';
  }

  void section(macro_section_kind kind, uint32_t value) {
    flush_text();
    append_header(encoded, kind, value);
    emitted = true;
    after_substitution = kind != msk_paste;
    after_paste = kind == msk_paste;
  }

  void add_text(bool white_space_before) {
    if (after_substitution) {
      text += '\0';
      text += char(le_no_op);
    }
    if (white_space_before && emitted && !after_paste) text += ' ';
    for (uint32_t i = 0; i < curr_token.text_length; ++i) {
      char c = curr_token.text_start[i];
      if (c == '\0') {
        text += '\0';
        text += char(le_source_nul);
        ++i;
        continue;
      }
      text += c;
    }
    emitted = true;
    after_substitution = after_paste = false;
  }
};

void count_sharp(definition_reader& reader) {
  ++reader.sharp_count;
  if (reader.sharp_count == 1) {
    reader.rule_message(ec_misra_no_sharp, misra_no_sharp_rule);
  } else if (reader.sharp_count == 2) {
    reader.rule_message(ec_misra_single_sharp, misra_single_sharp_rule);
  }
}

bool white_space_before(const definition_reader& reader) {
  return reader.previous_end && curr_token.text_start != reader.previous_end;
}

uint16_t next_replacement_token(definition_reader& reader) {
  if (curr_token.text_start) reader.previous_end = curr_token.text_start + curr_token.text_length;
  reader.previous_code = curr_token.code;
  uint16_t code = get_token();
  if (reader.function_like) {
    if (reader.paren_depth == 0 && reader.previous_code != tok_newline && code != tok_newline &&
        code != tok_end_of_source && !reader.whole_parens_reported && reader.emitted) {
      reader.whole_parens_reported = true;
      reader.rule_message(ec_misra_macro_parens_whole, misra_parens_whole_rule);
    }
    if (code == tok_lparen) ++reader.paren_depth;
    if (code == tok_rparen && reader.paren_depth > 0) --reader.paren_depth;
  }
  return code;
}

/* Reads "(" parameters ")" with the current token being the "(". */
void read_parameters(definition_reader& reader) {
  reader.function_like = true;
  uint16_t code = get_token();
  if (code == tok_rparen) return;
  for (;;) {
    if (code == tok_ellipsis && lexical_settings.variadic_macros) {
      reader.parameters.push_back("__VA_ARGS__");
      reader.variadic = true;
      code = get_token();
      break;
    }
    if (!is_name_token(code)) {
      diag_at(ds_error, ec_exp_identifier, &curr_token.start);
      directive_error_reported = true;
      return;
    }
    std::string name = token_spelling();
    if (lexical_settings.variadic_macros && name == "__VA_ARGS__")
      diag_at(ds_error, ec_VA_ARGS_not_allowed, &curr_token.start);
    if (reader.parameter_number(name)) {
      diag_at(ds_error, ec_duplicate_macro_param_name, &curr_token.start);
    } else {
      reader.parameters.push_back(name);
    }
    code = get_token();
    if (code == tok_ellipsis && lexical_settings.variadic_macros) {
      // A named variadic parameter: "args...".
      reader.variadic = true;
      code = get_token();
      break;
    }
    if (code != tok_comma) break;
    code = get_token();
  }
  if (code != tok_rparen) {
    diag_at(ds_error, ec_exp_rparen, &curr_token.start);
    directive_error_reported = true;
  }
}

/* The replacement list, up to the end of the line. */
void read_replacement(definition_reader& reader, uint16_t code) {
  reader.needs_expansion.assign(reader.parameters.size(), false);
  if (reader.function_like && code != tok_lparen) {
    reader.whole_parens_reported = true;
    reader.rule_message(ec_misra_macro_parens_whole, misra_parens_whole_rule);
  }
  if (reader.function_like && code == tok_lparen) reader.paren_depth = 1;
  while (code != tok_newline && code != tok_end_of_source) {
    bool blank = white_space_before(reader);
    if (code == tok_sharp_sharp) {
      count_sharp(reader);
      if (!reader.emitted) {
        diag_at(ds_error, ec_paste_cannot_be_first, &curr_token.start);
        code = next_replacement_token(reader);
        continue;
      }
      code = next_replacement_token(reader);
      if (code == tok_newline || code == tok_end_of_source) {
        diag_at(ds_error, ec_paste_cannot_be_last, &curr_token.start);
        break;
      }
      reader.section(msk_paste, 0);
      if (reader.function_like && is_name_token(code)) {
        if (int number = reader.parameter_number(token_spelling())) {
          reader.section(msk_raw_parameter, uint32_t(number));
          code = next_replacement_token(reader);
        }
      }
      continue;
    }
    if (reader.function_like && is_name_token(code)) {
      if (int number = reader.parameter_number(token_spelling())) {
        reader.blank_before_substitution(blank);
        bool parenthesised = reader.previous_code == tok_lparen;
        code = next_replacement_token(reader);
        if (code == tok_sharp_sharp || lexical_settings.old_style_preprocessing) {
          reader.section(msk_raw_parameter, uint32_t(number));
        } else {
          reader.section(msk_expanded_parameter, uint32_t(number));
          reader.needs_expansion[size_t(number - 1)] = true;
          if ((!parenthesised || code != tok_rparen) && !reader.param_parens_reported) {
            reader.param_parens_reported = true;
            reader.rule_message(ec_misra_macro_parens_params, misra_parens_params_rule);
          }
        }
        continue;
      }
    }
    if (code == tok_sharp && reader.function_like) {
      count_sharp(reader);
      code = next_replacement_token(reader);
      if (is_name_token(code)) {
        if (int number = reader.parameter_number(token_spelling())) {
          reader.blank_before_substitution(blank);
          reader.section(msk_stringize, uint32_t(number));
          code = next_replacement_token(reader);
          continue;
        }
      }
      diag_at(ds_error, ec_exp_macro_param, &curr_token.start);
      continue;
    }
    if (code == tok_sharp) count_sharp(reader);
    if (code == tok_identifier && lexical_settings.variadic_macros && token_spelling() == "__VA_ARGS__")
      diag_at(ds_error, ec_VA_ARGS_not_allowed, &curr_token.start);
    reader.add_text(blank);
    code = next_replacement_token(reader);
  }
  if (reader.function_like && reader.paren_depth != 0 && !reader.whole_parens_reported)
    reader.rule_message(ec_misra_macro_parens_whole, misra_parens_whole_rule);
  reader.flush_text();
  reader.encoded += char(msk_end);
}

bool same_definition(const macro_record& old, const definition_reader& reader) {
  if (((old.flags & mf_object_like) != 0) == reader.function_like) return false;
  if (((old.flags & mf_variadic) != 0) != reader.variadic) return false;
  if (old.special != smk_none || old.replacement != reader.encoded) return false;
  if (old.parameter_count != reader.parameters.size()) return false;
  size_t i = 0;
  for (const macro_parameter* parameter = old.parameters; parameter; parameter = parameter->next, ++i)
    if (parameter->name != reader.parameters[i]) return false;
  return true;
}

void store_definition(symbol_entry* symbol, const definition_reader& reader, const source_position& position) {
  macro_record* record = macro_of(symbol);
  if (!record) {
    record = new macro_record{};
    symbol->value.macro = record;
  }
  record->flags = reader.function_like ? 0 : mf_object_like;
  if (reader.variadic) record->flags |= mf_variadic;
  record->special = smk_none;
  record->replacement = reader.encoded;
  record->position = position;
  macro_parameter** tail = &record->parameters;
  for (macro_parameter* parameter = record->parameters; parameter;) delete std::exchange(parameter, parameter->next);
  record->parameters = nullptr;
  tail = &record->parameters;
  for (size_t i = 0; i < reader.parameters.size(); ++i) {
    *tail = new macro_parameter{nullptr, reader.parameters[i], bool(reader.needs_expansion[i])};
    tail = &(*tail)->next;
  }
  record->parameter_count = uint32_t(reader.parameters.size());
}

symbol_entry* enter_macro_symbol(const char* name, size_t length, const source_position& position) {
  symbol_entry* symbol = enter_symbol_by_name(name, length, sk_macro, -1);
  symbol->position = position;
  symbol->value.macro = nullptr;
  return symbol;
}

/* The redefinition rules; answers whether the new definition replaces the old one. */
bool redefinition_replaces(symbol_entry* symbol, const definition_reader& reader, bool command_line,
                           const source_position& position) {
  const macro_record& old = *macro_of(symbol);
  bool identical = same_definition(old, reader);
  if (old.flags & mf_predefined) {
    if (!identical && gnu_mode()) {
      diag_with_symbol_at(ds_warning, ec_predef_macro_redefined, &position, symbol);
      return true;
    }
    if (command_line && identical) return false;
    if (!diag_at_if_enabled(ds_discretionary_error, ec_misra_macro_names, misra_macro_names_rule, &position))
      diag_with_symbol_at(command_line ? ds_error : ds_discretionary_error, ec_cannot_redef_predef_macro, &position,
                          symbol);
    return false;
  }
  if (identical) return command_line;
  diag_with_symbol_at(command_line ? ds_error : strict_severity_or(ds_warning), ec_bad_macro_redef, &position,
                      symbol);
  return true;
}

}  // namespace

bool directive_error_reported;

void skip_rest_of_directive() {
  while (curr_token.code != tok_newline && curr_token.code != tok_end_of_source) get_token();
}

bool read_directive_macro_name() {
  if (function_scope_depth >= 0)
    diag_at_if_enabled(ds_discretionary_error, ec_misra_pp_def_undef_in_block, misra_block_define_rule,
                       &curr_token.start);
  if (is_name_token(get_token())) return true;
  diag_at(ds_error, ec_exp_identifier, &curr_token.start);
  directive_error_reported = true;
  return false;
}

symbol_entry* is_macro_name(const char* name, size_t length) {
  identifier_entry* identifier;
  symbol_entry* symbol = find_macro_symbol(name, length, &identifier);
  if (!symbol || !macro_of(symbol)) return nullptr;
  special_macro_kind special = macro_of(symbol)->special;
  return special == smk_defined || special == smk_pragma_operator ? nullptr : symbol;
}

symbol_entry* lookup_macro_text(const char* text, size_t length) {
  if (length == 0) return nullptr;
  for (size_t i = 0; i < length; ++i) {
    int width;
    if (!identifier_character_at(text + i, &width, i != 0)) return nullptr;
  }
  return is_macro_name(text, length);
}

namespace {

/* The predefined-macro listing, when asked for, shows every definition the run starts with. */
void list_predefined_definition(const symbol_entry* symbol) {
  if (!predefined_macros_output) return;
  zrn_dump_macro_def(symbol, predefined_macros_output);
}

}  // namespace

void define_directive(definition_origin origin) {
  bool command_line = origin != do_directive;
  if (!read_directive_macro_name()) return;
  std::string name = token_spelling();
  source_position name_position = curr_token.start;
  if (lexical_settings.variadic_macros && name == "__VA_ARGS__")
    diag_at(ds_error, ec_VA_ARGS_not_allowed, &curr_token.start);
  identifier_entry* identifier;
  symbol_entry* symbol = find_macro_symbol(name.data(), name.size(), &identifier);
  definition_reader reader;
  reader.rule_checks = origin != do_target;
  if (!symbol && reader.rule_checks) check_misra_standard_name(name.c_str());
  const char* after_name = scan_pointer;
  if (after_name[0] == '(') {
    get_token();
    read_parameters(reader);
  } else if (!cplusplus_mode() && strict_mode && !command_line) {
    unsigned char c = static_cast<unsigned char>(after_name[0]);
    bool basic = c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\0' ||
                 (c >= 0x20 && c < 0x7F && c != '$' && c != '@' && c != '`');
    if (!basic) diag_at_line_loc(ds_error, ec_nonstd_character_at_start_of_macro_def, after_name);
  }
  if (command_line) {
    if (scan_pointer[0] == '=') {
      ++scan_pointer;
    } else if (gnu_mode() && scan_pointer[0] == ' ') {
      ++scan_pointer;
    } else if (!(scan_pointer[0] == '\0' && scan_pointer[1] == char(le_end_of_line))) {
      if (!gnu_mode()) command_line_catastrophe_with_text(ec_bad_cmd_line_macro, name.c_str());
      diag_with_string_at(ds_warning, ec_equals_assumed_in_cmd_line_macro_def, &name_position, name.c_str());
    }
  }
  reader.previous_end = scan_pointer;
  const char* before_replacement = scan_pointer;
  uint16_t first = next_replacement_token(reader);
  if (!reader.function_like && !command_line && first != tok_newline && first != tok_end_of_source &&
      curr_token.text_start == before_replacement && !directive_error_reported) {
    diag_severity severity = strict_mode && (c99_mode || lexical_settings.cpp0x) ? strict_severity_or(ds_warning)
                                                                                 : ds_warning;
    diag_with_string_at(severity, ec_white_space_required_after_macro_name, &curr_token.start, name.c_str());
  }
  reader.emitted = false;
  read_replacement(reader, first);
  bool stored = true;
  if (!symbol) {
    symbol = enter_macro_symbol(name.data(), name.size(), name_position);
    store_definition(symbol, reader, name_position);
  } else if (redefinition_replaces(symbol, reader, command_line, name_position)) {
    uint8_t kept = macro_of(symbol)->flags & uint8_t(~0x1F);
    store_definition(symbol, reader, name_position);
    macro_of(symbol)->flags |= kept;
  } else {
    stored = false;
  }
  // A kept definition is recorded too: the IL lists every definition read.
  add_il_macro_entry({name_position, curr_token.start}, symbol, command_line ? mef_predefined : 0);
  if (stored && command_line) list_predefined_definition(symbol);
}

symbol_entry* define_macro_from_text(const char* name, const char* text, bool predefined, bool unlisted,
                                     special_macro_kind special) {
  std::string encoded;
  if (text && *text) {
    append_header(encoded, msk_text, uint32_t(std::strlen(text)));
    encoded += text;
  }
  if (special == smk_none) encoded += char(msk_end);
  identifier_entry* identifier;
  size_t length = std::strlen(name);
  if (symbol_entry* existing = find_macro_symbol(name, length, &identifier)) {
    const macro_record* old = macro_of(existing);
    if (old && old->special == special && old->replacement == encoded) return existing;
    diag_catastrophe_with_string_at(ec_bad_predef_macro_redef, diag_token_position(), name);
  }
  source_position predefined_position = {0, 3, 0, 3, -1};
  symbol_entry* symbol = enter_macro_symbol(name, length, predefined_position);
  macro_record* record = new macro_record{};
  record->flags = mf_object_like | mf_from_text;
  if (predefined) record->flags |= mf_predefined;
  if (unlisted) record->flags |= mf_unlisted;
  record->special = special;
  record->replacement = encoded;
  record->position = predefined_position;
  symbol->value.macro = record;
  add_il_macro_entry({predefined_position, predefined_position}, symbol,
                     uint8_t(mef_from_text | (predefined ? mef_predefined : 0)));
  if (text) list_predefined_definition(symbol);
  return symbol;
}

void remove_macro(symbol_entry* symbol) { remove_symbol(symbol); }

