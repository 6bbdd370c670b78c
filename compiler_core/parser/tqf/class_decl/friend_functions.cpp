/* Friend function declarations. A friend that names no class member is an ordinary routine
   declaration of the enclosing namespace scope (the linkage code steps out of the class scopes),
   marked as a friend declaration; a qualified name may instead name a member function of another
   class, which must then match the declared type exactly. Either way the class befriends the
   routine, which is all that access checking needs. */
#include "compiler_core/parser/tqf/class_decl/friend_functions.h"

#include "compiler_core/parser/tqf/class_decl/friendship.h"
#include "compiler_core/parser/tqf/class_decl/member_functions.h"
#include "compiler_core/parser/tqf/decls/decl_marks.h"
#include "compiler_core/parser/tqf/decls/default_arguments.h"
#include "compiler_core/parser/tqf/decls/defaulted_functions.h"
#include "compiler_core/parser/tqf/decls/entity_declarators.h"
#include "compiler_core/parser/tqf/decls/routine_decl.h"
#include "compiler_core/parser/tqf/declarator/declarator_id.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/error/error.h"
#include "compiler_core/parser/tqf/expr/overload_candidates.h"
#include "compiler_core/parser/tqf/expr/overloaded_function_addresses.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/folding/fold_settings.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/lexical/generalized_identifiers.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/pragma/pragma.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/scope_stk/scope_wrapup.h"
#include "compiler_core/parser/tqf/symbol_refs/symbol_refs.h"
#include "compiler_core/parser/tqf/symbol_tbl/access.h"
#include "compiler_core/parser/tqf/symbol_tbl/pending_work.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

#include <cstring>

namespace {

bool qualified(const id_locator* locator) { return locator->name_flags & (gnf_qualified | gnf_global_qualified); }

/* What a qualified friend name denotes; an unqualified one is left to the routine declaration,
   which looks in the enclosing namespace scopes. */
symbol_entry* named_entity(id_locator* locator) {
  if (!qualified(locator) || (locator->state_flags & lsf_erroneous)) return nullptr;
  if (locator->specific_symbol) return locator->specific_symbol;
  return generalized_identifier_lookup.lookup_name(locator, locator->qualifier,
                                                   locator->state_flags & lsf_class_qualified);
}

bool is_function_symbol(const symbol_entry* symbol) {
  return symbol->kind == sk_member_function || symbol->kind == sk_overloaded_function ||
         symbol->kind == sk_function_template;
}

/* `friend R C::f(...);`: the member function of C that the declaration names. */
symbol_entry* befriend_member_function(class_def_state* class_state, decl_parse_state* state, id_locator* locator,
                                       symbol_entry* found, bool definition) {
  if (found->kind == sk_projection) {
    diag_at(ds_error, ec_inherited_member_not_allowed, &locator->position);
    return nullptr;
  }
  if (!is_function_symbol(found)) {
    diag_with_symbol_at(ds_error, ec_not_compatible_with_previous_decl, &locator->position, found);
    return nullptr;
  }
  if (found->kind == sk_function_template) not_built_yet("friend_function_declaration: member function templates");
  if (found->parent == class_state->class_type)
    diag_at(warning_or_strict_severity(), ec_self_friendship, &locator->position);
  symbol_entry* member = matching_member_function(found, state->declared_type);
  if (!member) {
    diag_with_symbol_at(ds_error, ec_not_compatible_with_previous_decl, &locator->position, found);
    return nullptr;
  }
  routine_entry* routine = member->value.routine;
  if (!definition && (state->specifier_flags & dsf_inline) && !(routine->flags[0] & rf0_inline))
    diag_at(ds_error, ec_inline_not_allowed, &state->start_position);
  if (definition) {
    bool defined = (routine->flags[2] & rf2_has_body) || (member->flags_a & sfa_defined);
    diag_with_symbol_at(ds_error, defined ? ec_function_redefinition : ec_bad_scope_for_definition,
                        &locator->position, member);
    return nullptr;
  }
  record_symbol_declaration(srk_declaration | srk_friend, member, locator->position, state->variable_word, true);
  return member;
}

/* `friend R f<...>(...);`: the instance of the function template of that name whose type is
   the declared one (the written arguments first, the rest deduced from the type). */
symbol_entry* befriend_instance(decl_parse_state* state, id_locator* locator, bool definition) {
  if (definition) not_built_yet("friend_function_declaration: definitions of function template instances");
  symbol_entry* templates = locator->specific_symbol;
  if (!templates) {
    // A list read in error was reported; one that lost its templates without a message would
    // leave the class's friendship out silently.
    if (front_end_error_count == 0) not_built_yet("friend_function_declaration: a template id read without its templates");
    return nullptr;
  }
  written_template_args written{function_template_id_args(*locator)};
  bool ambiguous = false;
  symbol_entry* instance = find_addr_of_overloaded_function_match(templates, pointer_type_to(state->declared_type),
                                                                  &ambiguous, &written);
  if (!instance) {
    diag_with_symbol_at(ds_error, ambiguous ? ec_ambiguous_ptr_to_overloaded_function : ec_no_match_for_type_of_overloaded_function,
                        &locator->position, templates);
    return nullptr;
  }
  record_symbol_declaration(srk_declaration | srk_friend, instance, locator->position, state->variable_word, true);
  return instance;
}

bool names_global_main(const id_locator* locator) {
  if (!locator->identifier || std::strcmp(locator->identifier->spelling, "main") != 0) return false;
  if (locator->name_flags & gnf_global_qualified) return true;
  return !qualified(locator) && namespace_scope_depth == 0;
}

/* A friend that is no member: declared (or redeclared) in the enclosing namespace scope. */
symbol_entry* befriend_nonmember(class_def_state* class_state, decl_parse_state* state, id_locator* locator,
                                 func_info* info, bool definition) {
  bool local_class = class_state->second_flags & cdf2_local_class;
  bool is_inline = definition || (state->specifier_flags & dsf_inline);
  if (names_global_main(locator)) {
    info->flags |= fif_main;
    check_main_declaration(info, state->declared_type, state->effective_storage_class, &is_inline,
                           locator->position);
  } else if (definition && qualified(locator)) {
    diag_at(ds_error, ec_no_qualified_friend_definition, &locator->position);
    return nullptr;
  } else if (definition && local_class) {
    is_inline = false;
  }
  if (is_inline) info->flags |= fif_inline;
  uint32_t srk = srk_declaration | srk_friend;
  if (definition) {
    info->flags |= fif_definition;
    srk |= srk_definition;
  }
  decl_routine(locator, state, info, srk, nullptr, nullptr, nullptr, nullptr);
  symbol_entry* symbol = state->entity;
  if (definition && local_class) {
    diag_with_symbol_at(ds_error, ec_bad_scope_for_definition, &curr_token.start, symbol);
    return nullptr;
  }
  return symbol;
}

/* In strict mode only a friend definition of a non-member may give default arguments. */
void check_friend_default_arguments(const decl_parse_state* state, bool member, bool definition) {
  if (!strict_mode) return;
  for (param_type_entry* param = f_skip_typerefs(state->declared_type)->routine.supplement->param_types; param;
       param = param->next) {
    if (!parameter_has_default(param)) continue;
    if (member) diag_at(strict_severity_or(ds_warning), ec_default_arg_on_member_friend, &state->start_position);
    else if (!definition)
      diag_at(strict_severity_or(ds_warning), ec_default_arg_requires_friend_to_be_definition,
              &state->start_position);
    return;
  }
}

/* "= delete" (or "= default", which a friend may not take: 1779) after a friend declarator:
   the friend is declared, and deleted where it is first declared. */
void apply_friend_form(symbol_entry* symbol, bool member, int32_t first_new_number) {
  uint8_t flags = defaulted_or_deleted_form();
  source_position position = curr_token.start;
  skip_defaulted_or_deleted_form();
  if (!consume_token_if(tok_semicolon)) diag_at(ds_error, ec_exp_semicolon, &curr_token.start);
  if (!symbol || !symbol->value.routine) return;
  bool first_declaration = !member && symbol->sequence_number >= first_new_number;
  check_defaulted_or_deleted(symbol->value.routine, &flags, position, first_declaration, true);
}

}  // namespace

