/* Routine declarations. A redeclaration of a routine keeps its one routine entry and folds the
   new type into it; a second definition, or a type that does not agree, is reported and the
   declaration goes on with a fresh symbol. Inline routines follow the C99 model (an inline
   definition alone defines nothing externally) or, under GNU rules, the GNU one. */
#include "compiler_core/parser/tqf/decls/routine_decl.h"

#include "compiler_core/parser/tqf/lexical/generalized_identifiers.h"

#include "compiler_core/parser/tqf/decls/asm_names.h"
#include "compiler_core/parser/tqf/decls/decl_marks.h"
#include "compiler_core/parser/tqf/decls/lint_pragmas.h"
#include "compiler_core/parser/tqf/decls/redeclared_throw_lists.h"
#include "compiler_core/parser/tqf/decls/decl_seams.h"
#include "compiler_core/parser/tqf/decls/default_arguments.h"
#include "compiler_core/parser/tqf/decls/linkage.h"
#include "compiler_core/parser/tqf/decls/operator_functions.h"
#include "compiler_core/parser/tqf/decls/placement.h"
#include "compiler_core/parser/tqf/decls/prior_declarations.h"
#include "compiler_core/parser/tqf/decls/redeclaration.h"
#include "compiler_core/parser/tqf/decls/variable_decl.h"
#include "compiler_core/parser/tqf/error/console_hooks.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/error/error.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/macro/standard_names.h"
#include "compiler_core/parser/tqf/pragma/pragma.h"
#include "compiler_core/parser/tqf/scope_stk/reactivation.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/scope_stk/scope_wrapup.h"
#include "compiler_core/parser/tqf/symbol_refs/symbol_refs.h"
#include "compiler_core/parser/tqf/symbol_tbl/access.h"
#include "compiler_core/parser/tqf/symbol_tbl/declare.h"
#include "compiler_core/parser/tqf/symbol_tbl/membership.h"
#include "compiler_core/parser/tqf/symbol_tbl/overload_sets.h"
#include "compiler_core/parser/tqf/symbol_tbl/particular_symbols.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

#include <string_view>

// Null until remember_main sees the first declaration flagged as main outside a block. It must be
// reset for each compilation, or the new main would be compared with the old entry.
routine_entry* main_routine = nullptr;

