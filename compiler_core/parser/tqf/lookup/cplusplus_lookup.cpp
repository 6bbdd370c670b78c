/* C++ name lookup over the identifier chains, the class member tables and the namespace member
   tables. The open scopes' declarations are on the identifier's active chain, innermost scope
   first; what the chain cannot show (members of a class met again through its scope, its
   bases, a namespace named by a qualifier) comes from the member tables. The namespaces that
   using-directives nominate are searched where their names appear (the directive's target
   scope). Template-dependent names are not followed yet and stop loudly. */
#include "compiler_core/parser/tqf/lookup/cplusplus_lookup.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/lexical/generalized_identifiers.h"
#include "compiler_core/parser/tqf/lookup/merged_results.h"
#include "compiler_core/parser/tqf/lookup/name_lookup.h"
#include "compiler_core/parser/tqf/scope_stk/reactivation.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/scope_stk/using_directives.h"
#include "compiler_core/parser/tqf/symbol_tbl/base_lookup.h"
#include "compiler_core/parser/tqf/symbol_tbl/declare.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_queries.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

#include <algorithm>
#include <vector>

namespace {

bool names_class(const symbol_entry* symbol) {
  if (is_tag_kind(symbol->kind)) return symbol->kind != sk_enum;
  if (symbol->kind != sk_type || !symbol->value.type) return false;
  return is_class_kind(f_skip_typerefs(symbol->value.type)->kind);
}

bool is_class_or_enum_name(const symbol_entry* symbol) { return is_tag_kind(symbol->kind); }

/* Among the symbols of one scope: a name that is not a class name at once; a class (or enum)
   name only when the scope declares nothing else by that name. With lo_tag the preference turns
   round: a typedef is kept only when no tag of the scope follows. */
class scope_choice {
public:
  explicit scope_choice(uint32_t options) : options_(options) {}
  /* Whether the candidate settles the choice. */
  bool offer(symbol_entry* candidate) {
    if (!cplusplus_symbol_matches_options(candidate, options_)) return false;
    symbol_entry* target = unwrapped_symbol(candidate);
    bool deferred = (options_ & lo_tag) ? target->kind == sk_type : is_class_or_enum_name(target);
    if (!deferred) {
      chosen_ = candidate;
      return true;
    }
    if (!remembered_) remembered_ = candidate;
    return false;
  }
  symbol_entry* result() const { return chosen_ ? chosen_ : remembered_; }

private:
  uint32_t options_;
  symbol_entry* chosen_ = nullptr;
  symbol_entry* remembered_ = nullptr;
};

symbol_entry* choose_in_chain(symbol_entry* chain, int32_t scope_number, uint32_t options) {
  scope_choice choice(options);
  for (symbol_entry* symbol = chain; symbol; symbol = symbol->next)
    if (symbol->scope_number == scope_number && choice.offer(symbol)) break;
  return choice.result();
}

/* The parameters an instantiation binds are found through its record: their declaration's
   scope has closed, and its names left the active chains. */
symbol_entry* choose_instantiation_param(const scope_stack_entry& entry, const identifier_entry* identifier,
                                         uint32_t options) {
  scope_choice choice(options);
  auto record = static_cast<const instantiation_record*>(entry.instantiation_info);
  for (const instantiation_param* param = record ? record->params : nullptr; param; param = param->next)
    if (param->parameter->identifier == identifier && choice.offer(param->parameter)) break;
  return choice.result();
}

symbol_entry* choose_in_table(scope_pointers_block* block, const identifier_entry* identifier, const void* parent,
                              uint32_t options) {
  scope_choice choice(options);
  for (symbol_entry* symbol = find_member_in_template_table(block, identifier); symbol; symbol = symbol->lookup_next)
    if (symbol->parent == parent && choice.offer(symbol)) break;
  return choice.result();
}

bool is_namespace_like_scope(uint8_t kind) {
  return kind == sk_file || kind == sk_namespace || kind == sk_namespace_extension || kind == sk_namespace_reactivation;
}

/* What a namespace-like scope's own declarations gave, merged with the members of the
   namespaces whose directives make their names appear in this scope. */
symbol_entry* lookup_via_using_directives(const scope_stack_entry& entry, id_locator* locator, symbol_entry* found,
                                          uint32_t options) {
  auto* node = static_cast<using_directive_node*>(entry.visible_using_directives);
  for (; node; node = node->next_visible) {
    namespace_entry* nominated = node->info->namespace_symbol->value.namespace_entry_value;
    found = merge_lookup_results(found, cplusplus_lookup_in_namespace(locator, nominated, options), options);
  }
  return found;
}

/* Each namespace that a directive of `space` with the flag nominates and that this lookup has
   not searched yet (it is then searched), in the directives' order. */
template <typename Visit>
void each_unsearched_nominated(const namespace_entry* space, uint8_t flag, std::vector<const namespace_entry*>& searched,
                               Visit visit) {
  for (using_declaration_entry* record = space->scope ? space->scope->using_decls : nullptr; record; record = record->next) {
    if (!(record->flags & flag)) continue;
    namespace_entry* nominated = nominated_namespace(record)->value.namespace_entry_value;
    if (std::find(searched.begin(), searched.end(), nominated) != searched.end()) continue;
    searched.push_back(nominated);
    visit(nominated);
  }
}

/* A qualified name that its namespace does not declare is looked for in the namespaces the
   namespace's own using-directives nominate, and in theirs in turn; each namespace is searched
   once per lookup, so directives that nominate each other end. */
symbol_entry* lookup_through_nominated_namespaces(id_locator* locator, const namespace_entry* space, uint32_t options,
                                                  std::vector<const namespace_entry*>& searched) {
  symbol_entry* found = nullptr;
  each_unsearched_nominated(space, using_directive_flag, searched, [&](namespace_entry* nominated) {
    symbol_entry* own = cplusplus_lookup_in_namespace(locator, nominated, options);
    found = merge_lookup_results(
        found, own ? own : lookup_through_nominated_namespaces(locator, nominated, options, searched), options);
  });
  return found;
}

/* The functions a namespace found for a qualified name, joined by those of the namespaces its
   strong directives nominate (GNU C++), and of theirs in turn; each namespace once. */
symbol_entry* with_strongly_used_functions(id_locator* locator, const namespace_entry* space, uint32_t options,
                                           symbol_entry* found, std::vector<const namespace_entry*>& searched) {
  each_unsearched_nominated(space, using_directive_strong, searched, [&](namespace_entry* nominated) {
    symbol_entry* own = cplusplus_lookup_in_namespace(locator, nominated, options);
    if (own && is_function_like(unwrapped_symbol(own))) found = merge_lookup_results(found, own, options);
    found = with_strongly_used_functions(locator, nominated, options, found, searched);
  });
  return found;
}

}  // namespace

