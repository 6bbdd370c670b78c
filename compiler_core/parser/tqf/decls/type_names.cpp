/* Type names: specifiers, the implicit-int check, an optional abstract declarator and the
   checks after it, in a declaration state of their own; the auto-type check and the types of
   the simple type keywords. */
#include "compiler_core/parser/tqf/decls/type_names.h"

#include "compiler_core/parser/tqf/attribute/attributes.h"
#include "compiler_core/parser/tqf/decl_specifiers/decl_specifiers.h"
#include "compiler_core/parser/tqf/decl_specifiers/extended_integer_keywords.h"
#include "compiler_core/parser/tqf/declarator/declarator.h"
#include "compiler_core/parser/tqf/decls/decl_seams.h"
#include "compiler_core/parser/tqf/decls/decl_start.h"
#include "compiler_core/parser/tqf/decls/declarator_checks.h"
#include "compiler_core/parser/tqf/decls/variable_decl.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

namespace {

// The nested word is the plain one plus bit 0x1000000. Neither holds the attribute-syntax bits,
// which with_attribute_syntaxes adds according to the language settings.
constexpr uint32_t type_name_specifier_options = 0x80002;
constexpr uint32_t nested_type_name_specifier_options = 0x1080002;

// What the predicate rejects stays in the list, so the caller can still report the entries left
// behind.
attribute_entry* take_gnu_syntax_attributes(attribute_list* list) {
  return take_from_attribute_list(list, [](const attribute_entry* attribute) { return attribute->syntax == as_gnu; });
}

/* The abstract declarator's first token; an identifier never starts one. */
bool starts_abstract_declarator() {
  switch (curr_token.code) {
    case tok_lbracket:
    case tok_lparen:
    case tok_star: return true;
    // In C these two tokens end the type name and are left for the caller to read.
    case tok_amp:
    case tok_ptr_to_member: return cplusplus_mode();
    case tok_amp_amp: return cplusplus_mode() && type_language.rvalue_references_enabled;
    default: return false;
  }
}

bool in_function_body() { return function_scope_depth >= 0; }

/* Old GNU C++ versions allowed a type definition in a type name while lambdas did not exist. */
bool type_definition_tolerated() {
  // The version test is strict: 30399 is tolerated, 30400 is not, and enabling lambdas ends the
  // tolerance for earlier versions as well.
  return type_language.gnu_cplusplus_mode && type_language.gnu_version < 30400 && !front_end_settings.lambdas;
}

/* The declared type is still the placeholder (kind 16) where nothing can replace it. */
bool is_placeholder(type_entry* type) { return type && f_skip_typerefs(type)->kind == tk_unknown; }

// Overwrites the type stored in the entity's own record, so later uses of the name meet the error
// type and not an undeduced placeholder. A symbol of a kind not listed here stops in the
// assertion.
void clear_entity_type(symbol_entry* symbol) {
  type_entry* error = cached_error_type();
  switch (symbol->kind) {
    case sk_constant: symbol->value.constant->type = error; return;
    case sk_routine:
    case sk_member_function: symbol->value.routine->type = error; return;
    case sk_variable:
    case sk_static_data_member: symbol->value.variable->type = error; return;
    case sk_field: static_cast<field_entry*>(symbol->value.field)->type = error; return;
    default: assertion_failed("f_check_use_of_auto_type:", "bad symbol");
  }
}

// The scan_ routines below end here, after setting their context flags. A caller that passes
// `defines_out` takes over the question of whether a type definition is acceptable; with null, the
// check reports it here.
type_entry* type_name_with_state(decl_parse_state* state, bool* defines_out) {
  scan_type_name_into(state);
  bool defined = state->specifier_flags & dsf_type_defined;
  if (defines_out)
    *defines_out = defined;
  else
    check_type_definition_not_allowed(state);
  return state->declared_type;
}

}  // namespace

// All three change together, since later steps read different ones and a leftover placeholder in
// one of them would escape the error handling.
void make_state_types_errors(decl_parse_state* state) {
  type_entry* error = cached_error_type();
  state->declared_type = state->specifier_type = state->declarator_type = error;
}

