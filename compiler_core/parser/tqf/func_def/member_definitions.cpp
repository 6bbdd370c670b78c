/* A member function defined outside its class (`R C::f(params) { ... }`): the definition must
   match a member function the class declared, by its parameter types, return type and the
   qualifiers of its object; the member then is what the body defines. */
#include "compiler_core/parser/tqf/func_def/function_definitions.h"

#include "compiler_core/parser/tqf/decls/default_arguments.h"
#include "compiler_core/parser/tqf/decls/lint_pragmas.h"
#include "compiler_core/parser/tqf/decls/placement.h"
#include "compiler_core/parser/tqf/decls/redeclared_throw_lists.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/decls/variable_decl.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/lexical/generalized_identifiers.h"
#include "compiler_core/parser/tqf/pragma/pragma.h"
#include "compiler_core/parser/tqf/scope_stk/scope_wrapup.h"
#include "compiler_core/parser/tqf/scope_stk/using_directives.h"
#include "compiler_core/parser/tqf/symbol_refs/symbol_refs.h"
#include "compiler_core/parser/tqf/symbol_tbl/membership.h"
#include "compiler_core/parser/tqf/symbol_tbl/particular_symbols.h"
#include "compiler_core/parser/tqf/symbol_tbl/special_members.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_queries.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

namespace {

/* The member's object qualifiers include the class's own; the definition wrote only its own. */
bool same_signature(type_entry* member_type, type_entry* definition_type, type_entry* class_type) {
  type_entry* member = f_skip_typerefs(member_type);
  type_entry* definition = f_skip_typerefs(definition_type);
  routine_supplement* declared = member->routine.supplement;
  routine_supplement* defined = definition->routine.supplement;
  if ((declared->routine_flags & rf_ellipsis) != (defined->routine_flags & rf_ellipsis)) return false;
  qualifier_set object = defined->this_qualifiers;
  if (declared->member_class_type)
    object = combine_qualifier_sets(object, cumulative_type_qualifiers(class_type, false));
  if (!same_qualifiers(declared->this_qualifiers, object)) return false;
  if (!f_identical_types(member->routine.return_type, definition->routine.return_type, 0)) return false;
  param_type_entry* p = declared->param_types;
  param_type_entry* q = defined->param_types;
  for (; p && q; p = p->next, q = q->next)
    if (!f_identical_types(p->type, q->type, 0)) return false;
  return !p && !q;
}

symbol_entry* matching_member(symbol_entry* found, type_entry* definition_type, type_entry* class_type) {
  bool set = found->kind == sk_overloaded_function;
  for (symbol_entry* member = set ? found->value.first_overload : found; member; member = set ? member->next : nullptr) {
    if (member->kind == sk_function_template) not_built_yet("define_member_function: member function templates");
    if (member->kind == sk_member_function && same_signature(member->value.routine->type, definition_type, class_type))
      return member;
  }
  return nullptr;
}

/* The body names the parameters as the definition does, whatever names the class used; the
   defaults the definition adds join the member's (307 for one given twice, 306 out of place). */
void take_parameter_names(type_entry* member_type, type_entry* definition_type) {
  check_default_argument_redeclaration(definition_type, member_type, false);
  merge_default_arguments(member_type, definition_type);
  rename_parameters_as_defined(member_type, definition_type);
}

/* After an error the body is still read, as the body of a routine of the class that no
   declaration names; a redefinition's routine is like the member it defines again. */
routine_entry* fresh_member_routine(id_locator* locator, decl_parse_state* state, type_entry* class_type,
                                    routine_entry* redefined) {
  routine_supplement* supplement = f_skip_typerefs(state->declared_type)->routine.supplement;
  if (redefined) {
    routine_supplement* existing = f_skip_typerefs(redefined->type)->routine.supplement;
    supplement->member_class_type = existing->member_class_type;
    supplement->this_qualifiers = existing->this_qualifiers;
  } else {
    supplement->member_class_type = class_type;
  }
  symbol_entry* symbol = make_symbol_with_new_identifier(sk_routine, locator->position);
  routine_entry* routine = make_routine_entry(state->declared_type, stk_external, -1);
  symbol->value.routine = routine;
  set_entry_source_corresp(&routine->header, symbol);
  set_class_membership(symbol, &routine->header, class_type);
  if (redefined) {
    routine->special_kind = redefined->special_kind;
    routine->special = redefined->special;
    routine->operator_byte = redefined->operator_byte;
  } else if (state->declarator_flags & drf_constructor) {
    // A constructor's body may start with its initializers.
    routine->special_kind = rsk_constructor;
  } else if (state->declarator_flags & drf_destructor) {
    routine->special_kind = rsk_destructor;
  }
  state->entity = symbol;
  return routine;
}


/* The member the definition defines, its declared type before the definition merged into it in
   `declared_type`; after an error a fresh routine and no type. */
routine_entry* member_for_definition(id_locator* locator, decl_parse_state* state, type_entry** declared_type) {
  auto class_type = f_skip_typerefs(static_cast<type_entry*>(locator->qualifier));
  // The declarator refused the name already (a constructor or destructor the class never declared).
  if (locator->state_flags & lsf_erroneous) return fresh_member_routine(locator, state, class_type, nullptr);
  symbol_entry* found = generalized_identifier_lookup.lookup_name(locator, locator->qualifier, true);
  if (!found) assertion_failed("define_member_function:", "qualified member not found");
  // A data member, even a base's, is no function to define: only functions are inherited here.
  bool function = found->kind == sk_member_function || found->kind == sk_overloaded_function;
  if (!function && found->kind != sk_projection) {
    diag_with_symbol_at(ds_error, ec_not_compatible_with_previous_decl, &locator->position, found);
    return fresh_member_routine(locator, state, class_type, nullptr);
  }
  if (inherited_member(found, class_type)) {
    diag_at(ds_error, ec_inherited_member_not_allowed, &locator->position);
    return fresh_member_routine(locator, state, class_type, nullptr);
  }
  if (!symbol_belongs_to_scope(class_type->header.symbol, decl_scope_depth) && !type_language.gnu_cplusplus_mode) {
    diag_with_symbol_at(ds_error, ec_bad_scope_for_definition, &locator->position, found);
    return fresh_member_routine(locator, state, class_type, nullptr);
  }
  type_entry* definition_type = state->declared_type;
  symbol_entry* member = matching_member(found, definition_type, class_type);
  if (!member) {
    bool overloaded = found->kind == sk_overloaded_function;
    diag_with_symbol_at(ds_error, overloaded ? ec_no_match_for_type_of_overloaded_function : ec_not_compatible_with_previous_decl,
                        &locator->position, found);
    return fresh_member_routine(locator, state, class_type, nullptr);
  }
  routine_entry* routine = member->value.routine;
  if (routine->flags[3] & routine_compiler_declared) {
    diag_at(ds_error, ec_definition_of_implicitly_declared_function, &locator->position);
    // The body read now is the member's, as though the class had declared it; one the
    // compiler defined already is defined twice.
    if (!(routine_use_marks(routine) & rum_defined)) {
      routine->flags[3] &= uint8_t(~routine_compiler_declared);
      set_routine_inline_flag(routine, false);
    }
  }
  if (routine_use_marks(routine) & rum_defined) {
    diag_with_symbol_at(ds_error, ec_function_redefinition, &locator->position, member);
    return fresh_member_routine(locator, state, class_type, routine);
  }
  *declared_type = routine->type;
  // The body runs under the member's throw list, which the definition must repeat.
  check_exception_specification(definition_type, member, locator->position);
  take_parameter_names(routine->type, definition_type);
  if (state->specifier_flags & dsf_inline) {
    // The routine's own mark does not say it: the class's wrap-up marks every external member
    // referenced, since another unit may call it. The symbol is marked by the uses this unit made.
    bool called = member->flags_a & sfa_referenced;
    if (!(routine->flags[0] & rf0_inline) && called) diag_with_symbol_at(ds_remark, 479, &locator->position, member);
    set_routine_inline_flag(routine, true);
  }
  routine->header.position = locator->position;
  record_symbol_declaration(srk_declaration | srk_definition, member, locator->position, 0, false);
  state->entity = member;
  return routine;
}

/* The target sees the defined member as it sees every declaration; a refusal, or a type the
   check made incompatible with the member's, does not define what the class declared. */
void check_defined_member(routine_entry* routine, type_entry* declared_type, const source_position& position) {
  bool accepted = pa_check_routine_declaration(routine);
  if (!accepted || !types_are_compatible(declared_type, routine->type, tcf_error_matches_all | tcf_unbounded_arrays))
    diag_with_symbol_at(ds_error, ec_not_compatible_with_previous_decl, &position, routine->header.symbol);
}

}  // namespace