bool cplusplus_symbol_matches_options(symbol_entry* symbol, uint32_t options) {
  symbol_entry* target = unwrapped_symbol(symbol);
  if (!target || name_space_of_kind[target->kind] != nsk_ordinary) return false;
  uint8_t kind = target->kind;
  if (options & lo_namespace) return kind == sk_namespace_symbol;
  if (options & lo_class_name) return names_class(target) || kind == sk_class_template;
  if (options & lo_tag) return is_tag_kind(kind) || kind == sk_type || kind == sk_class_template;
  if (options & lo_qualifier)
    return kind == sk_namespace_symbol || is_tag_kind(kind) || kind == sk_type || kind == sk_class_template;
  return true;
}

symbol_entry* cplusplus_lookup_in_class(id_locator* locator, type_entry* class_type, uint32_t options) {
  type_entry* skipped = f_skip_typerefs(class_type);
  if (!is_class_kind(skipped->kind)) assertion_failed("lookup_in_class:", "not a class type");
  symbol_entry* class_symbol = skipped->header.symbol;
  if (!class_symbol || (locator->state_flags & lsf_erroneous)) return nullptr;
  if (symbol_entry* held = locator->specific_symbol)
    if (held->parent == skipped && cplusplus_symbol_matches_options(held, options)) return held;
  symbol_entry* found = choose_in_table(&class_symbol->word2.class_info->pointers, locator->identifier, skipped, options);
  if (!found && locator->identifier == class_symbol->identifier && cplusplus_symbol_matches_options(class_symbol, options))
    found = class_symbol;
  if (!found && skipped->class_type.supplement && skipped->class_type.supplement->base_classes)
    find_projected_symbol(skipped, locator, options, false, false, false, true, false, nullptr, &found, false);
  return found;
}

symbol_entry* cplusplus_lookup_in_namespace(id_locator* locator, namespace_entry* namespace_value, uint32_t options) {
  if (locator->state_flags & lsf_erroneous) return nullptr;
  symbol_entry* namespace_symbol = namespace_value->header.symbol;
  return choose_in_table(&namespace_symbol->word2.namespace_info->pointers, locator->identifier, namespace_value,
                         options);
}

symbol_entry* cplusplus_qualified_namespace_lookup(id_locator* locator, namespace_entry* space, uint32_t options) {
  symbol_entry* found = cplusplus_lookup_in_namespace(locator, space, options);
  if (options & (lo_no_using_directives | lo_include_hidden | lo_current_scope)) return found;
  std::vector<const namespace_entry*> searched{space};
  if (!found) return lookup_through_nominated_namespaces(locator, space, options, searched);
  if (type_language.gnu_cplusplus_mode && is_function_like(unwrapped_symbol(found)))
    return with_strongly_used_functions(locator, space, options, found, searched);
  return found;
}

