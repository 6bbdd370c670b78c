/* The declaration-start tests the parsers ask before they commit to a declaration, the type
   names they resolve on the way, and the small rules of a declaration's side lists. */
#include "compiler_core/parser/tqf/decls/decl_start.h"

#include "compiler_core/parser/tqf/decls/decl_seams.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/lexical/expression_start_tokens.h"
#include "compiler_core/parser/tqf/lexical/generalized_identifiers.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lexical/token_cache.h"
#include "compiler_core/parser/tqf/lexical/token_replay.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

// Decides from the current token, and sometimes a little lookahead, whether a declaration or a
// type begins there. The broad test, starts_declaration, first checks keywords, then asks
// starts_type_specifier, which resolves identifiers through find_type_name; only after that does
// it guess at unknown names. The answers depend on the language mode and on settings such as the
// meaning of "auto". Name tests may resolve the current token in place, and a later call then
// reuses that result. The remaining routines read the old "overload" form and report or apply
// attributes and qualifiers held in a declaration's state.
uint16_t peek_next_token_code() {
  uint32_t tsn = 0;
  return peek_token_kind(&tsn);
}

// Takes the first symbol on the active chain whose kind belongs to the wanted name space, so the
// tag in "struct s" and a variable s do not hide each other. Null when there is none.
symbol_entry* visible_c_symbol(const identifier_entry* identifier, uint8_t name_space) {
  // C++ names hide and project across scopes; only the C readers may take the first active one.
  if (cplusplus_mode()) assertion_failed("visible_c_symbol:", "a C++ name goes through lookup_locator_in_scopes");
  // Struct members are found only through their struct, never as ordinary names.
  for (symbol_entry* symbol = identifier->active; symbol; symbol = symbol->next)
    if (name_space_of_kind[symbol->kind] == name_space && symbol->kind != sk_field) return symbol;
  return nullptr;
}

diag_severity strict_discretionary_severity() { return strict_mode ? ds_discretionary_error : ds_warning; }

namespace {

// The two meanings of "auto" are separate settings, so either, both or neither may hold.
bool auto_is_storage_class() { return front_end_settings.auto_storage != 0; }
bool auto_is_type_specifier() { return front_end_settings.auto_type != 0; }

// Includes words that name no type themselves, such as "const", "inline" and "friend", because a
// declaration may begin with them. A true answer therefore does not promise that a type follows.
bool is_type_specifier_keyword(uint16_t code) {
  if (is_simple_type_keyword(code)) return true;
  switch (code) {
  case tok_kw_struct: case tok_kw_union: case tok_kw_class: case tok_kw_enum: case tok_kw_typename:
  case tok_kw_typeof: case tok_kw_decltype:
  case tok_kw_const: case tok_kw_volatile: case tok_kw_restrict: case tok_kw_gnu_restrict:
  case tok_zrn_type_qualifier: case tok_zrn_memory_attribute:
  case tok_kw_inline: case tok_kw_virtual: case tok_kw_explicit: case tok_kw_friend:
    return true;
  default:
    return false;
  }
}


// Guesses that an unknown name was meant as a type, from the token after it. "foo bar" passes in
// either mode; "foo * p" and "foo & r" could also be expressions, so they pass only when
// sdo_strict is off.
bool identifier_starts_declarator(uint32_t options) {
  const id_locator& locator = curr_token.locator;
  if (locator.state_flags & lsf_erroneous) return false;
  // Any active declaration rules the guess out, since the name is then known. Strict mode also
  // gives up on a name that has only inactive declarations.
  if (locator.identifier && locator.identifier->active) return false;
  if ((options & sdo_strict) && locator.identifier && locator.identifier->inactive) return false;
  switch (peek_next_token_code()) {
  case tok_identifier:
  case tok_kw_operator:
    return true;
  case tok_star:
  case tok_amp:
    return !(options & sdo_strict);
  case tok_amp_amp:
    return !(options & sdo_strict) && type_language.rvalue_references_enabled;
  default:
    return false;
  }
}

/* C++ names go through the lookup with its qualifiers. */
symbol_entry* visible_ordinary_symbol(id_locator* locator) {
  if (cplusplus_mode()) {
    if (!generalized_identifier_lookup.lookup_name) hook_not_installed("generalized_identifier_lookup.lookup_name");
    return generalized_identifier_lookup.lookup_name(locator, locator->qualifier,
                                                     (locator->state_flags & lsf_class_qualified) != 0);
  }
  return visible_c_symbol(locator->identifier, nsk_ordinary);
}

/* A using-declaration in a block names the type through a projection. */
bool names_type_symbol(symbol_entry* symbol) {
  if (!symbol) return false;
  // The kind has to be read from the symbol behind a projection, not from the projection itself.
  symbol = unwrapped_symbol(symbol);
  if (symbol->kind == sk_type) return true;
  // In C++ a class, union or enum name is a type on its own; in C the tag needs its keyword, so
  // only typedef names count.
  return cplusplus_mode() && (symbol->kind == sk_class_or_struct || symbol->kind == sk_union || symbol->kind == sk_enum);
}

}  // namespace

