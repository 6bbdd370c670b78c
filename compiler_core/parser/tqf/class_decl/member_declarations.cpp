/* Member declarations. In C only data members, bit-fields and nested types occur; in C++
   member functions too, whose bodies wait for the class's end, static data members and
   member typedefs, friend classes and friend functions. Templates stop until they are read. */
#include "compiler_core/parser/tqf/class_decl/member_declarations.h"

#include "compiler_core/parser/tqf/class_decl/anonymous_members.h"
#include "compiler_core/parser/tqf/class_decl/data_members.h"
#include "compiler_core/parser/tqf/class_decl/deferred_member_bodies.h"
#include "compiler_core/parser/tqf/class_decl/friendship.h"
#include "compiler_core/parser/tqf/class_decl/member_functions.h"
#include "compiler_core/parser/tqf/class_decl/static_data_members.h"
#include "compiler_core/parser/tqf/decl_specifiers/decl_specifiers.h"
#include "compiler_core/parser/tqf/declarator/declarator.h"
#include "compiler_core/parser/tqf/decls/decl_seams.h"
#include "compiler_core/parser/tqf/decls/decl_start.h"
#include "compiler_core/parser/tqf/decls/declarator_checks.h"
#include "compiler_core/parser/tqf/decls/typedef_decls.h"
#include "compiler_core/parser/tqf/decls/translation_unit.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/folding/fold_settings.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/lexical/generalized_identifiers.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/lookup/name_lookup.h"
#include "compiler_core/parser/tqf/pragma/pragma.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"


