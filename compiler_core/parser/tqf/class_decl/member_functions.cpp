/* Member function declarations. The class summary keeps the copy assignment operators in one
   slot: the first one, then the overload set once a second one is entered. */
#include "compiler_core/parser/tqf/class_decl/member_functions.h"

#include "compiler_core/parser/tqf/class_decl/class_summary.h"
#include "compiler_core/parser/tqf/class_decl/deferred_member_bodies.h"
#include "compiler_core/parser/tqf/class_decl/abstract_classes.h"
#include "compiler_core/parser/tqf/class_decl/friend_functions.h"
#include "compiler_core/parser/tqf/class_decl/member_using_declarations.h"
#include "compiler_core/parser/tqf/class_decl/virtual_functions.h"
#include "compiler_core/parser/tqf/declarator/deferred_default_arguments.h"
#include "compiler_core/parser/tqf/decls/decl_start.h"
#include "compiler_core/parser/tqf/decls/defaulted_functions.h"
#include "compiler_core/parser/tqf/decls/linkage.h"
#include "compiler_core/parser/tqf/decls/lint_pragmas.h"
#include "compiler_core/parser/tqf/decls/operator_functions.h"
#include "compiler_core/parser/tqf/decls/routine_decl.h"
#include "compiler_core/parser/tqf/decls/variable_decl.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/conversion_functions.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/layout/pack_pragma.h"
#include "compiler_core/parser/tqf/lexical/generalized_identifiers.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/lower_il/lowering_marks.h"
#include "compiler_core/parser/tqf/pragma/pragma.h"
#include "compiler_core/parser/tqf/templates/member_function_instances.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/lookup/name_lookup.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/scope_stk/scope_wrapup.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/symbol_tbl/declare.h"
#include "compiler_core/parser/tqf/symbol_tbl/membership.h"
#include "compiler_core/parser/tqf/symbol_tbl/overload_sets.h"
#include "compiler_core/parser/tqf/symbol_tbl/special_members.h"