namespace {

/* MISRA C checks: parameter names (1998 rule 74), prototypes seen (2004 rules 8.1 for
   external and static routines), standard names (1998 rule 115, 2004 rule 20.2). */
constexpr int32_t misra_parameter_names_check = 59;
constexpr int32_t misra_prototype_external_check = 55;
constexpr int32_t misra_prototype_static_check = 56;
constexpr int32_t misra_standard_function_name_check = 93;
constexpr int32_t misra_standard_name_check = 143;
constexpr int32_t misra_identical_types_2004_check = 130;

// Passed to types_are_compatible wherever a declared routine type is compared with the earlier
// one.
constexpr uint32_t c_compatibility = 1;

/* One call of decl_routine. */
struct routine_declaration {
  id_locator* locator;
  decl_parse_state* state;
  func_info* info;
  uint32_t srk;
  bool is_definition;
  bool is_inline;
  linkage_info linkage;
  symbol_entry* prior = nullptr;    /* the earlier declaration found */
  routine_entry* routine = nullptr; /* the prior routine, or the new one */
  symbol_entry* symbol = nullptr;
  // True while the earlier symbol is a routine with an entry. decl_routine clears it before making
  // a new routine, so the later steps then treat the declaration as a first one.
  bool prior_routine = false;
  bool prior_defined = false;
  // The declaration disagrees with what came before. This alone does not rule out reusing the
  // earlier entry: only new_symbol_needed does, and a conflict can be set without it.
  bool conflict = false;
  bool new_symbol_needed = false;
  bool inline_definition_only = false;
  bool gnu_inline_rules = false;
  // The earlier routine's type as written, saved before the new type is folded in. The final
  // compatibility check and the prototype checks need this state, which the entry itself no longer
  // holds by then.
  type_entry* prior_type_before = nullptr;
  // Kept in step with the state's declared_type while the declaration is handled, and written back
  // to the state at the end.
  type_entry* declared_type;
  symbol_entry* external = nullptr;
  int32_t saved_namespace_depth = -1;
};

bool prototyped(type_entry* type) { return routine_type_supplement(type)->routine_flags & rf_prototyped; }

// These are conditions on the caller, not on the source program, so they end in assertions rather
// than diagnostics. It also has an effect: a definition is marked in the state's context flags
// here.
void check_preconditions(routine_declaration& d) {
  if (!d.info) assertion_failed("decl_routine:", "NULL func_info");
  if (d.state->effective_storage_class == dsc_typedef) assertion_failed("decl_routine:", "bad storage class");
  if (!(d.srk & srk_declaration)) assertion_failed("decl_routine:", "missing SRK_DECLARATION");
  if (!type_is_routine(d.state->declared_type)) assertion_failed("decl_routine:", "not a routine type");
  if (d.info->flags & fif_definition) {
    d.state->context_flags_1 |= dc1_is_definition;
    if (!(d.srk & srk_definition)) assertion_failed("decl_routine:", "missing SRK_DEFINITION");
  }
}

/* C++: what a routine declaration may not say whatever came before it. */
void check_cplusplus_routine(routine_declaration& d) {
  uint8_t storage = d.state->effective_storage_class;
  if (d.is_inline && storage != dsc_none && storage != dsc_static && !front_end_settings.extern_inline)
    assertion_failed("decl_routine:", "bad storage class for inline");
  routine_supplement* supplement = routine_type_supplement(d.state->declared_type);
  if ((d.info->flags & fif_type_from_typedef) && !no_qualifiers(supplement->this_qualifiers)) {
    // A cv-qualified function type names a member function's type, never a routine's.
    diag_at(ds_error, 988, &d.locator->position);
    // The qualifiers are removed from a copy because the type came from a typedef, whose other
    // uses must keep them. Both the state and the record get the copy, since decide_linkage reads
    // the one and the later merge reads the other.
    type_entry* unqualified = copy_routine_type(d.state->declared_type, true);
    routine_type_supplement(unqualified)->this_qualifiers = qualifier_set{};
    d.state->declared_type = d.declared_type = unqualified;
  }
  // Ordinary names are finished here; only operator and conversion function names have rules on
  // their parameters and scope.
  if (!(d.locator->name_flags & (lnf_operator_function | lnf_conversion_function))) return;
  check_operator_function_params(d.state->declared_type, d.locator);
  check_allocation_function_scope(storage, d.locator, d.locator->name_flags & gnf_global_qualified);
}

// Applies to strict C only. Qualifiers sit on a type reference above void, so the return type is
// examined before its references are skipped: `const void f(void);` gets 1158, while plain `void
// f(void);` does not.
void check_qualified_void_return(routine_declaration& d) {
  if (cplusplus_mode() || !strict_mode) return;
  type_entry* result = f_skip_typerefs(d.state->declared_type)->routine.return_type;
  if (result->kind == tk_typeref && !no_qualifiers(cumulative_type_qualifiers(result, false)) &&
      type_is_void(result))
    diag_at(ds_error, 1158, &d.locator->position);
}

// Fills the linkage record and looks for an earlier declaration. Everything after it depends on
// the result: the prior symbol, the scope for a new one, and whether an external entity is entered
// at all.
void decide_linkage(routine_declaration& d) {
  linkage_info& info = d.linkage;
  init_linkage_info(&info);
  info.locator = d.locator;
  info.storage_class = d.state->effective_storage_class;
  info.is_definition = d.is_definition;
  info.type = d.state->declared_type;
  info.routine_info = d.info;
  info.direct_linkage_spec = d.state->context_flags_3 & dc3_linkage_spec_single;
  prepare_linkage_info(&info, decl_scope_depth);
  // An implicit declaration does no lookup, because its symbol already exists as the state's
  // entity. The prior stays null, so decl_routine goes on to make just an entry. In C the linkage
  // is external; in C++ it is none, which also skips the external entity step.
  if (d.info->flags & fif_implicit) {
    if (!(d.srk & srk_implicit)) assertion_failed("decl_routine:", "missing SRK_IMPLICIT");
    info.linkage = cplusplus_mode() ? lkk_none : lkk_external;
    info.storage_class = dsc_extern;
    compute_language_linkage(&info);
    d.symbol = d.state->entity;
    return;
  }
  if (qualified_by_namespace(d.locator))
    find_prior_decl_for_qualified_name(&info);
  else id_linkage(&info);
  // With the linkage forced to none, the test below ignores any earlier declaration that was
  // found, and the routine becomes one of its own.
  if (d.state->attribute_record.no_linkage) {
    info.linkage = lkk_none;
    info.language_linkage = llc_unset;
  }
  if (info.deduced_flag) d.state->context_flags_5 |= dc5_no_prior_entity;
  d.saved_namespace_depth = use_block_extern_namespace_depth(&info);
  // The prior may be something other than a routine, such as a variable of the same name. Then
  // prior is set but prior_routine stays false, and redeclare_prior_routine reports 147.
  if (info.linkage != lkk_none && info.prior_decl) {
    d.prior = unwrapped_symbol(info.prior_decl);
    d.prior_routine = d.prior->kind == sk_routine && d.prior->value.routine;
  }
}

// Decides whether this declaration makes an inline definition only. In C99 mode without the older
// GCC inlining, `inline int f(void) { return 1; }` at file scope does, while `static inline` and
// `extern inline` do not. Under GNU rules in C it is the reverse: an `extern inline` definition
// does. An earlier routine marked for GNU rules takes precedence over the C99 branch, so this must
// run after decide_linkage has found the prior.
void choose_inline_model(routine_declaration& d) {
  bool gnu = type_language.gnu_c_mode || type_language.gnu_cplusplus_mode;
  if (gnu && d.prior_routine && (d.prior->value.routine->flags[1] & rf1_gnu_inline)) {
    d.gnu_inline_rules = true;
  } else if (c99_mode && !front_end_settings.gcc89_inlining && !cplusplus_mode()) {
    if (d.is_inline && d.state->specified_storage_class == dsc_none && !d.linkage.block_extern)
      d.inline_definition_only = true;
    return;
  }
  if (d.gnu_inline_rules && type_language.gnu_c_mode && d.is_inline && d.is_definition &&
      d.state->specified_storage_class == dsc_extern)
    d.inline_definition_only = true;
}

// Either sign is enough: a body on the entry or the defined flag on the symbol. Code that takes a
// definition back, as redeclare_prior_routine does, therefore has to clear both.
bool routine_is_defined(const symbol_entry* prior, const routine_entry* routine) {
  return (routine->flags[2] & rf2_has_body) || (prior->flags_a & sfa_defined);
}

/* MISRA: a declaration and the definition name their parameters alike. */
void check_parameter_names(routine_declaration& d) {
  // Parameters are compared pairwise and those without a name are skipped. For `int f(int a,
  // int);` followed by `int f(int b, int c) {...}` the pair a and b is reported, once, and the
  // walk stops there.
  param_type_entry* earlier = routine_type_supplement(d.routine->type)->param_types;
  param_type_entry* later = routine_type_supplement(d.declared_type)->param_types;
  for (; earlier && later; earlier = earlier->next, later = later->next) {
    if (!earlier->name || !later->name || std::string_view(earlier->name) == later->name) continue;
    diag_at_if_enabled(ds_discretionary_error, 2303, misra_parameter_names_check, &d.locator->position);
    return;
  }
}

/* A redeclaration that does not agree with the prior routine: a static one takes the new type,
   any other leaves the declaration a symbol of its own. */
void report_conflicting_redeclaration(routine_declaration& d, int32_t message) {
  type_entry* go_on_with = nullptr;
  bool error = false;
  bool replaced = false;
  // The call reports through its output arguments. Only when it sets error does the declaration
  // get a new symbol; otherwise the earlier entry is reused although conflict is set, which keeps
  // the later steps from treating it as an agreeing redeclaration.
  reconcile_c_routine_redeclaration(d.prior, d.declared_type, d.is_definition, d.is_definition, message,
                                    d.locator->position, &go_on_with, &error, &replaced);
  d.conflict = true;
  d.new_symbol_needed = error;
}

/* The overload choice matched the parameter types already; what may still differ is the
   language linkage, which in a type that keeps it is part of the routine's identity. */
void redeclare_cplusplus_routine(routine_declaration& d) {
  if (!routine_types_linkage_compatible(d.routine->type, d.declared_type)) {
    report_conflicting_redeclaration(d, 337);
    return;
  }
  // The throw lists are compared while the routine still has its earlier type;
  // reconcile_routine_types then folds the new one in.
  check_exception_specification(d.declared_type, d.prior, d.locator->position);
  reconcile_routine_types(d.routine, d.declared_type, d.is_definition, d.prior_defined && !d.is_definition);
}

// Sorts a redeclaration into its cases: not a routine, a second definition, a C++ redeclaration or
// a C one. The order matters, since a conflict found early returns before any type is merged into
// the existing entry.
void redeclare_prior_routine(routine_declaration& d) {
  if (!d.prior_routine) {
    diag_with_symbol_at(ds_error, 147, &d.locator->position, d.prior);
    d.conflict = d.new_symbol_needed = true;
    return;
  }
  d.routine = d.prior->value.routine;
  // Has to be taken before any reconciliation, which changes the type of the entry.
  d.state->prior_type = d.prior_type_before = pa_type_as_written(d.routine, true, d.routine->type);
  d.prior_defined = routine_is_defined(d.prior, d.routine);
  bool inline_only = d.routine->flags[1] & rf1_inline_definition_only;
  // Under GNU rules an inline-only definition may be followed by the real one. The earlier
  // definition is withdrawn with a warning: its body, inline mark and defined flag are all
  // cleared. Clearing prior_defined as well keeps the next test from reporting a second
  // definition.
  if (d.gnu_inline_rules && d.prior_defined && d.is_definition && (d.routine->flags[0] & rf0_inline) && inline_only) {
    diag_with_symbol_and_position_at(ds_warning, 247, &d.locator->position, d.prior, &d.prior->position);
    d.routine->flags[2] &= uint8_t(~rf2_has_body);
    d.routine->flags[1] &= uint8_t(~rf1_inline_definition_only);
    set_routine_inline_flag(d.routine, false);
    d.prior->flags_a &= uint8_t(~sfa_defined);
    d.prior_defined = false;
  }
  // A real second definition leaves the first untouched. The new one goes on under a fresh symbol,
  // so its body can still be processed without overwriting the earlier entry.
  if (d.prior_defined && d.is_definition) {
    diag_with_symbol_and_position_at(ds_error, 247, &d.locator->position, d.prior, &d.prior->position);
    mark_symbol_referenced(d.prior);
    d.locator->state_flags |= lsf_erroneous;
    d.conflict = d.new_symbol_needed = true;
    return;
  }
  // Declarations of main take the C path even in C++, so they are judged by type compatibility
  // rather than as overloads.
  if (cplusplus_mode() && !(d.info->flags & fif_main)) {
    redeclare_cplusplus_routine(d);
    return;
  }
  if (!types_are_compatible(d.prior_type_before, pa_type_as_written(d.routine, true, d.declared_type),
                            c_compatibility)) {
    report_conflicting_redeclaration(d, 147);
    return;
  }
  if (rule_is_active(misra_parameter_names_check) && d.is_definition) check_parameter_names(d);
  // The routine takes the composite of what the declarations wrote; its check gives a memory again.
  d.routine->type = d.prior_type_before;
  // The last argument is true only for a plain redeclaration that follows the definition.
  reconcile_routine_types(d.routine, d.declared_type, d.is_definition, d.prior_defined && !d.is_definition);
}

int32_t routine_list_depth(const routine_declaration& d) {
  // Inside a template context there is no linkage list to choose. Elsewhere a routine counts as C
  // only if it also has external linkage, whatever its language linkage says.
  if (scope_stack[scope_depth].flags[2] & sf2_template_context) return -1;
  bool c_linkage = d.linkage.linkage == lkk_external && d.linkage.language_linkage == llc_c;
  return linkage_list_depth(c_linkage);
}

/* C++: a first declaration of a routine whose name the scope already has as a routine (or a
   set of them) becomes another overload of it, when the two can be told apart by their
   parameters. */
symbol_entry* declare_cplusplus_routine_symbol(routine_declaration& d) {
  // After `void f(int);`, a declaration `void f(double);` can be told apart and joins an overload
  // set with it. If the two cannot be told apart, the message chosen by overload_distinguishable
  // is issued and the routine is declared as a conflicting symbol. When a conflict is already
  // known, overloading is not tried at all, so the same clash is not reported twice.
  check_default_arguments_at_end_of_type(d.declared_type);
  symbol_entry* same_scope = d.conflict ? nullptr : d.linkage.same_scope_symbol;
  if (same_scope) {
    int32_t message = 0;
    if (overload_distinguishable(same_scope, d.declared_type, false, &message)) {
      symbol_entry* overload_set = nullptr;
      return make_overload_set_member(d.locator, sk_routine, same_scope, false, &overload_set);
    }
    diag_at(ds_error, message, &d.locator->position);
    d.locator->state_flags |= lsf_erroneous;
    d.conflict = true;
  }
  return declare_symbol_from_locator(sk_routine, d.locator, d.linkage.scope_depth, d.conflict);
}

/* C++: a routine that hides one a using-declaration brought in with the same type conflicts with
   it, unless it is that routine declared again (in a block of the routine's own namespace) or the
   two are the one routine of C linkage. */
void report_conflict_with_using_declaration(const routine_declaration& d) {
  // Two entries with the same parent scope are the same routine seen from a block or a
  // using-declaration, hence the early return.
  symbol_entry* hidden = d.linkage.hidden_using_routine;
  if (!hidden || hidden->value.routine->header.parent_scope == d.routine->header.parent_scope) return;
  bool c_routine = d.linkage.language_linkage == llc_c && entity_language_linkage(&hidden->value.routine->header) == llc_c;
  if (!c_routine) diag_with_symbols_at(ds_error, ec_conflicts_with_using_decl, &d.locator->position, d.symbol, hidden);
}

// Makes the symbol and then the entry, but does not join them; finish_routine does that for new
// and reused routines alike.
void make_new_routine(routine_declaration& d) {
  d.symbol = cplusplus_mode() ? declare_cplusplus_routine_symbol(d)
                              : declare_symbol_from_locator(sk_routine, d.locator, d.linkage.scope_depth, d.conflict);
  d.routine = make_routine_entry(d.declared_type, d.linkage.storage_class, routine_list_depth(d));
  // Lets finish_routine record source ranges even if this is not a definition, as the entry has
  // none yet.
  d.state->context_flags_5 |= dc5_no_prior_entity;
  if (cplusplus_mode() && (d.locator->name_flags & lnf_operator_function)) {
    d.routine->special_kind = rsk_operator;
    d.routine->special.operator_kind = uint8_t(d.locator->operator_or_conversion);
    d.routine->operator_byte = d.locator->memory_attribute;
  }
}

// Only the entry is made: decide_linkage has already taken the symbol from the state.
routine_entry* implicit_routine_entry(routine_declaration& d) {
  d.state->context_flags_5 |= dc5_no_prior_entity;
  return make_routine_entry(d.declared_type, dsc_extern, routine_list_depth(d));
}

void settle_storage_and_linkage(routine_declaration& d, bool reused) {
  routine_entry* routine = d.routine;
  if (reused) {
    // Reconciliation works on local copies so that a changed linkage can be noticed. The language
    // linkage was computed from the old value and has to be computed again.
    int32_t linkage = d.linkage.linkage;
    uint8_t storage = d.linkage.storage_class;
    reconcile_linkage_with_prior(d.state->specified_storage_class, d.conflict, routine->storage_kind,
                                 d.locator->position, &linkage, &storage);
    if (linkage != d.linkage.linkage) {
      d.linkage.linkage = linkage;
      compute_language_linkage(&d.linkage);
    }
    d.linkage.storage_class = storage;
    // A reused entry held as static or without a storage class is not turned into extern by a
    // later declaration: for an entry marked static and a reconciled class of extern, none of the
    // three conditions holds and the entry stays static.
    if (storage == dsc_static || storage == dsc_none || routine->storage_kind == dsc_extern)
      routine->storage_kind = storage;
  }
  // An external definition is stored without a storage class, so `extern int f(void) { return 0;
  // }` ends as dsc_none. After a conflict the class stays as it was.
  if (d.is_definition && !d.conflict)
    routine->storage_kind = d.linkage.storage_class == dsc_extern ? uint8_t(dsc_none) : d.linkage.storage_class;
}

void settle_inline(routine_declaration& d) {
  routine_entry* routine = d.routine;
  // Both facts are read before the inline flag is set below. The remark is for a routine that
  // becomes inline after it was already referenced, and setting the flag first would hide that
  // change.
  bool was_inline = routine->flags[0] & rf0_inline;
  bool called = routine_use_marks(routine) & rum_referenced;
  if (d.is_inline) {
    set_routine_inline_flag(routine, true);
    if (!was_inline && called && d.prior_routine)
      diag_with_symbol_at(ds_remark, 479, &d.locator->position, d.symbol);
  }
  if (d.gnu_inline_rules) routine->flags[1] |= rf1_gnu_inline;
  bool inline_only = routine->flags[1] & rf1_inline_definition_only;
  // A routine that already has an ordinary external definition is not demoted to inline-only by a
  // later inline declaration; one that is inline-only already keeps its mark.
  if (d.inline_definition_only && (!d.prior_routine || inline_only || !d.prior_defined)) {
    routine->flags[1] |= rf1_inline_definition_only;
  } else if (inline_only && !d.is_inline && c99_mode) {
    // A declaration without "inline" makes the inline definition an external one.
    routine->flags[1] &= uint8_t(~rf1_inline_definition_only);
    mark_routine_used(routine, false);
  }
}

/* The program's main is the routine its namespace-scope declarations make; a declaration of main
   in a block names it without being it. */
void remember_main(routine_declaration& d) {
  if (!(d.info->flags & fif_main) || d.linkage.block_extern) return;
  // Later declarations of main must lead to the same entry. The assertion is limited to error-free
  // compilations, because a reported conflict, such as a second definition of main, legitimately
  // makes another entry.
  if (!main_routine) main_routine = d.routine;
  else if (main_routine != d.routine && front_end_error_count == 0)
    assertion_failed("decl_routine:", "main redeclared");
}

// Asks whether a prototype was visible before the definition. `int f();` followed by `int f(void)
// {...}` still counts as unseen, since the earlier type is not prototyped. Linkage selects which
// of the two checks reports it.
void check_prototype_seen(routine_declaration& d) {
  if (d.info->flags & fif_main) return;
  if (d.prior_routine && prototyped(d.prior_type_before)) return;
  bool external = d.linkage.linkage == lkk_external;
  if (external) diag_at_if_enabled(ds_discretionary_error, 2300, misra_prototype_external_check, &d.locator->position);
  else diag_at_if_enabled(ds_discretionary_error, 2389, misra_prototype_static_check, &d.locator->position);
}

void definition_checks(routine_declaration& d) {
  const char* name = d.locator->identifier ? d.locator->identifier->spelling : nullptr;
  if (!name) return;
  if (is_standard_library_function_name(name)) {
    // The second check is tried only if the first issued nothing, so one definition gets at most
    // one of these messages.
    if (!diag_at_if_enabled(ds_discretionary_error, 2333, misra_standard_function_name_check, &d.locator->position))
      diag_at_if_enabled(ds_discretionary_error, 2384, misra_standard_name_check, &d.locator->position);
  } else if (is_standard_library_name(name)) {
    diag_at_if_enabled(ds_discretionary_error, 2384, misra_standard_name_check, &d.locator->position);
  }
}

void finish_routine(routine_declaration& d, const decl_positions* source_ranges) {
  routine_entry* routine = d.routine;
  decl_parse_state* state = d.state;
  d.symbol->value.routine = routine;
  // Names the specifiers used before the routine was known are checked as the routine sees
  // them: a friend may use in its declaration what its befriending class keeps private.
  if (cplusplus_mode() && deferred_access_scope_depth != -1 &&
      scope_stack[deferred_access_scope_depth].deferred_access_checks_head)
    check_deferred_access_for_routine(routine);
  // Read before the symbol is attached, because attaching it would make every entry look old. A
  // reused entry normally has its symbol already and skips the namespace membership step too.
  bool first_entry = !routine->header.symbol;
  if (first_entry) set_entry_source_corresp(&routine->header, d.symbol);
  else if (routine->header.symbol != d.symbol) reenter_hidden_variable(&routine->header, d.symbol);
  if (first_entry && namespace_scope_depth != 0 && d.linkage.linkage != lkk_none)
    set_variable_namespace_membership(d.symbol, &routine->header);
  remember_main(d);
  reconcile_language_linkage(d.external, &d.linkage, d.symbol, &routine->header, d.locator->position);
  if (d.is_definition || (state->context_flags_5 & dc5_no_prior_entity))
    set_decl_source_ranges(&routine->header, source_ranges);
  // The attribute step below receives only the state, so the entity has to be in place first.
  state->entity = d.symbol;
  apply_declaration_attributes(state, d.is_definition);
  merge_routine_placement(&state->attribute_record, routine, &d.locator->position, d.is_definition,
                          d.prior_routine);
  // Recorded after the placement is merged: a definition moves the symbol's position, and a
  // conflict with the earlier placement names where the earlier declaration stands.
  record_symbol_declaration(d.srk, d.symbol, d.locator->position, state->variable_word, true);
  // The last argument tells the callee that the name arrives on a declaration after the routine
  // was already defined.
  if ((type_language.gnu_c_mode || type_language.gnu_cplusplus_mode) && state->asm_name)
    set_routine_asm_name(state->asm_name, routine, state->asm_name_position,
                         !d.is_definition && routine_has_definition(routine));
  if (d.is_definition) definition_checks(d);
  // An implicit declaration (of a called undeclared routine) is never a definition.
  if (!(d.info->flags & fif_implicit)) {
    if (d.is_definition) take_routine_format_pragmas(routine);
    process_routine_pragmas(d.symbol, d.is_definition);
  }
  pa_check_routine_declaration(routine);
}

}  // namespace

