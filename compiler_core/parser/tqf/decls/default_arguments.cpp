/* Default arguments across declarations. A parameter keeps the default whichever declaration
   gave it; the checks compare the lists of two declarations of one routine position by
   position. */
#include "compiler_core/parser/tqf/decls/default_arguments.h"

#include "compiler_core/parser/tqf/decls/linkage.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/types/type_settings.h"
#include "compiler_core/parser/tqf/types/types.h"

namespace {

param_type_entry* params_of(type_entry* routine_type) { return routine_type_supplement(routine_type)->param_types; }

}  // namespace

// A default counts when either the expression pointer or the flag is present, so a parameter with
// a null `default_arg` and only the flag set still has one. Every check and the merge below ask
// through here.
bool parameter_has_default(const param_type_entry* param) {
  return param->default_arg || (param->flags_a & ptf_has_default_argument);
}

void check_default_argument_redeclaration(type_entry* new_type, type_entry* old_type, bool template_scope_allowed) {
  bool redefined = false;
  bool out_of_place = false;
  bool default_seen = false;
  // The lists are walked in step and the walk ends with the shorter one. With an earlier `f(int,
  // int)`, a new `f(int = 1, int)` sets `default_seen` at the first position and is out of place
  // at the second, where neither list has a default. Had the earlier one been `f(int, int = 2)`,
  // its default would fill that position and nothing is reported.
  param_type_entry* fresh = params_of(new_type);
  param_type_entry* earlier = params_of(old_type);
  for (; fresh && earlier; fresh = fresh->next, earlier = earlier->next) {
    if (parameter_has_default(fresh)) {
      if (parameter_has_default(earlier)) redefined = true;
      default_seen = true;
    } else if (parameter_has_default(earlier)) {
      default_seen = true;
    } else if (default_seen) {
      out_of_place = true;
    }
  }
  // The flags are turned into diagnostics only after the walk, so each number appears at most once
  // per redeclaration, though both may appear.
  if (redefined) {
    bool warning = type_language.gnu_cplusplus_mode && template_scope_allowed &&
                   scope_stack[scope_depth].kind == sk_template_declaration;
    diag_at(warning ? ds_warning : ds_error, 307, &curr_token.start);
  }
  if (out_of_place) diag_at(ds_error, 306, &curr_token.start);
}

void check_default_arguments_at_end(param_type_entry* params, const source_position& position) {
  bool default_seen = false;
  for (param_type_entry* param = params; param; param = param->next) {
    if (parameter_has_default(param)) {
      default_seen = true;
    } else if (default_seen) {
      // One report per list: later gaps after the same default stay silent.
      diag_at(ds_error, 306, &position);
      return;
    }
  }
}

void check_default_arguments_at_end_of_type(type_entry* routine_type) {
  check_default_arguments_at_end(params_of(routine_type), curr_token.start);
}

void register_default_argument_with_scope(param_type_entry* param) {
  if (!parameter_has_default(param)) assertion_failed("register_default_argument_with_scope:", "no default");
}

void merge_default_arguments(type_entry* kept, type_entry* other) {
  param_type_entry* target = params_of(kept);
  param_type_entry* source = params_of(other);
  for (; target && source; target = target->next, source = source->next) {
    // A default already in `kept` wins, even when `other` has one at the same position.
    if (parameter_has_default(target) || !parameter_has_default(source)) continue;
    target->default_arg = source->default_arg;
    // Only the default bit is carried over; the target's other flags stay its own. Copying it
    // matters when the source has the flag but no expression.
    target->flags_a |= uint8_t(source->flags_a & ptf_has_default_argument);
  }
}
