/* The questions that tell an impossible class conversion from one the overload code does not
   make yet: a base-class relation between the classes, conversion functions of the source's
   class, converting constructors of the target's class. */
#include "compiler_core/parser/tqf/expr/class_conversions.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/exprutil/operand_checks.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/types/class_derivation.h"
#include "compiler_core/parser/tqf/types/conversion_checks.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

#include <string>

namespace {

bool callable_with_one_argument(routine_entry* routine) {
  routine_supplement* supplement = f_skip_typerefs(routine->type)->routine.supplement;
  param_type_entry* first = supplement->param_types;
  if (!first) return supplement->routine_flags & rf_ellipsis;
  return !first->next || first->next->default_arg;
}

bool derives_from(type_entry* derived, type_entry* base) {
  return find_base_class(f_skip_typerefs(derived), f_skip_typerefs(base)) != nullptr;
}

/* Whether the constructor, called with one argument, could take a value of `source` (a class
   without conversion functions, or any non-class type): only one user-defined conversion may
   take part, so a class parameter takes only objects of its class or of classes derived from
   it, and a class object reaches no other parameter. */
bool constructor_may_take(routine_entry* constructor, type_entry* source) {
  param_type_entry* first = f_skip_typerefs(constructor->type)->routine.supplement->param_types;
  if (!first) return true;
  type_entry* parameter = first->type;
  if (is_reference_type(parameter)) parameter = type_pointed_to(parameter);
  if (type_is_class(parameter)) {
    if (!type_is_class(source)) return false;
    type_entry* a = f_skip_typerefs(parameter);
    type_entry* b = f_skip_typerefs(source);
    return a == b || derives_from(source, parameter);
  }
  if (type_is_class(source)) return false;
  // An integer may be a null pointer constant.
  if (is_pointer_type(parameter) && type_is_integral(source)) return true;
  conversion_info info;
  clear_conversion_info(&info);
  return standard_conversion_is_possible(source, false, false, nullptr, parameter, false, false, 0, &info);
}

/* A constructor other than the class's copy constructors that can take a value of `source`. */
bool converting_constructor_for(type_entry* class_type, type_entry* source) {
  type_entry* skipped = f_skip_typerefs(class_type);
  class_supplement* supplement = skipped->class_type.supplement;
  if (!supplement || !supplement->scope) return false;
  for (routine_entry* routine = supplement->scope->routines; routine; routine = routine->next) {
    if (routine->special_kind != rsk_constructor || !callable_with_one_argument(routine)) continue;
    qualifier_set copied = empty_qualifier_set;
    if (is_copy_constructor(routine, skipped, &copied, true, true)) continue;
    if (constructor_may_take(routine, source)) return true;
  }
  return false;
}

}  // namespace

bool class_conversion_may_apply(type_entry* source, type_entry* target) {
  bool source_class = type_is_class(source);
  bool target_class = type_is_class(target);
  if (source_class && class_declares_conversion_functions(source)) return true;
  if (target_class && converting_constructor_for(target, source)) return true;
  return source_class && target_class && derives_from(source, target);
}

void require_no_class_conversion(type_entry* source, type_entry* target, const char* where) {
  if (!class_conversion_may_apply(source, target)) return;
  std::string text = std::string(where) + ": user-defined and derived-to-base conversions";
  not_built_yet(text.c_str());
}