symbol_entry* cplusplus_lookup_in_scopes(id_locator* locator, uint32_t options) {
  if (locator->qualifier)
    return lookup_generalized_name(locator, locator->qualifier, (locator->state_flags & lsf_class_qualified) != 0);
  bool skip_next = options & lo_skip_innermost;
  // "::name" is looked for in the file scope alone, whatever the scopes in between declare.
  int32_t innermost = (locator->name_flags & gnf_global_qualified) ? 0 : scope_depth;
  for (int32_t depth = innermost; depth >= 0; --depth) {
    const scope_stack_entry& entry = scope_stack[depth];
    bool skipped = skip_next || (entry.kind == sk_template_declaration && (options & lo_skip_template_params)) ||
                   (is_class_scope(entry.kind) && (options & lo_skip_class_scopes));
    skip_next = false;
    if (!skipped) {
      symbol_entry* found = choose_in_chain(locator->identifier->active, entry.number, options);
      if (!found && entry.kind == sk_template_instantiation)
        found = choose_instantiation_param(entry, locator->identifier, options);
      if (!found && is_class_scope(entry.kind) && entry.assoc_type)
        found = cplusplus_lookup_in_class(locator, entry.assoc_type, options);
      // What an extension of a namespace declares goes on the inactive chains (the namespace's
      // block is closed); its member table has every declaration of the namespace.
      if (!found && (entry.kind == sk_namespace || entry.kind == sk_namespace_extension) && entry.assoc_namespace)
        found = cplusplus_lookup_in_namespace(locator, entry.assoc_namespace, options);
      if (is_namespace_like_scope(entry.kind) && !(options & (lo_current_scope | lo_no_using_directives)))
        found = lookup_via_using_directives(entry, locator, found, options);
      if (found) return found;
    }
    if ((options & lo_current_scope) && is_namespace_like_scope(entry.kind)) break;
  }
  return nullptr;
}

symbol_entry* cplusplus_curr_scope_lookup(id_locator* locator, uint32_t options) {
  const scope_stack_entry& entry = scope_stack[decl_scope_depth];
  scope_choice choice(options);
  auto acceptable = [options](const symbol_entry* symbol) {
    return symbol->kind != sk_projection || (options & lo_projection_allowed);
  };
  for (symbol_entry* symbol = locator->identifier->active; symbol; symbol = symbol->next) {
    if (symbol->scope_number != entry.number || !acceptable(symbol)) continue;
    if (choice.offer(symbol)) break;
  }
  // A namespace opened again keeps what it declares on the inactive chains: its member table
  // has them (a namespace, a class or a typedef declared again there is no new name).
  if (!choice.result() && entry.kind == sk_namespace_extension && entry.assoc_namespace &&
      !(locator->state_flags & lsf_erroneous)) {
    scope_pointers_block* table = &entry.assoc_namespace->header.symbol->word2.namespace_info->pointers;
    for (symbol_entry* symbol = find_member_in_template_table(table, locator->identifier); symbol;
         symbol = symbol->lookup_next)
      if (symbol->parent == entry.assoc_namespace && acceptable(symbol) && choice.offer(symbol)) break;
  }
  return choice.result();
}

namespace {

/* "E::x" for an enumeration E: the enumerator of that name, found from the enum's constants. */
symbol_entry* lookup_enumerator(const id_locator* locator, type_entry* enum_type) {
  type_entry* skipped = f_skip_typerefs(enum_type);
  if (locator->state_flags & lsf_erroneous) return nullptr;
  for (constant_entry* value = enumeration_constants(skipped); value; value = value->next)
    if (value->header.symbol && value->header.symbol->identifier == locator->identifier) return value->header.symbol;
  return nullptr;
}

}  // namespace

namespace {

symbol_entry* lookup_generalized(id_locator* locator, void* qualifier, bool qualifier_is_class, uint32_t options) {
  // A name with template arguments denotes the instance they name, not what its name finds.
  if ((locator->byte & gsf_template_args) && locator->specific_symbol) return locator->specific_symbol;
  if (!qualifier) {
    id_locator unqualified = *locator;
    unqualified.qualifier = nullptr;
    unqualified.specific_symbol = nullptr;
    return cplusplus_lookup_in_scopes(&unqualified, options);
  }
  if (qualifier_is_class && type_is_enum(static_cast<type_entry*>(qualifier)))
    return lookup_enumerator(locator, static_cast<type_entry*>(qualifier));
  if (qualifier_is_class) return cplusplus_lookup_in_class(locator, static_cast<type_entry*>(qualifier), options);
  return cplusplus_qualified_namespace_lookup(locator, static_cast<namespace_entry*>(qualifier), options);
}

}  // namespace

symbol_entry* lookup_generalized_name(id_locator* locator, void* qualifier, bool qualifier_is_class) {
  return lookup_generalized(locator, qualifier, qualifier_is_class, 0);
}

symbol_entry* lookup_generalized_qualifier(id_locator* locator, void* qualifier, bool qualifier_is_class) {
  return lookup_generalized(locator, qualifier, qualifier_is_class, lo_qualifier);
}
