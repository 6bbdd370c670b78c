/* A declarator of routine type, finished: `main` is recognised and checked, the storage class
   of a routine is fixed, and the token after the declarator decides between a function
   definition and a declaration. */
#include "compiler_core/parser/tqf/decls/entity_declarators.h"

#include "compiler_core/parser/tqf/attribute/attributes.h"
#include "compiler_core/parser/tqf/declarator/declarator_id.h"
#include "compiler_core/parser/tqf/decls/decl_seams.h"
#include "compiler_core/parser/tqf/decls/linkage.h"
#include "compiler_core/parser/tqf/decls/decl_start.h"
#include "compiler_core/parser/tqf/decls/defaulted_functions.h"
#include "compiler_core/parser/tqf/decls/declarator_checks.h"
#include "compiler_core/parser/tqf/decls/routine_decl.h"
#include "compiler_core/parser/tqf/decls/translation_unit.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/error/error.h"
#include "compiler_core/parser/tqf/expr/initializer_expressions.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/layout/pack_pragma.h"
#include "compiler_core/parser/tqf/lexical/generalized_identifiers.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/symbol_refs/symbol_refs.h"
#include "compiler_core/parser/tqf/symbol_tbl/pending_work.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_queries.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

#include <cstring>

namespace {

/* MISRA C:1998 rule 68: routines are declared at file scope. */
constexpr int32_t misra_file_scope_routines_check = 53;


// Typerefs are skipped again at each of the three levels, so an alias anywhere in the chain still
// matches. `char **` passes as pointer, pointer, ik_char; `char *` fails at the second pointer
// test, and a pointer to pointer to another integer kind fails at the last line.
bool is_plain_char_pointer_pointer(type_entry* type) {
  type = f_skip_typerefs(type);
  if (type->kind != tk_pointer) return false;
  type = f_skip_typerefs(type->pointer.pointed_to_type);
  if (type->kind != tk_pointer) return false;
  type = f_skip_typerefs(type->pointer.pointed_to_type);
  return type->kind == tk_integer && type->integer.int_kind == ik_char;
}

bool names_main(const id_locator* locator) {
  // The null test on the identifier must come before strcmp, and a name already marked erroneous
  // is not treated as `main`, so no checks pile up on it.
  return !(locator->state_flags & lsf_erroneous) && locator->identifier &&
         std::strcmp(locator->identifier->spelling, "main") == 0;
}

/* C++: only the global namespace's `main` is the program's. */
bool is_global_main(const id_locator* locator) {
  if (locator->specific_symbol && (locator->specific_symbol->flags_a & sfa_class_member))
    assertion_failed("process_routine_declarator:", "main is a class member");
  if (locator->qualifier) return !(locator->state_flags & lsf_class_qualified);
  // An unqualified name is judged by where the declaration stands: at a nonzero namespace depth
  // `main` is an ordinary function.
  return namespace_scope_depth == 0;
}

// This must run before fix_routine_storage_class and before dsf_inline is copied into fif_inline,
// because it may clear the storage class and the inline bit that those steps read.
void recognise_main(decl_parse_state* state, func_info* info, id_locator* locator) {
  if (!names_main(locator)) return;
  if (cplusplus_mode()) {
    if (!is_global_main(locator)) return;
  } else {
    // In C, a `main` written with a storage class other than extern, such as `static int
    // main(void)`, is left as an ordinary function: the return comes before fif_main is set, so
    // none of the checks below apply.
    uint8_t storage = state->specified_storage_class;
    if (storage != dsc_none && storage != dsc_extern) return;
  }
  info->flags |= fif_main;
  // The inline bit is lent to the check through a local flag; if the check refuses it, the bit is
  // cleared from the specifiers, so fif_inline is not set later.
  bool is_inline = state->specifier_flags & dsf_inline;
  check_main_declaration(info, state->declared_type, state->effective_storage_class, &is_inline, locator->position);
  if (!is_inline) state->specifier_flags &= ~dsf_inline;
  if (cplusplus_mode() && state->effective_storage_class == dsc_static) {
    diag_at(ds_error, 378, &locator->position);
    // Both fields are reset because they have different readers: placement_mode looks at the
    // specified class, the other storage checks at the effective one.
    state->effective_storage_class = state->specified_storage_class = dsc_none;
  }
}

void fix_routine_storage_class(decl_parse_state* state) {
  uint8_t storage = state->effective_storage_class;
  // Three values may stay on a routine. Another one is reported and the effective class becomes
  // dsc_none, so the declaration goes on as if nothing had been written there.
  if (storage == dsc_none || storage == dsc_extern || storage == dsc_static) return;
  diag_at(ds_error, 86, &state->start_position);
  state->effective_storage_class = dsc_none;
}

// Decides by the current token, without consuming it. `int f();` stands at ";" and ends here; `int
// f() {` falls to the default with no initializer and is a definition; `int f() = 3;` also falls
// to the default, but its initializer form makes it a declaration. Old-style parameter
// declarations, as in `int f(a) int a; {`, reach the default too and so count as the start of a
// definition.
bool declaration_ends_here(bool initializer_form) {
  switch (curr_token.code) {
  case tok_semicolon:
  case tok_comma:
  case tok_kw_asm:
  case tok_end_of_source:
    return true;
  default:
    return initializer_form;
  }
}

// A written static or extern gives 0 in any scope. With no storage class the scope decides: 0
// outside a function body, 4 inside one.
int placement_mode(const decl_parse_state* state) {
  uint8_t storage = state->specified_storage_class;
  bool static_mode = storage == dsc_static || storage == dsc_extern || (storage == dsc_none && !inside_function_body());
  return static_mode ? 0 : 4;
}

/* A definition takes its GNU attributes before its declarator (1113): one written after the whole
   declarator would read as the declaration's. */
void check_definition_attributes(const decl_parse_state* state) {
  if (!lexical_settings.gnu_attribute_spelling) return;
  // The walk returns at the first offending attribute, so a definition draws this error at most
  // once however many attributes follow the declarator.
  for (const attribute_entry* attribute = state->declarator_attributes.head; attribute; attribute = attribute->next)
    if (attribute->syntax == as_gnu && attribute->location == al_after_declarator) {
      diag_at(ds_error, ec_attributes_in_rout_defn, &attribute->position);
      return;
    }
}

/* A routine declarator that a body follows; the definition leaves its "}" current. */
void start_function_definition(decl_parse_state* state, func_info* info, id_locator* locator,
                               decl_positions* positions) {
  // Constructors, destructors and conversion functions have no type of their own to write.
  bool structor = (state->declarator_flags & (drf_constructor | drf_destructor)) ||
                  (locator->name_flags & lnf_conversion_function);
  // Old-style C may leave out the type without a message. The declaration path makes the same
  // report through check_implicit_int_of_routine, with the fourth argument false instead of true.
  if (!(state->specifier_flags & dsf_type_given) && language_dialect != ld_old_c && !structor)
    report_implicit_int(&locator->position, state->declared_type, true, true, info->flags & fif_main, true);
  release_decl_stop_tokens(state);
  info->flags |= fif_definition;
  info->pack_alignment = curr_pack_alignment();
  check_definition_attributes(state);
  // An asm name on a definition is an error, but the body is still read, so that parsing resumes
  // after it.
  if (state->asm_name) diag_at(ds_error, 1116, &state->asm_name_position);
  check_placement(state->declared_type, &state->attribute_record, &locator->position, placement_mode(state));
  define_function(locator, state, info, positions);
  // A defaulted or deleted function has no braces, so the closing check applies to real bodies. It
  // also holds back once an error has been counted, since recovery may stop at some other token.
  bool body = !(info->flags & (fif_defaulted | fif_deleted));
  if (body && curr_token.code != tok_rbrace && curr_token.code != tok_end_of_source && !front_end_error_count)
    diag_internal_error("process_routine_declarator: function body did not end at \"}\"");
}

void check_identifier_list_declaration(decl_parse_state* state, func_info* info) {
  // A type that came whole from a typedef has no parameter names written in this declarator, so
  // there is nothing to check.
  if (info->flags & fif_type_from_typedef) return;
  // What remains is a list of bare names with no body after it, such as `int f(a, b);`. `int f();`
  // has no parameters and passes, and so does a prototype. GNU C mode lowers the error to a
  // warning.
  if (!info->parameters || (routine_type_supplement(state->declared_type)->routine_flags & rf_prototyped)) return;
  diag_at(type_language.gnu_c_mode ? ds_warning : ds_error, 92, &state->declarator_start_position);
  number_symbols_for_xref(info->parameters);
}

void check_block_scope_static(decl_parse_state* state) {
  // The scope that counts is the one the declaration belongs to, and it must be a block or a
  // function body; elsewhere a static routine is left alone.
  uint8_t kind = scope_stack[decl_scope_depth].kind;
  if ((kind != sk_block && kind != sk_function_body) || state->effective_storage_class != dsc_static) return;
  if (cplusplus_mode()) {
    diag_at(ds_error, 129, &state->start_position);
    // After the error the routine goes on as extern, so later steps do not see a static one in a
    // block.
    state->effective_storage_class = dsc_extern;
    return;
  }
  // Zero means no message. In GNU C mode the version decides further: at 30300 the static is
  // dropped, at 30500 it stays and only strict mode reports it, and at 40100 the discretionary
  // error replaces whatever strict mode chose.
  int severity = strict_mode ? strict_severity_or(ds_warning) : 0;
  if (type_language.gnu_c_mode) {
    if (type_language.gnu_version < 30400) state->effective_storage_class = dsc_none;
    else if (type_language.gnu_version >= 40000) severity = ds_discretionary_error;
  }
  if (severity) diag_at(diag_severity(severity), 129, &state->start_position);
}

void check_variable_length_routine(func_info* info, id_locator* locator, type_entry* type) {
  if (!type_language.vla_enabled) return;
  // A declaration has no body whose parameters the bounds could be rebound to.
  if (info->vla_fixups) {
    // No fix-ups are expected in C++, so finding some stops the front end, unless an earlier error
    // may have left them behind.
    if (cplusplus_mode() && !front_end_error_count)
      assertion_failed("process_routine_declarator:", "VLA fix-ups in C++");
    // The list is freed here and the pointer cleared at once, so nothing that receives `info`
    // later can reach the freed entries.
    free_vla_fixup_list(info->vla_fixups);
    info->vla_fixups = nullptr;
  }
  // Bounds of parameters are the prototype's own; only a variably modified result gives the
  // routine a type no entity with linkage may have.
  type_entry* routine = f_skip_typerefs(type);
  // In a block, `int (*f(void))[n];` is refused because its result points to an array of variable
  // length, while `void g(int n, int a[n]);` passes because its result is void.
  type_entry* result = routine->kind == tk_routine ? routine->routine.return_type : routine;
  if (type_is_variably_modified(result)) diag_at(ds_error, 892, &locator->position);
}

/* A member function may be declared only in its class; outside it only defined. */
void report_member_redeclaration(decl_parse_state* state, id_locator* locator) {
  // A name the declarator refused already (a constructor the class never declared) needs no more.
  if (locator->state_flags & lsf_erroneous) {
    set_error_locator(locator, locator->position);
    return;
  }
  symbol_entry* symbol = generalized_identifier_lookup.lookup_name(locator, locator->qualifier, true);
  if (!symbol) assertion_failed("report_member_redeclaration:", "qualified member not found");
  // Functions and overload sets get the message about redeclaring outside the class. A qualified
  // name that found another kind of member is reported as incompatible with that member, at the
  // name itself.
  if (symbol->kind == sk_member_function || symbol->kind == sk_overloaded_function)
    diag_with_symbol_at(ds_error, ec_member_function_redecl_outside_class, &state->declarator_start_position, symbol);
  else
    diag_with_symbol_at(ds_error, ec_not_compatible_with_previous_decl, &locator->position, symbol);
  // The locator is turned into an error locator because decl_routine is called with it afterwards
  // and must not work on the class's own member.
  set_error_locator(locator, curr_token.diagnostic);
}

}  // namespace

