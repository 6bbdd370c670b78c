/* Address constant arithmetic. An offset that overflows is an error, unlike integer
   arithmetic where it is a warning; an address that leaves its object is only a warning, and
   the constant is still produced. */
#include "compiler_core/parser/tqf/folding/address_constants.h"

#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/const_ints/const_ints.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/folding/fold_settings.h"
#include "compiler_core/parser/tqf/folding/fold_steps.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

#include <cstring>

namespace {

/* The size one unit of pointer arithmetic moves: in GNU C, void and routines count 1. */
uint64_t arithmetic_element_size(type_entry* pointed_to) {
  type_entry* type = f_skip_typerefs(pointed_to);
  if (type_language.gnu_c_mode && (type->kind == tk_void || type->kind == tk_routine)) return 1;
  return type->size;
}

// Returns at least 1, so do_pdiff can divide by the result without a zero check. A zero size
// outside GNU mode is recorded as an assertion location, and the folding then goes on with 1.
uint64_t element_size_or_one(type_entry* pointer_type, const char* routine, const char* detail) {
  uint64_t size = arithmetic_element_size(type_pointed_to(pointer_type));
  if (size != 0) return size;
  if (!gnu_mode()) record_curr_assert_location(__FILE__, __LINE__, routine, detail);
  return 1;
}

// An object of such a class can be larger than the size of its type, because the elements of the
// last array are not counted in it. The caller therefore treats the size as unknown.
bool is_flexible_array_class(type_entry* type) {
  if (!is_class_kind(type->kind)) return false;
  field_entry* last = type->class_type.fields;
  if (!last) return false;
  while (last->next) last = last->next;
  return type_is_array_without_bound(last->type);
}

/* The size of the object an address points into; 0 when unknown. */
uint64_t object_size(constant_entry* address) {
  switch (address->address.address_kind) {
    case ak_variable: {
      type_entry* type = f_skip_typerefs(static_cast<variable_entry*>(address->address.entity)->type);
      // The 0 returned here switches off the upper limit in valid_address_constant; a negative
      // offset is still rejected there.
      if (type_is_incomplete(type) || is_flexible_array_class(type)) return 0;
      return type->size;
    }
    case ak_constant: {
      auto string = static_cast<constant_entry*>(address->address.entity);
      return string && string->kind == ck_string ? string->string.length : 0;
    }
    // The size comes from the type the address points to, since the entity is not consulted for
    // this kind.
    case ak_typeid: return f_skip_typerefs(type_pointed_to(address->type))->size;
    case ak_routine:
    case ak_uuidof:
    case ak_label:
    /* Segments and function-name strings have no size the front end knows. */
    case ak_function_name: return 0;
    default: diag_internal_error("valid_address_constant: bad address constant kind");
  }
}

/* The offset wrapped to the width of the pointer, reporting overflow like integer arithmetic. */
uint64_t wrap_to_pointer_width(uint64_t offset, type_entry* pointer_type, fold_diagnostic* diagnostic) {
  uint64_t pointer_size = f_skip_typerefs(pointer_type)->size;
  uint8_t kind = integer_kind_of_size(uint32_t(pointer_size * target_types.bits_per_byte), true);
  // Without an integer kind of the pointer's width there is nothing to wrap to: the offset goes
  // back unchanged and no overflow is reported.
  if (kind >= integer_kind_count) return offset;
  constant_entry wrapped{};
  reset_constant_record(&wrapped, ck_integer);
  wrapped.type = cached_integer_type(kind);
  // The type set just above selects the width. With 4-byte pointers and 8-bit bytes the offset has
  // to fit the 32-bit kind, although it was computed in 64 bits.
  store_integer_result(offset, &wrapped, true, false, true, diagnostic);
  return wrapped.integer.value;
}

/* The unnamed field of the anonymous union (or struct) that holds `member`, unless the member's
   class is the object's own class: the address already includes the union's offset when the
   object is the union itself. An anonymous union object declared outside classes (a variable)
   ends the walk. */
field_entry* anonymous_member_holding(field_entry* member, type_entry* object_class) {
  il_scope* scope = member->header.parent_scope;
  if (!scope || scope->kind != sk_class) assertion_failed("fold_member_address:", "member outside a class");
  auto* holder_class = static_cast<type_entry*>(scope->assoc);
  // The pointer comparison is the quick test; the identity test catches one class represented by
  // two type entries. Stopping here keeps the offset of the object itself from being added a
  // second time.
  if (holder_class == object_class || f_identical_types(holder_class, object_class, 0)) return nullptr;
  field_entry* holder = anonymous_holder_of(member);
  // A missing holder is accepted only when the class is not recorded as an anonymous member of
  // another class; otherwise an offset would be silently lost from the sum.
  if (!holder && holder_class->class_type.supplement->anonymous_member_kind == amk_field)
    assertion_failed("fold_member_address:", "anonymous member without its field");
  return holder;
}

}  // namespace

