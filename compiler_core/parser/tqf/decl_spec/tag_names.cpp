/* Tag names: a head followed by a body defines a tag of the current scope, one followed by ";"
   alone declares it there, and any other use refers to the innermost visible tag of the name,
   or declares a new one when there is none. C's tags are found in the identifier's chain of
   visible symbols; C++ tags wait for name lookup. */
#include "compiler_core/parser/tqf/decl_spec/tag_names.h"

#include "compiler_core/parser/tqf/decl_spec/specifier_names.h"
#include "compiler_core/parser/tqf/decls/decl_start.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"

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

bool check_tag_kind(uint8_t tag_kind, symbol_entry** symbol, const source_position& position) {
  if (!*symbol || (*symbol)->kind == tag_kind) return true;
  bool warning = cfront_modes() && tag_kind != sk_enum && (*symbol)->kind != sk_enum;
  diag_with_string_and_symbol_at(warning ? ds_warning : ds_error, ec_tag_kind_incompatible_with_declaration, &position,
                                 symbol_kind_names[tag_kind], *symbol);
  if (!warning) *symbol = nullptr;
  return false;
}

symbol_entry* scan_tag_name(uint8_t tag_kind, const specifier_scan& scan, tag_head* head) {
  if (cplusplus_mode()) not_built_yet("scan_tag_name: C++ tags (curr_tag_symbol)");
  if (curr_token.code != tok_identifier) diag_internal_error("scan_tag_name: no tag name");
  head->locator = curr_token.locator;
  head->locator.position = curr_token.start;
  uint16_t next = peek_next_token_code();
  head->definition = !(scan.options & dso_no_definition) && next == tok_lbrace;
  head->bare_declaration = language_dialect != ld_old_c && !(scan.options & dso_type_required) &&
                           head->definition_allowed && next == tok_semicolon;
  head->depth = scope_depth;
  symbol_entry* found = current_tag_symbol(tag_kind, *head);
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