symbol_entry* friend_function_declaration(class_def_state* class_state, decl_parse_state* state, id_locator* locator,
                                          routine_fixup* fixup, bool definition) {
  // A friend declared "= delete" or "= default" has no body.
  bool form = definition && defaulted_or_deleted_form();
  if (form) definition = false;
  int32_t first_new_number = declaration_sequence_number;
  symbol_entry* found = named_entity(locator);
  // A member of another class named as a friend must be accessible here.
  if (found && (found->flags_a & sfa_class_member)) {
    if (!locator->specific_symbol) locator->specific_symbol = found;
    check_member_access_for_locator(locator, found, nullptr);
  }
  bool member = found && ((found->flags_a & sfa_class_member) || found->kind == sk_projection);
  bool instance = !member && (locator->byte & gsf_template_args);
  symbol_entry* symbol = member     ? befriend_member_function(class_state, state, locator, found, definition)
                         : instance ? befriend_instance(state, locator, definition)
                                    : befriend_nonmember(class_state, state, locator, &fixup->info, definition);
  if (symbol && symbol->value.routine) {
    add_friend_routine(class_state->class_type, symbol->value.routine);
    check_friend_default_arguments(state, member, definition);
  }
  bool keeps_body = definition && symbol && !member;
  // Each instance defines a friend of its own; the prototype has no range kind for it.
  if (keeps_body && prototype_instantiation_in_progress())
    not_built_yet("friend_function_declaration: friend definitions in class templates");
  if (keeps_body) {
    routine_entry* routine = symbol->value.routine;
    // Defined now, although the body is parsed only at the class's end: a later definition
    // outside the class is a redefinition.
    symbol->flags_a |= sfa_defined;
    routine->flags[1] |= rf1_friend_defined_in_class;
    routine_use_marks(routine) |= rum_defined;
    fixup->member = symbol;
  }
  if (symbol) process_bound_pragmas(symbol, nullptr);
  else discard_curr_construct_pragmas();
  if (form) apply_friend_form(symbol, member, first_new_number);
  if (definition) {
    prescan_function_definition(fixup, false);
    consume_token_if(tok_semicolon);
  }
  return symbol;
}

symbol_entry* matching_member_function(symbol_entry* found, type_entry* declared) {
  type_entry* declared_result = f_skip_typerefs(declared)->routine.return_type;
  symbol_entry* single = found->kind == sk_overloaded_function ? found->value.first_overload : found;
  for (symbol_entry* candidate = single; candidate; candidate = candidate->next) {
    if (candidate->kind == sk_member_function && candidate->value.routine) {
      type_entry* type = candidate->value.routine->type;
      if (same_parameter_types(type, declared) &&
          f_identical_types(f_skip_typerefs(type)->routine.return_type, declared_result, 0))
        return candidate;
    }
    if (found->kind != sk_overloaded_function) break;
  }
  return nullptr;
}