// Returns dsr_consume_terminator after a definition, with the closing token's code in *terminator,
// and 0 after a declaration, which leaves *terminator untouched. The order matters: corrections to
// the form, the storage class and the inline bit come before the choice between definition and
// declaration.
int entity_declarators::process_routine_declarator(decl_parse_state* state, func_info* info, id_locator* locator,
                                                   decl_positions* positions, uint16_t* terminator) {
  uint8_t form = cplusplus_mode() ? defaulted_or_deleted_form() : 0;
  // A refused `= default` is reported and skipped, and the form is reset to 0. The token after it
  // then decides, so `int f() = default;` goes on as a plain declaration.
  if (form == fif_defaulted && !may_be_defaulted(state, locator)) {
    diag_at(ds_error, ec_invalid_function_to_be_defaulted, &curr_token.start);
    skip_defaulted_or_deleted_form();
    form = 0;
  }
  // The form is itself a flag value and is merged before recognise_main, because the check of a
  // deleted `main` reads fif_deleted from these flags.
  info->flags |= form;
  // The "=" of a defaulted or deleted form is not an initializer, hence the test that no form was
  // found.
  bool initializer_form =
      (curr_token.code == tok_assign && !form) || (state->declarator_flags & drf_paren_initializer);
  if (!cplusplus_mode()) warn_meaningless_qualifiers(&state->declared_type, &state->declarator_end_position);
  recognise_main(state, info, locator);
  fix_routine_storage_class(state);
  if (state->specifier_flags & dsf_inline) info->flags |= fif_inline;
  // The comparison is by identity: if the declarator added nothing to the specifiers' type, the
  // routine type came from a typedef, as in `typedef int F(int); F f;`.
  if (state->declared_type == state->specifier_type) info->flags |= fif_type_from_typedef;

  // Without the namespace-scope flag no definition is tried, whatever token follows.
  if (state->context_flags_3 & dc3_namespace_scope) {
    // The location after "@" is read first, because the token behind it is the one that tells a
    // body from the end of a declaration.
    if (extension_mode && curr_token.code == tok_at) {
      get_token();
      parse_location(state);
    }
    if (!declaration_ends_here(initializer_form)) {
      start_function_definition(state, info, locator, positions);
      *terminator = form ? tok_semicolon : tok_rbrace;
      return dsr_consume_terminator;
    }
  }

  // Once one declarator has proved to be a declaration, a later one read with this state cannot
  // start a body: in `int f(), g() {}` the "{" after g is not taken as a definition.
  state->context_flags_3 &= ~dc3_namespace_scope;
  if (cplusplus_mode() && (locator->state_flags & lsf_class_qualified)) report_member_redeclaration(state, locator);
  if (!(state->specifier_flags & dsf_type_given)) check_implicit_int_of_routine(state, info, locator);
  check_identifier_list_declaration(state, info);
  check_block_scope_static(state);
  check_variable_length_routine(info, locator, state->declared_type);
  if (!(state->context_flags_3 & dc3_header_stop_allowed))
    diag_at_if_enabled(ds_discretionary_error, 2297, misra_file_scope_routines_check, &state->declarator_start_position);
  check_placement(state->declared_type, &state->attribute_record, &locator->position, placement_mode(state));
  decl_routine(locator, state, info, srk_declaration, nullptr, nullptr, nullptr, positions);
  // The initializer is rejected after decl_routine has run, so that the message can name the
  // routine in state->entity.
  if (initializer_form)
    reject_routine_initializer(curr_token.start, state->entity, state->declarator_flags & drf_paren_initializer);
  return 0;
}

