/* Argument-dependent lookup over the member tables of the associated namespaces. A friend that
   names no class member is declared in the namespace around its class, so those tables hold
   every friend the lookup finds; one that names another namespace's function (a qualified
   name) is found only where that namespace is associated. The global namespace has no namespace entry: it stands in
   the namespace list as a null entry and is searched through the file scope's chain. A class
   template instance is declared where its template is, so its own place gives the template's
   namespace; its type arguments are recorded as types of their own. */
#include "compiler_core/parser/tqf/lookup/argument_dependent_lookup.h"

#include "compiler_core/parser/tqf/il/il_list_ops.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/lookup/merged_results.h"
#include "compiler_core/parser/tqf/lookup/name_lookup.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/scope_stk/using_directives.h"
#include "compiler_core/parser/tqf/types/class_derivation.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"
#include "compiler_core/parser/tqf/types/type_traversal.h"

#include <algorithm>

namespace {

template <typename T>
bool push_once(T* item, std::vector<T*>* list) {
  if (std::find(list->begin(), list->end(), item) != list->end()) return false;
  list->push_back(item);
  return true;
}

/* Where a class or enumeration is declared. */
struct declaring_place {
  enum kind_t { global, in_namespace, in_class, local } kind;
  il_scope* scope;
  type_entry* enclosing_class;
};

declaring_place place_of(type_entry* type) {
  source_corresp* header = &f_skip_typerefs(type)->header;
  if (header->flags_b & header_has_local_scope_ref) return {declaring_place::local, nullptr, nullptr};
  il_scope* scope = parent_scope_of_entity(header);
  if (!scope || scope->kind == sk_file) return {declaring_place::global, nullptr, nullptr};
  if (scope->kind == sk_namespace) return {declaring_place::in_namespace, scope, nullptr};
  if (scope->kind == sk_class) return {declaring_place::in_class, scope, class_of_scope(scope)};
  return {declaring_place::local, nullptr, nullptr};
}

struct associations {
  std::vector<type_entry*> classes;
  /* Namespace scopes; null for the global namespace. */
  std::vector<il_scope*> namespaces;
};

/* A namespace (null: the global one), and each namespace that uses it strongly, in turn. */
void add_associated_namespace(il_scope* scope, associations* found) {
  if (!push_once(scope, &found->namespaces) || !scope) return;
  for (const strong_user_node* node = strong_users_of(static_cast<namespace_entry*>(scope->assoc)); node; node = node->next)
    add_associated_namespace(node->user, found);
}

/* A class, and unless it is local, the namespace around its outermost enclosing class. */
void add_associated_class(type_entry* class_type, associations* found) {
  if (!push_once(f_skip_typerefs(class_type), &found->classes)) return;
  declaring_place place = place_of(class_type);
  while (place.kind == declaring_place::in_class) place = place_of(place.enclosing_class);
  if (place.kind == declaring_place::global) add_associated_namespace(nullptr, found);
  if (place.kind == declaring_place::in_namespace) add_associated_namespace(place.scope, found);
}

/* The class a class or enumeration is nested in, else its namespace. */
void add_enclosing_entity(type_entry* type, associations* found) {
  declaring_place place = place_of(type);
  switch (place.kind) {
    case declaring_place::global: add_associated_namespace(nullptr, found); return;
    case declaring_place::in_namespace: add_associated_namespace(place.scope, found); return;
    case declaring_place::in_class: add_associated_class(place.enclosing_class, found); return;
    case declaring_place::local: return;
  }
}

void add_associated_classes_and_namespaces(type_entry* type, associations* found) {
  type_entry* skipped = f_skip_typerefs(type);
  if (type_is_enum(skipped)) {
    add_enclosing_entity(skipped, found);
    return;
  }
  if (!is_class_kind(skipped->kind)) return;
  class_supplement* supplement = skipped->class_type.supplement;
  add_associated_class(skipped, found);
  // The list of base classes holds the indirect bases as well.
  for (base_class_entry* base = supplement ? supplement->base_classes : nullptr; base; base = base->next)
    add_associated_class(base->base_class_type, found);
  add_enclosing_entity(skipped, found);
}

void add_candidate(symbol_entry* symbol, std::vector<symbol_entry*>* candidates) {
  if (symbol && is_function_like(unwrapped_symbol(symbol))) push_once(symbol, candidates);
}

symbol_entry* lookup_in_associated_namespace(il_scope* scope, const id_locator& locator) {
  id_locator copy = locator;
  copy.specific_symbol = nullptr;
  copy.qualifier = nullptr;
  uint32_t options = lo_no_order_check | lo_no_using_directives;
  return lookup_in_scope(scope ? scope : scope_stack[0].il_scope_value, &copy, options);
}

/* Whether the scope stack entry with this number is a block or a function body. */
bool declared_in_block(const symbol_entry* symbol) {
  for (int32_t depth = scope_depth; depth >= 0; --depth)
    if (scope_stack[depth].number == symbol->scope_number)
      return scope_stack[depth].kind == sk_block || scope_stack[depth].kind == sk_function_body;
  return false;
}

}  // namespace

void collect_associated_types(type_entry* type, std::vector<type_entry*>* types) {
  while (type) {
    type_entry* skipped = f_skip_typerefs(type);
    while (skipped->kind == tk_pointer || skipped->kind == tk_array) {
      skipped = f_skip_typerefs(skipped->kind == tk_pointer ? type_pointed_to(skipped) : array_element_type(skipped));
    }
    if (!push_once(skipped, types)) return;
    if (skipped->kind == tk_routine) {
      for (param_type_entry* param = skipped->routine.supplement->param_types; param; param = param->next)
        collect_associated_types(param->type, types);
      type = skipped->routine.return_type;
    } else if (skipped->kind == tk_ptr_to_member) {
      collect_associated_types(pm_member_type(skipped), types);
      type = pm_class_type(skipped);
    } else {
      if (is_class_kind(skipped->kind) && skipped->class_type.supplement)
        for (template_arg_entry* arg = skipped->class_type.supplement->template_args; arg; arg = arg->next)
          if (arg->kind == tak_type) collect_associated_types(static_cast<type_entry*>(arg->value[0]), types);
      return;
    }
  }
}

std::vector<symbol_entry*> collect_adl_candidates(symbol_entry* initial, const id_locator& locator,
                                                  std::vector<type_entry*>* types) {
  associations found;
  for (type_entry* type : *types) add_associated_classes_and_namespaces(type, &found);
  types->clear();
  std::vector<symbol_entry*> candidates;
  if (initial) candidates.push_back(initial);
  for (il_scope* scope : found.namespaces) add_candidate(lookup_in_associated_namespace(scope, locator), &candidates);
  return candidates;
}

bool lookup_result_suppresses_adl(symbol_entry* symbol) {
  if (!symbol) return false;
  if (unwrapped_symbol(symbol)->flags_a & sfa_class_member) return true;
  if (!declared_in_block(symbol)) return false;
  if (type_language.gnu_cplusplus_mode) return false;
  return is_function_like(unwrapped_symbol(symbol)) && symbol->kind != sk_namespace_projection;
}
