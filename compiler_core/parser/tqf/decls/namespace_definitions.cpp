/* Namespace definitions. A name not yet declared in the scope makes a new namespace (the
   predeclared std and __cxxabiv1 are entered on their first definition); a namespace already
   declared is extended. Its declarations are read in a namespace scope whose lookup table is
   the namespace's own. A namespace alias is a projection of the namespace it names, entered
   under the alias's name: lookup and qualifiers see through it. */
#include "compiler_core/parser/tqf/decls/namespace_definitions.h"

#include "compiler_core/parser/tqf/attribute/attributes.h"
#include "compiler_core/parser/tqf/decls/decl_seams.h"

#include "compiler_core/parser/tqf/decls/translation_unit.h"
#include "compiler_core/parser/tqf/decls/using_declarations.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/lexical/generalized_identifiers.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/lookup/name_lookup.h"
#include "compiler_core/parser/tqf/pragma/pragma.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/symbol_refs/symbol_refs.h"
#include "compiler_core/parser/tqf/symbol_tbl/declare.h"
#include "compiler_core/parser/tqf/symbol_tbl/identifier_table.h"
#include "compiler_core/parser/tqf/symbol_tbl/membership.h"
#include "compiler_core/parser/tqf/symbol_tbl/overload_sets.h"
#include "compiler_core/parser/tqf/symbol_tbl/particular_symbols.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

#include <cstring>

namespace {

/* The name after "namespace": qualified and operator names are refused (the locator becomes
   erroneous); false when there is none. */
bool scan_namespace_name(id_locator* locator) {
  if (!figis(0, nullptr)) return false;
  *locator = curr_token.locator;
  locator->position = curr_token.start;
  int32_t refused = (locator->name_flags & gnf_qualified)            ? ec_qualified_name_not_allowed
                    : (locator->name_flags & lnf_operator_function) ? ec_operator_name_not_allowed
                                                                     : 0;
  if (refused) {
    diag_at(ds_error, refused, &locator->position);
    locator->state_flags |= lsf_erroneous;
  }
  get_token();
  return true;
}

/* std and __cxxabiv1 exist from the unit's start; their first definition at file scope enters
   them. */
symbol_entry* predeclared_namespace_named(const id_locator& locator) {
  if (decl_scope_depth != 0) return nullptr;
  for (uint8_t slot : {pns_std, pns_cxxabi}) {
    symbol_entry* symbol = predefined_namespace_symbol(slot);
    if (symbol && symbol->identifier == locator.identifier) {
      enter_predefined_namespace(slot, locator.position);
      return symbol;
    }
  }
  return nullptr;
}

symbol_entry* existing_namespace(id_locator* locator, bool* clash_reported) {
  if (locator->state_flags & lsf_erroneous) return nullptr;
  symbol_entry* found = curr_scope_id_lookup(locator, 0);
  if (!found) return predeclared_namespace_named(*locator);
  if (found->kind == sk_namespace_symbol) return found;
  diag_with_string_and_position_at(ds_error, ec_id_already_declared, &locator->position,
                                   locator->identifier->spelling, &found->position);
  *clash_reported = true;
  return nullptr;
}

/* After a clash reported already, the new namespace is entered quietly (no second 101). */
symbol_entry* new_namespace(id_locator* locator, bool unnamed, bool clash_reported) {
  symbol_entry* symbol = make_symbol(sk_namespace_symbol, locator->identifier, locator->position);
  namespace_entry* namespace_value = alloc_namespace(0);
  namespace_value->header.symbol = symbol;
  namespace_value->header.name = unnamed ? nullptr : symbol->identifier->spelling;
  namespace_value->header.position = locator->position;
  symbol->value.namespace_entry_value = namespace_value;
  set_namespace_membership(symbol, &namespace_value->header, nullptr);
  if (!(locator->state_flags & lsf_erroneous)) enter_and_link_symbol(symbol, decl_scope_depth, clash_reported);
  add_to_namespaces_list(namespace_value);
  return symbol;
}

/* GNU attributes after a namespace's name (GNU C++ before 4.2 reads none there). */
attribute_entry* namespace_attributes() {
  if (curr_token.code != tok_kw_attribute) return nullptr;
  if (type_language.gnu_cplusplus_mode && type_language.gnu_version < 40200) return nullptr;
  return read_gnu_attribute_list(al_namespace_definition);
}

void namespace_body() {
  if (!consume_token_if(tok_lbrace)) {
    diag_error(ec_exp_lbrace);
    discard_curr_construct_pragmas();
    return;
  }
  stop_token_set& stops = curr_stop_tokens();
  ++stops.counts[tok_rbrace];
  while (curr_token.code != tok_rbrace && curr_token.code != tok_end_of_source)
    parse_declaration(true, false, false, false, nullptr, nullptr);
  process_curr_token_pragmas();
  --stops.counts[tok_rbrace];
}

bool is_namespace_alias(const symbol_entry* symbol) {
  return symbol->kind == sk_namespace_projection &&
         unwrapped_symbol(const_cast<symbol_entry*>(symbol))->kind == sk_namespace_symbol;
}

/* The namespace after "=" (its name consumed); null after 40, 266 or 725. */
symbol_entry* aliased_namespace() {
  if (!figis(0, nullptr)) {
    diag_error_then_recover(ec_exp_identifier);
    return nullptr;
  }
  id_locator named = curr_token.locator;
  named.position = curr_token.start;
  get_token();
  if (named.state_flags & lsf_erroneous) return nullptr;
  symbol_entry* found =
      generalized_identifier_lookup.lookup_name(&named, named.qualifier, (named.state_flags & lsf_class_qualified) != 0);
  if (found && (found->flags_b & sfb_ambiguous)) {
    diag_with_symbol_at(ds_error, ec_ambiguous_name, &named.position, found);
    return nullptr;
  }
  if (!found || unwrapped_symbol(found)->kind != sk_namespace_symbol) {
    diag_at(ds_error, ec_missing_namespace_name, &named.position);
    return nullptr;
  }
  record_symbol_reference(srk_reference, unwrapped_symbol(found), named.position, false);
  return found;
}

/* `namespace A = B;` at the "=": A names B in the current scope. An alias of that name already
   there must name the same namespace (247); any other entity of that name is 101. */
void namespace_alias_definition(id_locator* locator) {
  bool allowed = decl_scope_depth == 0 || decl_scope_depth == namespace_scope_depth ||
                 scope_stack[decl_scope_depth].kind == sk_block || scope_stack[decl_scope_depth].kind == sk_function_body;
  if (!allowed) diag_error(ec_namespace_alias_def_not_allowed);
  get_token();
  ++curr_stop_tokens().counts[tok_semicolon];
  symbol_entry* target = aliased_namespace();
  --curr_stop_tokens().counts[tok_semicolon];
  if (curr_token.code == tok_semicolon) reject_pending_pragmas();
  else discard_curr_construct_pragmas();
  if (!target || !allowed || (locator->state_flags & lsf_erroneous)) {
    expect_token_with_recovery(tok_semicolon, ec_exp_semicolon);
    return;
  }
  symbol_entry* existing = curr_scope_id_lookup(locator, 0);
  if (existing && is_namespace_alias(existing) && unwrapped_symbol(existing) == unwrapped_symbol(target)) {
    record_symbol_declaration(srk_declaration, existing, locator->position, 0, false);
  } else if (existing && is_namespace_alias(existing)) {
    diag_with_symbol_and_position_at(ds_error, ec_already_defined, &locator->position, existing, &existing->position);
  } else if (existing) {
    diag_with_string_and_position_at(ds_error, ec_id_already_declared, &locator->position,
                                     locator->identifier->spelling, &existing->position);
  } else {
    // A projection under the alias's own name.
    symbol_entry* alias = make_namespace_projection(unwrapped_symbol(target), locator->position, decl_scope_depth);
    alias->identifier = locator->identifier;
    enter_and_link_symbol(alias, decl_scope_depth, false);
    record_symbol_declaration(srk_declaration | srk_definition, alias, locator->position, 0, false);
  }
  if (curr_token.code != tok_semicolon) expect_token_with_recovery(tok_semicolon, ec_exp_semicolon);
}

}  // namespace

