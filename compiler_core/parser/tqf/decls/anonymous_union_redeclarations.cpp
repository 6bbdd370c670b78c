/*
 * Decides whether two separately declared union types describe the same anonymous object, although
 * type identity would keep them apart. The structural comparison walks both field lists in step
 * and calls itself again for nested anonymous members, while ordinary fields go to the
 * identical-types test.
 */
#include "compiler_core/parser/tqf/decls/anonymous_union_redeclarations.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

#include <cstring>

namespace {

// Two null names agree, so unnamed members can match each other; a null name never matches a
// spelled one.
bool same_name(const char* a, const char* b) { return a == b || (a && b && std::strcmp(a, b) == 0); }

bool same_class_qualifiers(const class_supplement* a, const class_supplement* b) {
  if (!a || !b) return a == b;
  return same_qualifiers(a->class_qualifiers, b->class_qualifiers);
}

bool fields_agree(field_entry* a, field_entry* b) {
  if (!same_name(a->header.name, b->header.name) || a->offset != b->offset || a->bit_size != b->bit_size ||
      a->bit_offset != b->bit_offset || a->flags != b->flags)
    return false;
  // A nested anonymous member also gets a fresh type per declaration, so an identity test would
  // reject matching unions here.
  if (a->flags & ff_anonymous_member) return class_types_structurally_equal(a->type, b->type);
  return f_identical_types(a->type, b->type, 0) != 0;
}

}  // namespace

bool is_anonymous_union_object_type(type_entry* type) {
  type = f_skip_typerefs(type);
  return type->kind == tk_union && !type->header.name && type->class_type.supplement &&
         (type->class_type.supplement->layout_flags & clf_anonymous_object_declared);
}

bool class_types_structurally_equal(type_entry* a, type_entry* b) {
  // Qualifiers are compared before the typedefs are skipped, since the skipped types no longer
  // show what a typedef added.
  if (!same_qualifiers(cumulative_type_qualifiers(a, false), cumulative_type_qualifiers(b, false))) return false;
  a = f_skip_typerefs(a);
  b = f_skip_typerefs(b);
  if (!is_class_kind(a->kind) || !is_class_kind(b->kind))
    assertion_failed("class_types_structurally_equal:", "not a class type");
  if (a == b) return true;
  if (a->kind != b->kind || !same_name(a->header.name, b->header.name)) return false;
  if (!same_class_qualifiers(a->class_type.supplement, b->class_type.supplement)) return false;
  field_entry* first = a->class_type.fields;
  field_entry* second = b->class_type.fields;
  for (; first && second; first = first->next, second = second->next)
    if (!fields_agree(first, second)) return false;
  // Both lists must end together: with two fields against three, the loop stops with `second`
  // still set and the answer is false.
  return !first && !second;
}