// `is_inline` goes both ways: the caller passes in whether inline was written and finds it cleared
// if it was refused. `info` may be null, which merely skips the test for a deleted `main`.
void check_main_declaration(func_info* info, type_entry* type, uint8_t, bool* is_inline, const source_position& position) {
  type_entry* routine = f_skip_typerefs(type);
  type_entry* result = f_skip_typerefs(routine->routine.return_type);
  if (strict_mode && !(result->kind == tk_integer && result->integer.int_kind == ik_int))
    diag_at(strict_discretionary_severity(), 951, &position);
  // The two errors exclude each other, so a `main` both deleted and inline gets one message and
  // keeps its inline bit. Outside C99 mode and C++ neither is checked.
  if ((c99_mode || cplusplus_mode()) && info && (info->flags & fif_deleted)) {
    diag_at(ds_error, ec_deleted_main, &position);
  } else if ((c99_mode || cplusplus_mode()) && *is_inline) {
    diag_at(ds_error, 404, &position);
    *is_inline = false;
  }
  routine_supplement* supplement = routine->routine.supplement;
  if (cplusplus_mode()) {
    // `main` has C++ linkage whatever specification encloses it (its linkage is settled so).
    if (scope_stack[scope_depth].flags[4] & sf4_in_linkage_block) diag_at(ds_warning, 335, &position);
    if (supplement->exception_spec) {
      diag_at(ds_warning, 552, &supplement->exception_spec->range.start);
      // The specification is also removed from the type, so code that reads the routine type after
      // the warning finds none.
      supplement->exception_spec = nullptr;
    }
  }
  // Without a prototype there are no parameter types to compare, so `int main()` in C ends here.
  if (!(supplement->routine_flags & rf_prototyped)) return;
  int count = 0;
  for (param_type_entry* param = supplement->param_types; param; param = param->next, ++count) {
    type_entry* param_type = f_skip_typerefs(param->type);
    if (count == 0 && !(param_type->kind == tk_integer && param_type->integer.int_kind == ik_int))
      diag_remark_with_type_at(1816, &position, param->type);
    if (count == 1 && !is_plain_char_pointer_pointer(param->type))
      diag_remark_with_type_at(1818, &position, param->type);
  }
  // Counts of 0 and 2 are accepted. `main(int, char **, char **)` passes both type tests, leaves
  // the loop with a count of 3 and draws the remark; `main(int)` draws it with a count of 1.
  if (count == 1 || count > 2) diag_remark_at(1817, &position);
}