pointer_offset get_pointer_offset(constant_entry* constant) {
  switch (constant->kind) {
    case ck_address:
      return {constant->address.offset, int_kind_is_signed[fold_settings.pointer_offset_int_kind] != 0};
    case ck_integer: return {constant->integer.value, constant_has_signed_type(constant)};
    default: diag_internal_error("get_pointer_offset: bad kind");
  }
}

// Only the value changes. The entity, the address kind and the type stay, so callers fill in the
// rest of the constant first.
void set_pointer_offset(constant_entry* constant, uint64_t value) {
  switch (constant->kind) {
    case ck_address: constant->address.offset = value; return;
    case ck_integer: constant->integer.value = value; return;
    default: diag_internal_error("set_pointer_offset: bad pointer constant kind");
  }
}

void* base_object(constant_entry* constant) {
  // All null pointers share the null base, so do_pdiff and do_pcompare treat two of them as lying
  // in the same object and fold by their values.
  if (constant->kind == ck_integer) return nullptr;
  if (constant->kind != ck_address) diag_internal_error("base_object: not ck_integer or ck_address");
  if (constant->address.address_kind > ak_label) diag_internal_error("base_object: bad address constant kind");
  return constant->address.entity;
}

// The integer is scaled to bytes, then added to or subtracted from the offset. For a pointer to a
// 4-byte type at offset 8, adding 3 gives 8 + 3 * 4 = 20; on an address converted to an integer
// the same 3 gives 11.
void do_padd(constant_entry* pointer, uint8_t op, constant_entry* integer, constant_entry* result,
             fold_diagnostic* diagnostic) {
  bool counts_bytes = op == eok_add || op == eok_subtract;
  uint64_t size = counts_bytes ? 1 : element_size_or_one(pointer->type, "do_padd:", "size is zero");
  pointer_offset offset = get_pointer_offset(pointer);
  uint64_t scaled = integer->integer.value;
  bool overflow;
  multiply_integer_values(&scaled, size, offset.is_signed, &overflow);
  // A second flag is needed because the addition would otherwise overwrite what the multiplication
  // reported.
  bool sum_overflow;
  if (op == eok_subtract || op == eok_pointer_subtract) {
    subtract_integer_values(&offset.value, scaled, offset.is_signed, &sum_overflow);
  } else {
    add_integer_values(&offset.value, scaled, offset.is_signed, &sum_overflow);
  }
  if (overflow || sum_overflow) diagnostic->raise(ec_integer_overflow, ds_error);
  copy_constant_value(pointer, result);
  // Null pointers and byte-counting operations keep the 64-bit sum; only a real address is brought
  // to the pointer's width.
  if (!counts_bytes && result->kind == ck_address) {
    // A local diagnostic lets the severity be raised before the finding is merged into the
    // caller's.
    fold_diagnostic wrap;
    offset.value = wrap_to_pointer_width(offset.value, result->type, &wrap);
    /* An offset beyond the pointer's reach is an error, like one beyond 64 bits. */
    if (wrap.message == ec_integer_overflow) wrap.severity = ds_error;
    if (wrap.message) diagnostic->raise(wrap.message, wrap.severity, wrap.rule);
  }
  // This must follow the copy, which brought the old offset along, and precede the range check,
  // which reads the new one.
  set_pointer_offset(result, offset.value);
  if (!counts_bytes && !valid_address_constant(result))
    diagnostic->raise(op == eok_subscript ? ec_subscript_out_of_range : ec_pointer_outside_base_object, ds_warning);
}

bool valid_address_constant(constant_entry* constant) {
  if (constant->kind == ck_integer) return true;
  if (constant->kind != ck_address) diag_internal_error("valid_address_constant: not ck_address or ck_integer");
  int64_t offset = int64_t(constant->address.offset);
  if (offset < 0) return false;
  uint64_t size = object_size(constant);
  // The end itself is allowed, as C permits a pointer one past the last element. For an array of
  // four 4-byte elements offset 16 passes, while 20 and -4 do not.
  return size == 0 || uint64_t(offset) <= size;
}

void do_pdiff(constant_entry* left, constant_entry* right, constant_entry* result, fold_outcome* outcome,
              fold_diagnostic* diagnostic) {
  // Offsets are comparable only within one entity. The one difference kept across entities is that
  // of two labels in GNU mode, which becomes a symbolic constant holding duplicates of both
  // operands.
  if (base_object(left) != base_object(right)) {
    bool labels = left->kind == ck_address && right->kind == ck_address && left->address.address_kind == ak_label &&
                  right->address.address_kind == ak_label;
    if (!gnu_mode() || !labels) {
      outcome->not_folded = true;
      return;
    }
    reset_constant_record(result, ck_address_difference);
    result->type = cached_integer_type(fold_settings.pointer_offset_int_kind);
    result->difference.minuend = duplicate_constant(left);
    result->difference.subtrahend = duplicate_constant(right);
    return;
  }
  pointer_offset minuend = get_pointer_offset(left);
  pointer_offset subtrahend = get_pointer_offset(right);
  bool overflow;
  // Null pointers carry the signedness of their own integer type, so the two sides can differ.
  subtract_mixed_signedness(&minuend.value, minuend.is_signed, subtrahend.value, subtrahend.is_signed, &overflow);
  if (overflow) diagnostic->raise(ec_integer_overflow, ds_error);
  // Addresses converted to integers differ in bytes; pointers differ in elements. Offsets 20 and 8
  // with 4-byte elements give 12 / 4 = 3, and the signed division turns the reverse order into -3.
  if (!type_is_integral(left->type)) {
    uint64_t size = element_size_or_one(left->type, "do_pdiff:", "size of object pointed to is zero");
    bool failed;
    divide_integer_values(&minuend.value, size, true, &failed);
    if (failed) diagnostic->raise(ec_integer_overflow, ds_error);
  }
  store_integer_result(minuend.value, result, true, false, true, diagnostic);
}

