/* Tag names: a head followed by a body defines a tag of the current scope, one followed by ";"
   alone declares it there, and any other use refers to the innermost visible tag of the name,
   or declares a new one when there is none. C's tags are found in the identifier's chain of
   visible symbols; C++ tags wait for name lookup. */
#include "compiler_core/parser/tqf/decl_specifiers/tag_names.h"

#include "compiler_core/parser/tqf/attribute/attributes.h"

#include "compiler_core/parser/tqf/decl_specifiers/cplusplus_tag_names.h"
#include "compiler_core/parser/tqf/decl_specifiers/specifier_names.h"
#include "compiler_core/parser/tqf/decls/decl_start.h"
#include "compiler_core/parser/tqf/decls/declarator_checks.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/lexical/generalized_identifiers.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/symbol_tbl/declare.h"
#include "compiler_core/parser/tqf/symbol_tbl/identifier_table.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

namespace {

bool cfront_modes() { return lexical_settings.cfront_2_1 || front_end_settings.cfront_3_0; }

/* The tag of the name that the head refers to: for a definition or a bare declaration only
   one of the current scope; otherwise the innermost visible one, unless that is a tag of
   another kind declared in an outer scope (a new tag is declared then). */
symbol_entry* current_tag_symbol(uint8_t tag_kind, const tag_head& head) {
  symbol_entry* found = visible_c_symbol(head.locator.identifier, nsk_tag);
  if (!found) return nullptr;
  bool here = declared_in_current_scope(found);
  if ((head.definition || head.bare_declaration) && !here) return nullptr;
  if (found->kind != tag_kind && !here) return nullptr;
  return found;
}

}  // namespace

bool enum_bases_enabled() { return lexical_settings.cpp0x; }

symbol_entry* declare_new_tag(type_entry* type, tag_head* head, uint8_t tag_kind, bool named,
                              const source_position& position) {
  symbol_entry* symbol;
  if (named) {
    symbol = warn_declaration_in_prototype_scope(tag_kind, &head->locator, head->depth, false);
    type->header.name = head->locator.identifier->spelling;
  } else {
    symbol = make_symbol(tag_kind, fresh_unnamed_identifier(), position);
    enter_and_link_symbol(symbol, head->depth, true);
  }
  symbol->value.type = type;
  type->header.symbol = symbol;
  if (cplusplus_mode()) set_tag_membership(symbol, type, head->depth);
  add_to_types_list(type, head->depth);
  return symbol;
}

bool read_tag_head(uint8_t tag_kind, const specifier_scan& scan, tag_head* head, symbol_entry** symbol) {
  head->definition_allowed = scan.definition_allowed;
  head->depth = decl_scope_depth;
  // A C++ tag name may be qualified: the scanner joins "Outer::Inner" into one name.
  bool qualifier_follows = curr_token.code == tok_colon_colon ||
                           (curr_token.code == tok_identifier && peek_next_token_code() == tok_colon_colon);
  if (cplusplus_mode() && qualifier_follows) figis(0, nullptr);
  head->named = curr_token.code == tok_identifier;
  *symbol = nullptr;
  if (head->named) {
    *symbol = scan_tag_name(tag_kind, scan, head);
    // A qualified name that names no tag declares none either.
    if (head->qualified && !*symbol) head->named = false;
    return true;
  }
  bool name_required = scan.options & (dso_type_required | dso_no_definition);
  bool enum_base = tag_kind == sk_enum && curr_token.code == tok_colon && enum_bases_enabled();
  if (!name_required && (curr_token.code == tok_lbrace || enum_base)) {
    head->definition = true;
    return true;
  }
  diag_error_then_recover(name_required ? ec_exp_identifier : ec_exp_definition_of_tag);
  return false;
}

bool check_tag_kind(uint8_t tag_kind, symbol_entry** symbol, const source_position& position) {
  if (!*symbol || (*symbol)->kind == tag_kind) return true;
  bool warning = cfront_modes() && tag_kind != sk_enum && (*symbol)->kind != sk_enum;
  diag_with_string_and_symbol_at(warning ? ds_warning : ds_error, ec_tag_kind_incompatible_with_declaration, &position,
                                 symbol_kind_names[tag_kind], *symbol);
  if (!warning) *symbol = nullptr;
  return false;
}

symbol_entry* scan_tag_name(uint8_t tag_kind, const specifier_scan& scan, tag_head* head) {
  if (curr_token.code != tok_identifier) diag_internal_error("scan_tag_name: no tag name");
  head->locator = curr_token.locator;
  head->locator.position = curr_token.start;
  symbol_entry* found;
  if (cplusplus_mode()) {
    found = cplusplus_tag_symbol(tag_kind, scan, head);
  } else {
    uint16_t next = peek_next_token_code();
    head->definition = !(scan.options & dso_no_definition) && next == tok_lbrace;
    head->bare_declaration = language_dialect != ld_old_c && !(scan.options & dso_type_required) &&
                             head->definition_allowed && next == tok_semicolon;
    head->depth = decl_scope_depth;
    found = current_tag_symbol(tag_kind, *head);
  }
  if (tag_kind == sk_enum && !head->definition && !found && strict_mode)
    diag_at(strict_severity_or(ds_warning), ec_nonstd_forward_decl_enum, &head->locator.position);
  check_tag_kind(tag_kind, &found, head->locator.position);
  if (scan.positions) {
    scan.positions->ranges[0].end = curr_token.end;
    scan.positions->ranges[1].end = curr_token.end;
  }
  get_token();
  return found;
}

void scan_tag_specifier(specifier_scan& scan, tag_specifier_routine routine, uint8_t basic_kind) {
  if (!(scan.options & dso_types_allowed)) {
    diag_at(ds_error, ec_type_specifier_not_allowed, &curr_token.start);
    scan.error = true;
  }
  bool duplicate = scan.basic_kind != btk_none;
  if (duplicate) {
    diag_at(ds_error, ec_bad_combination_of_type_specifiers, &curr_token.start);
    scan.combination_error = true;
  }
  record_first_type_position(scan);
  bool declared_tag = false;
  bool defined = false;
  type_entry* type = routine(scan, &declared_tag, &defined);
  scan.tag_specifier_processed = true;
  scan.seen |= ssb_type;
  if (defined) scan.defined_with_body = true;
  if (declared_tag) scan.tag_declared = true;
  if (duplicate || !(scan.options & dso_types_allowed)) return;
  take_specifier_type(scan, type, basic_kind);
}

void drop_tag_declaration_attributes(attribute_entry* list, int32_t message) {
  bool reported = false;
  for (attribute_entry* attribute = list; attribute; attribute = attribute->next) {
    if (attribute->kind <= ak_empty) continue;
    if (!reported) diag_at(ds_warning, message, &attribute->position);
    reported = true;
    attribute->kind = ak_disabled;
  }
}