void reject_routine_initializer(const source_position& position, symbol_entry* symbol, bool direct) {
  if (direct) {
    diag_with_symbol_at(ds_error, 1583, &position, symbol);
    // The declarator took the "(": the rest of the group, with its ")", goes.
    while (curr_token.code != tok_rparen && curr_token.code != tok_end_of_source) {
      uint16_t code = curr_token.code;
      // Nested groups are skipped whole, so that their closers do not end the loop. In `(a, g(1),
      // b)` the flush runs to the ")" after 1, get_token steps past it, and the loop stops at the
      // outer ")".
      if (code == tok_lparen || code == tok_lbracket || code == tok_lbrace) flush_until_matching_token();
      if (curr_token.code != tok_end_of_source) get_token();
    }
    get_token();
    return;
  }
  diag_with_symbol_at(ds_error, 145, &position, symbol);
  if (!expect_token_with_recovery(tok_assign, 702)) return;
  get_token();
  // The value is still read, and thrown away, so that parsing resumes after the initializer and
  // not in its middle.
  scan_discarded_initializer();
}

// Constructors, destructors and conversion functions write no return type, and an erroneous name
// has already been reported. Unlike the definition path, this one does not test for old-style C
// before reporting.
void check_implicit_int_of_routine(decl_parse_state* state, func_info* info, id_locator* locator) {
  if (locator->state_flags & lsf_erroneous) return;
  if (state->declarator_flags & (drf_constructor | drf_destructor)) return;
  if (locator->name_flags & lnf_conversion_function) return;
  report_implicit_int(&locator->position, state->declared_type, true, false, info->flags & fif_main, true);
}
