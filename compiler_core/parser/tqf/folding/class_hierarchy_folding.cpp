/* Folding along the class hierarchy. A base subobject lies at a fixed offset in its derived
   class, except a virtual base, whose place only the complete object decides: a conversion
   through a virtual base folds only when the object is known to be complete. */
#include "compiler_core/parser/tqf/folding/class_hierarchy_folding.h"

#include "compiler_core/parser/tqf/const_ints/const_ints.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/fe_message_delivery.h"
#include "compiler_core/parser/tqf/folding/address_constants.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/symbol_tbl/access.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_queries.h"

namespace {

/* Issues a message about classes now, or hands its number back to the caller. */
void issue_or_hand_back(diag_severity severity, int32_t number, const source_position* position,
                        const type_entry* first, const type_entry* second, int32_t* message_or_null) {
  // A null message_or_null means the message goes out now, with as many class names as were given.
  // Callers fill `first` before `second`, so testing `second` first picks the fullest form.
  if (message_or_null) {
    // The first number stored wins: a later message leaves a nonzero slot alone. This relies on
    // the owner of the slot clearing it beforehand, as type_change_constant_full does with its
    // own.
    if (!*message_or_null) *message_or_null = number;
  } else if (second) {
    diag_with_types_at(severity, number, position, first, second);
  } else if (first) {
    diag_with_type_at(severity, number, position, first);
  } else {
    diag_at(severity, number, position);
  }
}

/* A step through an inaccessible base is a discretionary error: handed back only when the
   console counts it as an error, otherwise issued at the level the user chose. */
void report_inaccessible_base(int32_t number, const source_position* position, type_entry* base,
                              int32_t* message_or_null) {
  // When the caller wants the number but the message does not count as an error, dropping the
  // pointer makes issue_or_hand_back print the message here. The caller then sees no number and
  // carries on with the conversion.
  if (message_or_null && !forward_fe_message(uint32_t(number), ds_discretionary_error, position))
    message_or_null = nullptr;
  issue_or_hand_back(ds_discretionary_error, number, position, base, nullptr, message_or_null);
}

/* The offset of the base in its derived class: the sum of the steps, none of them virtual. */
uint64_t offset_along_path(const base_class_entry* base, const char* virtual_step_error) {
  // Steps of 8 and then 16 add up to 24. Callers must turn virtual steps away beforehand, because
  // for such a step there is no fixed distance to add; meeting one here is an internal error with
  // the caller's text.
  uint64_t offset = 0;
  for (const derivation_path_node* node = principal_path_of(base); node; node = node->next) {
    if (node->base->base_flags & bcf_virtual) diag_internal_error(virtual_step_error);
    offset += node->base->offset;
  }
  return offset;
}

// Typedefs are skipped so that the class itself comes back, ready for the identity test and the
// base lookup in virtual_base_offset.
type_entry* class_pointed_to(type_entry* pointer) { return f_skip_typerefs(type_pointed_to(pointer)); }

/* The class of the complete object a pointer constant points to, when it is known. */
type_entry* complete_class_of(constant_entry* pointer) {
  // An expression, when the constant carries one, takes precedence over the address, and its
  // answer is final even if it is null. Without one, only the address of a variable tells the
  // complete type; other constants give null, meaning unknown.
  if (pointer->expr) return complete_object_type_of_pointer(pointer->expr, false);
  if (pointer->kind == ck_address && pointer->address.address_kind == ak_variable)
    return static_cast<variable_entry*>(pointer->address.entity)->type;
  return nullptr;
}

/* Where the virtual base lies when `pointer` points to a complete object of its class. */
bool virtual_base_offset(constant_entry* pointer, type_entry* virtual_base, uint64_t* offset) {
  type_entry* complete = complete_class_of(pointer);
  type_entry* pointed_class = class_pointed_to(pointer->type);
  // If the complete object is of a further derived class, that class may place the virtual base
  // elsewhere, so the offset recorded for the pointed-to class holds only when the two classes are
  // the same.
  if (!complete || !f_identical_types(f_skip_typerefs(complete), pointed_class, 0)) return false;
  base_class_entry* record = find_base_class(pointed_class, virtual_base);
  if (!record) return false;
  *offset = get_pointer_offset(pointer).value + record->offset;
  return true;
}

/* The class with the qualifiers of the target, which only a typedef or array carries. */
type_entry* qualified_like_target(type_entry* class_type, type_entry* target) {
  // For any other target kind the class found at the end of the path is used as it is, which also
  // saves building a qualified type when there is nothing to add.
  if (target->kind != tk_typeref && target->kind != tk_array) return class_type;
  qualifier_set qualifiers = cumulative_type_qualifiers(target, false);
  if (no_qualifiers(qualifiers)) return class_type;
  return qualified_type_of(class_type, qualifiers.qualifiers, qualifiers.extended);
}

// The constant's offset may be signed or unsigned while the amount is unsigned, so the
// mixed-signedness helpers do the arithmetic. `subtract` serves the move from a base back to its
// derived class.
void add_to_offset(constant_entry* constant, uint64_t amount, bool subtract) {
  pointer_offset offset = get_pointer_offset(constant);
  bool overflow;
  if (subtract) {
    subtract_mixed_signedness(&offset.value, offset.is_signed, amount, false, &overflow);
  } else {
    add_mixed_signedness(&offset.value, offset.is_signed, amount, false, &overflow);
  }
  set_pointer_offset(constant, offset.value);
}

// Only an integer constant can be null here. An address constant with offset 0 still designates an
// object and has to be moved like any other address.
bool is_null_pointer_value(constant_entry* constant) {
  return constant->kind == ck_integer && get_pointer_offset(constant).value == 0;
}

// The constant must hold a member, since the pointer is followed without a test;
// adjust_ptr_to_member_offset returns early for a null one. The routine flag decides which kind of
// entry the untyped pointer is read as.
type_entry* class_of_member(const constant_entry* pointer_to_member) {
  void* member = pointer_to_member->ptr_to_member.member;
  const source_corresp* header = (pointer_to_member->ptr_to_member.flags & pmf_routine_member)
                                     ? &static_cast<routine_entry*>(member)->header
                                     : &static_cast<field_entry*>(member)->header;
  il_scope* scope = header->parent_scope;
  if (!scope || scope->kind != sk_class) diag_internal_error("adjust_ptr_to_member_offset: member outside a class");
  return f_skip_typerefs(static_cast<type_entry*>(scope->assoc));
}

/* The record of `owner` for its base `base_class` lying at `offset`. */
base_class_entry* base_record_at(type_entry* owner, type_entry* base_class, int64_t offset) {
  // The offset is compared as well as the class because a class can contain the same base more
  // than once, and only the offset tells those subobjects apart. A negative offset is a normal
  // question here and simply finds nothing.
  for (base_class_entry* record = owner->class_type.supplement->base_classes; record; record = record->next)
    if (f_identical_types(record->base_class_type, base_class, 0) && int64_t(record->offset) == offset) return record;
  return nullptr;
}

}  // namespace

