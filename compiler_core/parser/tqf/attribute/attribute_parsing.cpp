/* Reading attribute specifiers. An attribute that cannot be read is reported and disabled (or,
   when unknown, dropped), and reading goes on at the next token the recovery leaves; the
   arguments are read against the signature of the attribute's name row. */
#include "compiler_core/parser/tqf/attribute/attributes.h"

#include "compiler_core/parser/tqf/attribute/attribute_tables.h"
#include "compiler_core/parser/tqf/decls/decl_start.h"
#include "compiler_core/parser/tqf/decls/type_names.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/scan_expr.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/il/constant_sharing.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/literals/literals.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

#include <cstring>

namespace {

/* The syntaxes seen per kind in the list being read: bit n for syntax n. */
uint8_t seen_syntaxes[ak_end];

attribute_entry* pending_list = nullptr;
bool pending_set = false;

bool gnu_syntax_enabled() { return lexical_settings.gnu_attribute_spelling; }

bool standard_syntax_starts() {
  return lexical_settings.cpp0x_attributes && curr_token.code == tok_lbracket && peek_next_token_code() == tok_lbracket;
}

bool is_name_token() { return curr_token.code == tok_identifier || (curr_token.code > tok_identifier && token_names[curr_token.code][0] != '\0' && (std::isalpha(static_cast<unsigned char>(token_names[curr_token.code][0])) || token_names[curr_token.code][0] == '_')); }

const char* name_token_spelling() {
  return curr_token.code == tok_identifier ? curr_token.locator.identifier->spelling : token_names[curr_token.code];
}

void disable(attribute_entry* attribute) { attribute->kind = ak_disabled; }

void append_argument(attribute_entry* attribute, attribute_arg_entry* argument) {
  attribute_arg_entry** link = &attribute->arguments;
  while (*link) link = &(*link)->next;
  *link = argument;
}

attribute_arg_entry* new_argument(uint8_t kind, const source_position& start) {
  attribute_arg_entry* argument = alloc_attribute_arg();
  argument->kind = kind;
  argument->start = start;
  argument->end = start;
  return argument;
}

/* A balanced token list up to the ")" that closes it; false when it is unbalanced. */
bool scan_balanced_tokens(attribute_entry* attribute) {
  uint16_t closers[64];
  int depth = 0;
  source_position first = curr_token.start;
  source_position unclosed = null_source_position;
  while (curr_token.code != tok_end_of_source && !(depth == 0 && curr_token.code == tok_rparen)) {
    attribute_arg_entry* argument = new_argument(1, curr_token.start);
    argument->value = curr_token.code;
    argument->text = curr_token.code == tok_identifier ? curr_token.locator.identifier->spelling : token_names[curr_token.code];
    append_argument(attribute, argument);
    uint16_t code = curr_token.code;
    uint16_t closer = code == tok_lparen ? tok_rparen : code == tok_lbracket ? tok_rbracket : code == tok_lbrace ? tok_rbrace : 0;
    if (closer && depth < 64) {
      if (depth == 0) unclosed = curr_token.start;
      closers[depth++] = closer;
    } else if (depth > 0 && code == closers[depth - 1]) {
      --depth;
    }
    get_token();
  }
  append_argument(attribute, new_argument(0, curr_token.start));
  if (curr_token.code == tok_rparen && depth == 0) return true;
  diag_at(ds_error, ec_unbalanced_attribute_argument, has_position(&unclosed) ? &unclosed : &first);
  return false;
}

bool scan_integral_argument(attribute_entry* attribute) {
  source_position start = curr_token.start;
  constant_entry value;
  std::memset(static_cast<void*>(&value), 0, sizeof value);
  scan_integral_constant_expression(&value);
  if (value.kind == ck_error) return false;
  if (value.kind != ck_integer && value.kind != ck_template_param) {
    diag_at(ds_error, ec_exp_int_constant, &start);
    return false;
  }
  int32_t saved;
  switch_to_file_scope_region(&saved);
  attribute_arg_entry* argument = new_argument(3, start);
  argument->constant = alloc_shareable_constant(&value);
  restore_il_region(saved);
  argument->end = curr_token.start;
  append_argument(attribute, argument);
  return true;
}

bool scan_type_argument(attribute_entry* attribute) {
  source_position start = curr_token.start;
  type_entry* type = scan_type_name();
  if (type_is_error(type)) return false;
  attribute_arg_entry* argument = new_argument(4, start);
  argument->type = type;
  argument->end = curr_token.start;
  append_argument(attribute, argument);
  return true;
}

bool scan_identifier_argument(attribute_entry* attribute) {
  if (!is_name_token()) {
    diag_error_then_recover(ec_exp_identifier);
    return false;
  }
  attribute_arg_entry* argument = new_argument(2, curr_token.start);
  argument->value = curr_token.code;
  argument->text = name_token_spelling();
  argument->end = curr_token.end;
  append_argument(attribute, argument);
  get_token();
  return true;
}

bool scan_string_argument(attribute_entry* attribute, bool narrow_only) {
  if (curr_token.code != tok_string_literal) {
    diag_error_then_recover(ec_exp_string_literal);
    return false;
  }
  if (narrow_only && (curr_token.constant->flags_a & cfa_char_kind_mask) != clk_plain) {
    diag_at(ds_error, ec_wide_string_not_allowed, &curr_token.start);
    get_token();
    return false;
  }
  attribute_arg_entry* argument = new_argument(3, curr_token.start);
  int32_t saved;
  switch_to_file_scope_region(&saved);
  argument->constant = alloc_shareable_constant(current_constant_record());
  restore_il_region(saved);
  argument->end = curr_token.end;
  append_argument(attribute, argument);
  get_token();
  return true;
}

/* One element of the signature at `*signature`, which moves past it. */
bool scan_element(const char** signature, attribute_entry* attribute) {
  const char* s = *signature;
  if (s[0] == '*') {
    *signature = s + 1;
    return scan_balanced_tokens(attribute);
  }
  if (s[0] == 'c' && s[1] == 'i') {
    *signature = s + 2;
    return scan_integral_argument(attribute);
  }
  if (s[0] == 'c' && s[1] == 't') {
    *signature = s + 2;
    return starts_declaration(0) ? scan_type_argument(attribute) : scan_integral_argument(attribute);
  }
  if (s[0] == 's' && (s[1] == 'n' || s[1] == 'x')) {
    *signature = s + 2;
    return scan_string_argument(attribute, s[1] == 'n');
  }
  if (s[0] == 'n') {
    *signature = s + 1;
    return scan_identifier_argument(attribute);
  }
  if (s[0] == 't') {
    *signature = s + 1;
    return scan_type_argument(attribute);
  }
  attribute_configuration_error("invalid attribute signature configuration", attribute);
}

/* The elements after "(" up to the ")" the signature ends with. */
void scan_attr_args_by_signature(const char* signature, attribute_entry* attribute) {
  bool optional = false;
  for (;;) {
    if (*signature == '?') {
      optional = true;
      ++signature;
      if (curr_token.code == tok_rparen) return;
    }
    const char* element = signature;
    if (!scan_element(&signature, attribute)) {
      disable(attribute);
      return;
    }
    if (*signature == '+') {
      ++signature;
      while (consume_token_if(tok_comma)) {
        const char* again = element;
        if (!scan_element(&again, attribute)) {
          disable(attribute);
          return;
        }
      }
    }
    if (*signature == ')') return;
    if (*signature == '?') {
      optional = true;
      ++signature;
      if (curr_token.code == tok_rparen) return;
    }
    if (*signature != ',') attribute_configuration_error("invalid attribute signature configuration", attribute);
    ++signature;
    if (!consume_token_if(tok_comma)) {
      if (!optional) {
        diag_with_string_at(ds_error, ec_missing_attribute_arguments, &curr_token.start, attribute->name);
        disable(attribute);
      }
      return;
    }
  }
}

void scan_attribute_arguments(const char* signature, attribute_entry* attribute) {
  if (curr_token.code != tok_lparen) {
    if (signature[0] == '\0' || signature[0] == '?') return;
    if (signature[0] != '(') attribute_configuration_error("invalid attribute signature configuration", attribute);
    diag_error_then_recover(ec_exp_lparen);
    disable(attribute);
    return;
  }
  if (signature[0] == '\0') {
    diag_with_string_at(ds_error, ec_arguments_provided_for_attribute, &curr_token.start, attribute->name);
    disable(attribute);
    signature = "(*)";
  }
  if (signature[0] == '?') ++signature;
  if (signature[0] != '(') attribute_configuration_error("invalid attribute signature configuration", attribute);
  source_position open = curr_token.start;
  get_token();
  if (curr_token.code == tok_rparen) {
    attribute->arguments = new_argument(0, open);
    char next = signature[1];
    if (next != ')' && next != '*' && next != '?') {
      diag_with_string_at(ds_error, ec_invalid_empty_attribute_arg_list, &curr_token.start, attribute->name);
      disable(attribute);
    }
  } else {
    scan_attr_args_by_signature(signature + 1, attribute);
  }
  expect_token_or_diag(tok_rparen, ec_exp_rparen);
}

attribute_entry* new_attribute(uint8_t syntax, const source_position& position) {
  attribute_entry* attribute = alloc_attribute();
  attribute->syntax = syntax;
  attribute->position = position;
  attribute->end_position = position;
  return attribute;
}

attribute_entry* scan_attribute(uint8_t syntax) {
  if (!is_name_token()) {
    diag_error_then_recover(ec_exp_identifier);
    return nullptr;
  }
  attribute_entry* attribute = new_attribute(syntax, curr_token.start);
  attribute->name = name_token_spelling();
  attribute->end_position = curr_token.end;
  get_token();
  if (syntax == as_standard && curr_token.code == tok_colon_colon) {
    get_token();
    if (is_name_token()) {
      attribute->namespace_name = attribute->name;
      attribute->name = name_token_spelling();
      attribute->end_position = curr_token.end;
      get_token();
    } else {
      diag_error_then_recover(ec_exp_identifier);
    }
  }
  const attribute_name_row* row = find_attribute_descriptor(attribute);
  if (!row) {
    attribute_entry skipped = *attribute;
    scan_attribute_arguments("?(*)", &skipped);
    diag_with_string_at(syntax == as_declspec ? ds_discretionary_error : ds_warning, ec_unrecognized_attribute,
                        &attribute->position, attribute->name);
    return nullptr;
  }
  scan_attribute_arguments(row->signature, attribute);
  uint8_t bit = uint8_t(1u << syntax);
  if (seen_syntaxes[row->kind] & bit) {
    bool once = row->syntax_text[0] == '1';
    diag_at(once ? ds_error : ds_remark, ec_attr_twice_in_group, &attribute->position);
    if (once) disable(attribute);
  } else {
    seen_syntaxes[row->kind] |= bit;
  }
  return attribute;
}

/* The attributes of one specifier up to `closer`, given `location`. */
attribute_entry* scan_attribute_group_list(uint8_t syntax, uint8_t location, uint16_t closer) {
  attribute_entry* first = nullptr;
  attribute_entry** link = &first;
  for (;;) {
    attribute_entry* attribute = nullptr;
    if (curr_token.code == closer || curr_token.code == tok_comma) {
      attribute = new_attribute(syntax, curr_token.start);
      attribute->kind = ak_empty;
    } else {
      attribute = scan_attribute(syntax);
    }
    if (attribute) {
      *link = attribute;
      link = &attribute->next;
    }
    if (curr_token.code == closer) break;
    if (syntax == as_declspec && curr_token.code == tok_identifier) continue;
    if (consume_token_if(tok_comma)) continue;
    ++curr_stop_tokens().counts[tok_comma];
    diag_error_then_recover(ec_exp_comma);
    --curr_stop_tokens().counts[tok_comma];
    if (!consume_token_if(tok_comma)) break;
  }
  for (attribute_entry* attribute = first; attribute; attribute = attribute->next) attribute->location = location;
  // By the group's end an attribute whose arguments failed is disabled and no longer shows its
  // kind, so the marks are cleared whole: the next group would find its kind seen.
  std::memset(seen_syntaxes, 0, sizeof seen_syntaxes);
  return first;
}

void set_group_range(attribute_entry* list, const source_position& start, const source_position& end) {
  auto* range = static_cast<source_range*>(alloc_il(sizeof(source_range)));
  *range = {start, end};
  for (attribute_entry* attribute = list; attribute; attribute = attribute->next) attribute->group_range = range;
}

/* One specifier: its opening tokens, the list and its closing tokens. */
attribute_entry* scan_attribute_specifier(uint8_t location) {
  source_position start = curr_token.start;
  uint8_t syntax = curr_token.code == tok_kw_attribute ? as_gnu : curr_token.code == tok_kw_declspec ? as_declspec : as_standard;
  int parens = syntax == as_gnu ? 2 : 1;
  uint16_t closer = syntax == as_standard ? tok_rbracket : tok_rparen;
  if (syntax == as_gnu && front_end_settings.report_gnu_extensions)
    diag_at(ds_warning, ec_attribute_is_gnu_extension, &curr_token.start);
  get_token();
  for (int i = 0; i < parens; ++i) {
    if (syntax == as_standard)
      get_token();
    else
      expect_token_or_diag(tok_lparen, ec_exp_lparen);
  }
  ++curr_stop_tokens().counts[closer];
  attribute_entry* list = scan_attribute_group_list(syntax, location, closer);
  --curr_stop_tokens().counts[closer];
  source_position end = curr_token.end;
  // "[[" opens with two brackets and closes with two: "]]".
  int closers = syntax == as_standard ? 2 : parens;
  for (int i = 0; i < closers; ++i) {
    end = curr_token.end;
    expect_token_or_diag(closer, syntax == as_standard ? ec_exp_rbracket : ec_exp_rparen);
  }
  set_group_range(list, start, end);
  return list;
}

attribute_entry* scan_specifiers(uint8_t location, bool gnu_only) {
  attribute_entry* list = nullptr;
  attribute_entry** link = &list;
  for (;;) {
    bool gnu = curr_token.code == tok_kw_attribute && gnu_syntax_enabled();
    bool standard = !gnu_only && standard_syntax_starts();
    bool declspec = !gnu_only && curr_token.code == tok_kw_declspec &&
                    (location == al_declaration_start || location == al_class_head || location == al_specifiers);
    if (!gnu && !standard && !declspec) break;
    *link = scan_attribute_specifier(location);
    link = last_attribute_link(link);
  }
  return list;
}

}  // namespace

