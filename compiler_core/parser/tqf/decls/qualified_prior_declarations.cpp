/* C++: the earlier declaration that a namespace-qualified declaration (`int N::f() { ... }`,
   `int N::x = 1;`) must redeclare. The namespace is entered as an extension scope for the rest of the
   declaration, which the declaration leaves again at its end; a name the namespace does not
   declare with that type is an error, and the declaration goes on unqualified. */
#include "compiler_core/parser/tqf/decls/prior_declarations.h"

#include "compiler_core/parser/tqf/declarator/declarator_id.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il_alloc/il_header.h"
#include "compiler_core/parser/tqf/lexical/generalized_identifiers.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/lookup/name_lookup.h"
#include "compiler_core/parser/tqf/scope_stk/reactivation.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/scope_stk/scope_wrapup.h"
#include "compiler_core/parser/tqf/scope_stk/using_directives.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"

namespace {

/* An overload set of one routine stands for that routine. */
symbol_entry* single_routine(symbol_entry* symbol) {
  if (!symbol || symbol->kind != sk_overloaded_function) return symbol;
  symbol_entry* first = symbol->value.first_overload;
  return first && !first->next ? first : symbol;
}

void report_no_prior(symbol_entry* found, namespace_entry* space, id_locator* locator) {
  symbol_entry* named = single_routine(found);
  if (named && named->kind == sk_namespace_projection) return;
  if (named && named->kind == sk_overloaded_function)
    diag_with_symbol_at(ds_error, ec_no_match_for_type_of_overloaded_function, &locator->position, named);
  else if (named)
    diag_with_symbol_at(ds_error, ec_not_compatible_with_previous_decl, &locator->position, named);
  else
    diag_with_string_and_symbol_at(ds_error, ec_not_an_actual_member, &locator->position,
                                   locator->identifier->spelling, space->header.symbol);
}

void fail(linkage_info* info, int32_t declaration_depth) {
  if (info->pop_extension_scope) {
    pop_namespace_extension_scope();
    info->pop_extension_scope = false;
  }
  info->scope_depth = declaration_depth;
  set_error_locator(info->locator, info->locator->position);
  info->prior_decl = info->overload_set = info->same_scope_symbol = nullptr;
  info->linkage = lkk_none;
}

/* `::x` declared inside a namespace: the file scope does not lie inside the namespace, so a
   definition there is refused (551), and in strict mode any declaration. Answers what the file
   scope declares under the name when the declaration may redeclare it; null after failing (the
   declarator has reported a name the file scope lacks). */
symbol_entry* file_scope_entity(linkage_info* info, int32_t declaration_depth) {
  id_locator probe = *info->locator;
  symbol_entry* found = lookup_in_scope(il_header.file_scope, &probe, 0);
  if (found && !info->is_definition && strict_mode && !info->class_member) {
    diag_with_symbol_at(ds_error, ec_bad_scope_for_redeclaration, &curr_token.start, found);
  } else if (found && info->is_definition) {
    diag_with_symbol_at(ds_error, ec_bad_scope_for_definition, &info->locator->position, found);
  } else if (found) {
    return found;
  }
  fail(info, declaration_depth);
  return nullptr;
}

/* `N::x`: the namespace is entered as an extension scope and the name looked for there as its
   own; `*found` is what the namespace declares under the name. False after failing. */
bool enter_qualifying_namespace(linkage_info* info, namespace_entry* space, int32_t declaration_depth,
                                symbol_entry** found) {
  id_locator* locator = info->locator;
  *found = generalized_identifier_lookup.lookup_name(locator, space, false);
  if (!info->is_definition && strict_mode && !info->class_member) {
    diag_with_symbol_at(ds_error, ec_bad_scope_for_redeclaration, &curr_token.start, *found);
    fail(info, declaration_depth);
    return false;
  }
  if (info->is_definition && *found && !symbol_belongs_to_scope(*found, scope_depth)) {
    diag_with_symbol_at(ds_error, ec_bad_scope_for_definition, &locator->position, *found);
    fail(info, declaration_depth);
    return false;
  }
  push_namespace_extension_chain(space, false);
  info->pop_extension_scope = true;
  info->scope_depth = scope_depth;
  id_locator unqualified = *locator;
  unqualified.qualifier = nullptr;
  unqualified.name_flags = uint8_t(unqualified.name_flags & ~(gnf_qualified | gnf_global_qualified));
  info->locator = &unqualified;
  find_prior_decl(info);
  info->locator = locator;
  return true;
}

}  // namespace

bool qualified_by_namespace(const id_locator* locator) {
  if (!cplusplus_mode() || (locator->state_flags & lsf_class_qualified)) return false;
  return locator->qualifier || (locator->name_flags & gnf_global_qualified);
}

void find_prior_decl_for_qualified_name(linkage_info* info) {
  id_locator* locator = info->locator;
  int32_t declaration_depth = info->scope_depth;
  auto space = static_cast<namespace_entry*>(locator->qualifier);
  symbol_entry* found = nullptr;
  if (space) {
    if (!enter_qualifying_namespace(info, space, declaration_depth, &found)) return;
  } else {
    // The file scope is not entered: what it declares is taken as found there.
    found = file_scope_entity(info, declaration_depth);
    if (!found) return;
    find_prior_decl(info);
  }
  symbol_entry* prior = info->prior_decl;
  if (!prior || prior->kind == sk_overloaded_function) {
    report_no_prior(found, space, locator);
    fail(info, declaration_depth);
    return;
  }
  if (prior->kind == sk_function_template) not_built_yet("find_prior_decl_for_qualified_name: function templates");
  uint8_t wanted = info->routine_info ? uint8_t(sk_routine) : uint8_t(sk_variable);
  if (prior->kind != wanted) {
    report_no_prior(found, space, locator);
    fail(info, declaration_depth);
    return;
  }
  uint8_t prior_storage =
      wanted == sk_routine ? prior->value.routine->storage_kind : prior->value.variable->storage_kind;
  if (prior_storage == stk_static) {
    info->linkage = lkk_internal;
    info->storage_class = dsc_static;
  } else {
    info->linkage = lkk_external;
    if (info->is_definition) info->storage_class = dsc_none;
  }
  compute_language_linkage(info);
}
