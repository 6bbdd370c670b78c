/* "= default" and "= delete" of routine declarations: which routines may take them, and the
   marks they leave on the routine. */
#include "compiler_core/parser/tqf/decls/defaulted_functions.h"

#include "compiler_core/parser/tqf/class_decl/class_def_state.h"
#include "compiler_core/parser/tqf/declarator/deferred_default_arguments.h"
#include "compiler_core/parser/tqf/decls/decl_start.h"
#include "compiler_core/parser/tqf/decls/linkage.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/lexical/generalized_identifiers.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/scope_stk/scope_wrapup.h"
#include "compiler_core/parser/tqf/symbol_refs/symbol_refs.h"
#include "compiler_core/parser/tqf/symbol_tbl/special_members.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

namespace {

// The type's own class is preferred; when the type names none, the symbol's parent serves,
// provided the symbol is marked a class member. Null means no class was found, which
// `defaulting_error` turns into a refusal.
type_entry* class_of_routine(routine_entry* routine) {
  if (type_entry* member_class = routine_type_supplement(routine->type)->member_class_type) return member_class;
  symbol_entry* symbol = routine->header.symbol;
  return symbol && (symbol->flags_a & sfa_class_member) ? static_cast<type_entry*>(symbol->parent) : nullptr;
}

/* `X&` or `const X&` for the routine's class X. */
bool is_class_lvalue_reference(type_entry* type, type_entry* class_type) {
  if (!type_is_lvalue_reference(type)) return false;
  type_entry* referred = type_pointed_to(type);
  // Typedefs are skipped on both sides, so an alias of X matches X itself. Qualifiers are then
  // read from the unskipped type: `const X&` passes, while `volatile X&` and `const volatile X&`
  // do not.
  if (f_skip_typerefs(referred) != f_skip_typerefs(class_type)) return false;
  return !(cumulative_type_qualifiers(referred, false).qualifiers & tq_volatile);
}

/* A default constructor without parameters, or a copy constructor whose one parameter is
   `X&` or `const X&`. */
int32_t constructor_defaulting_error(routine_entry* routine, type_entry* class_type) {
  routine_supplement* supplement = routine_type_supplement(routine->type);
  param_type_entry* first = supplement->param_types;
  // With no parameters only an ellipsis stands in the way: `X()` gives 0, `X(...)` the
  // invalid-constructor error.
  if (!first) return (supplement->routine_flags & rf_ellipsis) ? ec_invalid_constructor_to_be_defaulted : 0;
  if (!is_class_lvalue_reference(first->type, class_type) || (supplement->routine_flags & rf_ellipsis))
    return ec_invalid_constructor_to_be_defaulted;
  // `first` is the only parameter here, so a default on it, as in `X(const X& = x)`, would make
  // the constructor callable without arguments as well.
  if (!first->next) return has_default_argument(first) ? ec_copy_ctor_with_default_arg_cannot_be_defaulted : 0;
  // Further parameters are refused either way; their defaults only select the error. `X(const X&,
  // int = 0)` is still a copy constructor and gets the default-argument error, whereas `X(const
  // X&, int)` gets the invalid-constructor one.
  if (!all_have_default_arguments(first->next)) return ec_invalid_constructor_to_be_defaulted;
  return ec_copy_ctor_with_default_arg_cannot_be_defaulted;
}

/* `X& operator=(X&)` or `X& operator=(const X&)`, without qualifiers of its own. */
int32_t assignment_defaulting_error(routine_entry* routine, type_entry* class_type) {
  type_entry* routine_type = f_skip_typerefs(routine->type);
  routine_supplement* supplement = routine_type->routine.supplement;
  param_type_entry* first = supplement->param_types;
  // The order of the tests matters: `first` must be known to be non-null before its `next` and
  // `type` are read.
  bool valid = class_type && first && !first->next && !(supplement->routine_flags & rf_ellipsis) &&
               is_class_lvalue_reference(first->type, class_type) &&
               !(supplement->this_qualifiers.qualifiers & tq_cv);
  type_entry* result = routine_type->routine.return_type;
  // The result is held to a stricter rule than the parameter: `const X&` is fine as the operand
  // type, but the returned reference must be to an X with neither const nor volatile.
  valid = valid && type_is_lvalue_reference(result) && f_skip_typerefs(type_pointed_to(result)) == f_skip_typerefs(class_type) &&
          !(cumulative_type_qualifiers(type_pointed_to(result), false).qualifiers & tq_cv);
  return valid ? 0 : ec_invalid_assignment_operator_to_be_defaulted;
}

// Returns 0 when the routine may be defaulted, otherwise the error to report. The friend test
// comes first, so a friend declaration gets its own error whatever routine it names.
int32_t defaulting_error(routine_entry* routine, bool friend_declaration) {
  if (friend_declaration) return ec_function_defaulted_in_friend_decl;
  type_entry* class_type = class_of_routine(routine);
  if (!class_type) return ec_invalid_function_to_be_defaulted;
  switch (routine->special_kind) {
    case rsk_constructor: return constructor_defaulting_error(routine, class_type);
    case rsk_destructor: return 0;
    case rsk_operator:
      // `operator_kind` is read only once `special_kind` has said the routine is an operator.
      if (routine->special.operator_kind == opk_assign) return assignment_defaulting_error(routine, class_type);
      return ec_invalid_function_to_be_defaulted;
    default: return ec_invalid_function_to_be_defaulted;
  }
}

/* The global allocation functions and the other routines the compiler declares before the
   unit begins. */
bool is_predeclared(const routine_entry* routine) {
  symbol_entry* symbol = routine->header.symbol;
  bool member = symbol && (symbol->flags_a & sfa_class_member);
  // Class members are excluded even when they carry the compiler-declared mark, so that mark alone
  // does not stop a member from being deleted.
  return !member && (routine->flags[3] & routine_compiler_declared);
}

}  // namespace

