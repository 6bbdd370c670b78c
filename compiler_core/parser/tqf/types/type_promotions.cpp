/* Integral and default argument promotions by the target's integer sizes (with a 16-bit int,
   unsigned short promotes to unsigned int), array decay and the type of `this`. */
#include "compiler_core/parser/tqf/types/type_promotions.h"

#include "compiler_core/parser/tqf/const_ints/const_ints.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

#include <algorithm>

namespace {

uint64_t integer_size(uint8_t int_kind) {
  uint64_t size;
  uint8_t alignment;
  get_integer_size_and_alignment(int_kind, &size, &alignment);
  return size;
}

/* int when it holds every value of `kind` (a smaller type), else unsigned int; K&R C keeps the
   unsignedness. */
type_entry* promoted_unsigned(uint8_t kind) {
  if (language_dialect == ld_old_c) return cached_integer_type(ik_unsigned_int);
  // With a 4-byte int and a 2-byte short, 4 > 2 gives int. If both take 2 bytes, int cannot hold
  // the upper half of the unsigned range, so the comparison must stay strict.
  return cached_integer_type(integer_size(ik_int) > integer_size(kind) ? ik_int : ik_unsigned_int);
}

// `kind` is the integer kind of `type` after skipping. Kinds that need no promotion get `type`
// itself back, with its typedefs and any enumeration identity, which type_after_integral_promotion
// then deals with.
type_entry* promoted_by_kind(type_entry* type, uint8_t kind) {
  switch (kind) {
    case ik_signed_char:
    case ik_short:
    case ik_extended_1:
    case ik_unsigned_extended_1:
    case ik_extended_2:
    case ik_unsigned_extended_2: return cached_integer_type(ik_int);
    case ik_char:
      // Plain char follows the target: signed, it fits in int; unsigned, it takes the same path as
      // unsigned char, including the K&R rule.
      if (target_types.plain_char_is_signed) return cached_integer_type(ik_int);
      return promoted_unsigned(ik_unsigned_char);
    case ik_unsigned_char:
    case ik_unsigned_short: return promoted_unsigned(kind);
    default:
      if (kind >= integer_kind_count) diag_internal_error("type_after_integral_promotion: bad int kind");
      return type;
  }
}

bool is_enum_or_wchar(type_entry* type) {
  return type->kind == tk_integer && (type->integer.int_flags & (if_enum | if_wchar_t));
}

}  // namespace

// Types other than integers come back unchanged, so callers need not test first.
type_entry* type_after_integral_promotion(type_entry* type) {
  type_entry* skipped = f_skip_typerefs(type);
  if (skipped->kind != tk_integer) return type;
  // Tested before the kind, since bool promotes to int whatever integer kind represents it.
  if (skipped->integer.int_flags & if_bool) return cached_integer_type(ik_int);
  uint8_t kind = skipped->integer.int_kind;
  // C++ promotes these types to the first of int, unsigned int, long and so on that holds their
  // values. Where int and long have the same size, one represented by long therefore becomes int,
  // and by unsigned long becomes unsigned int.
  if (cplusplus_mode() && is_enum_or_wchar(skipped) && integer_size(ik_int) == integer_size(ik_long)) {
    if (kind == ik_long) return cached_integer_type(ik_int);
    if (kind == ik_unsigned_long) return cached_integer_type(ik_unsigned_int);
  }
  type_entry* result = promoted_by_kind(type, kind);
  type_entry* skipped_result = f_skip_typerefs(result);
  // An enumeration represented by unsigned int passes through promoted_by_kind unchanged; here it
  // is replaced by plain unsigned int, so that in C++ the result is no longer an enumeration or
  // wchar_t.
  if (cplusplus_mode() && is_enum_or_wchar(skipped_result)) return cached_integer_type(skipped_result->integer.int_kind);
  return result;
}

// Only float and its imaginary counterpart widen to double; a complex type falls to the default
// and stays as it is. Unchanged types are returned with their typedefs.
type_entry* default_argument_promoted_type(type_entry* type) {
  type_entry* skipped = f_skip_typerefs(type);
  switch (skipped->kind) {
    case tk_integer: return type_after_integral_promotion(type);
    case tk_float: return skipped->floating.float_kind == fk_float ? cached_float_type(fk_double) : type;
    case tk_imaginary: return skipped->floating.float_kind == fk_float ? cached_imaginary_type(fk_double) : type;
    case tk_pointer:
      if (skipped->pointer.pointer_flags & pf_reference) return type;
      // The target's hook is not asked while the type pointed to is still a template parameter.
      if (type_is_template_param(skipped->pointer.pointed_to_type)) return type;
      return pa_promoted_argument_pointer_type(type);
    default: return type;
  }
}

