/* A routine declarator that a body follows: the function type's checks, the old-style
   parameter declarations of C, the routine entered or matched as a definition, then its
   body. */
#include "compiler_core/parser/tqf/func_def/function_definitions.h"

#include "compiler_core/parser/tqf/class_decl/abstract_classes.h"
#include "compiler_core/parser/tqf/func_def/implicit_member_definitions.h"
#include "compiler_core/parser/tqf/decls/decl_start.h"
#include "compiler_core/parser/tqf/decls/linkage.h"
#include "compiler_core/parser/tqf/decls/routine_decl.h"
#include "compiler_core/parser/tqf/decls/translation_unit.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/pragma/pragma.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/scope_stk/scope_wrapup.h"
#include "compiler_core/parser/tqf/symbol_refs/symbol_refs.h"
#include "compiler_core/parser/tqf/symbol_tbl/declare.h"
#include "compiler_core/parser/tqf/symbol_tbl/particular_symbols.h"
#include "compiler_core/parser/tqf/symbol_tbl/pending_work.h"
#include "compiler_core/parser/tqf/templates/class_instantiation.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

namespace {

/* The parameters of an identifier list that no declaration gave a type become int. */
void default_undeclared_parameters(func_info* info) {
  // For `f(a, b) int a; { }` the record of a has its type and is skipped, while b becomes int.
  for (parameter_decl_record* record = info->parameters; record; record = record->next) {
    if (record->type) continue;
    record->type = cached_integer_type(ik_int);
    symbol_entry* symbol = record->symbol;
    if (!symbol) continue;
    record->position = symbol->position;
    // A declaration would have entered the name; without one it is entered here, in the prototype
    // scope, so the body can find it like the others.
    if (symbol->flags_a & sfa_not_entered) {
      symbol->flags_a &= ~sfa_not_entered;
      enter_and_link_symbol(symbol, scope_depth, false);
    }
    // Implicit int left the language with C99, so earlier modes stay silent; strict mode raises
    // the warning to a discretionary error.
    if (c99_mode)
      diag_with_symbol_at(strict_mode ? ds_discretionary_error : ds_warning, ec_undeclared_parameter,
                          &symbol->position, symbol);
  }
}

/* The parameter type list an old-style definition gives its routine type. */
void make_old_style_parameter_types(type_entry* routine_type, func_info* info) {
  // Builds one entry per record, in identifier list order and not in the order of the
  // declarations, so the arguments keep their positions and make_parameter_variables can pair the
  // lists.
  routine_supplement* supplement = routine_type_supplement(routine_type);
  param_type_entry* first = nullptr;
  param_type_entry** tail = &first;
  for (parameter_decl_record* record = info->parameters; record; record = record->next) {
    param_type_entry* param = alloc_param_type(record->type);
    param->declared_type = record->type;
    if (record->symbol && record->symbol->identifier) param->name = record->symbol->identifier->spelling;
    *tail = param;
    // `tail` addresses the link to fill next, so the first entry needs no special case and an
    // empty identifier list leaves `first` null.
    tail = &param->next;
  }
  supplement->param_types = first;
  supplement->routine_flags |= rf_old_style_definition;
}

/* "f(a, b) int a; { ... }": the declarations between the declarator and the body. */
void old_style_parameters(decl_parse_state* state, func_info* info) {
  type_entry* routine_type = f_skip_typerefs(state->declared_type);
  // The declared names live in this scope. Its number is read back from their symbols when the
  // body's function scope is pushed.
  push_scope_of_kind(sk_prototype, -1, routine_type, nullptr);
  // Stops at the first token that is neither an identifier nor the start of a declaration,
  // normally the body's opening brace.
  while (curr_token.code == tok_identifier || starts_declaration(0))
    parse_declaration(false, true, false, false, info->parameters, nullptr);
  // GNU C accepts an ellipsis after the declarations, which makes the routine variadic.
  if (type_language.gnu_c_mode && curr_token.code == tok_ellipsis) {
    get_token();
    routine_type_supplement(routine_type)->routine_flags |= rf_ellipsis;
  }
  // Only after all declarations is it known which names lack a type, and the parameter list built
  // next copies the types, so the int default has to be filled in between.
  default_undeclared_parameters(info);
  make_old_style_parameter_types(routine_type, info);
  // The bounds of the declared arrays wait for the parameter variables of the body.
  auto& fixups = reinterpret_cast<vla_fixup_record*&>(scope_stack[scope_depth].vla_fixups);
  // Moved to `info` and detached from the scope before it is popped; process_vla_parameters picks
  // them up once the variables exist.
  info->vla_fixups = fixups;
  fixups = nullptr;
  pop_scope();
}

routine_entry* routine_of_entity(symbol_entry* symbol) {
  if (!symbol || symbol->kind != sk_routine) assertion_failed("function_definition:", "no routine declared");
  return symbol->value.routine;
}

}  // namespace