namespace {

uint32_t member_specifier_options() {
  uint32_t options = dso_types_allowed | dso_member | dso_stop_after_definition;
  if (cplusplus_mode())
    options |= dso_storage_allowed | dso_may_be_empty | dso_inline_allowed | dso_definition_allowed;
  if (lexical_settings.cpp0x_attributes) options |= dso_cpp0x_attributes;
  if (lexical_settings.gnu_attribute_spelling) options |= dso_gnu_attributes;
  if (any_gnu_mode()) {
    options |= dso_may_be_empty;
    if (consume_token_if(tok_kw_extension)) options |= dso_after_extension;
  }
  return options;
}

/* A C++ declaration of no member that declares at most a tag (or reports that it does not):
   the specifiers that need a declarator are reported. */
void check_cplusplus_member_without_declarator(decl_parse_state* state, class_def_state* class_state) {
  uint32_t flags = state->specifier_flags;
  if (flags & dsf_mutable) diag_at(ds_error, ec_mutable_not_allowed, &state->start_position);
  if (flags & dsf_friend) return declare_friend_class(state, class_state);
  bool typedef_storage = state->effective_storage_class == dsc_typedef;
  if (typedef_storage) {
    diag_at(warning_or_strict_severity(), ec_missing_typedef_name, &curr_token.start);
    return;
  }
  if (!(flags & dsf_tag_declared)) {
    bool warning = (flags & dsf_type_defined) || (type_language.gnu_cplusplus_mode && (flags & dsf_tag_only));
    diag_at(warning ? warning_or_strict_severity() : ds_error, ec_useless_decl, &curr_token.start);
  } else if (state->specified_storage_class != dsc_none) {
    diag_at(cfront_modes() ? ds_warning : ds_error, ec_storage_class_not_allowed, &state->start_position);
  } else if (flags & dsf_virtual) {
    diag_at(ds_error, ec_virtual_not_allowed, &state->start_position);
  } else if (flags & dsf_inline) {
    diag_at(ds_error, ec_inline_not_allowed, &state->start_position);
  } else if (flags & dsf_explicit) {
    diag_at(ds_error, ec_explicit_not_allowed, &state->start_position);
  } else {
    return;
  }
  if (!no_qualifiers(state->specifier_qualifiers))
    diag_at(warning_or_strict_severity(), ec_useless_type_qualifiers, &state->qualifier_position);
}

/* A declaration of no member: an anonymous member is entered as an unnamed field; anything
   else declares at most a tag. */
void check_member_decl_without_declarator(decl_parse_state* state, class_def_state* class_state) {
  type_entry* type = state->specifier_type;
  if (state->specified_storage_class == dsc_none && !type_is_incomplete(type) &&
      check_unnamed_member(state, &class_state->declarator_flags)) {
    type_entry* skipped = f_skip_typerefs(type);
    if (!skipped->header.name) skipped->class_type.supplement->anonymous_member_kind = amk_field;
    return;
  }
  if (cplusplus_mode()) return check_cplusplus_member_without_declarator(state, class_state);
  if (language_dialect == ld_old_c) return;
  bool defined = state->specifier_flags & dsf_type_defined;
  diag_at(warning_or_strict_severity(), defined ? ec_exp_identifier : ec_useless_decl, &curr_token.start);
}

/* Whether a friend's name denotes a member the class has from a base: the friend then tries to
   redeclare what only the base may declare. */
bool names_inherited_member(const id_locator* locator, type_entry* class_type) {
  if (!locator->identifier || (locator->name_flags & (gnf_qualified | gnf_global_qualified))) return false;
  id_locator probe = *locator;
  symbol_entry* found = generalized_identifier_lookup.lookup_name(&probe, class_type, true);
  return found && (found->kind == sk_projection || found->parent != class_type);
}

/* `inline` and friends on a data member. */
bool reject_function_specifiers(const decl_parse_state* state, const id_locator* locator, type_entry* class_type) {
  if (!(state->specifier_flags & (dsf_friend | dsf_virtual | dsf_inline))) return false;
  if ((state->specifier_flags & dsf_friend) && names_inherited_member(locator, class_type))
    diag_at(ds_error, ec_inherited_member_not_allowed, &locator->position);
  else
    diag_at(ds_error,
            (state->specifier_flags & dsf_friend)    ? ec_bad_friend_decl
            : (state->specifier_flags & dsf_virtual) ? ec_virtual_not_allowed
                                                     : ec_inline_and_nonfunction,
            &state->start_position);
  discard_curr_construct_pragmas();
  return true;
}

/* "@" after a member: only static members may be placed, so a field's placement is dropped. A
   static data member takes the memory and type attributes its declaration wrote also unplaced; one
   without them is left alone, so a pragma before it is still reported as misplaced. */
void read_member_placement(decl_parse_state* state, bool is_function) {
  bool placed = extension_mode != 0 && curr_token.code == tok_at;
  const qualifier_set& written = state->attribute_record.declaration_qualifiers;
  bool attributed = state->effective_storage_class == dsc_static && !is_function &&
                    (written.qualifiers != 0 || written.extended != 0);
  if (!placed && !attributed) return;
  if (placed) {
    get_token();
    parse_location(state);
    location_record& location = state->attribute_record.location;
    if (state->effective_storage_class != dsc_static && !is_function) {
      diag_at(ds_error, ec_zrn_illegal_at_declaration, &location.position);
      location.kind = lk_none;
    }
  }
  int mode = state->effective_storage_class == dsc_static ? 0 : state->effective_storage_class == dsc_typedef ? 2 : 3;
  check_placement(state->declared_type, &state->attribute_record, &state->declarator_start_position, mode);
}

bool type_given(const decl_parse_state* state) { return state->specifier_flags & dsf_type_given; }

/* Without a type, only what can start a declarator may follow. */
bool declarator_can_start(const decl_parse_state* state) {
  if (type_given(state) || !(state->specifier_flags & dsf_no_type)) return true;
  if (state->specifier_flags & (dsf_constructor | dsf_destructor)) return true;
  uint16_t code = curr_token.code;
  symbol_entry* found = nullptr;
  if (code == tok_identifier) {
    id_locator locator = curr_token.locator;
    found = cplusplus_mode() ? lookup_locator_in_scopes(&locator, 0)
                             : visible_c_symbol(curr_token.locator.identifier, nsk_ordinary);
  }
  bool type_name = found && found->kind == sk_type;
  bool cplusplus_start = cplusplus_mode() && (code == tok_amp || code == tok_kw_operator);
  if ((code == tok_identifier && !type_name) || code == tok_star || code == tok_lparen || cplusplus_start) return true;
  diag_error_then_recover(ec_exp_declaration);
  consume_token_if(tok_semicolon);
  discard_curr_construct_pragmas();
  return false;
}

/* One member declarator up to the name's end with its GNU asm name and attributes; false when
   it failed. A member function's parameters go to `info` (may be null). */
bool scan_member_declarator(class_def_state* class_state, decl_parse_state* state, id_locator* locator,
                            func_info* info, bool* is_function) {
  stop_token_set& stops = curr_stop_tokens();
  ++stops.counts[tok_colon];
  state->entity = nullptr;
  uint8_t& flags = class_state->declarator_flags;
  flags &= uint8_t(~mdf_unnamed_bit_field);
  if (curr_token.code == tok_colon && type_given(state)) flags |= mdf_unnamed_bit_field;
  curr_token.diagnostic = curr_token.start;
  *locator = locator_template;
  locator->position = curr_token.start;
  bool ok = true;
  if (flags & (mdf_unnamed_bit_field | mdf_anonymous_member)) {
    if ((flags & mdf_first_declarator) && !no_qualifiers(state->specifier_qualifiers)) {
      diag_at(ds_warning, ec_useless_type_qualifiers_in_type_name, &state->qualifier_position);
      state->specifier_qualifiers = empty_qualifier_set;
    }
  } else if (!declarator_can_start(state)) {
    ok = false;
  } else {
    // Without a written type the declarator may declare a constructor; it gives constructors
    // and destructors their void result.
    // A friend declares no member, and may name one of another class.
    bool friend_declaration = state->specifier_flags & dsf_friend;
    uint32_t options = friend_declaration ? dof_id_allowed | dof_qualified_id_allowed | dof_not_member
                                          : dof_id_allowed | dof_member;
    if (!type_given(state) && no_qualifiers(state->specifier_qualifiers)) options |= dof_no_type_specifier;
    declarator(options, state, nullptr, locator, info, nullptr);
  }
  if (ok) {
    *is_function = state->effective_storage_class != dsc_typedef && type_is_routine(state->declared_type);
    parse_asm_name(state);
    scan_trailing_gnu_attributes(state);
    bool object_attributes = state->specifier_flags & dsf_object_attributes;
    if (object_attributes && !*is_function && state->effective_storage_class != dsc_static)
      diag_at(ds_discretionary_error, ec_zrn_object_attribute_not_allowed, &state->object_attribute_position);
  }
  --stops.counts[tok_colon];
  return ok;
}

/* "=" after a C++ data member: a constant member of the old form is not read yet; any other
   initializer is refused. */
void reject_data_member_initializer() {
  if (curr_token.code != tok_assign) return;
  diag_error_then_recover(ec_bad_data_member_initialization);
}

void declare_data_member(decl_parse_state* state, id_locator* locator, class_def_state* class_state) {
  if (reject_function_specifiers(state, locator, class_state->class_type)) return;
  if (state->effective_storage_class == dsc_typedef) {
    // An unnamed bit-field declares no typedef name: the width is still read as a bit-field's.
    if (!locator->identifier) {
      diag_at(ds_error, ec_missing_typedef_name, &locator->position);
      return declare_bit_field_or_field(state, locator, class_state);
    }
    if (!type_given(state)) report_implicit_int(&locator->position, state->declared_type, false, false, false, true);
    return decl_typedef(locator, state, class_state->class_type, nullptr);
  }
  uint32_t qualifiers = cumulative_type_qualifiers(state->declared_type, false).qualifiers;
  bool is_const = qualifiers & tq_const;
  bool is_static = state->effective_storage_class == dsc_static;
  bool constant_type = type_is_arithmetic_or_pointer(state->declared_type);
  if (cplusplus_mode() && curr_token.code == tok_assign && (qualifiers & tq_cvr) == tq_const && constant_type &&
      state->effective_storage_class == dsc_none && !(state->specifier_flags & dsf_mutable))
    return declare_member_constant(locator, class_state, state);
  if ((state->specifier_flags & dsf_mutable) && is_const) diag_at(ds_error, ec_mutable_not_allowed, &locator->position);
  if (!type_given(state) && !(class_state->declarator_flags & mdf_anonymous_member))
    report_implicit_int(&locator->position, state->declared_type, false, false, false, true);
  // An unnamed bit-field is no static member: the width is still read as a bit-field's.
  if (is_static && !locator->identifier) diag_at(ds_error, ec_storage_class_not_allowed, &state->storage_position);
  else if (is_static) return declare_static_data_member(locator, class_state, state);
  declare_bit_field_or_field(state, locator, class_state);
  if (cplusplus_mode()) reject_data_member_initializer();
}

/* One declarator and the member it declares; false when it failed or a body ended the
   declaration. */
bool scan_and_declare_member(decl_parse_state* state, class_def_state* class_state) {
  id_locator locator;
  bool is_function = false;
  // What the declarator leaves of a member function waits with its body for the class's end.
  routine_fixup* fixup = cplusplus_mode() ? new_routine_fixup(class_state->class_type) : nullptr;
  bool ok = scan_member_declarator(class_state, state, &locator, fixup ? &fixup->info : nullptr, &is_function);
  if (ok) {
    read_member_placement(state, is_function);
    if (cplusplus_mode() && is_function)
      ok = !declare_declared_member_function(class_state, state, &locator, fixup);
    else
      declare_data_member(state, &locator, class_state);
  }
  if (fixup) finish_member_routine_fixup(fixup);
  return ok;
}

/* The declarators of the declaration, separated by ","; false when the declaration ended
   without its ";" (a declarator failed, or a member function's body ended it). */
bool scan_member_declarators(decl_parse_state* state, class_def_state* class_state) {
  qualifier_set qualifiers = state->specifier_qualifiers;
  type_entry* specifier_type = state->specifier_type;
  stop_token_set& stops = curr_stop_tokens();
  for (;;) {
    state->declarator_start_position = curr_token.start;
    ++stops.counts[tok_comma];
    bool ok = scan_and_declare_member(state, class_state);
    --stops.counts[tok_comma];
    if (!ok) return false;
    class_state->declarator_flags &= uint8_t(~mdf_first_declarator);
    if (curr_token.code != tok_comma) return true;
    run_pending_actions(state);
    reset_state_for_next_declarator(state);
    state->specifier_qualifiers = qualifiers;
    state->specifier_type = state->declared_type = specifier_type;
    get_token();
  }
}

/* Only a constructor may be `explicit`, and not in a friend declaration. */
void check_explicit_specifier(const decl_parse_state& state) {
  if (!(state.specifier_flags & dsf_explicit)) return;
  symbol_entry* entity = state.entity;
  bool constructor = entity && entity->kind == sk_member_function && entity->value.routine &&
                     entity->value.routine->special_kind == rsk_constructor;
  if (!constructor || (state.specifier_flags & dsf_friend))
    diag_at(ds_error, ec_explicit_not_allowed, &state.start_position);
}

}  // namespace

