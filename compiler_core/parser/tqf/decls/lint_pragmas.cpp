#include "compiler_core/parser/tqf/decls/lint_pragmas.h"

#include "compiler_core/parser/tqf/pragma/pragma.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/types.h"

bool take_lint_pragma(uint8_t kind, int32_t* count) {
  pragma_kind_description* description = nullptr;
  pending_pragma* taken = take_scope_pragmas_of_kind(kind, nullptr, nullptr, false, &description);
  if (!taken) return false;
  // The loop overwrites the count each time, so of counts 2 and 3 the later 3 remains.
  if (count)
    for (pending_pragma* pragma = taken; pragma; pragma = pragma->next) *count = pragma->varargs_count;
  free_pragma_list(taken);
  return true;
}

void take_routine_format_pragmas(routine_entry* routine) {
  routine_supplement* supplement = f_skip_typerefs(routine->type)->routine.supplement;
  int32_t count = 0;
  if (take_lint_pragma(pragma_argsused, &count)) supplement->flags |= rsf_arguments_used;
  if (!(supplement->routine_flags & rf_prototyped) && take_lint_pragma(pragma_varargs, &count))
    supplement->checked_argument_count = int16_t(count);
}
