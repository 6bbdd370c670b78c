/* The one-type traits. A type that is no class answers by its kind alone. A class answers from
   its special members as the class declarations left them: a class copied trivially copies
   without throwing, and otherwise a nothrow question is answered yes when every member asked
   about needs no call or throws nothing. */
#include "compiler_core/parser/tqf/folding/type_traits.h"

#include "compiler_core/parser/tqf/class_decl/class_def_state.h"
#include "compiler_core/parser/tqf/class_decl/class_summary.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/symbol_tbl/overload_sets.h"
#include "compiler_core/parser/tqf/symbol_tbl/special_members.h"
#include "compiler_core/parser/tqf/types/class_derivation.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/types.h"

namespace {

bool trivial_or_nothrow(routine_entry* routine) {
  return (routine->flags[3] & routine_trivial) || routine_type_has_empty_throw_list(routine->type);
}

bool is_copy_assignment(routine_entry* routine, type_entry* class_type) {
  bool by_reference = false;
  bool names_base = false;
  qualifier_set referenced = empty_qualifier_set;
  return special_member_hooks.is_copy_assignment_operator(routine, class_type, &by_reference, &referenced,
                                                          &names_base) &&
         !names_base;
}

bool is_own_copy_constructor(routine_entry* routine, type_entry* class_type) {
  qualifier_set source = empty_qualifier_set;
  return is_copy_constructor(routine, class_type, &source, false, false);
}

/* Every member of the kind the test picks is trivial or throws nothing; so when there is none. */
bool picked_members_nothrow(symbol_entry* members, type_entry* class_type,
                            bool (*picks)(routine_entry*, type_entry*)) {
  for (routine_entry* routine : member_function_routines(members))
    if (picks(routine, class_type) && !trivial_or_nothrow(routine)) return false;
  return true;
}

/* Without constructors the class is built without a call; with some, a default one must be
   among them, and every default one trivial or throwing nothing. */
bool default_construction_nothrow(class_symbol_supplement* info) {
  if (!info->constructor) return true;
  bool found = false;
  for (routine_entry* routine : member_function_routines(info->constructor)) {
    if (!constructor_is_default(routine, false)) continue;
    if (!trivial_or_nothrow(routine)) return false;
    found = true;
  }
  return found;
}

bool trivially_default_constructed(type_entry* class_type) {
  bool ambiguous = false;
  bool no_call_needed = false;
  find_default_constructor(class_type, &ambiguous, &no_call_needed);
  return !ambiguous && no_call_needed;
}

routine_entry* destructor_of(class_symbol_supplement* info) {
  return info->destructor ? info->destructor->value.routine : nullptr;
}

type_entry* class_or_null(type_entry* type) {
  type_entry* skipped = f_skip_typerefs(type_or_innermost_element_type(type));
  return is_class_kind(skipped->kind) ? skipped : nullptr;
}

bool direct_base(const base_class_entry* base) { return base->base_flags & bcf_direct; }

/* Whether the class or one of its bases holds a nonstatic data member. */
bool holds_data(type_entry* class_type) {
  if (class_type->class_type.fields) return true;
  for (base_class_entry* base = class_type->class_type.supplement->base_classes; base; base = base->next)
    if (direct_base(base) && holds_data(f_skip_typerefs(base->base_class_type))) return true;
  return false;
}

/* No virtual function or base; bases and members of standard layout too; every member of one
   access; the data members in one class of the hierarchy; and no empty base of the first
   member's type, which would have to share its address. */
bool standard_layout_class(type_entry* class_type) {
  if (type_is_polymorphic_class(class_type)) return false;
  field_entry* first = class_type->class_type.fields;
  bool data_seen = first != nullptr;
  for (base_class_entry* base = class_type->class_type.supplement->base_classes; base; base = base->next) {
    if (base->base_flags & bcf_virtual) return false;
    if (!direct_base(base)) continue;
    type_entry* base_class = f_skip_typerefs(base->base_class_type);
    if (!standard_layout_class(base_class)) return false;
    if (holds_data(base_class)) {
      if (data_seen) return false;
      data_seen = true;
    } else if (first && class_or_null(first->type) == base_class) {
      return false;
    }
  }
  for (field_entry* field = first; field; field = field->next) {
    if (member_access_of(field->header) != member_access_of(first->header)) return false;
    type_entry* member_class = class_or_null(field->type);
    if (member_class && !standard_layout_class(member_class)) return false;
  }
  return true;
}

bool class_trait_holds(uint8_t code, type_entry* class_type) {
  class_symbol_supplement* info = class_info_of(class_type);
  if (!info) assertion_failed("fold_type_trait:", "class without its information");
  uint8_t copies = class_summary(info, 0);
  uint8_t kinds = class_summary(info, 1);
  routine_entry* destructor = destructor_of(info);
  switch (code) {
    case bqc_has_nothrow_assign:
      return (copies & css0_trivial_copy_assignment) ||
             picked_members_nothrow(info->assignment_operator, class_type, is_copy_assignment);
    case bqc_has_nothrow_constructor: return default_construction_nothrow(info);
    case bqc_has_nothrow_copy:
      return (copies & css0_trivial_copy_constructor) ||
             picked_members_nothrow(info->constructor, class_type, is_own_copy_constructor);
    case bqc_has_trivial_assign: return copies & css0_trivial_copy_assignment;
    case bqc_has_trivial_constructor: return trivially_default_constructed(class_type);
    case bqc_has_trivial_copy: return copies & css0_trivial_copy_constructor;
    case bqc_has_trivial_destructor: return kinds & css1_trivial_destructor;
    case bqc_has_user_destructor: return destructor && !(destructor->flags[3] & routine_compiler_declared);
    case bqc_has_virtual_destructor: return destructor && (destructor->member_flags & rmf_virtual);
    case bqc_is_abstract: return type_is_abstract_class(class_type);
    case bqc_is_class: return class_type->kind != tk_union;
    case bqc_is_empty: return class_type->class_type.supplement->layout_flags & clf_empty;
    case bqc_is_enum: return false;
    case bqc_is_pod: return kinds & css1_pod;
    case bqc_is_polymorphic: return type_is_polymorphic_class(class_type);
    case bqc_is_union: return class_type->kind == tk_union;
    case bqc_is_trivial:
      return trivially_default_constructed(class_type) && (copies & css0_trivial_copy_constructor) &&
             (copies & css0_trivial_copy_assignment) && (kinds & css1_trivial_destructor);
    case bqc_is_standard_layout: return standard_layout_class(class_type);
    default: assertion_failed("fold_type_trait:", "bad trait");
  }
}

bool nonclass_trait_holds(uint8_t code, type_entry* type) {
  switch (code) {
    case bqc_has_nothrow_assign:
    case bqc_has_nothrow_constructor:
    case bqc_has_nothrow_copy:
    case bqc_has_trivial_assign:
    case bqc_has_trivial_constructor:
    case bqc_has_trivial_copy:
    case bqc_has_trivial_destructor:
    case bqc_is_pod: return true;
    case bqc_has_user_destructor:
    case bqc_has_virtual_destructor:
    case bqc_is_abstract:
    case bqc_is_class:
    case bqc_is_empty:
    case bqc_is_polymorphic:
    case bqc_is_union: return false;
    case bqc_is_enum: return type_is_enum(type);
    case bqc_is_trivial:
    case bqc_is_standard_layout: return type_is_object(type);
    default: assertion_failed("fold_type_trait:", "bad trait");
  }
}

/* The traits an array answers as its elements do: its elements are built, copied, assigned and
   destroyed one by one. The kind traits ask about the array itself, which is no class. */
bool answered_by_elements(uint8_t code) {
  bool special_member_trait = code >= bqc_has_nothrow_assign && code <= bqc_has_trivial_destructor;
  return special_member_trait || code == bqc_is_pod || code == bqc_is_trivial || code == bqc_is_standard_layout;
}

/* The traits that may be asked of a class not yet complete. */
bool answered_while_incomplete(uint8_t code) {
  return code == bqc_is_class || code == bqc_is_enum || code == bqc_is_union;
}

}  // namespace

bool type_trait_holds(uint8_t code, type_entry* type, bool* incomplete) {
  *incomplete = false;
  if (answered_by_elements(code)) type = type_or_innermost_element_type(type);
  type_entry* skipped = f_skip_typerefs(type);
  if (!is_class_kind(skipped->kind)) return nonclass_trait_holds(code, skipped);
  if (answered_while_incomplete(code)) return class_trait_holds(code, skipped);
  if (type_is_incomplete(skipped)) {
    *incomplete = true;
    return false;
  }
  return class_trait_holds(code, skipped);
}
