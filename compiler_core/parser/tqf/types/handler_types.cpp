/* A handler catches what its type matches: the type itself and, for a class, every class
   publicly derived from it, also through pointers and references. */
#include "compiler_core/parser/tqf/types/handler_types.h"

#include "compiler_core/parser/tqf/types/class_derivation.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

namespace {

type_entry* caught_type(type_entry* type) {
  type = f_skip_typerefs(type);
  if (type_is_reference(type)) type = f_skip_typerefs(type->pointer.pointed_to_type);
  return type_without_cv(type);
}

bool publicly_derived(type_entry* derived, type_entry* base) {
  if (!type_is_class(derived) || !type_is_class(base)) return false;
  base_class_entry* record = find_base_class(derived, base);
  if (!record) return false;
  derivation* way = principal_derivation(record);
  return way && way->access == 0;
}

}  // namespace

bool handler_catches_type(type_entry* earlier, type_entry* later) {
  type_entry* catcher = caught_type(earlier);
  type_entry* caught = caught_type(later);
  if (identical_types_strict(catcher, caught)) return true;
  if (publicly_derived(caught, catcher)) return true;
  if (!type_is_pointer_not_reference(catcher) || !type_is_pointer_not_reference(caught)) return false;
  type_entry* catcher_target = catcher->pointer.pointed_to_type;
  type_entry* caught_target = caught->pointer.pointed_to_type;
  // A pointer handler takes what converts to it: qualifiers may only be added.
  if (cv_qualifiers_of(caught_target) & ~cv_qualifiers_of(catcher_target)) return false;
  catcher_target = f_skip_typerefs(catcher_target);
  caught_target = f_skip_typerefs(caught_target);
  type_entry* to = type_without_cv(catcher_target);
  type_entry* from = type_without_cv(caught_target);
  return identical_types_strict(from, to) || publicly_derived(from, to);
}