// Walks the principal path from the derived class to the base, moving the offset at each step. On
// an ambiguous base `result` is an error constant and `failed` stays false; when `failed` is set,
// `result` has only a partial offset and must not be used as the answer.
void fold_base_class_conversion(constant_entry* source, base_class_entry* base, type_entry* target_class,
                                constant_entry* result, bool check_access, bool check_ambiguity, bool implicit,
                                bool force, bool* failed, const source_position* position, int32_t* message_or_null) {
  *failed = false;
  if (check_ambiguity && (base->base_flags & bcf_ambiguous)) {
    issue_or_hand_back(ds_error, ec_ambiguous_base_class, position, base->base_class_type, nullptr, message_or_null);
    make_error_constant(result);
    return;
  }
  // The source expression has the old pointer type, so it is taken off the copied record and put
  // back at the end wrapped in the conversion.
  expr_node* set_aside = source->expr;
  copy_constant_record(source, result);
  result->expr = nullptr;
  bool checking_access = check_access && !access_checking_suppressed();
  // A null pointer converts to a null pointer: with a base at offset 8 the value stays 0. With
  // `force` the same source counts as address 0 and becomes 8.
  bool non_null = force || !is_null_pointer_value(source);
  derivation_path_node* path = principal_path_of(base);
  type_entry* last_class = base->base_class_type;
  for (derivation_path_node* node = path; node; node = node->next) {
    base_class_entry* step = node->base;
    last_class = step->base_class_type;
    if (checking_access && !base_class_path_is_accessible(step)) {
      report_inaccessible_base(ec_inaccessible_base_class, position, step->base_class_type, message_or_null);
      // One report is enough for a conversion, so later steps are no longer checked. The walk
      // itself goes on, as an inaccessible base does not stop folding.
      checking_access = false;
    }
    // Null pointers still walk the path, for the access checks and for `last_class`, but skip the
    // offsets. A virtual step therefore cannot make a null pointer fail.
    if (!non_null) continue;
    if (!(step->base_flags & bcf_virtual)) {
      add_to_offset(result, step->offset, false);
      continue;
    }
    uint64_t offset;
    // The question is put to `source`, not `result`, because the offset in `result` has already
    // moved with the earlier steps while the record counts from the class `source` points to.
    if (!virtual_base_offset(source, step->base_class_type, &offset)) {
      *failed = true;
      break;
    }
    // The offset is replaced, not added to. With the object at 16, an earlier step of 8 and the
    // virtual base recorded at 40, the result is 56; adding to the running offset would count the
    // 8 twice.
    set_pointer_offset(result, offset);
  }
  change_constant_type(implicit, result, pointer_type_to(qualified_like_target(last_class, target_class)));
  // The value holds the sum of the steps, while the expression is rebuilt along the same path, so
  // both describe the same base subobject.
  if (!*failed && set_aside) result->expr = make_base_pointer_conversion(set_aside, path);
}

