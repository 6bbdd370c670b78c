/* Identifiers among the specifiers: a typedef name is the type, anything else ends the
   specifiers at the declarator, and a name that can only have been meant as a type is
   reported once and replaced by the error type. C's names are found in the identifier's chain
   of visible symbols; C++ names, possibly qualified, go through name lookup, and in a class a
   constructor's name ends the specifiers without a type, as an operator or conversion
   function's name does. */
#include "compiler_core/parser/tqf/decl_specifiers/specifier_names.h"

#include "compiler_core/parser/tqf/decl_specifiers/specifier_scan.h"
#include "compiler_core/parser/tqf/decls/decl_start.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/token_replay.h"
#include "compiler_core/parser/tqf/lexical/generalized_identifiers.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/lookup/name_lookup.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/symbol_tbl/access.h"
#include "compiler_core/parser/tqf/symbol_tbl/locators.h"
#include "compiler_core/parser/tqf/symbol_tbl/particular_symbols.h"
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

/* A name that should have been a type and was reported already: the error type. */
void take_erroneous_type_name(specifier_scan& scan) {
  scan.basic_kind = btk_type_name;
  scan.seen |= ssb_type;
  mark_specifier_error(scan);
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
  take_erroneous_type_name(scan);
}

/* A name that denotes a type: the type, unless sign or size words cannot take it (then the name
   is the declarator). */
void take_found_type(specifier_scan& scan, symbol_entry* found, const source_position& start) {
  if ((scan.sign != sign_none || scan.size != size_none) && !type_takes_sign_and_size(scan, found->value.type)) {
    scan.ended = true;
    return;
  }
  take_type_name(scan, found, start);
}

void take_missing_required_type(specifier_scan& scan, const source_position& start) {
  diag_at(ds_error, ec_exp_type_specifier, &start);
  scan.basic_kind = btk_type_name;
  scan.seen |= ssb_type;
  mark_specifier_error(scan);
  get_token();
}

/* No type follows: specifiers that leave a declaration without a type stand alone. */
void end_without_type_name(specifier_scan& scan, bool nothing_before) {
  if ((scan.seen & ~ssb_function_specifiers_only) == 0) {
    if (nothing_before) scan.state->specifier_flags |= dsf_no_type;
  }
  scan.ended = true;
}

/* The class whose body the declaration is in, when it is a member declaration. */
type_entry* class_of_innermost_class_scope() {
  int32_t depth = scope_depth;
  if (depth > 0 && scope_stack[depth].kind == sk_template_declaration) --depth;
  const scope_stack_entry& entry = scope_stack[depth];
  if ((entry.kind != sk_class && entry.kind != sk_class_reactivation) || !entry.assoc_type) return nullptr;
  return entry.assoc_type;
}

/* After the class's own name, "(" and then ")", "..." or what may begin a parameter
   declaration: the declarator of a constructor. */
bool is_constructor_declarator(type_entry* class_type) {
  const id_locator& locator = curr_token.locator;
  symbol_entry* class_symbol = class_type->header.symbol;
  if (!class_symbol || locator.identifier != class_symbol->identifier) return false;
  if ((locator.name_flags & gnf_qualified) || (locator.name_flags & (lnf_operator_function | lnf_conversion_function)))
    return false;
  if (locator.state_flags & lsf_erroneous) return false;
  uint16_t after_paren = 0;
  if (peek_two(tok_lparen, &after_paren) != tok_lparen) return false;
  return after_paren == tok_rparen || after_paren == tok_ellipsis || after_paren == tok_identifier ||
         is_basic_type_word(after_paren) || after_paren == tok_kw_const || after_paren == tok_kw_volatile ||
         after_paren == tok_kw_class || after_paren == tok_kw_struct || after_paren == tok_kw_union ||
         after_paren == tok_kw_enum;
}

void take_constructor_name(specifier_scan& scan, symbol_entry* class_symbol) {
  scan.state->specifier_flags |= dsf_constructor;
  if (!scan.processed) scan.state->specifier_flags |= dsf_no_type;
  scan.basic_kind = btk_no_type;
  curr_token.locator.specific_symbol = class_symbol;
  change_class_locator_into_constructor_locator(&curr_token.locator, curr_token.start, 0);
  scan.processed = true;
  scan.ended = true;
}

/* Whether the current name was certainly not a type; the specifiers end. */
bool settled_cplusplus_identifier(specifier_scan& scan) {
  if (!figis(0, nullptr)) {
    end_without_type_name(scan, !scan.processed);
    return true;
  }
  // `static` does not hide a constructor: the class code reports it (378).
  bool storage_allows = !(scan.seen & ssb_storage_class) || scan.state->specified_storage_class == dsc_static;
  if ((scan.options & dso_member) && (scan.seen & ~0x371u) == 0 && storage_allows) {
    type_entry* class_type = class_of_innermost_class_scope();
    if (class_type && is_constructor_declarator(class_type)) {
      take_constructor_name(scan, class_type->header.symbol);
      return true;
    }
  }
  if (scan.basic_kind != btk_none) {
    scan.ended = true;
    return true;
  }
  return false;
}

/* "S::S(": the constructor of the class that qualifies the name, defined outside it. The name
   finds the class's injected name; the class's own symbol is returned, or null. */
symbol_entry* qualifying_class_of_constructor(const specifier_scan& scan, symbol_entry* found) {
  const id_locator& locator = curr_token.locator;
  if (!(locator.state_flags & lsf_class_qualified) || (scan.seen & ~ssb_function_specifiers_only) != 0) return nullptr;
  if (found && is_injected_class_name(found)) found = found->value.type->header.symbol;
  if (!found || !is_tag_kind(found->kind) || found->value.type != locator.qualifier) return nullptr;
  return peek_next_token_code() == tok_lparen ? found : nullptr;
}

