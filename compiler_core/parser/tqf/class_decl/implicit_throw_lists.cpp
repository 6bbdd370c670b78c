/* What implicit special members may throw. A subobject whose class needs no call
   for the operation throws nothing; the list is made when the first callee with a list of its
   own is merged, so a class without such subobjects keeps "may throw anything". */
#include "compiler_core/parser/tqf/class_decl/implicit_throw_lists.h"

#include "compiler_core/parser/tqf/class_decl/class_summary.h"
#include "compiler_core/parser/tqf/class_decl/copy_constructor_selection.h"
#include "compiler_core/parser/tqf/class_decl/implicit_members.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/symbol_tbl/special_members.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_queries.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

namespace {

/* The qualifiers of the object a one-parameter special member copies from. */
qualifier_set source_qualifiers(const routine_entry* routine) {
  param_type_entry* param = f_skip_typerefs(routine->type)->routine.supplement->param_types;
  if (!param || !is_lvalue_reference_type(param->type)) return empty_qualifier_set;
  return cumulative_type_qualifiers(type_pointed_to(param->type), false);
}

/* The member of `subobject` that the implicit `routine` calls for it; null when none is
   called. `ambiguous` tells that no single one could be chosen. */
routine_entry* corresponding_member(const routine_entry* routine, type_entry* subobject, bool* ambiguous) {
  *ambiguous = false;
  bool copies = f_skip_typerefs(routine->type)->routine.supplement->param_types != nullptr;
  symbol_entry* found = nullptr;
  switch (routine->special_kind) {
    case rsk_constructor:
      if (copies) {
        bool overload_error = false;
        routine_entry* copy = select_copy_constructor(subobject, source_qualifiers(routine), ambiguous, &overload_error);
        return *ambiguous ? nullptr : copy;
      } else {
        bool no_call_needed = false;
        found = find_default_constructor(subobject, ambiguous, &no_call_needed);
      }
      break;
    case rsk_destructor: found = class_info_of(subobject)->destructor; break;
    case rsk_operator: {
      bool by_value = false;
      uint8_t memory = memory_of_qualifiers(f_skip_typerefs(routine->type)->routine.supplement->this_qualifiers);
      found = select_copy_assignment_operator(subobject, source_qualifiers(routine), memory, ambiguous, &by_value);
      break;
    }
    default: assertion_failed("compute_implicit_throw_list:", "not a special member");
  }
  if (!found || *ambiguous) return nullptr;
  if (found->kind != sk_member_function) assertion_failed("merge_throw_list:", "callee is no member function");
  return found->value.routine;
}

/* Adds what the callee throws to the implicit routine's list; false when the callee may throw
   anything. */
bool merge_throw_list(const routine_entry* callee, routine_supplement* implicit, const source_position& position) {
  exception_spec_entry* thrown = f_skip_typerefs(callee->type)->routine.supplement->exception_spec;
  if (!thrown) return false;
  if (!implicit->exception_spec) {
    implicit->exception_spec = alloc_list_with_range();
    implicit->exception_spec->range = {position, position};
  }
  for (exception_spec_type_entry* entry = thrown->types; entry; entry = entry->next) {
    exception_spec_type_entry** link = &implicit->exception_spec->types;
    while (*link && !identical_types_strict((*link)->type, entry->type)) link = &(*link)->next;
    if (*link) continue;
    exception_spec_type_entry* copy = alloc_exception_specification_type();
    copy->type = entry->type;
    copy->position = position;
    *link = copy;
  }
  return true;
}

}  // namespace

void compute_implicit_throw_list(routine_entry* routine, type_entry* class_type) {
  if (!type_language.exceptions_enabled) assertion_failed("compute_implicit_throw_list:", "no exceptions");
  routine_supplement* implicit = f_skip_typerefs(routine->type)->routine.supplement;
  for (type_entry* subobject : subobject_classes(class_type)) {
    bool ambiguous = false;
    routine_entry* callee =
        type_uses_template_param(subobject) ? nullptr : corresponding_member(routine, subobject, &ambiguous);
    bool anything = type_uses_template_param(subobject) || ambiguous ||
                    (callee && !merge_throw_list(callee, implicit, class_type->header.position));
    if (anything) {
      implicit->exception_spec = nullptr;
      return;
    }
  }
}