bool starts_declaration(uint32_t options) {
  switch (curr_token.code) {
  case tok_kw_typedef: case tok_kw_extern: case tok_kw_static: case tok_kw_mutable: case tok_kw_register:
  case tok_zrn_object_attribute: case tok_kw_template: case tok_kw_export: case tok_kw_static_assert:
    return true;
  case tok_kw_auto:
    // When "auto" is not a storage class the test does not fail yet: starts_type_specifier below
    // may still accept it as a type.
    if (auto_is_storage_class()) return true;
    break;
  default:
    break;
  }
  if (starts_type_specifier(options & sdo_strict)) return true;
  switch (curr_token.code) {
  case tok_lbracket:
    return lexical_settings.cpp0x_attributes && peek_next_token_code() == tok_lbracket;
  case tok_kw_attribute:
  case tok_kw_constrange:
    return true;
  case tok_kw_extension:
    // The keyword says nothing by itself, so the same question is asked of the next token.
    // Repeated keywords are handled by the recursion.
    return test_after_current_token(starts_declaration, options);
  case tok_identifier:
    // Reached only when the name was not accepted as a type above, so the guess never overrides a
    // successful lookup.
    return (options & sdo_identifier_declarator) && identifier_starts_declarator(options);
  default:
    return false;
  }
}

bool starts_type_specifier(bool include_hidden) {
  if (is_type_specifier_keyword(curr_token.code)) return true;
  if (curr_token.code == tok_kw_auto) return auto_is_type_specifier();
  // "::N::T" names a type from the global scope.
  bool global_name = cplusplus_mode() && curr_token.code == tok_colon_colon;
  if (curr_token.code != tok_identifier && !global_name) return false;
  bool resolved = !global_name && (curr_token.locator.byte & gsf_resolved);  // the "::" has no locator of its own
  // A name already resolved skips figis; any other name, and a leading "::", has to pass it first.
  // The symbol is then looked up, so an identifier that names a variable does not count as a type.
  if ((resolved || figis(include_hidden ? 0x100 : 0, nullptr)) && find_type_name(false, false, false)) return true;
  const id_locator& locator = curr_token.locator;
  // Some names that failed still answer true, so the caller goes on parsing a type rather than an
  // expression.
  if (refused_class_template_id(locator)) return true;
  return (locator.state_flags & lsf_erroneous) && (locator.state_flags & lsf_no_access_check);
}