namespace {

/* Signed and unsigned kinds of one size share a rank; plain char ranks with the char types. */
int integer_rank(uint8_t kind) { return (kind + 1) / 2; }

// Both arguments must be skipped records, at least one of them not an integer. An integer operand
// has no floating kind and counts as fk_float, so the other operand decides: int with double gives
// double.
type_entry* common_floating_type(type_entry* a, type_entry* b) {
  auto kind_of = [](type_entry* type) { return type->kind == tk_integer ? uint8_t(fk_float) : type->floating.float_kind; };
  uint8_t float_kind = std::max(kind_of(a), kind_of(b));
  bool imaginary_a = a->kind == tk_imaginary, imaginary_b = b->kind == tk_imaginary;
  // A real operand combined with an imaginary one has both parts, so double with imaginary float
  // gives complex double. Two imaginary operands stay imaginary.
  if (a->kind == tk_complex || b->kind == tk_complex || imaginary_a != imaginary_b) return cached_complex_type(float_kind);
  return imaginary_a ? cached_imaginary_type(float_kind) : cached_float_type(float_kind);
}

}  // namespace

type_entry* usual_arithmetic_conversion(type_entry* a, type_entry* b) {
  type_entry* sa = f_skip_typerefs(a);
  type_entry* sb = f_skip_typerefs(b);
  if (sa->kind != tk_integer || sb->kind != tk_integer) return common_floating_type(sa, sb);
  type_entry* pa = f_skip_typerefs(type_after_integral_promotion(sa));
  type_entry* pb = f_skip_typerefs(type_after_integral_promotion(sb));
  uint8_t ka = pa->integer.int_kind, kb = pb->integer.int_kind;
  if (ka == kb) return cached_integer_type(ka);
  bool signed_a = int_kind_is_signed[ka], signed_b = int_kind_is_signed[kb];
  // Rank decides rather than size, so that int and long give long even on a target where both have
  // 4 bytes.
  if (signed_a == signed_b) return cached_integer_type(integer_rank(ka) >= integer_rank(kb) ? ka : kb);
  uint8_t unsigned_kind = signed_a ? kb : ka;
  uint8_t signed_kind = signed_a ? ka : kb;
  // An unsigned operand of equal or higher rank wins: int with unsigned int gives unsigned int.
  if (integer_rank(unsigned_kind) >= integer_rank(signed_kind)) return cached_integer_type(unsigned_kind);
  // Here the signed type has the higher rank. For long with unsigned int, an 8-byte long holds
  // every 4-byte unsigned value and is chosen; with a 4-byte long it cannot, and the result is
  // unsigned long.
  if (integer_size(signed_kind) > integer_size(unsigned_kind)) return cached_integer_type(signed_kind);
  return cached_integer_type(unsigned_int_kind_of[signed_kind]);
}

// Only the outermost dimension decays: int[2][3] becomes a pointer to int[3]. The element type is
// taken unskipped, so a const element gives a pointer to const.
type_entry* array_to_pointer_type(type_entry* array) {
  type_entry* skipped = f_skip_typerefs(array);
  if (skipped->kind != tk_array) diag_internal_error("array_element_type: non-array type");
  return pointer_type_to(array_element_type(array));
}

// A null result from the first call is not an error; the pointer is then made with the second
// argument false.
type_entry* pointer_to_type_with_default_memory(type_entry* type) {
  if (type_entry* pointer = make_pointer_type(type, true, false)) return pointer;
  return make_pointer_type(type, false, false);
}

// Two sets of qualifiers apply at different levels. Those of the member function go on the class,
// so a const member gives a pointer to const class, and must be applied before the pointer is
// built; this_pointer_qualifiers go on the pointer itself.
type_entry* this_pointer_type(type_entry* routine_type) {
  routine_supplement* supplement = f_skip_typerefs(routine_type)->routine.supplement;
  type_entry* object = supplement->member_class_type;
  if (!no_qualifiers(supplement->this_qualifiers))
    object = qualified_type_of(object, supplement->this_qualifiers.qualifiers, supplement->this_qualifiers.extended);
  type_entry* pointer = pointer_to_type_with_default_memory(object);
  if (no_qualifiers(supplement->this_pointer_qualifiers)) return pointer;
  return qualified_type_of(pointer, supplement->this_pointer_qualifiers.qualifiers,
                           supplement->this_pointer_qualifiers.extended);
}
