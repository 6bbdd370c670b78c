/* The copy constructor a temporary would be given: one whose reference binds an rvalue, so a
   reference to const (not volatile) or an rvalue reference; all such constructors bind it
   equally well, so two are ambiguous. A constructor taking a reference to non-const is no
   candidate, but when it is the only copy constructor the message names it. */
#include "compiler_core/parser/tqf/expr/elided_copies.h"

#include "compiler_core/parser/tqf/class_decl/class_summary.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/folding/fold_settings.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/symbol_refs/symbol_refs.h"
#include "compiler_core/parser/tqf/symbol_tbl/access.h"
#include "compiler_core/parser/tqf/symbol_tbl/special_members.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

namespace {

// Each pointer keeps the first constructor found of its kind, so it identifies the constructor
// only while the matching count is 1.
struct copy_constructors {
  symbol_entry* taking_rvalue = nullptr;
  int taking_rvalue_count = 0;
  symbol_entry* refusing_rvalue = nullptr;
  int refusing_rvalue_count = 0;
};

// Sorts the copy constructors of the class by whether an rvalue can bind to their parameter. A
// class without class info or constructors gives null pointers and zero counts.
copy_constructors copy_constructors_of(type_entry* class_type) {
  copy_constructors found;
  class_symbol_supplement* info = class_info_of(class_type);
  symbol_entry* constructors = info ? info->constructor : nullptr;
  bool overloaded = constructors && constructors->kind == sk_overloaded_function;
  // A lone constructor is visited once and its `next` is not followed; only an overload set is
  // walked as a list.
  for (symbol_entry* member = overloaded ? constructors->value.first_overload : constructors; member;
       member = overloaded ? member->next : nullptr) {
    if (member->kind != sk_member_function) continue;
    routine_entry* routine = member->value.routine;
    qualifier_set bound = empty_qualifier_set;
    bool rvalue_references = type_language.rvalue_references_enabled;
    if (!is_copy_constructor(routine, class_type, &bound, rvalue_references, false)) continue;
    // The test is for equality, so const alone passes, while const volatile, volatile and no
    // qualifier all count as refusing.
    bool takes_rvalue = (rvalue_references && first_param_is_rvalue_reference(routine)) ||
                        (bound.qualifiers & tq_cv) == tq_const;
    if (takes_rvalue) {
      if (!found.taking_rvalue) found.taking_rvalue = member;
      ++found.taking_rvalue_count;
    } else {
      if (!found.refusing_rvalue) found.refusing_rvalue = member;
      ++found.refusing_rvalue_count;
    }
  }
  return found;
}

}  // namespace

bool check_elided_copy_constructor(type_entry* class_type, const source_position& position) {
  if (!strict_mode && !lexical_settings.strict_warnings) return true;
  type_entry* object_class = f_skip_typerefs(class_type);
  // An erroneous type gets no further message, and a class copied bitwise calls no constructor
  // that could be checked.
  if (type_is_error(object_class) || class_copies_bitwise(object_class)) return true;
  diag_severity severity = strict_severity_or(ds_error);
  // Below this severity the message is still given but the answer stays true, so the caller
  // carries on.
  bool stops = severity >= ds_discretionary_error;
  copy_constructors found = copy_constructors_of(object_class);
  // Two or more candidates are ambiguous whatever their access, so this comes before the access
  // check, which needs a single constructor.
  if (found.taking_rvalue_count > 1) {
    diag_with_type_at(severity, ec_ambiguous_copy_constructor, &position, object_class);
    return !stops;
  }
  if (!found.taking_rvalue) {
    // With exactly one refusing constructor the message can name it; with none, or with two, it
    // names the class instead.
    if (found.refusing_rvalue_count == 1)
      diag_with_symbol_at(severity, ec_uncallable_elided_cctor, &position, found.refusing_rvalue);
    else
      diag_with_type_at(severity, ec_no_suitable_copy_constructor, &position, object_class);
    return !stops;
  }
  if (symbol_is_accessible(found.taking_rvalue)) return true;
  diag_with_symbol_at(severity, ec_inaccessible_elided_cctor, &position, found.taking_rvalue);
  return !stops;
}
