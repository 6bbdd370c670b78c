/* Static data members defined outside their class. The qualified name must find a static data
   member of the class, not yet defined, of a class the current scope encloses; the definition's
   type must agree with the member's (the member takes the composite). After an error the
   declaration goes on with a member of the error type, so that its initializer is still read. */
#include "compiler_core/parser/tqf/decls/static_member_definitions.h"

#include "compiler_core/parser/tqf/declarator/declarator_id.h"
#include "compiler_core/parser/tqf/decls/decl_marks.h"
#include "compiler_core/parser/tqf/decls/redeclared_throw_lists.h"
#include "compiler_core/parser/tqf/decls/redeclaration.h"
#include "compiler_core/parser/tqf/decls/variable_decl.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/lexical/generalized_identifiers.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/scope_stk/scope_wrapup.h"
#include "compiler_core/parser/tqf/scope_stk/using_directives.h"
#include "compiler_core/parser/tqf/symbol_refs/symbol_refs.h"
#include "compiler_core/parser/tqf/symbol_tbl/declare.h"
#include "compiler_core/parser/tqf/symbol_tbl/membership.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"
#include "compiler_core/parser/tqf/types/types.h"

namespace {

type_entry* class_of_member(symbol_entry* member) { return static_cast<type_entry*>(member->parent); }

/* 147 unless the definition's type agrees with the member's; the member takes the composite. */
bool check_member_redeclaration_type(symbol_entry* member, type_entry* type, const source_position& position) {
  variable_entry* variable = member->value.variable;
  // The member's memory is the target's choice; the definition compares what was written.
  type_entry* declared = pa_type_as_written(variable, false, variable->type);
  if (!variable_types_compatible(declared, type)) {
    diag_with_symbol_at(ds_error, ec_not_compatible_with_previous_decl, &position, member);
    return false;
  }
  check_pointed_exception_specification(declared, type, member, position);
  variable->type = declaration_composite_type(declared, type);
  return true;
}

/* The message for a qualified name that found something other than a definable member; false
   when it is one. */
bool refused_member(symbol_entry* found, const id_locator& locator) {
  const source_position& position = locator.position;
  switch (found->kind) {
  case sk_static_data_member:
    if (found->flags_a & sfa_defined) {
      diag_with_symbol_and_position_at(ds_error, ec_already_defined, &position, found, &found->position);
      return true;
    }
    if (!symbol_belongs_to_scope(class_of_member(found)->header.symbol, decl_scope_depth)) {
      diag_with_symbol_at(ds_error, ec_bad_scope_for_definition, &position, found);
      return true;
    }
    return false;
  case sk_field:
    diag_at(ds_error, ec_nonstatic_member_def_not_allowed, &position);
    return true;
  case sk_member_function:
  case sk_overloaded_function:
  case sk_function_template:
    diag_with_symbol_at(ds_error, ec_not_compatible_with_previous_decl, &position, found);
    return true;
  case sk_projection:
    diag_at(ds_error, ec_inherited_member_not_allowed, &position);
    return true;
  default:
    if (found->kind != sk_undefined && !(locator.state_flags & lsf_erroneous))
      diag_with_symbol_and_position_at(ds_error, ec_already_defined, &position, found, &found->position);
    return true;
  }
}

/* After an error: a member of the error type stands for the definition. */
void declare_erroneous_member(symbol_entry* found, id_locator* locator, decl_parse_state* state) {
  record_symbol_declaration(srk_declaration, found, locator->position, 0, true);
  identifier_entry* identifier = locator->identifier;
  set_error_locator(locator, locator->position);
  symbol_entry* symbol = declare_symbol_from_locator(sk_static_data_member, locator, 0, true);
  symbol->identifier = identifier;
  variable_entry* variable = make_variable(cached_error_type(), stk_static, namespace_scope_depth);
  symbol->value.variable = variable;
  set_entry_source_corresp(&variable->header, symbol);
  type_entry* class_type = found->flags_a & sfa_class_member ? class_of_member(found) : nullptr;
  if (class_type) set_class_membership(symbol, &variable->header, class_type);
  state->entity = symbol;
  state->declared_type = cached_error_type();
}

}  // namespace

bool static_member_template_definition_refused(symbol_entry* found, const id_locator& locator, type_entry* type) {
  if (found->kind != sk_static_data_member) return refused_member(found, locator);
  variable_entry* variable = found->value.variable;
  if (variable_types_compatible(pa_type_as_written(variable, false, variable->type), type)) return false;
  diag_with_symbol_at(ds_error, ec_not_compatible_with_previous_decl, &locator.position, found);
  return true;
}

void define_static_data_member(id_locator* locator, decl_parse_state* state, const decl_positions* positions) {
  symbol_entry* found = generalized_identifier_lookup.lookup_name(locator, locator->qualifier, true);
  if (!found) assertion_failed("define_static_data_member:", "qualified member not found");
  if (state->effective_storage_class != dsc_none) {
    bool dropped_extern = type_language.gnu_cplusplus_mode && state->effective_storage_class == dsc_extern;
    diag_at(dropped_extern ? ds_warning : ds_error, ec_storage_class_not_allowed, &state->storage_position);
    state->effective_storage_class = dsc_none;
  }
  if (refused_member(found, *locator) || !check_member_redeclaration_type(found, state->declared_type, locator->position)) {
    declare_erroneous_member(found, locator, state);
    return;
  }
  state->context_flags_1 |= dc1_is_definition;
  state->entity = found;
  variable_entry* variable = found->value.variable;
  if (variable->storage_kind == stk_declared_only) variable->storage_kind = stk_external;
  record_symbol_declaration(srk_declaration | srk_definition, found, locator->position, 0, true);
  apply_declaration_attributes(state, true);
  set_decl_source_ranges(&variable->header, positions);
  pa_check_variable_declaration(variable, false);
}