symbol_entry* class_member_declaration(class_def_state* class_state, bool* done) {
  *done = false;
  decl_parse_state state;
  init_decl_parse_state(&state, curr_token.start);
  state.attributes.head = state.attributes.tail = read_attribute_list(1);
  uint32_t options = member_specifier_options();
  class_state->declarator_flags = mdf_first_declarator;
  stop_token_set& stops = curr_stop_tokens();
  ++stops.counts[tok_colon];
  decl_specifiers(options, &state, nullptr);
  --stops.counts[tok_colon];
  if (state.specifier_flags & dsf_friend) class_state->flags |= cdf_friend_seen;
  if (state.specifier_flags & dsf_no_declarator_construct) {
    curr_token.diagnostic = curr_token.start;
    if (!(state.specifier_flags & dsf_tag_declared)) diag_at(ds_error, ec_exp_identifier, &curr_token.start);
    diag_at(ds_error, ec_exp_semicolon, &curr_token.start);
    discard_curr_construct_pragmas();
    *done = true;
    return nullptr;
  }
  if (curr_token.code == tok_semicolon) {
    check_member_decl_without_declarator(&state, class_state);
    if (!(class_state->declarator_flags & mdf_anonymous_member)) {
      reject_pending_pragmas();
      get_token();
      *done = true;
      return nullptr;
    }
  }
  if (!scan_member_declarators(&state, class_state)) *done = true;
  run_pending_actions(&state);
  check_explicit_specifier(state);
  return state.entity;
}