// Runs in a fixed order: check the declarator, decide linkage and inline model, merge with or
// replace the earlier routine, enter the external entity, then settle storage, inline state and
// attributes. The steps share one routine_declaration and each relies on fields set by those
// before it. After a reported conflict the sequence continues, so callers still get a symbol, a
// type and a linkage.
int32_t decl_routine(id_locator* locator, decl_parse_state* state, func_info* info, uint32_t srk,
                     int32_t* linkage_out, type_entry** type_out, void** template_out,
                     const decl_positions* source_ranges) {
  routine_declaration d;
  d.locator = locator;
  d.state = state;
  d.info = info;
  d.srk = srk;
  check_preconditions(d);
  // Comes before declared_type is copied, so that the copy includes the effect of the attributes.
  apply_routine_type_attributes(state);
  d.is_definition = info->flags & fif_definition;
  d.is_inline = info->flags & fif_inline;
  d.declared_type = state->declared_type;
  if (template_out) *template_out = nullptr;
  if (cplusplus_mode()) check_cplusplus_routine(d);
  check_qualified_void_return(d);
  decide_linkage(d);
  choose_inline_model(d);

  bool implicit = info->flags & fif_implicit;
  if (d.prior) redeclare_prior_routine(d);
  // Reuse needs both a routine found before and no demand for a new symbol. A conflict alone does
  // not prevent it.
  bool reused = d.prior_routine && !d.new_symbol_needed;
  if (reused) {
    d.symbol = d.prior;
  } else if (implicit) {
    d.routine = implicit_routine_entry(d);
  } else {
    d.prior_routine = false;
    make_new_routine(d);
  }
  if (d.linkage.linkage != lkk_none) {
    void* entity = d.routine;
    bool conflict = false;
    d.external = find_or_enter_external_entity(&d.linkage, locator, state, d.declared_type, reused, d.conflict,
                                               d.new_symbol_needed, &entity, &conflict);
    // The lookup fills in the entity only when it is given none, and the routine entry is made
    // by now, so an earlier block's entry for the name cannot come back in its place.
    if (!reused && entity != d.routine && !conflict)
      assertion_failed("decl_routine:", "an earlier block's routine entry replaces the new one");
    // Links a new external entity to this routine; an entity that already names one is left alone.
    if (d.external && !d.external->value.extern_info->entity) d.external->value.extern_info->entity = d.routine;
  }
  settle_storage_and_linkage(d, reused);
  settle_inline(d);
  finish_routine(d, source_ranges);
  report_conflict_with_using_declaration(d);
  // The namespace depth changed in decide_linkage has to last through symbol creation and
  // finish_routine, so it is put back only here.
  restore_namespace_depth(d.saved_namespace_depth);
  if (d.linkage.pop_extension_scope) pop_namespace_extension_scope();

  // The entry's type may have changed since it was compared, through merging, attributes or
  // placement. It is therefore compared once more with the type saved at the start; the pointer
  // test skips the work when nothing changed.
  type_entry* checked = pa_type_as_written(d.routine, true, d.routine->type);
  if (reused && !d.conflict && checked != d.prior_type_before &&
      !types_are_compatible(checked, d.prior_type_before, c_compatibility))
    diag_with_symbol_at(ds_error, 147, &locator->position, d.symbol);
  if (d.is_definition && !d.conflict && !cplusplus_mode()) {
    if (rule_is_active(misra_prototype_external_check) || rule_is_active(misra_prototype_static_check))
      check_prototype_seen(d);
    if (reused) {
      bool use_2004 = rule_is_active(misra_identical_types_2004_check);
      // Return types are compared only when both declarations are prototypes; an unprototyped
      // earlier declaration is left to check_prototype_seen.
      type_entry* earlier = routine_type_supplement(d.prior_type_before) ? d.prior_type_before : nullptr;
      if (earlier && prototyped(earlier) && prototyped(d.declared_type))
        check_identical_redeclared_types(use_2004, f_skip_typerefs(earlier)->routine.return_type,
                                         f_skip_typerefs(d.declared_type)->routine.return_type, locator->position,
                                         d.prior->position);
    }
  }
  // In C the parameters of a mere declaration have no body to serve, whereas those of a definition
  // are still needed.
  if (!d.is_definition && !cplusplus_mode()) retire_prototype_parameters(info->parameters);
  if (type_out) *type_out = d.routine->type;
  if (linkage_out) *linkage_out = d.linkage.linkage;
  state->declared_type = d.declared_type;
  return -1;
}

