/* The choice among copy constructors is the one overload resolution makes for a single lvalue
   of the class: binding to a reference to a less qualified class is the better conversion, so
   of the constructors that can bind the source, one whose qualifiers are contained in every
   other's wins. */
#include "compiler_core/parser/tqf/class_decl/copy_constructor_selection.h"

#include "compiler_core/parser/tqf/class_decl/class_summary.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"

namespace {

bool contains(uint32_t outer, uint32_t inner) { return (outer & inner) == inner; }

}  // namespace

routine_entry* select_copy_constructor(type_entry* class_type, qualifier_set qualifiers, bool* ambiguous,
                                       bool* overload_error) {
  *ambiguous = false;
  *overload_error = false;
  class_symbol_supplement* info = class_info_of(class_type);
  symbol_entry* constructors = info ? info->constructor : nullptr;
  if (!constructors) return nullptr;
  uint32_t source = qualifiers.qualifiers & tq_cv;
  routine_entry* best = nullptr;
  uint32_t best_qualifiers = 0;
  bool tie = false;
  bool overloaded = constructors->kind == sk_overloaded_function;
  for (symbol_entry* member = overloaded ? constructors->value.first_overload : constructors; member;
       member = overloaded ? member->next : nullptr) {
    if (member->kind != sk_member_function) continue;
    routine_entry* routine = member->value.routine;
    qualifier_set bound = empty_qualifier_set;
    if (!is_copy_constructor(routine, f_skip_typerefs(class_type), &bound, false, false)) continue;
    uint32_t taken = bound.qualifiers & tq_cv;
    if (!contains(taken, source)) continue;
    if (!best || (contains(best_qualifiers, taken) && taken != best_qualifiers)) {
      best = routine;
      best_qualifiers = taken;
      tie = false;
    } else if (!contains(taken, best_qualifiers) || taken == best_qualifiers) {
      tie = true;
    }
  }
  if (tie) {
    *ambiguous = true;
    return nullptr;
  }
  return best;
}