// The two settings are independent and only add bits. With both on, 0x80002 becomes 0x8480002.
uint32_t with_attribute_syntaxes(uint32_t options) {
  if (lexical_settings.cpp0x_attributes) options |= 0x8000000;
  if (lexical_settings.gnu_attribute_spelling) options |= 0x400000;
  return options;
}

// The caller must have initialised `state` and set its context flags beforehand, because they
// choose the specifier options, the tokens that may start a declarator and the array bounds
// allowed.
void scan_type_name_into(decl_parse_state* state) {
  state->start_position = curr_token.start;
  curr_token.diagnostic = curr_token.start;
  state->context_flags_1 |= dc1_type_name;
  if (lexical_settings.cpp0x) state->context_flags_1 |= dc1_cpp0x_features;
  uint32_t options = (state->context_flags_1 & dc1_nested_type_name) ? nested_type_name_specifier_options
                                                                     : type_name_specifier_options;
  decl_positions positions{};
  decl_specifiers(with_attribute_syntaxes(options), state, &positions);
  if (!state->specifier_type) assertion_failed("scan_type_name_into:", "no type");
  // With no declarator to follow, the specifier type is the whole type; a declared type that is
  // already set is kept.
  if (!state->declared_type) state->declared_type = state->specifier_type;
  if (!(state->specifier_flags & dsf_type_given))
    report_implicit_int(&state->start_position, state->specifier_type, false, false, false, true);
  // The type of a new-expression ends before its "(" initializer.
  bool new_type_id = state->context_flags_2 & dc2_new_type_id;
  // In `new int(5)` the "(" starts no declarator, so "(5)" is left for the caller, while `new
  // int*` goes on at the star. In other type names "(" may open a declarator, as in `int
  // (*)(int)`.
  if (new_type_id ? curr_token.code == tok_star || curr_token.code == tok_lbracket : starts_abstract_declarator()) {
    uint32_t declarator_options = dof_abstract_allowed | dof_qualified_id_allowed | (new_type_id ? uint32_t(dof_new_type_id) : 0u);
    // Run-time array bounds need an enclosing function body, so at file scope these bits stay off
    // even when the feature is enabled, as they do in template arguments.
    if (in_function_body() && type_language.vla_enabled && !(state->context_flags_2 & dc2_template_argument))
      declarator_options |= dof_vla_bound | dof_vla_star;
    id_locator locator = locator_template;
    declarator(declarator_options, state, nullptr, &locator, nullptr, nullptr);
  }
  // This check goes first because it issues the message for an undeduced auto; the next line turns
  // a placeholder still left at the top level into the error type without a message of its own.
  f_check_use_of_auto_type(state);
  if (is_placeholder(state->declared_type)) make_state_types_errors(state);
  report_meaningless_qualifiers(state);
  bool attributes_written = state->attributes.head || state->specifier_attributes.head ||
                            state->declarator_attributes.head;
  if (attributes_written && !type_is_error(state->declared_type)) apply_type_name_attributes(state);
  // Reading the type has moved the current token past it, so the diagnostic position is put back
  // to where the type name began.
  curr_token.diagnostic = state->start_position;
}

type_entry* scan_type_name() {
  decl_parse_state state;
  init_decl_parse_state(&state, curr_token.start);
  return type_name_with_state(&state, nullptr);
}

type_entry* scan_type_name_with_qualifiers(bool template_argument, bool* qualified_out, bool* defines_out) {
  decl_parse_state state;
  init_decl_parse_state(&state, curr_token.start);
  if (template_argument) state.context_flags_2 |= dc2_template_argument;
  type_entry* type = type_name_with_state(&state, defines_out);
  if (qualified_out) {
    // Once the declarator adds derived parts, the specifiers' qualifiers no longer describe the
    // top level: `const int` is qualified, `const int *` is not, and `int *const` is.
    qualifier_set qualifiers = (state.declarator_flags & drf_derived_parts)
                                   ? cumulative_type_qualifiers(type, false)
                                   : state.specifier_qualifiers;
    *qualified_out = qualifiers_intersect(qualifiers, tq_cv);
  }
  return type;
}