void apply_routine_type_attributes(decl_parse_state* state) {
  type_entry* type = state->declared_type;
  apply_deferred_type_attributes(state->declarator_attributes.head, &type, state);
  // The attributes work on a local pointer, so a result that is no longer a routine type is
  // dropped and the state keeps its old type.
  if (type_is_routine(type)) state->declared_type = type;
}

void declare_implicit_routine(symbol_entry* symbol) {
  // In the old C dialect an implicitly declared routine belongs to the file scope. A symbol
  // created in a block is unlinked, given its kind and entered again in scope 0; in other dialects
  // it stays where it is.
  if (language_dialect == ld_old_c && symbol->scope_number != scope_stack[0].number) {
    remove_symbol(symbol);
    set_symbol_kind(symbol, sk_routine);
    enter_and_link_symbol(symbol, 0, true);
  } else {
    set_symbol_kind(symbol, sk_routine);
  }
  int32_t saved = 0;
  // The type and the entry must outlive the block containing the call, so they are allocated in
  // the file scope region. The matching restore at the end has to be reached on every path.
  switch_to_file_scope_region(&saved);
  type_entry* type;
  if (cplusplus_mode()) {
    type = make_routine_type_with_params(cached_error_type());
  } else {
    type = make_routine_type_with_params(cached_integer_type(ik_int));
    // The type stands for `int f()`, not `int f(void)`: clearing the prototype flag leaves the
    // parameters unspecified. In C++ the return type is the error type instead.
    routine_type_supplement(type)->routine_flags &= uint8_t(~rf_prototyped);
  }
  id_locator locator = locator_template;
  make_locator_for_symbol(symbol, &locator);
  func_info info;
  init_func_info(&info);
  info.flags |= fif_implicit;
  if (type_language.exceptions_enabled) info.exception_spec_position = locator.position;
  decl_parse_state state;
  init_decl_parse_state(&state, curr_token.start);
  // The implicit path of decide_linkage takes the symbol from here instead of looking it up, so it
  // must be set before the call.
  state.entity = symbol;
  state.specified_storage_class = state.effective_storage_class = dsc_extern;
  state.declared_type = state.specifier_type = type;
  decl_routine(&locator, &state, &info, srk_declaration | srk_implicit, nullptr, nullptr, nullptr, nullptr);
  // Marked afterwards because the entry exists only once decl_routine has made it.
  if (symbol->value.routine) symbol->value.routine->flags[1] |= rf1_implicitly_declared;
  restore_il_region(saved);
}

void routine_decl_init_for_compilation() { main_routine = nullptr; }