/* The constructor's name keeps the qualifier, which tells the declarator whose it is. */
void take_qualified_constructor_name(specifier_scan& scan, symbol_entry* class_symbol) {
  const id_locator qualified = curr_token.locator;
  take_constructor_name(scan, class_symbol);
  id_locator& locator = curr_token.locator;
  locator.qualifier = qualified.qualifier;
  locator.name_flags |= qualified.name_flags & (gnf_qualified | gnf_global_qualified);
  locator.state_flags |= qualified.state_flags & lsf_class_qualified;
  locator.byte |= gsf_resolved;
}

/* An operator or conversion function's name is the declarator; a conversion function has no
   type of its own, and a class's allocation operators are its static members. */
void take_operator_function_name(specifier_scan& scan) {
  const id_locator& locator = curr_token.locator;
  if (scan.options & dso_type_name) {
    diag_at(ds_error, ec_operator_name_not_allowed, &curr_token.start);
    scan.error = true;
    scan.basic_kind = btk_error;
  } else if ((locator.name_flags & lnf_conversion_function) && scan.basic_kind == btk_none) {
    scan.basic_kind = btk_no_type;
  }
  bool member_allocation = (scan.options & dso_member) && !(scan.seen & (ssb_friend | ssb_storage_class)) &&
                           (locator.name_flags & lnf_operator_function) &&
                           is_allocation_operator_kind(locator.operator_or_conversion);
  if (member_allocation) scan.state->specified_storage_class = dsc_static;
  if (!scan.error && !scan.processed) scan.state->specifier_flags |= dsf_no_type;
  scan.processed = true;
  scan.ended = true;
}

void scan_cplusplus_identifier_specifier(specifier_scan& scan) {
  if (settled_cplusplus_identifier(scan)) return;
  source_position start = curr_token.start;
  id_locator& locator = curr_token.locator;
  if (refused_class_template_id(locator)) return take_erroneous_type_name(scan);
  if (locator.name_flags & (lnf_operator_function | lnf_conversion_function)) {
    if (scan.options & dso_type_required) return take_missing_required_type(scan, start);
    return take_operator_function_name(scan);
  }
  bool looked_up = (scan.sign == sign_none && scan.size == size_none) || language_dialect == ld_old_c;
  symbol_entry* found = looked_up ? lookup_locator_in_scopes(&locator, 0) : nullptr;
  if (symbol_entry* class_symbol = qualifying_class_of_constructor(scan, found)) {
    take_qualified_constructor_name(scan, class_symbol);
    return;
  }
  if (found && (found->kind == sk_type || is_tag_kind(found->kind))) {
    // A member type named outside its class, alone through a base or qualified, must be
    // accessible; at namespace scope the check waits until the declarator may name a member.
    if (found->flags_a & sfa_class_member) resolve_locator_with_access_check(&locator, false, nullptr);
    return take_found_type(scan, found, start);
  }
  if (scan.options & dso_type_required) return take_missing_required_type(scan, start);
  // Outside its class a destructor is named through its class: "S::~S("; anywhere else its
  // name is no type and is read as any other such name.
  bool through_class = locator.state_flags & lsf_class_qualified;
  if ((locator.name_flags & lnf_destructor) && ((scan.options & dso_member) || through_class)) {
    scan.state->specifier_flags |= dsf_destructor;
    if (!scan.processed) scan.state->specifier_flags |= dsf_no_type;
    scan.basic_kind = btk_no_type;
    scan.processed = true;
    scan.ended = true;
    return;
  }
  bool nothing_before = !scan.processed;
  if (nothing_before && !(scan.options & dso_may_be_empty)) {
    take_unknown_type_name(scan, found);
    return;
  }
  uint16_t next = peek_next_token_code();
  bool meant_as_type = next == tok_identifier || next == tok_star || next == tok_amp;
  if (!(scan.seen & (ssb_type | ssb_leading_void)) && !found && meant_as_type) {
    take_unknown_type_name(scan, nullptr);
    return;
  }
  // The declarator looks the name up again, but a function template id keeps the templates
  // its scan found (after `long` as after `int`).
  if (!(locator.byte & gsf_template_args)) locator.specific_symbol = nullptr;
  end_without_type_name(scan, nothing_before);
}

}  // namespace

bool declared_in_current_scope(const symbol_entry* symbol) {
  return decl_scope_depth >= 0 && symbol->scope_number == scope_stack[decl_scope_depth].number;
}

void scan_identifier_specifier(specifier_scan& scan) {
  if (cplusplus_mode()) return scan_cplusplus_identifier_specifier(scan);
  if (scan.basic_kind != btk_none) {
    scan.ended = true;
    return;
  }
  source_position start = curr_token.start;
  bool looked_up = (scan.sign == sign_none && scan.size == size_none) || language_dialect == ld_old_c;
  symbol_entry* found = looked_up ? visible_c_symbol(curr_token.locator.identifier, nsk_ordinary) : nullptr;
  if (found && found->kind == sk_type) return take_found_type(scan, found, start);
  if (scan.options & dso_type_required) return take_missing_required_type(scan, start);
  bool nothing_before = !scan.processed;
  if (nothing_before && !(scan.options & dso_may_be_empty)) {
    take_unknown_type_name(scan, found);
    return;
  }
  if (!(scan.seen & (ssb_type | ssb_leading_void)) && !found && peek_next_token_code() == tok_identifier) {
    take_unknown_type_name(scan, nullptr);
    return;
  }
  end_without_type_name(scan, nothing_before);
}