type_entry* scan_sizeof_type_name(bool dimension_mode) {
  decl_parse_state state;
  init_decl_parse_state(&state, curr_token.start);
  // Flags go in between initialisation and the scan, which reads them.
  state.context_flags_2 |= dc2_sizeof_type_name;
  if (dimension_mode) state.context_flags_2 |= dc2_dimension_mode;
  return type_name_with_state(&state, nullptr);
}

type_entry* scan_new_type_id() {
  decl_parse_state state;
  init_decl_parse_state(&state, curr_token.start);
  state.context_flags_2 |= dc2_new_type_id;
  return type_name_with_state(&state, nullptr);
}

type_entry* scan_template_argument_type_name() {
  decl_parse_state state;
  init_decl_parse_state(&state, curr_token.start);
  // Differs from scan_type_name_with_qualifiers with `template_argument` set in also setting the
  // function-qualifiers flag.
  state.context_flags_1 |= dc1_function_qualifiers;
  state.context_flags_2 |= dc2_template_argument;
  return type_name_with_state(&state, nullptr);
}

void apply_type_name_attributes(decl_parse_state* state) {
  // The specifiers' own have qualified the type already; of the other two lists, what GNU
  // syntax wrote belongs to the type the name denotes, which may become an attributed variant.
  attribute_list to_type{};
  append_attribute_list(&to_type, take_gnu_syntax_attributes(&state->declarator_attributes));
  append_attribute_list(&to_type, take_gnu_syntax_attributes(&state->attributes));
  // Takes the address of the declared type because an attribute may replace the type, and
  // type_name_with_state returns that field afterwards.
  apply_declarator_type_attributes(to_type.head, &state->declared_type, state);
  report_unattached_attributes(state->declarator_attributes.head);
  report_unattached_attributes(state->attributes.head);
}

void check_type_definition_not_allowed(decl_parse_state* state) {
  if (!cplusplus_mode() || type_definition_tolerated()) return;
  if (state->specifier_flags & dsf_type_defined) diag_at(ds_error, ec_type_definition_not_allowed, &state->start_position);
}

void f_check_use_of_auto_type(decl_parse_state* state) {
  if (!(state->context_flags_3 & dc3_auto_type_used) || (state->context_flags_2 & dc2_trailing_return)) return;
  bool auto_is_type_specifier = state->context_flags_3 & dc3_auto_is_type_specifier;
  // Both conditions are needed: a deferred deduction does not excuse an auto that is no type
  // specifier.
  if ((state->context_flags_5 & dc5_deduction_deferred) && auto_is_type_specifier) return;
  if (type_is_error(state->declared_type)) return;
  symbol_entry* entity = state->entity;
  if (!auto_is_type_specifier) {
    diag_at(ds_error, 1598, &state->auto_position);
  } else {
    // With an entity the message points at the end of its declarator; without one, at the auto
    // itself.
    diag_at(ds_error, 1593, entity ? &state->declarator_end_position : &state->auto_position);
  }
  // Clearing the flag makes a second call on the same state return at its first test, so the error
  // is reported once.
  state->context_flags_3 &= uint8_t(~dc3_auto_type_used);
  state->auto_placeholder = nullptr;
  make_state_types_errors(state);
  if (entity) clear_entity_type(entity);
}

// Looks at one token and does not consume it. Keywords are not combined: `unsigned` alone gives
// unsigned int, whatever follows it.
type_entry* simple_type_keyword_type() {
  if (!cplusplus_mode()) assertion_failed("simple_type_keyword_type:", "not C++");
  if (is_extended_integer_keyword(curr_token.code))
    return cached_integer_type(extended_integer_keyword_kind(curr_token.code));
  switch (curr_token.code) {
    case tok_kw_char: return cached_integer_type(ik_char);
    case tok_kw_short: return cached_integer_type(ik_short);
    case tok_kw_int:
    case tok_kw_signed: return cached_integer_type(ik_int);
    case tok_kw_unsigned: return cached_integer_type(ik_unsigned_int);
    case tok_kw_long: return cached_integer_type(ik_long);
    case tok_kw_float: return cached_float_type(fk_float);
    case tok_kw_double: return cached_float_type(fk_double);
    case tok_kw_void: return cached_void_type();
    case tok_kw_wchar_t: return cached_wchar_t_type();
    case tok_kw_bool: return cached_bool_type();
    default: return nullptr;
  }
}
