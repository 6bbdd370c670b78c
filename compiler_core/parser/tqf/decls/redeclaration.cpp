/* Reconciling a redeclaration with the declaration it reuses. C lets a name declared static be
   redeclared without it and keep (or, with a definition, lose) its internal linkage; the types
   of the declarations must be compatible and the entity takes their composite. */
#include "compiler_core/parser/tqf/decls/redeclaration.h"

#include "compiler_core/parser/tqf/decls/anonymous_union_redeclarations.h"

#include "compiler_core/parser/tqf/attribute/attribute_handlers.h"
#include "compiler_core/parser/tqf/decls/decl_marks.h"
#include "compiler_core/parser/tqf/decls/decl_seams.h"
#include "compiler_core/parser/tqf/decls/default_arguments.h"
#include "compiler_core/parser/tqf/decls/no_linkage_types.h"
#include "compiler_core/parser/tqf/decls/redeclared_throw_lists.h"
#include "compiler_core/parser/tqf/decls/routine_decl.h"
#include "compiler_core/parser/tqf/error/console_hooks.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/folding/fold_settings.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/symbol_refs/symbol_refs.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

namespace {

/* MISRA C checks: 1998 rule 24, 2004 rule 8.11, 1998 rule 72, 2004 rule 8.3. */
constexpr int32_t misra_mixed_linkage_check = 18;
// These two numbers name switchable checks: the diagnostic call passes one along and returns
// whether the message was issued, which callers use to suppress a second message on the same
// point.
constexpr int32_t misra_static_in_declarations_check = 122;
constexpr int32_t misra_identical_types_1998_check = 57;
constexpr int32_t misra_identical_types_2004_check = 130;

constexpr uint32_t redeclared_variable_flags = 7;
// Used after the top-level qualifiers have been stripped from both types, for the second, more
// lenient comparison in `reconcile_variable_type`.
constexpr uint32_t redeclared_object_flags = 5;
constexpr uint32_t routine_reconciliation_flags = 0x1009;
constexpr uint32_t misra_identity = 0x10000;
/* A routine type whose language linkage is part of its identity. */
constexpr uint8_t rf2_linkage_in_identity = 0x40;

/* The composite's parameter information folded into the kept type T. */
void merge_routine_type_into(type_entry* kept, type_entry* composite) {
  // The composite may be the kept type itself, and then there is nothing to fold in.
  if (composite == kept) return;
  routine_supplement* to = routine_type_supplement(kept);
  routine_supplement* from = routine_type_supplement(composite);
  // Two distinct type entries can share one supplement; copying it onto itself would be pointless.
  if (to == from) return;
  // Just the prototyped bit follows the composite; the kept type's other flags stay as they were.
  to->routine_flags = uint8_t((to->routine_flags & ~rf_prototyped) | (from->routine_flags & rf_prototyped));
  // A kept type without a parameter list adopts the composite's list by pointer, so both
  // supplements then share the same nodes and a later change through one shows in the other.
  if (!to->param_types) {
    to->param_types = from->param_types;
    return;
  }
  param_type_entry* target = to->param_types;
  param_type_entry* source = from->param_types;
  // Only the type in each node is overwritten, so whatever else the kept nodes record about their
  // parameters survives.
  for (; target && source; target = target->next, source = source->next) target->type = source->type;
  // Both lists must end together: two kept parameters against three in the composite leave
  // `source` non-null and stop here.
  if (target || source)
    assertion_failed("reconcile_routine_types:", "param type appears on two lists");
}

/* C++ redeclarations agree on the parameter types already (the overload choice matched
   them): what the new declaration adds is default arguments, and a definition's type (with
   its parameter names) becomes the routine's. */
void reconcile_cplusplus_routine_types(routine_entry* routine, type_entry* new_type, bool keep_new) {
  type_entry* old_type = routine->type;
  // The check comes before the merge, while each type still holds just the default arguments its
  // own declarations gave.
  check_default_argument_redeclaration(new_type, old_type, routine->templ != nullptr);
  // The surviving type is the first argument of the merge: the new type collects the old defaults
  // before it becomes the routine's, otherwise the old type collects the new ones.
  if (keep_new) {
    merge_default_arguments(new_type, old_type);
    routine->type = new_type;
  } else {
    merge_default_arguments(old_type, new_type);
  }
}

}  // namespace

