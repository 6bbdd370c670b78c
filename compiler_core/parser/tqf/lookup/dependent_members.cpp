#include "compiler_core/parser/tqf/lookup/dependent_members.h"

#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/symbol_tbl/declare.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/types.h"

namespace {

/* The template-parameter subkind of a member type named through a dependent class. */
constexpr uint8_t dependent_member_type_kind = 1;

/* Whether the class's own scope is open: its members are still being declared. */
bool class_scope_open(const type_entry* class_type) {
  for (int32_t depth = scope_depth; depth >= 0; --depth)
    if (scope_stack[depth].kind == sk_class && scope_stack[depth].assoc_type == class_type) return true;
  return false;
}

}  // namespace

symbol_entry* dependent_member_type_symbol(type_entry* class_type, id_locator* locator) {
  type_entry* owner = f_skip_typerefs(class_type);
  symbol_entry* symbol = make_symbol(sk_type, locator->identifier, locator->position);
  type_entry* type = alloc_type(tk_template_param);
  type->template_param.template_param_kind = dependent_member_type_kind;
  type->header.name = locator->identifier->spelling;
  type->header.symbol = symbol;
  type->header.position = locator->position;
  // Like a type parameter's: a placeholder size until an instance names the real type.
  type->size = 1;
  type->alignment = 1;
  symbol->value.type = type;
  symbol->flags_a |= sfa_class_member;
  symbol->parent = owner;
  // Named through the template-id of the class being defined, the name may come from a base
  // that depends on the parameters: it waits for each instance, and joins none of the
  // template's own members, whose wrap-up would look for it among the names in scope.
  if (class_scope_open(owner)) return locator->specific_symbol = symbol;
  bool quiet = true;
  add_symbol_to_scope_list(-1, symbol, &quiet);
  return locator->specific_symbol = symbol;
}