namespace {

constexpr uint8_t copy_assignment_operator_kind = 15;

bool is_using_declared_function(const symbol_entry* symbol) {
  return is_using_declared_member(symbol) && symbol->value.projection->projected->kind == sk_member_function;
}

/* A member function overloads a base's member template that a using-declaration named as it
   overloads a base's function (a template is never hidden by a function). */
bool is_using_declared_overloadable(const symbol_entry* symbol) {
  return is_using_declared_function(symbol) ||
         (is_using_declared_member(symbol) && symbol->value.projection->projected->kind == sk_function_template);
}

/* A member function hides a function of a base that a using-declaration named, when both take
   the same parameters: the projection leaves the class's symbols. Answers what is left. */
symbol_entry* hide_using_declared_functions(symbol_entry* existing, type_entry* routine_type) {
  return remove_hidden_overloads(existing, [routine_type](const symbol_entry* member) {
    return is_using_declared_function(member) &&
           same_parameter_types(member->value.projection->projected->value.routine->type, routine_type);
  });
}

/* A second member of a name joins the overload set of the first, or of the functions that a
   using-declaration brought in. */
symbol_entry* enter_member_function_symbol(id_locator* locator, type_entry* routine_type,
                                           symbol_entry** overload_set) {
  *overload_set = nullptr;
  symbol_entry* existing = curr_scope_id_lookup(locator, lo_projection_allowed);
  if (existing && existing->kind == sk_projection && !is_using_declared_overloadable(existing)) existing = nullptr;
  if (existing) existing = hide_using_declared_functions(existing, routine_type);
  if (existing && (existing->kind == sk_member_function || existing->kind == sk_overloaded_function ||
                   existing->kind == sk_projection))
    return make_overload_set_member(locator, sk_member_function, existing, true, overload_set);
  return declare_symbol_from_locator(sk_member_function, locator, scope_depth, false);
}

/* The member function of the class that a declaration of the same name and parameter types
   would redeclare, or null. */
symbol_entry* redeclared_member_function(id_locator* locator, type_entry* routine_type) {
  symbol_entry* existing = curr_scope_id_lookup(locator, 0);
  if (!existing) return nullptr;
  if (existing->kind == sk_member_function)
    return same_parameter_types(existing->value.routine->type, routine_type) ? existing : nullptr;
  if (existing->kind != sk_overloaded_function) return nullptr;
  for (symbol_entry* member = existing->value.first_overload; member; member = member->next)
    if (member->kind == sk_member_function && same_parameter_types(member->value.routine->type, routine_type))
      return member;
  return nullptr;
}

/* Whether a definition follows the declarator: a body, a function try block, a constructor's
   initializers, or "= default" / "= delete". */
bool member_function_body_follows(bool constructor) {
  switch (curr_token.code) {
    case tok_lbrace:
    case tok_kw_try: return true;
    case tok_colon: return constructor;
    case tok_assign: return defaulted_or_deleted_form() != 0;
    default: return false;
  }
}

uint8_t member_special_kind(const decl_parse_state* state, const id_locator* locator) {
  // A declarator that failed names nothing: it must not stand as the class's constructor.
  if (locator->state_flags & lsf_erroneous) return rsk_ordinary;
  if ((state->specifier_flags & dsf_constructor) || (state->declarator_flags & drf_constructor)) return rsk_constructor;
  if ((state->specifier_flags & dsf_destructor) || (state->declarator_flags & drf_destructor)) return rsk_destructor;
  if (locator->name_flags & lnf_conversion_function) return rsk_conversion;
  if (locator->name_flags & lnf_operator_function) return rsk_operator;
  return rsk_ordinary;
}

/* A slot of the class summary keeps the first function, then the overload set once a second
   one of the name is entered. */
void record_in_slot(symbol_entry*& slot, symbol_entry* symbol, symbol_entry* overload_set) {
  if (!slot)
    slot = symbol;
  else if (slot->kind != sk_overloaded_function && overload_set)
    slot = overload_set;
}

/* A copy constructor tells the class whether copying may take a const source and whether the
   user wrote one. */
void record_copy_constructor(routine_entry* routine, type_entry* class_type, bool implicit) {
  qualifier_set source = empty_qualifier_set;
  if (!is_copy_constructor(routine, class_type, &source, false, true)) return;
  // The default arguments of the later parameters are read at the class's end.
  param_type_entry* first = f_skip_typerefs(routine->type)->routine.supplement->param_types;
  if (!all_have_default_arguments(first->next)) return;
  uint8_t& summary = class_summary(class_info_of(class_type), 0);
  summary |= css0_has_copy_constructor;
  if (source.qualifiers & tq_const) summary |= css0_copy_constructor_takes_const;
  if (!implicit) summary |= css0_has_user_copy_constructor;
}

void record_constructor(class_symbol_supplement* info, routine_entry* routine, type_entry* class_type,
                        symbol_entry* overload_set, bool implicit) {
  symbol_entry* symbol = routine->header.symbol;
  if (routine->special_kind == rsk_destructor) {
    info->destructor = symbol;
    return;
  }
  if (routine->special_kind != rsk_constructor) return;
  record_in_slot(info->constructor, symbol, overload_set);
  record_copy_constructor(routine, class_type, implicit);
}

/* A virtual function of a local class, or of an unnamed class or one nested in it, can be
   defined nowhere but in the class: its table needs the definition. */
void check_virtual_function_definable(class_def_state* class_state, routine_entry* routine,
                                      const source_position* position) {
  if (class_state->second_flags & cdf2_local_class) {
    diag_with_symbol_at(ds_error, ec_local_class_function_def_missing, position, routine->header.symbol);
    return;
  }
  for (type_entry* class_type = class_state->class_type; class_type;) {
    if (!class_type->header.name) {
      diag_at(ds_error, ec_unnamed_class_virtual_function_def_missing, position);
      return;
    }
    il_scope* parent = class_type->header.parent_scope;
    class_type = parent && parent->kind == sk_class ? static_cast<type_entry*>(parent->assoc) : nullptr;
  }
}

/* "= default" or "= delete" defines the member (unless it was refused) and ends the
   declaration, whose ";" is read here. */
bool finish_defaulted_or_deleted_member(routine_entry* routine, uint8_t info_flags, uint32_t specifier_flags) {
  if ((info_flags & fif_inline) || (specifier_flags & dsf_inline)) set_routine_inline_flag(routine, true);
  process_bound_pragmas(routine->header.symbol, nullptr);
  pa_check_routine_declaration(routine);
  skip_defaulted_or_deleted_form();
  if (!consume_token_if(tok_semicolon)) diag_at(ds_error, ec_exp_semicolon, &curr_token.start);
  return true;
}

/* The body is cached for the class's end; a ";" after it is read past. */
void finish_member_function_body(routine_fixup* fixup, bool constructor) {
  prescan_function_definition(fixup, constructor);
  consume_token_if(tok_semicolon);
}

}  // namespace