// Settles the type first, then finds or enters the routine, and last either handles a defaulted or
// deleted form or reads the body.
void function_definition(id_locator* locator, decl_parse_state* state, func_info* info, decl_positions* positions) {
  if (info->flags & fif_type_from_typedef) {
    diag_at(ds_error, ec_function_type_must_come_from_declarator, &locator->position);
    // Later steps write into the routine type, for instance its parameter list or an error return
    // type. The copy keeps those changes out of the typedef, which other declarations share.
    state->declared_type = copy_type_contents_full(f_skip_typerefs(state->declared_type));
  } else if (!type_is_routine(state->declared_type)) {
    assertion_failed("function_definition:", "not a routine type");
  }
  // Read after the typedef case, so that it describes the type the definition will really use. In
  // C, `f(a) int a; { }` has no prototype and takes the old-style path.
  bool prototyped = routine_type_supplement(f_skip_typerefs(state->declared_type))->routine_flags & rf_prototyped;
  routine_entry* routine;
  // A routine declared before has its sequence number already.
  int32_t first_new_number = declaration_sequence_number;
  bool member = cplusplus_mode() && (locator->state_flags & lsf_class_qualified);
  if (member) {
    if (!prototyped) assertion_failed("function_definition:", "member function without prototype");
    routine = define_member_function(locator, state);
  } else {
    if (prototyped) process_curr_token_pragmas();
    else old_style_parameters(state, info);
    // Must follow the old-style parameters, as only then does the routine type have its parameter
    // list.
    decl_routine(locator, state, info, srk_declaration | srk_definition, nullptr, nullptr, nullptr, positions);
    routine = routine_of_entity(state->entity);
  }
  if (info->flags & (fif_defaulted | fif_deleted)) {
    symbol_entry* symbol = routine->header.symbol;
    // If the counter stood at 40 before the declaration, a symbol numbered 40 or more is new and
    // one numbered 39 was declared earlier. A member defined outside its class is never a first
    // declaration.
    bool first_declaration = !member && symbol && symbol->sequence_number >= first_new_number;
    defaulted_or_deleted_definition(routine, info, first_declaration);
    return;
  }
  // Set before the body is read, so that a use of the routine inside its own body already finds it
  // marked as defined.
  routine_use_marks(routine) |= rum_defined;
  bool written = state->specifier_flags & dsf_type_given;
  function_body(routine, info, written ? 0u : uint32_t(fbo_return_type_not_written));
}

// The cases are tried in order: void, an error type, a reference, then complete object types;
// whatever remains is reported and gives false.
bool check_function_return_type(type_entry* routine_type, const source_position* position, bool context,
                                routine_entry* routine) {
  type_entry* return_type = f_skip_typerefs(routine_type)->routine.return_type;
  if (type_is_void(return_type)) {
    // Something like `const void f()` is diagnosed only in strict C, and gives false only if the
    // severity comes out as an error.
    bool qualified = !no_qualifiers(cumulative_type_qualifiers(return_type, false));
    if (!qualified || cplusplus_mode() || !strict_mode || context) return true;
    diag_severity severity = strict_severity_or(ds_warning);
    diag_at(severity, ec_type_qualifier_on_void_return_type, position);
    return severity != ds_error;
  }
  // An error type has had its message already, so it passes quietly.
  if (type_is_error(return_type)) return true;
  // A template class may be incomplete merely because nothing has needed it yet, so it is
  // instantiated before completeness is tested.
  f_instantiate_template_class(return_type);
  type_entry* skipped = f_skip_typerefs(return_type);
  bool class_kind = is_class_kind(skipped->kind);
  // A reference does not need a complete class behind it, so it passes before that test.
  if (cplusplus_mode() && type_is_reference(return_type) && !context) return true;
  // An array can be a complete object and still not be returnable, so it is kept out here and ends
  // as a bad return type below.
  if (type_is_complete_object(return_type) && skipped->kind != tk_array) {
    // Outside GNU C++ the declaration has reported it already (a pending check of the type).
    if (!(cplusplus_mode() && type_language.gnu_cplusplus_mode && !context && type_is_abstract_class(return_type)))
      return true;
    report_abstract_class_error(ec_function_returning_abstract_class, ds_error, position, return_type);
    return false;
  }
  if (!class_kind || !type_is_incomplete(return_type)) {
    if (context) assertion_failed("check_function_return_type:", "bad return type");
    diag_at(ds_error, ec_bad_function_return_type, position);
    // With the error type in place a later check of the same routine type takes the quiet exit
    // above instead of reporting again.
    f_skip_typerefs(routine_type)->routine.return_type = cached_error_type();
    return false;
  }
  // Only incomplete classes get this far. The message names the routine if it has a symbol,
  // otherwise just the type.
  if (routine && routine->header.symbol)
    diag_with_symbol_and_type_at(ds_error, ec_incomplete_function_return_type, position, routine->header.symbol,
                                 return_type);
  else
    diag_with_type_at(ds_error, ec_incomplete_return_type, position, return_type);
  return false;
}