bool routine_types_linkage_compatible(type_entry* a, type_entry* b) {
  uint8_t flags_a = routine_type_supplement(a)->routine_flags2;
  // Only the flag of `a` decides whether linkage counts, so the order of the arguments matters.
  if (!(flags_a & rf2_linkage_in_identity)) return true;
  uint8_t flags_b = routine_type_supplement(b)->routine_flags2;
  // The mask and shift bring the linkage field of each flags byte down to a plain linkage code.
  return routine_linkages_are_compatible(uint8_t((flags_a & rf2_linkage_mask) >> rf2_linkage_shift),
                                         uint8_t((flags_b & rf2_linkage_mask) >> rf2_linkage_shift), false);
}

// Works in two steps: a message when just one of the declarations says static, then a correction
// of `*linkage` and `*storage` when the decided linkage contradicts the prior storage.
void reconcile_linkage_with_prior(uint8_t written, bool error_reported, uint8_t prior, const source_position& position,
                                  int32_t* linkage, uint8_t* storage) {
  // True when exactly one side is static; two static or two non-static declarations pass silently.
  if (!error_reported && (written == dsc_static || prior == dsc_static) && written != prior) {
    if (diag_at_if_enabled(ds_discretionary_error, 2358, misra_static_in_declarations_check, &position))
      error_reported = true;
  }
  // Prior static with internal linkage, or prior non-static with any other linkage, already agree,
  // and both outputs are left untouched.
  if ((prior == dsc_static) == (*linkage == lkk_internal)) return;
  // Message 172 is the fallback when the optional check did not report; it is a mere remark
  // outside strict mode.
  if (!error_reported && !diag_at_if_enabled(ds_discretionary_error, 2253, misra_mixed_linkage_check, &position))
    diag_at(strict_mode ? strict_severity_or(ds_warning) : ds_remark, 172, &position);
  // With a static prior, a new storage of `dsc_none` makes the entity external, while one such as
  // extern leaves it static and internal. Both outputs are set together so that they cannot
  // disagree.
  if (prior == dsc_none || *storage == dsc_none) {
    *storage = dsc_none;
    *linkage = lkk_external;
  } else {
    *storage = dsc_static;
    *linkage = lkk_internal;
  }
}

// Compares the linkage recorded on the entity with the wanted one, updates the entity and its
// explicit mark, and reports at most one message 337 at the end.
void reconcile_language_linkage(symbol_entry* external_symbol, linkage_info* info, symbol_entry* symbol,
                                source_corresp* entity, const source_position& position) {
  if (info->linkage == lkk_none) return;
  uint8_t existing = entity_language_linkage(entity);
  uint8_t wanted = info->language_linkage;
  bool explicit_spec = info->explicit_language_linkage;
  // The mark that a linkage specification gave the entity's linkage lives on its external
  // record, which every declaration with linkage shares.
  bool marked = external_symbol && (external_symbol->value.extern_info->flags & xef_explicit_linkage);
  // Does nothing when the entity has no external record. `marked` was read earlier and keeps the
  // state from before this declaration.
  auto mark = [&](bool on) {
    if (!external_symbol) return;
    uint8_t& flags = external_symbol->value.extern_info->flags;
    flags = uint8_t(on ? flags | xef_explicit_linkage : flags & ~xef_explicit_linkage);
  };
  // `ds_note` stands for "nothing to report" until a branch raises it.
  diag_severity severity = ds_note;
  // The first declaration to settle a linkage simply records it.
  if (existing == llc_unset) {
    set_entity_language_linkage(entity, wanted);
    mark(explicit_spec);
  } else if (existing == wanted) {
    // Repeating the same linkage explicitly is an error only for a routine whose linkage is not
    // C++ and was not marked explicit before; the mark is set in either case.
    if (explicit_spec) {
      bool cplusplus_routine = symbol->kind == sk_routine && wanted == llc_cplusplus;
      if (!cplusplus_routine && !marked && symbol->kind == sk_routine) severity = ds_error;
      mark(true);
    }
  } else {
    // A differing linkage is reported only inside a linkage block, as an error for routines and
    // more mildly for variables.
    if (scope_stack[scope_depth].flags[4] & sf4_in_linkage_block) {
      bool routine = symbol->kind == sk_routine || symbol->kind == sk_member_function;
      severity = routine ? ds_error : warning_or_strict_severity();
    }
    // The new linkage wins if it is explicit over an unmarked one, or if either side is internal.
    // An entity already marked explicit otherwise keeps its linkage, even when the message is
    // issued.
    if ((explicit_spec && !marked) || existing == llc_internal || wanted == llc_internal) {
      // Without a linkage specification in force a change of linkage is silent: the linkage
      // reconciliation reported it already.
      set_entity_language_linkage(entity, wanted);
      mark(explicit_spec);
    }
  }
  if (severity != ds_note) {
    // The external record is preferred as the symbol to show; without one the prior declaration
    // serves.
    symbol_entry* earlier = external_symbol ? external_symbol : info->prior_decl;
    diag_with_symbol_at(severity, 337, &position, earlier);
  }
  if (cplusplus_mode() && wanted != llc_internal && wanted != llc_c) check_no_linkage_types(symbol, position);
}