bool deleted_functions_accepted() { return cplusplus_mode() && lexical_settings.cpp0x; }

bool defaulted_functions_accepted() { return cplusplus_mode() && lexical_settings.cpp0x; }

uint8_t defaulted_or_deleted_form() {
  if (curr_token.code != tok_assign) return 0;
  // Peeking leaves "=" as the current token, so on a result of 0 the caller can still read it as
  // the start of something else.
  uint16_t next = peek_next_token_code();
  if (next == tok_kw_delete && deleted_functions_accepted()) return fif_deleted;
  if (next == tok_kw_default && defaulted_functions_accepted()) return fif_defaulted;
  return 0;
}

// The caller must already know that one of the forms is present, for instance from
// `defaulted_or_deleted_form`; anything else fails an assertion instead of giving a diagnostic.
// Afterwards the current token is the one following the keyword.
void skip_defaulted_or_deleted_form() {
  if (curr_token.code != tok_assign) assertion_failed("defaulted_or_deleted_definition:", "no \"=\"");
  get_token();
  if (curr_token.code != tok_kw_default && curr_token.code != tok_kw_delete)
    assertion_failed("defaulted_or_deleted_definition:", "no \"default\" or \"delete\"");
  get_token();
}

// Looks at the declarator alone, not at the signature. `X(int)` therefore passes here and is
// refused later by `defaulting_error`, once the routine exists.
bool may_be_defaulted(const decl_parse_state* state, const id_locator* locator) {
  if (state->declarator_flags & (drf_constructor | drf_destructor)) return true;
  // `operator_or_conversion` is consulted only when the name is flagged as an operator function.
  return (locator->name_flags & lnf_operator_function) && locator->operator_or_conversion == opk_assign;
}

bool check_defaulted_or_deleted(routine_entry* routine, uint8_t* info_flags, const source_position& position,
                                bool first_declaration, bool friend_declaration) {
  // Without either form bit the routine and `info_flags` are left untouched, and the answer is
  // false just as after an error.
  uint8_t form = *info_flags & (fif_defaulted | fif_deleted);
  if (!form) return false;
  int32_t error = 0;
  // The deleted bit is tested first here and again below, so it decides should both be set.
  if (form & fif_deleted) {
    if (!first_declaration) error = ec_deleted_function_definition_must_be_first_declaration;
    else if (is_predeclared(routine)) error = ec_predeclared_function_cannot_be_deleted;
  } else {
    error = defaulting_error(routine, friend_declaration);
  }
  if (error) {
    diag_at(ds_error, error, &position);
    *info_flags &= uint8_t(~(fif_inline | fif_definition));
    // The routine and its symbol each hold a defined mark, and both are cleared together so that
    // they agree that no definition exists. The form bits in `info_flags` survive.
    routine->member_flags &= uint8_t(~(rmf_deleted | rmf_defaulted));
    routine_use_marks(routine) &= uint8_t(~rum_defined);
    if (symbol_entry* symbol = routine->header.symbol) symbol->flags_a &= uint8_t(~sfa_defined);
    return false;
  }
  if (form & fif_deleted) {
    // A deleted routine needs no body: its declaration defines it.
    routine->member_flags |= rmf_deleted;
    // The defined mark goes on the routine and on its symbol, if it has one, matching what the
    // error path clears.
    routine_use_marks(routine) |= rum_defined;
    if (symbol_entry* symbol = routine->header.symbol) symbol->flags_a |= sfa_defined;
    return true;
  }
  // Unlike deletion, this sets no defined mark: the declaration alone does not count as the
  // definition.
  routine->member_flags |= rmf_defaulted;
  // This check comes after the mark is set and does not undo it, so the answer is still true. A
  // private copy constructor defaulted at its first declaration is reported; the same one
  // defaulted in a later declaration is not.
  bool nonpublic = member_access_of(routine->header) != ma_public;
  if (first_declaration && (nonpublic || (routine->member_flags & rmf_explicit)))
    diag_at(ds_error, ec_nonpublic_or_explicit_member_defaulted_in_class, &position);
  return true;
}