void namespace_definition(uint16_t* terminator) {
  source_position keyword_position = curr_token.start;
  if (front_end_settings.embedded_cplusplus && !front_end_settings.extended_embedded_cplusplus)
    diag_at(ds_discretionary_error, ec_namespaces_in_embedded_cplusplus, &keyword_position);
  get_token();
  id_locator locator = locator_template;
  // The unnamed namespace of a scope is one namespace, extended by every unnamed definition.
  bool unnamed = !scan_namespace_name(&locator);
  if (unnamed) {
    locator.identifier = unnamed_namespace_identifier();
    locator.position = keyword_position;
  }
  attribute_entry* attributes = namespace_attributes();
  if (curr_token.code == tok_assign && !unnamed) {
    if (attributes) diag_at(ds_error, ec_attribute_not_allowed, &attributes->position);
    *terminator = tok_semicolon;
    namespace_alias_definition(&locator);
    return;
  }
  *terminator = tok_rbrace;
  if (decl_scope_depth != 0 && decl_scope_depth != namespace_scope_depth) {
    diag_error(ec_namespace_def_not_allowed);
    discard_curr_construct_pragmas();
    if (curr_token.code == tok_lbrace) flush_until_matching_token();
    return;
  }
  bool clash_reported = false;
  symbol_entry* symbol = existing_namespace(&locator, &clash_reported);
  bool extension = symbol != nullptr;
  if (!symbol) symbol = new_namespace(&locator, unnamed, clash_reported);
  namespace_entry* namespace_value = symbol->value.namespace_entry_value;
  process_bound_pragmas(symbol, nullptr);
  push_namespace_scope(extension ? uint8_t(sk_namespace_extension) : uint8_t(sk_namespace), namespace_value);
  if (unnamed && !extension) {
    // Its names are the enclosing scope's too, through a directive of its own.
    pop_namespace_scope();
    make_using_directive_at(symbol, scope_depth, keyword_position, true, nullptr);
    push_namespace_scope(sk_namespace_extension, namespace_value);
  }
  record_symbol_declaration(extension ? srk_declaration : srk_declaration | srk_definition, symbol,
                            locator.position, 0, false);
  attach_declaration_attributes(attributes, namespace_value, iek_namespace);
  namespace_body();
  if (curr_token.code == tok_rbrace) reject_pending_pragmas();
  else if (!expect_token_with_recovery(tok_rbrace, ec_exp_rbrace)) discard_curr_construct_pragmas();
  pop_namespace_scope();
}