void do_pcompare(uint8_t op, constant_entry* left, constant_entry* right, constant_entry* result,
                 fold_outcome* outcome) {
  // The relative place of two different entities is not known here, so even an equality test is
  // left unfolded and the result is not written.
  if (base_object(left) != base_object(right)) {
    outcome->not_folded = true;
    return;
  }
  pointer_offset a = get_pointer_offset(left);
  pointer_offset b = get_pointer_offset(right);
  int order = compare_integer_values(a.value, a.is_signed, b.value, b.is_signed);
  set_integer_result(result, comparison_holds(op, order, "do_pcompare") ? 1 : 0);
}

void do_pmcompare(uint8_t op, constant_entry* left, constant_entry* right, constant_entry* result) {
  auto& a = left->ptr_to_member;
  auto& b = right->ptr_to_member;
  bool routines = a.flags & pmf_routine_member;
  // Both constants must go through the same base record in the same direction before their members
  // can be compared.
  bool same_link =
      a.base_record == b.base_record && (a.flags & pmf_base_record_negated) == (b.flags & pmf_base_record_negated);
  bool equal = same_link && routines == bool(b.flags & pmf_routine_member);
  if (equal && routines) {
    // Routines are equal only as the same entry, whereas different fields may still be equal by
    // position.
    equal = a.member == b.member;
  } else if (equal && a.member != b.member) {
    auto fa = static_cast<field_entry*>(a.member);
    auto fb = static_cast<field_entry*>(b.member);
    // Two members of one union, both at offset 0, compare equal here. A null member against a real
    // field is unequal; two null members already matched above.
    equal = fa && fb && fa->offset == fb->offset && fa->bit_offset == fb->bit_offset;
  }
  // Any operator other than eok_eq is answered as inequality.
  set_integer_result(result, equal == (op == eok_eq) ? 1 : 0);
}

void fold_member_address(bool* value_dependent, constant_entry* object_address, field_entry* field,
                         type_entry* result_type, constant_entry* result) {
  copy_constant_record(object_address, result);
  if (result->kind == ck_error) return;
  // The result stays a plain copy of the object's constant, without the member's offset or type.
  // The flag is only ever set here, so the caller must initialize it.
  if (result->kind == ck_template_param) {
    *value_dependent = true;
    return;
  }
  pointer_offset offset = get_pointer_offset(result);
  bool overflow;
  add_mixed_signedness(&offset.value, offset.is_signed, field->offset, false, &overflow);
  if (cplusplus_mode()) {
    type_entry* object_class = f_skip_typerefs(type_pointed_to(object_address->type));
    // A field's offset counts from its own class, so each enclosing anonymous union or struct adds
    // its own. With a union at offset 4 and a member at 0 inside it, the sum is 0 + 4; nested ones
    // take one more round each.
    for (field_entry* holder = anonymous_member_holding(field, object_class); holder;
         holder = anonymous_member_holding(holder, object_class))
      add_mixed_signedness(&offset.value, offset.is_signed, holder->offset, false, &overflow);
  }
  set_pointer_offset(result, offset.value);
  set_constant_type(result, result_type);
}

void make_string_address_constant(constant_entry* string, constant_entry* result) {
  reset_constant_record(result, ck_address);
  result->address.address_kind = ak_constant;
  // The constant refers to the given string entry itself, so that entry must live as long as the
  // address does.
  result->address.entity = string;
  result->type = pointer_type_to(string->type);
}

void routine_address_constant(bool mark_address_taken, constant_entry* result, routine_entry* routine,
                              bool* value_dependent) {
  // The address is built before the dependence checks, so the result is filled in even when it is
  // reported as value-dependent.
  make_routine_address_constant(routine, result, mark_address_taken);
  if (!cplusplus_mode()) return;
  type_entry* member_class = f_skip_typerefs(routine->type)->routine.supplement->member_class_type;
  // A member of a dependent class is value-dependent even if the routine's own type would not show
  // it, and this test does not wait for fold_dependence_checks_wanted.
  if (member_class && (f_skip_typerefs(member_class)->class_type.class_flags[1] & cf2_dependent)) {
    *value_dependent = true;
    return;
  }
  if (fold_dependence_checks_wanted() && fold_type_is_template_dependent(routine->type)) *value_dependent = true;
}