void fold_derived_class_cast(constant_entry* source, base_class_entry* base, constant_entry* result,
                             const source_position* position, bool implicit, int32_t* message_or_null) {
  type_entry* derived = base->derived_class_type;
  // Neither case has a single fixed distance to subtract. Ambiguity is tested first and is the one
  // reported when both flags are set. Leaving here also keeps offset_along_path from its internal
  // error on a base flagged virtual.
  if (base->base_flags & (bcf_ambiguous | bcf_virtual)) {
    if (base->base_flags & bcf_ambiguous) {
      issue_or_hand_back(ds_error, ec_ambiguous_derived_class, position, derived, base->base_class_type, message_or_null);
    } else {
      issue_or_hand_back(ds_error, ec_derived_class_from_virtual_base, position, derived, base->base_class_type,
                         message_or_null);
    }
    make_error_constant(result);
    return;
  }
  expr_node* set_aside = source->expr;
  copy_constant_record(source, result);
  result->expr = nullptr;
  // A null base pointer stays null: subtracting an offset of 8 from it would give a nonzero
  // address. Otherwise the whole path is subtracted at once, so a base at offset 24 goes back to
  // 0.
  if (!is_null_pointer_value(source))
    add_to_offset(result, offset_along_path(base, "fold_derived_class_cast: virtual base class"), true);
  change_constant_type(implicit, result, pointer_type_to(derived));
  if (!set_aside) return;
  result->expr = make_operator_node(eok_base_to_derived, result->type, set_aside);
  if (implicit) result->expr->operation.flags_a |= eofa_compiler_generated;
}