bool same_parameter_types(type_entry* a, type_entry* b) {
  routine_supplement* first = f_skip_typerefs(a)->routine.supplement;
  routine_supplement* second = f_skip_typerefs(b)->routine.supplement;
  if ((first->routine_flags & rf_ellipsis) != (second->routine_flags & rf_ellipsis)) return false;
  if (!same_qualifiers(first->this_qualifiers, second->this_qualifiers)) return false;
  // Those the lowering put first (`this`, a VTT pointer) are not declared.
  param_type_entry* p = first->param_types;
  param_type_entry* q = second->param_types;
  while (p && (p->flags_a & ptf_hidden)) p = p->next;
  while (q && (q->flags_a & ptf_hidden)) q = q->next;
  for (; p && q; p = p->next, q = q->next)
    if (!f_identical_types(p->type, q->type, 0)) return false;
  return !p && !q;
}

routine_entry* declare_member_function(class_def_state* class_state, id_locator* locator, type_entry* routine_type,
                                       uint8_t special_kind, bool implicit, bool declared_virtual, uint8_t* form,
                                       bool declared_explicit) {
  type_entry* class_type = class_state->class_type;
  symbol_entry* overload_set = nullptr;
  symbol_entry* symbol = enter_member_function_symbol(locator, routine_type, &overload_set);
  routine_entry* routine = alloc_routine();
  routine->type = routine_type;
  symbol->value.routine = routine;
  set_entry_source_corresp(&routine->header, symbol);
  set_class_membership(symbol, &routine->header, class_type);
  set_member_access(routine->header, class_state->access);
  routine->special_kind = special_kind;
  if (special_kind == rsk_operator) {
    routine->special.operator_kind = uint8_t(locator->operator_or_conversion);
    routine->operator_byte = locator->memory_attribute;
  }
  routine->storage_kind = stk_external;
  set_entity_language_linkage(&routine->header, llc_cplusplus);
  if (implicit) {
    routine->flags[3] |= routine_compiler_declared;
    routine_use_marks(routine) |= rum_inline | rum_special_member;
  }
  add_to_routines_list(routine, scope_depth);
  if (declared_explicit) routine->member_flags |= rmf_explicit;
  if (form) check_defaulted_or_deleted(routine, form, curr_token.start, true, false);
  class_symbol_supplement* info = class_info_of(class_type);
  if (special_kind == rsk_operator && routine->special.operator_kind == copy_assignment_operator_kind)
    record_in_slot(info->assignment_operator, symbol, overload_set);
  if (special_kind == rsk_conversion && !(locator->state_flags & lsf_erroneous) &&
      !conversion_function_is_usable(routine_type))
    diag_with_symbol_at(ds_warning, ec_conversion_function_not_usable, &locator->position, symbol);
  if (check_virtual_member_function(class_state, routine, declared_virtual, &locator->position)) {
    // The table pointer must be set: neither construction nor copying is trivial any more.
    class_state->flags |= cdf_not_aggregate | cdf_not_pod;
    class_state->second_flags |= cdf2_member_needs_default_constructor;
  }
  record_constructor(info, routine, class_type, overload_set, implicit || routine_is_defaulted(routine));
  // A declared member is checked once its attributes and pragmas are applied; an implicit one
  // has none, and the target gives its type its code memory now.
  if (implicit) pa_check_routine_declaration(routine);
  return routine;
}

