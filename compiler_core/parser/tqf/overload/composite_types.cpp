/* Composite pointed-to types. A routine type takes no qualifiers, so a pair with exactly one
   routine keeps the first type as it is. */
#include "compiler_core/parser/tqf/overload/composite_types.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

type_entry* combine_pointed_to_qualifiers(type_entry* t1, type_entry* t2) {
  if (type_is_routine(t1) != type_is_routine(t2)) return t1;
  qualifier_set own = restrict_qualifiers(cumulative_type_qualifiers(t1, false), tq_cvr);
  qualifier_set other = cumulative_type_qualifiers(t2, false);
  type_entry* bare = unqualified_type(f_skip_typerefs(t1));
  qualifier_set combined = combine_qualifier_sets(own, other);
  if (no_qualifiers(combined)) return bare;
  return qualified_type_of(bare, combined.qualifiers, combined.extended);
}

type_entry* make_composite_pointer_type(type_entry* t1, type_entry* t2) {
  return make_pointer_type(combine_pointed_to_qualifiers(t1, t2), false, false);
}

type_entry* make_composite_reference_type(type_entry* reference, type_entry* t2) {
  if (!type_is_reference(reference)) diag_internal_error("make_composite_reference_type: not a reference type");
  return make_lvalue_reference_type(combine_pointed_to_qualifiers(type_pointed_to(reference), t2));
}