bool variable_types_compatible(type_entry* a, type_entry* b) {
  return types_are_compatible(a, b, redeclared_variable_flags) != 0;
}

bool reconcile_variable_type(decl_parse_state* state) {
  symbol_entry* prior = state->entity;
  // The prior symbol may be of another kind; `variable` is then null, and the later steps update
  // just the state.
  variable_entry* variable = prior->kind == sk_variable ? prior->value.variable : nullptr;
  type_entry* declared = pa_type_as_written(variable, false, state->declared_type);
  if (cplusplus_mode()) check_pointed_exception_specification(state->prior_type, declared, prior, state->declarator_start_position);
  // Each declaration of an anonymous union makes a union type of its own.
  bool anonymous_union = variable && is_anonymous_union_object_type(state->prior_type) && type_is_class(declared);
  // Two such unions are never the same type, so they are compared by structure instead.
  bool compatible = anonymous_union ? class_types_structurally_equal(state->prior_type, declared)
                                    : variable_types_compatible(state->prior_type, declared);
  location_record& location = state->attribute_record.location;
  bool fixed_location = location.kind == lk_absolute || location.kind == lk_register;
  // A fixed location cannot be given to a variable that already has an initializer: the location
  // is dropped and the redeclaration treated as a type conflict, even if the types match.
  if (fixed_location && variable && variable->init_kind != vik_none) {
    location.kind = lk_none;
    compatible = false;
  }
  if (compatible && anonymous_union) {
    // One object: it keeps the union its members were entered from.
    state->declared_type = state->prior_type;
    return true;
  }
  if (compatible) {
    // For example `int a[];` followed by `int a[10];` gives `int[10]` to both the state and the
    // variable.
    type_entry* composite = declaration_composite_type(declared, state->prior_type);
    state->declared_type = composite;
    if (variable) variable->type = composite;
    return true;
  }
  // Older GNU modes accept types that differ only in top-level qualifiers: `int x;` then `const
  // int x;` draws a warning instead of an error.
  bool old_gnu = type_language.gnu_c_mode && type_language.gnu_version < 30000 &&
                 types_are_compatible(type_without_cv(declared), type_without_cv(state->prior_type),
                                      redeclared_object_flags);
  diag_with_symbol_at(old_gnu ? ds_warning : ds_error, 147, &state->declarator_start_position, prior);
  if (!old_gnu) return false;
  // The entity gets the union of both qualifier sets, here `const int`; the state and the variable
  // each add it to their own type.
  qualifier_set both = combine_qualifier_sets(cumulative_type_qualifiers(declared, false),
                                              cumulative_type_qualifiers(state->prior_type, false));
  state->declared_type = qualified_type_of(declared, both.qualifiers, both.extended);
  if (variable) variable->type = qualified_type_of(variable->type, both.qualifiers, both.extended);
  return true;
}

// Callers must have established compatibility first, since a mismatch is an internal failure here.
// `keep_new` and `keep_old` name the type object that must survive; with neither, the composite
// may replace it.
void reconcile_routine_types(routine_entry* routine, type_entry* new_type, bool keep_new, bool keep_old) {
  type_entry* old_type = routine->type;
  if (f_skip_typerefs(old_type) != f_skip_typerefs(new_type) &&
      !types_are_compatible(old_type, new_type, routine_reconciliation_flags))
    assertion_failed("reconcile_routine_types:", "types are not compatible");
  if (keep_new && keep_old) assertion_failed("reconcile_routine_types:", "can't preserve both types");
  // The C++ path looks only at `keep_new`; without it the old type stays.
  if (cplusplus_mode()) {
    reconcile_cplusplus_routine_types(routine, new_type, keep_new);
    return;
  }
  bool implicit_first = routine->flags[1] & rf1_implicitly_declared;
  if (keep_new) {
    // The new type object stays the routine's, and the composite's parameter information is
    // written into it.
    routine->type = new_type;
    merge_routine_type_into(new_type, declaration_composite_type(new_type, old_type));
  } else if (keep_old) {
    merge_routine_type_into(old_type, declaration_composite_type(old_type, new_type));
  } else if (!f_identical_types(old_type, new_type, 0)) {
    // The argument order counts, because `declaration_composite_type` examines the qualifiers of
    // its first type; after an implicit declaration the written type goes first.
    routine->type = implicit_first ? declaration_composite_type(new_type, old_type)
                                   : declaration_composite_type(old_type, new_type);
  }
  // What attributes gave either declaration's function type stays with the routine.
  for (type_entry* declared : {old_type, new_type})
    if (f_skip_typerefs(declared) != f_skip_typerefs(routine->type))
      routine->type = merge_routine_type_attributes(routine->type, declared);
}