bool declare_declared_member_function(class_def_state* class_state, decl_parse_state* state, id_locator* locator,
                                      routine_fixup* fixup) {
  uint32_t flags = state->specifier_flags;
  uint8_t special_kind = member_special_kind(state, locator);
  bool declared_virtual =
      (flags & dsf_virtual) && check_virtual_member_specifier(class_state, state, locator, special_kind);
  bool structor = special_kind == rsk_constructor || special_kind == rsk_destructor;
  bool constructor = special_kind == rsk_constructor;
  bool definition = member_function_body_follows(constructor);
  if (definition && !(class_state->declarator_flags & mdf_first_declarator))
    diag_at(ds_error, ec_exp_semicolon, &curr_token.start);
  if (flags & dsf_friend) {
    if (flags & dsf_mutable) diag_at(ds_error, ec_mutable_not_allowed, &locator->position);
    state->entity = friend_function_declaration(class_state, state, locator, fixup, definition);
    return definition;
  }
  uint8_t form = definition ? defaulted_or_deleted_form() : 0;
  for (param_type_entry* param = f_skip_typerefs(state->declared_type)->routine.supplement->param_types; param;
       param = param->next)
    if (param->default_arg) not_built_yet("default arguments of member functions");
  if (flags & dsf_mutable) diag_at(ds_error, ec_mutable_not_allowed, &locator->position);
  if (structor && state->effective_storage_class == dsc_static) {
    diag_at(ds_error, ec_static_not_allowed, &state->start_position);
    state->effective_storage_class = dsc_none;
  }
  if (special_kind == rsk_conversion && state->effective_storage_class == dsc_static) {
    diag_at(ds_error, ec_bad_conversion_function_decl, &locator->position);
    state->effective_storage_class = dsc_none;
  }
  // A class's allocation functions are its static members, "static" written or not.
  bool allocation = special_kind == rsk_operator && is_allocation_operator_kind(locator->operator_or_conversion);
  if (allocation && state->effective_storage_class == dsc_none) state->effective_storage_class = dsc_static;
  bool is_static = state->effective_storage_class == dsc_static;
  apply_routine_type_attributes(state);
  type_entry* routine_type = state->declared_type;
  if (!is_static) {
    routine_supplement* supplement = f_skip_typerefs(routine_type)->routine.supplement;
    supplement->member_class_type = class_state->class_type;
    supplement->this_qualifiers = combine_qualifier_sets(supplement->this_qualifiers,
                                                         cumulative_type_qualifiers(class_state->class_type, false));
  }
  if (special_kind == rsk_conversion) check_operator_function_params(routine_type, locator);
  // A nonstatic member's object counts among an operator's operands.
  if (special_kind == rsk_operator) check_operator_function_params(routine_type, locator);
  // A constructor or destructor the compiler defines keeps the class an aggregate and a POD.
  if (special_kind == rsk_constructor && form != fif_defaulted) class_state->flags |= cdf_not_aggregate | cdf_not_pod;
  if (special_kind == rsk_destructor && form != fif_defaulted) class_state->flags |= cdf_not_pod;
  if (redeclared_member_function(locator, routine_type)) {
    diag_at(ds_error, ec_member_function_redeclaration, &locator->position);
    discard_curr_construct_pragmas();
    // The body of a redeclaration is read past without a member to parse it for.
    if (form) {
      skip_defaulted_or_deleted_form();
      consume_token_if(tok_semicolon);
    } else if (definition) {
      finish_member_function_body(fixup, constructor);
    }
    return definition;
  }
  // `explicit` elsewhere is reported once the whole declaration is read.
  bool is_explicit = (flags & dsf_explicit) && constructor;
  uint8_t info_flags = uint8_t(form | fif_definition | fif_inline);
  routine_entry* routine = declare_member_function(class_state, locator, routine_type, special_kind, false,
                                                   declared_virtual, form ? &info_flags : nullptr, is_explicit);
  state->entity = routine->header.symbol;
  apply_declaration_attributes(state, definition);
  if (form) return finish_defaulted_or_deleted_member(routine, info_flags, flags);
  bool pure_specifier = !definition && curr_token.code == tok_assign;
  if (pure_specifier) definition = scan_pure_specifier(class_state, routine);
  if (!definition && !pure_specifier && (routine->member_flags & rmf_virtual))
    check_virtual_function_definable(class_state, routine, &locator->position);
  if (definition || (flags & dsf_inline)) set_routine_inline_flag(routine, true);
  if (definition) take_routine_format_pragmas(routine);
  process_routine_pragmas(routine->header.symbol, definition);
  pa_check_routine_declaration(routine);
  // An instance's member stands where its template's body was cut out: defined when used.
  if (!definition && !pure_specifier) tie_instance_member_to_body(class_state->class_type, routine, fixup);
  if (!definition) return false;
  routine_use_marks(routine) |= rum_defined;
  fixup->member = routine->header.symbol;
  fixup->info.flags |= fif_definition | fif_inline;
  fixup->info.pack_alignment = curr_pack_alignment();
  finish_member_function_body(fixup, constructor);
  return true;
}