bool inherited_member(const symbol_entry* found, const type_entry* class_type) {
  if (found->kind == sk_projection) return true;
  bool member = found->kind == sk_member_function || found->kind == sk_overloaded_function ||
                found->kind == sk_static_data_member;
  return member && found->parent != class_type;
}

void rename_parameters_as_defined(type_entry* member_type, type_entry* definition_type) {
  param_type_entry* declared = f_skip_typerefs(member_type)->routine.supplement->param_types;
  param_type_entry* defined = f_skip_typerefs(definition_type)->routine.supplement->param_types;
  for (; declared && defined; declared = declared->next, defined = defined->next) declared->name = defined->name;
}

routine_entry* define_member_function(id_locator* locator, decl_parse_state* state) {
  type_entry* declared_type = nullptr;
  routine_entry* routine = member_for_definition(locator, state, &declared_type);
  // A routine made after an error has an invented name: nothing the definition wrote is its.
  bool matched = declared_type != nullptr;
  if (matched) {
    apply_declaration_attributes(state, true);
    merge_routine_placement(&state->attribute_record, routine, &locator->position, true, true);
  }
  // The pragmas written before the definition bind to the member it defines (or to the
  // routine that stands in for it after an error).
  take_routine_format_pragmas(routine);
  process_routine_pragmas(state->entity, true);
  if (matched) check_defined_member(routine, declared_type, locator->position);
  return routine;
}