// Both flags false means go on with the same routine and the type in `*prior_type_out`, which is
// read before any replacement.
void reconcile_c_routine_redeclaration(symbol_entry* prior, type_entry* new_type, bool is_definition,
                                       bool replace_type, int32_t message, const source_position& position,
                                       type_entry** prior_type_out, bool* error_out, bool* replaced_out) {
  routine_entry* routine = prior->value.routine;
  *error_out = *replaced_out = false;
  *prior_type_out = routine->type;
  routine_supplement* fresh = routine_type_supplement(new_type);
  routine_supplement* existing = routine_type_supplement(routine->type);
  // GNU mode tolerates an unprototyped declaration after a prototyped one if a looser comparison
  // succeeds; versions below 40000 get one further chance.
  if (type_language.gnu_c_mode && !(fresh->routine_flags & rf_prototyped) && (existing->routine_flags & rf_prototyped)) {
    bool compatible = (type_language.gnu_version < 40000 && types_are_compatible(routine->type, new_type, 0x401)) ||
                      types_are_compatible(routine->type, new_type, 0x201);
    if (compatible) {
      // A plain declaration costs the routine its prototype, with a warning.
      if (!is_definition && !replace_type) {
        diag_warning_with_symbol_at(1197, &position, prior);
        routine->type = new_type;
      } else if (fresh->routine_flags & rf_old_style_definition) {
        existing->routine_flags |= rf_old_style_definition;
      }
      return;
    }
  }
  // A conflict on the main routine is a hard error, not a discretionary one.
  diag_with_symbol_at(routine == main_routine ? ds_error : ds_discretionary_error, message, &position, prior);
  // A static routine is reused despite the conflict; any other makes the caller enter a new
  // routine.
  if (routine->storage_kind == dsc_static) {
    if (replace_type) {
      routine->type = new_type;
      *replaced_out = true;
    }
    return;
  }
  *error_out = true;
}

void check_identical_redeclared_types(bool use_2004_check, type_entry* a, type_entry* b,
                                      const source_position& position, const source_position& prior_position) {
  if (f_identical_types(a, b, misra_identity)) return;
  int32_t check = use_2004_check ? misra_identical_types_2004_check : misra_identical_types_1998_check;
  diag_with_position_and_types_at_if_enabled_forced(ds_discretionary_error, 2301, check, &position, &prior_position, a,
                                                    b);
}

type_entry* declaration_composite_type(type_entry* a, type_entry* b) {
  type_entry* composite = composite_type(a, b);
  // A routine type's copy is settled in the target's default code memory; when the
  // declarations named no memory the routine type itself is the composite.
  if (type_is_routine(composite) && no_qualifiers(cumulative_type_qualifiers(a, false)))
    return f_skip_typerefs(composite);
  // The composite of two unqualified types may come back wrapped in an unnamed level without
  // qualifiers, which the compatibility tests would not see through.
  while (composite->kind == tk_typeref && !composite->header.name) {
    // Peels one level at a time and stops at a level that adds qualifiers, so an unnamed `const`
    // level over `int` is kept.
    type_entry* inner = composite->typeref.referenced_type;
    qualifier_set outer_set = cumulative_type_qualifiers(composite, false);
    qualifier_set inner_set = cumulative_type_qualifiers(inner, false);
    if (outer_set.qualifiers != inner_set.qualifiers || outer_set.extended != inner_set.extended) break;
    composite = inner;
  }
  return composite;
}

void mark_symbol_referenced(symbol_entry* symbol) {
  symbol->flags_a |= sfa_referenced;
  // A variable carries a second mark, for the use of its value.
  if (symbol->kind == sk_variable) symbol->bytes[0] |= svu_value_used;
}