bool ptr_to_member_conversion_allowed(base_class_entry* base, bool to_base, bool check_access,
                                      const source_position* position, int32_t* message_or_null) {
  if (base->base_flags & bcf_ambiguous) {
    issue_or_hand_back(ds_error, to_base ? ec_ambiguous_base_class : ec_ambiguous_derived_class, position,
                       to_base ? base->base_class_type : base->derived_class_type,
                       to_base ? nullptr : base->base_class_type, message_or_null);
    return false;
  }
  // This covers a virtual step anywhere on the path, not just the last one, which is what lets
  // ptr_to_member_base_offset add up the steps afterwards.
  if (path_has_virtual_step(base)) {
    // In both texts the derived class is the first fill-in and the base class the second.
    int32_t message = to_base ? ec_pm_virtual_base_from_derived_class : ec_pm_derived_class_from_virtual_base;
    issue_or_hand_back(ds_error, message, position, base->derived_class_type, base->base_class_type, message_or_null);
    return false;
  }
  // Access matters only on the way to the derived class; towards the base the check is skipped
  // whatever `check_access` says.
  if (to_base || !check_access || access_checking_suppressed()) return true;
  for (derivation_path_node* node = principal_path_of(base); node; node = node->next) {
    if (base_class_path_is_accessible(node->base)) continue;
    report_inaccessible_base(ec_conv_from_inaccessible_base_class, position, node->base->base_class_type,
                             message_or_null);
    // The first inaccessible step is reported and the rest are left alone, then the answer is
    // still true.
    break;
  }
  return true;
}

uint64_t ptr_to_member_base_offset(const base_class_entry* base) {
  return offset_along_path(base, "ptr_to_member_base_offset: virtual base class");
}

bool conv_ptr_to_member_to_base(constant_entry* source, base_class_entry* base, constant_entry* result,
                                const source_position* position, int32_t* message_or_null) {
  // A refused conversion has had its message, so true is returned with an error constant.
  // Returning false would tell the caller to leave the conversion to run time.
  if (!ptr_to_member_conversion_allowed(base, true, false, position, message_or_null)) {
    make_error_constant(result);
    return true;
  }
  return adjust_ptr_to_member_offset(source, result, ptr_to_member_base_offset(base), true);
}

bool conv_ptr_to_member_to_derived(constant_entry* source, base_class_entry* base, constant_entry* result,
                                   bool check_access, const source_position* position, int32_t* message_or_null) {
  if (!ptr_to_member_conversion_allowed(base, false, check_access, position, message_or_null)) {
    make_error_constant(result);
    return true;
  }
  return adjust_ptr_to_member_offset(source, result, ptr_to_member_base_offset(base), false);
}

bool adjust_ptr_to_member_offset(constant_entry* source, constant_entry* result, uint64_t base_offset, bool to_base) {
  copy_constant_value(source, result);
  auto& member = result->ptr_to_member;
  // A null pointer to member has no class to place, so it stays null in every class and needs no
  // base record.
  if (!member.member) return true;
  /* The offset of the member's class within the class the pointer belongs to, then within
     the new class. */
  int64_t net = 0;
  if (member.base_record) {
    net = int64_t(member.base_record->offset);
    if (member.flags & pmf_base_record_negated) net = -net;
  }
  // Say D has base B at 8. For a member of B held as a member of D, net is 8, and moving to B
  // gives 0. For a member of D itself, net is 0, and moving to B gives -8.
  net += to_base ? -int64_t(base_offset) : int64_t(base_offset);
  // The old record describes the old class, so it and its sign are cleared before the new class is
  // looked up; a flag left behind would flip the sign on the next move.
  member.base_record = nullptr;
  member.flags &= uint8_t(~pmf_base_record_negated);
  type_entry* member_class = class_of_member(result);
  type_entry* new_class = f_skip_typerefs(pm_class_type(result->type));
  // When the member belongs to the new class itself, no record is needed, and a null record stands
  // for distance 0.
  if (f_identical_types(member_class, new_class, 0)) return true;
  if ((member.base_record = base_record_at(new_class, member_class, net))) return true;
  // Here the new class is a base of the member's class. In the example with -8, D's record for B
  // at 8 is found and marked negated, so that a later move back to D reads -8, adds 8 and returns
  // to 0.
  if ((member.base_record = base_record_at(member_class, new_class, -net))) {
    member.flags |= pmf_base_record_negated;
    return true;
  }
  return false;
}
