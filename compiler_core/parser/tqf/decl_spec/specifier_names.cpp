/* Identifiers among the specifiers: a typedef name is the type, anything else ends the
   specifiers at the declarator, and a name that can only have been meant as a type is
   reported once and replaced by the error type. C's names are found in the identifier's chain
   of visible symbols; C++ names, constructors and `typename` wait for name lookup. */
#include "compiler_core/parser/tqf/decl_spec/specifier_names.h"

#include "compiler_core/parser/tqf/decl_spec/specifier_scan.h"
#include "compiler_core/parser/tqf/decls/decl_start.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/token_replay.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

namespace {

/* With a sign or size word, only an integral type (or a floating one after `long` alone) can
   take them. */
bool type_takes_sign_and_size(const specifier_scan& scan, type_entry* type) {
  if (type_is_integral(type)) return true;
  return type_is_floating(type) && scan.sign == sign_none && scan.size == size_long;
}

void take_type_name(specifier_scan& scan, symbol_entry* symbol, const source_position& start) {
  if (scan.options & dso_types_allowed) {
    scan.type = symbol->value.type;
    scan.basic_kind = btk_type_name;
    scan.seen |= ssb_type;
  } else {
    diag_at(ds_error, ec_type_specifier_not_allowed, &start);
    scan.error = true;
  }
  if (scan.positions) scan.positions->ranges[0] = {start, curr_token.end};
  if (scan.positions) scan.positions->ranges[1].end = curr_token.end;
  get_token();
}

/* A name used as a type that names none: reported, then read as the error type. */
void take_unknown_type_name(specifier_scan& scan, symbol_entry* found) {
  const source_position& at = curr_token.start;
  if (found) {
    diag_with_symbol_at(ds_error, ec_sym_not_a_type_name, &at, found);
  } else {
    diag_with_string_at(ds_error, ec_undefined_identifier, &at, curr_token.locator.identifier->spelling);
  }
  scan.basic_kind = btk_type_name;
  scan.seen |= ssb_type;
  mark_specifier_error(scan);
  if (scan.positions) scan.positions->ranges[1].end = curr_token.end;
  get_token();
}

}  // namespace

bool declared_in_current_scope(const symbol_entry* symbol) {
  return decl_scope_depth >= 0 && symbol->scope_number == scope_stack[decl_scope_depth].number;
}

void scan_identifier_specifier(specifier_scan& scan) {
  if (cplusplus_mode()) not_built_yet("decl_specifiers: names in C++ (check_type_name_identifier)");
  if (scan.basic_kind != btk_none) {
    scan.ended = true;
    return;
  }
  source_position start = curr_token.start;
  bool looked_up = (scan.sign == sign_none && scan.size == size_none) || language_dialect == ld_old_c;
  symbol_entry* found = looked_up ? visible_c_symbol(curr_token.locator.identifier, nsk_ordinary) : nullptr;
  if (found && found->kind == sk_type) {
    if ((scan.sign != sign_none || scan.size != size_none) && !type_takes_sign_and_size(scan, found->value.type)) {
      scan.ended = true;
      return;
    }
    take_type_name(scan, found, start);
    return;
  }
  if (scan.options & dso_type_required) {
    diag_at(ds_error, ec_exp_type_specifier, &start);
    scan.basic_kind = btk_type_name;
    scan.seen |= ssb_type;
    mark_specifier_error(scan);
    get_token();
    return;
  }
  bool nothing_before = !scan.processed;
  if (nothing_before && !(scan.options & dso_may_be_empty)) {
    take_unknown_type_name(scan, found);
    return;
  }
  if (!(scan.seen & (ssb_type | ssb_leading_void)) && !found && peek_next_token_code() == tok_identifier) {
    take_unknown_type_name(scan, nullptr);
    return;
  }
  if ((scan.seen & ~ssb_function_specifiers_only) == 0) {
    if (nothing_before) scan.state->specifier_flags |= dsf_no_type;
  }
  scan.ended = true;
}
