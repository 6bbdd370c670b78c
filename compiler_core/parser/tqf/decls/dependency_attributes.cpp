/*
 * Walks the type a declarator built and checks the `carries_dependency` attribute on the
 * parameters of every function type found in it. The entry point decides whether the declarator
 * declares a routine and, if so, which function type is that routine's own. The walk then follows
 * pointers, arrays, member pointers and return types in a loop and enters parameter types by
 * recursion. The routine's own parameters are compared with the prior declaration's; those of any
 * other function type have the attribute refused and disabled.
 */
#include "compiler_core/parser/tqf/decls/dependency_attributes.h"

#include "compiler_core/parser/tqf/attribute/attributes.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/error/error.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_queries.h"
#include "compiler_core/parser/tqf/types/types.h"

namespace {

attribute_entry* dependency_attribute_of(const param_type_entry* param) {
  return find_attribute_of_kind(ak_carries_dependency, param->attributes);
}

/* Named typedefs were checked where they were declared; only the types this declarator made
   are looked into. */
type_entry* own_type(type_entry* type) { return type ? skip_unnamed_typerefs(type) : nullptr; }

void refuse_parameter_attributes(type_entry* routine_type) {
  for (param_type_entry* param = routine_type->routine.supplement->param_types; param; param = param->next) {
    if (attribute_entry* attribute = dependency_attribute_of(param)) {
      diag_with_string_at(ds_error, ec_wrong_entity_for_attribute, &attribute->position, attribute->name);
      // Once its kind is changed, the attribute is no longer found by `dependency_attribute_of`,
      // so it is neither reported again nor treated as present.
      attribute->kind = ak_disabled;
    }
  }
}

void compare_with_earlier_declaration(type_entry* routine_type, decl_parse_state* state) {
  if ((state->context_flags_5 & dc5_no_prior_entity) || !state->prior_type) return;
  type_entry* earlier_type = f_skip_typerefs(state->prior_type);
  // If both declarations share one type object there is nothing to compare, since each parameter
  // would only be matched with itself.
  if (earlier_type->kind != tk_routine || earlier_type == routine_type) return;
  param_type_entry* earlier = earlier_type->routine.supplement->param_types;
  for (param_type_entry* param = routine_type->routine.supplement->param_types; param; param = param->next) {
    attribute_entry* attribute = dependency_attribute_of(param);
    // A parameter beyond the end of the earlier list counts as one that lacked the attribute.
    if (attribute && !(earlier && dependency_attribute_of(earlier)))
      diag_with_symbol_at(ds_error, ec_carries_dependency_not_on_first_decl, &attribute->position, state->entity);
    if (earlier) earlier = earlier->next;
  }
}

/* Every function type of the declarator: the declared routine's own parameters are compared
   with its earlier declaration, any other function type's refuse the attribute. */
void check_function_types(type_entry* type, type_entry* declared_routine, decl_parse_state* state) {
  // `own_type` is applied again at every step, so a named typedef met at any depth ends the walk.
  for (type = own_type(type); type; type = own_type(type)) {
    switch (type->kind) {
      case tk_pointer: type = type->pointer.pointed_to_type; break;
      case tk_ptr_to_member: type = type->ptr_to_member.member_type; break;
      case tk_array: type = type->array.element_type; break;
      case tk_routine:
        // Passing null for the declared routine means a function type inside a parameter can never
        // match it, so its attributes are always refused.
        for (param_type_entry* param = type->routine.supplement->param_types; param; param = param->next)
          check_function_types(param->type, nullptr, state);
        // Identity of the type object picks out the declared routine. In `int (*f(int a))(int b)`,
        // `a` is compared with the earlier declaration, while `b`, reached through the return
        // type, is refused.
        if (type == declared_routine)
          compare_with_earlier_declaration(type, state);
        else
          refuse_parameter_attributes(type);
        type = type->routine.return_type;
        break;
      default: return;
    }
  }
}

}  // namespace

void check_parameter_dependency_attributes(decl_parse_state* state) {
  type_entry* type = state->declared_type;
  // The type is searched for error types only if some error has been counted; a type containing
  // one is left unchecked.
  if (!type || (front_end_error_count != 0 && type_contains_error_type(type))) return;
  symbol_entry* entity = state->entity;
  bool declares_routine = entity && (entity->kind == sk_routine || entity->kind == sk_member_function);
  // This must skip unnamed typerefs exactly as the walk does, or the identity test there would
  // miss the routine. For a variable, a typedef or no entity it stays null, and every function
  // type is refused the attribute.
  type_entry* declared_routine = declares_routine ? own_type(type) : nullptr;
  check_function_types(type, declared_routine, state);
}
