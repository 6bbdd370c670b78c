/*
 * Decides whether a construct that may throw is reported: settings and open try bodies are tested
 * first, then the enclosing routine, and the first test that rules a report out ends the check
 * silently.
 */
#include "compiler_core/parser/tqf/class_decl/nothrow_checks.h"

#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/lower_name/name_encoding.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

int32_t try_bodies_open = 0;

bool check_exception_escape_from_nothrow(const source_position& position, int32_t message) {
  if (!type_language.exceptions_enabled || !front_end_settings.nothrow_checks || try_bodies_open) return false;
  // A negative depth means there is no enclosing function, which must be ruled out before the
  // depth indexes scope_stack.
  if (function_scope_depth < 0 || instantiation_scope_depth != -1) return false;
  routine_entry* routine = scope_stack[function_scope_depth].assoc_routine;
  if (!routine || (scope_stack[scope_depth].flags[2] & sf2_template_context)) return false;
  if (!routine_type_is_nothrow(routine->type) && !routine_is_main(routine)) return false;
  if (pa_routine_is_nounwind(routine)) return false;
  diag_at(ds_discretionary_error, message, &position);
  return true;
}