symbol_entry* find_type_name(bool option_a, bool option_b, bool no_use_record) {
  uint32_t options = (option_a ? 0x100 : 0) | (option_b ? 0x1 : 0);
  if (curr_token.code != tok_identifier) return nullptr;
  if (!(curr_token.locator.byte & gsf_resolved) && !figis(options, nullptr)) return nullptr;
  id_locator& locator = curr_token.locator;
  // "operator +" or "operator int" arrives as an identifier token too, but names a function.
  if (locator.name_flags & (lnf_operator_function | lnf_conversion_function)) return nullptr;
  identifier_entry* identifier = locator.identifier;
  symbol_entry* symbol = visible_ordinary_symbol(&locator);
  if (!names_type_symbol(symbol)) {
    // The lookup works on the token's own locator. When the name is no type, the identifier is put
    // back and the chosen symbol cleared, so that a later reader does not take over the result of
    // this test.
    locator.identifier = identifier;
    locator.specific_symbol = nullptr;
    return nullptr;
  }
  (void)no_use_record;  // uses are recorded by lookup once scopes keep use records
  // A projection is returned as the lookup gave it; names_type_symbol unwraps only its own copy.
  return symbol;
}

// Looks one token ahead and restores the input. For "__extension__ int" the cache holds
// "__extension__", then "int" after the test; both go back in front of the input, and the last
// get_token makes "__extension__" current again. The test must itself leave its starting token
// current, or the tokens it passed would be lost.
bool test_after_current_token(bool (*test)(uint32_t options), uint32_t options) {
  token_cache cache{};
  cache_curr_token(&cache);
  get_token();
  bool answer = test(options);
  // The tested token has already left the input, so it must be cached as well before the
  // re-insertion.
  cache_curr_token(&cache);
  insert_tokens_in_front_of_input(&cache);
  get_token();
  return answer;
}

// True means that a plain list such as "overload f, g;" was read, and the token after it is
// current. False means that only the keyword was consumed, as for "overload f(int)", and the
// caller still has a declaration to parse.
bool read_overload_anachronism() {
  if (curr_token.code != tok_kw_overload) assertion_failed("read_overload_anachronism:", "not at overload");
  diag(front_end_settings.anachronisms ? ds_warning : ds_error, 362);
  get_token();
  uint16_t after = peek_next_token_code();
  if (curr_token.code != tok_identifier || (after != tok_semicolon && after != tok_comma)) return false;
  get_token();
  while (curr_token.code == tok_comma) {
    get_token();
    if (curr_token.code != tok_identifier) {
      // A comma with no name after it ends the list with an error, but the answer is still true,
      // since names were already consumed.
      diag(ds_error, 40);
      break;
    }
    get_token();
  }
  return true;
}

// Gives one error, at the first attribute, however many there are, and empties the list so that
// none is applied later.
void reject_attributes_here(attribute_list* list) {
  if (!list->head) return;
  diag_at(ds_error, 1847, &list->head->position);
  *list = {};
}

void report_meaningless_qualifiers(decl_parse_state* state) {
  if (!(state->context_flags_3 & dc3_meaningless_qualifiers_pending)) return;
  diag_at(ds_warning, 1805, &state->qualifier_position);
  // The qualifiers are dropped and the flag cleared, so a second call on the same state neither
  // warns again nor finds them.
  state->specifier_qualifiers = empty_qualifier_set;
  state->context_flags_3 &= ~dc3_meaningless_qualifiers_pending;
}

void apply_attributes_to_routine_declarator(decl_parse_state* state, param_type_entry* param) {
  if (!state->attributes.head && !state->declarator_attributes.head) return;
  // The declarator's own attributes are applied before those written ahead of the specifiers. Each
  // list is emptied afterwards, so no later step applies it twice.
  for (attribute_list* list : {&state->declarator_attributes, &state->attributes}) {
    // The attributes point at the state only while they are being applied; the pointer is cleared
    // afterwards because they may outlive the state, which can be a local variable of its parser.
    for (attribute_entry* attribute = list->head; attribute; attribute = attribute->next) attribute->entity_context = state;
    attach_declaration_attributes(list->head, param, iek_param_type);
    for (attribute_entry* attribute = list->head; attribute; attribute = attribute->next)
      attribute->entity_context = nullptr;
    *list = {};
  }
  // Applying attributes may have changed the parameter's type, so the state takes it over again.
  // With both lists empty the early return leaves the declared type alone.
  state->declared_type = param->type;
}