attribute_entry* parse_attribute_list(uint8_t location) {
  if (pending_set) {
    attribute_entry* list = pending_list;
    for (attribute_entry* attribute = list; attribute; attribute = attribute->next) attribute->location = location;
    pending_list = nullptr;
    pending_set = false;
    return list;
  }
  return scan_specifiers(location, false);
}

attribute_entry* scan_gnu_attribute_list(uint8_t location) {
  if (pending_set) diag_internal_error("scan_gnu_attribute_list: pending attributes");
  return scan_specifiers(location, true);
}

void skip_attribute_specifiers() {
  for (;;) {
    if (standard_syntax_starts()) {
      flush_until_matching_token();
      consume_token_if(tok_rbracket);
      continue;
    }
    bool keyword = (curr_token.code == tok_kw_attribute && gnu_syntax_enabled()) || curr_token.code == tok_kw_declspec;
    if (!keyword) return;
    get_token();
    if (curr_token.code != tok_lparen) continue;
    flush_until_matching_token();
    consume_token_if(tok_rparen);
  }
}

bool has_pending_attributes() { return pending_set; }

void set_pending_attributes(attribute_entry* list) {
  if (pending_set) diag_internal_error("set_pending_attributes: attributes already pending");
  pending_list = list;
  pending_set = true;
}

attribute_entry** last_attribute_link(attribute_entry** link) {
  while (*link) link = &(*link)->next;
  return link;
}

void mark_attributes_on_definition(attribute_entry* list) {
  for (attribute_entry* attribute = list; attribute; attribute = attribute->next) attribute->flags |= atf_on_definition;
}

void reset_attribute_module_for_unit() {
  pending_list = nullptr;
  pending_set = false;
  std::memset(seen_syntaxes, 0, sizeof seen_syntaxes);
}

void init_attribute_module() { reset_attribute_module_for_unit(); }
