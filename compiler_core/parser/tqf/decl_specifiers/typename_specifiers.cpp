/* `typename` followed by a qualified name: the name is taken as a type without the
   specifiers having to guess. Outside a template there is nothing for it to disambiguate,
   which C++0x allows and earlier C++ remarks on. */
#include "compiler_core/parser/tqf/decl_specifiers/specifier_scan.h"

#include "compiler_core/parser/tqf/decl_specifiers/cplusplus_tag_names.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/lexical/generalized_identifiers.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/lookup/dependent_members.h"
#include "compiler_core/parser/tqf/lookup/name_lookup.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/symbol_refs/symbol_refs.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

namespace {

bool in_template_context() { return template_decl_scope_depth >= 0 || instantiation_scope_depth >= 0; }

bool names_type(const symbol_entry* symbol) {
  return symbol->kind == sk_type || (cplusplus_mode() && is_tag_kind(symbol->kind));
}

/* The qualifier of the locator names a template parameter or another dependent type. */
bool dependent_qualifier(const id_locator& locator) {
  if (!(locator.state_flags & lsf_class_qualified) || !locator.qualifier) return false;
  return type_is_template_dependent(static_cast<type_entry*>(locator.qualifier));
}

/* The type the scanned name designates, with its messages; null after one. */
type_entry* type_of_typename_name(id_locator& locator) {
  bool qualified = locator.name_flags & (gnf_qualified | gnf_global_qualified);
  if (!qualified) {
    diag_at(ds_error, ec_qualified_name_required, &locator.position);
    return nullptr;
  }
  if (locator.state_flags & lsf_erroneous) return nullptr;
  bool dependent = dependent_qualifier(locator);
  auto* qualifier = static_cast<type_entry*>(locator.qualifier);
  symbol_entry* found = lookup_locator_in_scopes(&locator, 0);
  // A class that depends on template parameters has no members yet: the name is taken as
  // the member type each instance will name.
  if (dependent && !found) found = dependent_member_type_symbol(qualifier, &locator);
  if (!found) {
    report_name_not_in_qualifier(locator);
    return nullptr;
  }
  symbol_entry* real = unwrapped_symbol(found);
  if (!names_type(real)) {
    diag_with_symbol_at(ds_error, ec_sym_not_a_type_name, &locator.position, real);
    return nullptr;
  }
  record_symbol_reference(0, real, locator.position, true);
  return real->value.type;
}

/* `typename` and the qualified name after it, at the current token: the type the name
   designates, else the error type (after a message). The range of `positions`, when given,
   ends at the name; the token after the name is read. */
type_entry* typename_specifier(decl_positions* positions) {
  if (curr_token.code != tok_kw_typename) diag_internal_error("typename_specifier: not at typename");
  if (!in_template_context() && !lexical_settings.cpp0x)
    diag_at(discretionary_strict_severity_or(ds_remark), ec_typename_not_in_template, &curr_token.start);
  get_token();
  if (!figis(0, nullptr)) {
    diag_error_then_recover(ec_exp_identifier);
    return cached_error_type();
  }
  id_locator& locator = curr_token.locator;
  locator.position = curr_token.start;
  type_entry* type = type_of_typename_name(locator);
  if (positions) positions->ranges[1].end = curr_token.end;
  get_token();
  return type ? type : cached_error_type();
}

}  // namespace

void scan_typename_keyword(specifier_scan& scan) {
  if (!(scan.options & dso_types_allowed)) {
    diag_at(ds_error, ec_type_specifier_not_allowed, &curr_token.start);
    scan.error = true;
  }
  if (scan.basic_kind != btk_none) {
    // The name after it is read all the same, so that it does not become the declarator.
    diag_at(ds_discretionary_error, ec_invalid_typename_specifier, &curr_token.start);
    typename_specifier(scan.positions);
    return;
  }
  record_first_type_position(scan);
  type_entry* type = typename_specifier(scan.positions);
  if (!(scan.options & dso_types_allowed)) return;
  scan.tag_specifier_processed = true;
  scan.seen |= ssb_type;
  take_specifier_type(scan, type, btk_typename);
}
