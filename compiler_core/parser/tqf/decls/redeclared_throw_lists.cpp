/* Redeclarations and their throw lists: the lists are compared type by type;
   the first type one of them lacks opens the message and each missing type is a note. */
#include "compiler_core/parser/tqf/decls/redeclared_throw_lists.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/folding/fold_settings.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/lexical/generalized_identifiers.h"
#include "compiler_core/parser/tqf/symbol_refs/symbol_refs.h"
#include "compiler_core/parser/tqf/symbol_tbl/special_members.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"
#include "compiler_core/parser/tqf/types/types.h"

namespace {

// The notes tell which side lacks a type: 538 for one the earlier list omitted, 539 for one the
// later list omits, and 537 when the earlier list is empty.
constexpr int32_t note_no_exceptions = 537;
constexpr int32_t note_previously_omitted = 538;
constexpr int32_t note_omitted_here = 539;

// An empty list yields false, so each type of the other list counts as missing.
bool lists_type(const exception_spec_entry* spec, type_entry* type) {
  for (exception_spec_type_entry* entry = spec->types; entry; entry = entry->next)
    if (identical_types_strict(entry->type, type)) return true;
  return false;
}

/* The notes for the types of `from` that `other` lacks, the group opened at the first. */
void note_missing_types(const exception_spec_entry* from, const exception_spec_entry* other, int32_t note,
                        symbol_entry* symbol, const source_position& position, bool* opened) {
  for (exception_spec_type_entry* entry = from->types; entry; entry = entry->next) {
    if (lists_type(other, entry->type)) continue;
    // `opened` is shared by the two calls that compare the lists in either direction, so their
    // notes land in one group; the caller must close it if it was opened.
    if (!*opened)
      open_diag_group_error_with_string_and_symbol_at(ec_incompatible_exception_specification, &position, ":", symbol);
    *opened = true;
    add_diag_group_note_with_type(note, entry->type);
  }
}

/* `routine` is null for a variable pointing to routines. */
void report_omitted_throw_list(symbol_entry* symbol, const routine_entry* routine, const source_position& position) {
  // Allocation operators get a milder severity as long as they are not defined; a routine that is
  // defined, or is none of these operators, gets an error.
  bool allocation = routine && routine->special_kind == rsk_operator &&
                    is_allocation_operator_kind(routine->special.operator_kind);
  bool defined = symbol->flags_a & sfa_defined;
  diag_severity severity = ds_error;
  if (allocation && !defined) severity = warning_or_strict_severity();
  diag_with_symbol_at(severity, ec_omitted_exception_specification, &position, symbol);
}

/* The throw list of routine type `later` against that of `earlier`. */
void compare_throw_lists(type_entry* earlier, type_entry* later, symbol_entry* symbol, const routine_entry* routine,
                         const source_position& position) {
  // Typedef levels hide the routine kind, so both types are stripped before the test; a pair that
  // is not two routine types is ignored.
  earlier = f_skip_typerefs(earlier);
  later = f_skip_typerefs(later);
  if (earlier->kind != tk_routine || later->kind != tk_routine) return;
  // Dependent types cannot be compared before their template arguments are known.
  if (type_is_template_dependent(earlier) || type_is_template_dependent(later)) return;
  // A null specification means no throw list was written, whereas one with null `types` is an
  // empty `throw()`; the branches below depend on that difference.
  exception_spec_entry* before = earlier->routine.supplement->exception_spec;
  exception_spec_entry* now = later->routine.supplement->exception_spec;
  if (before && !now) {
    report_omitted_throw_list(symbol, routine, position);
  } else if (!before && now) {
    diag_with_string_and_symbol_at(ds_error, ec_incompatible_exception_specification, &position, "", symbol);
  } else if (before && now && before->types) {
    // Earlier `throw(A, B)` against later `throw(B, C)`: the first call notes C as previously
    // omitted, the second notes A as omitted here. The same types in another order open no group.
    bool opened = false;
    note_missing_types(now, before, note_previously_omitted, symbol, position, &opened);
    note_missing_types(before, now, note_omitted_here, symbol, position, &opened);
    if (opened) close_diag_group();
  } else if (before && now && now->types) {
    // Earlier `throw()` against a later list with types: a single note replaces the listing of
    // each type. Two empty lists agree and reach no branch.
    open_diag_group_error_with_string_and_symbol_at(ec_incompatible_exception_specification, &position, ":", symbol);
    add_diag_group_note(note_no_exceptions);
    close_diag_group();
  }
}

/* Steps both types to what they point to (a reference is a pointer here) or to their member
   types; false when they are not pointers or pointers to members alike. */
bool step_to_pointed_types(type_entry** earlier, type_entry** later) {
  type_entry* a = f_skip_typerefs(*earlier);
  type_entry* b = f_skip_typerefs(*later);
  // The caller's pointers are changed only on success, and by one level, so a pointer to a pointer
  // to a routine is later dropped by the routine test in `compare_throw_lists`.
  if (a->kind != b->kind) return false;
  if (a->kind == tk_pointer) {
    *earlier = a->pointer.pointed_to_type;
    *later = b->pointer.pointed_to_type;
    return true;
  }
  if (a->kind == tk_ptr_to_member) {
    *earlier = a->ptr_to_member.member_type;
    *later = b->ptr_to_member.member_type;
    return true;
  }
  return false;
}

}  // namespace

// Compares against the type the routine holds now, so it has to run before a redeclaration
// replaces or merges that type.
void check_exception_specification(type_entry* type, symbol_entry* symbol, const source_position& position) {
  if (!type_language.exceptions_enabled || !symbol) return;
  if (symbol->kind != sk_routine && symbol->kind != sk_member_function) return;
  routine_entry* routine = symbol->value.routine;
  // A routine the compiler declared itself has no written throw list to be held to.
  if (!routine || (routine->flags[3] & routine_compiler_declared)) return;
  compare_throw_lists(routine->type, type, symbol, routine, position);
}

void check_pointed_exception_specification(type_entry* earlier, type_entry* type, symbol_entry* symbol,
                                           const source_position& position) {
  if (!type_language.exceptions_enabled || !symbol) return;
  // The parameters are local copies, so the step does not affect the caller's types.
  if (!step_to_pointed_types(&earlier, &type)) return;
  // With a null routine the allocation operator exception cannot apply, and an omitted list is an
  // error.
  compare_throw_lists(earlier, type, symbol, nullptr, position);
}
