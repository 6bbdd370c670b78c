/* Name lookup through the identifier chains. Every C name is found on its identifier's visible
   chain, innermost declaration first; what a lookup may accept is decided by the option
   filters. C++ lookup (classes, namespaces, qualifiers) is cplusplus_lookup's. */
#include "compiler_core/parser/tqf/lookup/name_lookup.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/lookup/cplusplus_lookup.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/symbol_tbl/declare.h"
#include "compiler_core/parser/tqf/symbol_tbl/entity_numbers.h"
#include "compiler_core/parser/tqf/symbol_tbl/particular_symbols.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

lookup_hook_table lookup_hooks = {};

namespace {

/* The name space a lookup searches: tags in C have their own. */
uint8_t name_space_for(uint32_t options) {
  return (options & lo_tag) && !cplusplus_mode() ? nsk_tag : nsk_ordinary;
}

bool passes_filters(const symbol_entry* symbol, uint32_t options, uint8_t name_space) {
  if (name_space_of_kind[symbol->kind] != name_space) return false;
  if ((options & lo_ignore_fields) && symbol->kind == sk_field) return false;
  if (symbol->kind == sk_projection && !(options & lo_projection_allowed)) return false;
  return true;
}

/* The first symbol of the chain that the filters accept, among the symbols of one scope: a
   symbol of another scope than the first one met ends the walk. `scope_number` limits the
   walk to one scope when it is not -1. */
symbol_entry* first_acceptable_in_chain(symbol_entry* chain, uint32_t options, int32_t scope_number) {
  uint8_t name_space = name_space_for(options);
  int32_t first_scope = scope_number;
  bool scope_fixed = scope_number != -1;
  for (symbol_entry* symbol = chain; symbol; symbol = symbol->next) {
    if (name_space_of_kind[symbol->kind] != name_space) continue;
    // A C structure's members are named only through its objects: a name used in the body
    // (a bit-field width, an array bound) means what the enclosing scopes declare.
    if (!scope_fixed && symbol->kind == sk_field && (symbol->flags_a & sfa_class_member)) continue;
    if (scope_fixed && symbol->scope_number != scope_number) continue;
    if (first_scope == -1) first_scope = symbol->scope_number;
    else if (symbol->scope_number != first_scope) return nullptr;
    if (passes_filters(symbol, options, name_space)) return symbol;
  }
  return nullptr;
}

/* An extern variable or routine declared in a block that has closed: ANSI C outside strict
   mode still finds it, with a warning, and declares it again at file scope. */
symbol_entry* find_out_of_scope_extern(id_locator* locator, uint32_t options) {
  for (symbol_entry* symbol = locator->identifier->extern_and_using; symbol; symbol = symbol->next) {
    if (symbol->kind != sk_extern_variable && symbol->kind != sk_extern_routine) continue;
    if (symbol->scope_number != curr_trans_unit_number || !symbol->value.extern_info) continue;
    void* entity = symbol->value.extern_info->entity;
    if (!entity) continue;
    symbol_entry* declared = symbol->kind == sk_extern_variable
                                 ? static_cast<variable_entry*>(entity)->header.symbol
                                 : static_cast<routine_entry*>(entity)->header.symbol;
    if (!declared || !passes_filters(declared, options & ~lo_projection_allowed, nsk_ordinary)) continue;
    diag_warning_with_symbol_at(676, &locator->position, declared);
    if (!lookup_hooks.redeclare_out_of_scope_extern) hook_not_installed("redeclare_out_of_scope_extern");
    return lookup_hooks.redeclare_out_of_scope_extern(symbol, locator);
  }
  return nullptr;
}

}  // namespace

symbol_entry* lookup_locator_in_scopes(id_locator* locator, uint32_t options) {
  if (locator->specific_symbol) return unwrapped_symbol(locator->specific_symbol);
  if (locator->state_flags & lsf_erroneous) return nullptr;
  symbol_entry* found = cplusplus_mode() ? cplusplus_lookup_in_scopes(locator, options)
                                         : first_acceptable_in_chain(locator->identifier->active, options, -1);
  if (!found && !cplusplus_mode() && !(options & (lo_current_scope | lo_ignore_fields)) &&
      language_dialect == ld_ansi_c && !strict_mode)
    found = find_out_of_scope_extern(locator, options);
  locator->specific_symbol = found;
  return found ? unwrapped_symbol(found) : nullptr;
}

symbol_entry* curr_scope_id_lookup(id_locator* locator, uint32_t options) {
  constexpr uint32_t accepted = lo_tag | lo_projection_allowed | lo_class_name | lo_base_option_a;
  if (options & ~accepted) assertion_failed("curr_scope_id_lookup:", "invalid_option");
  symbol_entry* held = locator->specific_symbol;
  symbol_entry* found = cplusplus_mode() ? cplusplus_curr_scope_lookup(locator, options)
                                         : first_acceptable_in_chain(locator->identifier->active, options,
                                                                     scope_stack[decl_scope_depth].number);
  if (held && held != found) assertion_failed("curr_scope_id_lookup:", "locator holds another symbol");
  return found;
}

symbol_entry* lookup_in_scope(il_scope* scope, id_locator* locator, uint32_t options) {
  if (cplusplus_mode() && scope->kind == sk_namespace)
    return cplusplus_qualified_namespace_lookup(locator, static_cast<namespace_entry*>(scope->assoc), options);
  if (scope->kind != sk_file) assertion_failed("lookup_in_scope:", "not a file scope");
  if (locator->state_flags & lsf_erroneous) return nullptr;
  return first_acceptable_in_chain(locator->identifier->active, options, scope_stack[0].number);
}

symbol_entry* lookup_in_class(id_locator* locator, type_entry* class_type, uint32_t options) {
  if (cplusplus_mode()) {
    symbol_entry* found = cplusplus_lookup_in_class(locator, class_type, options);
    locator->specific_symbol = found;
    return found;
  }
  type_entry* skipped = f_skip_typerefs(class_type);
  if (!is_class_kind(skipped->kind)) assertion_failed("lookup_in_class:", "not a class type");
  symbol_entry* held = locator->specific_symbol;
  if (held && held->parent == skipped && held->kind == sk_field) return held;
  if (locator->state_flags & lsf_erroneous) return nullptr;
  symbol_entry* class_symbol = skipped->header.symbol;
  if (!class_symbol) return nullptr;
  symbol_entry* found = nullptr;
  for (symbol_entry* candidate = find_member_in_template_table(&class_symbol->word2.class_info->pointers,
                                                               locator->identifier);
       candidate && !found; candidate = candidate->lookup_next) {
    if (candidate->parent == skipped && passes_filters(candidate, options, nsk_ordinary)) found = candidate;
  }
  locator->specific_symbol = found;
  return found;
}

bool identifier_names_class_template(const id_locator* locator) {
  id_locator probe = *locator;
  return symbol_names_class_template(lookup_locator_in_scopes(&probe, 0));
}
