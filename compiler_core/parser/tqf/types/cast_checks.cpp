/* The checks of the C++ casts and the cast notation: which conversions static_cast and
   reinterpret_cast allow and with which message, the conversions static_cast allows against
   the direction of a standard conversion, and whether an exception handler catches a type. */
#include "compiler_core/parser/tqf/types/conversion_checks.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/const_ints/const_ints.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/symbol_tbl/access.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/class_derivation.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"
#include "compiler_core/parser/tqf/types/type_sizes.h"

namespace {

// Reads `kind` directly, so the type must have its typedefs stripped already.
bool is_reinterpretable_kind(type_entry* type) {
  return type->kind == tk_integer || type_is_pointer_not_reference(type) || type->kind == tk_ptr_to_member;
}

/* A message the cast may carry without failing: none, or a warning. */
bool harmless(const cast_message& message) { return !message.number || message.is_warning; }

// A stored size of 0 is taken as not computed yet, and set_type_size is asked for it.
uint64_t size_of(type_entry* type) { return type->size ? type->size : set_type_size(type); }

bool is_class_pointer(type_entry* type) {
  return type_is_pointer_not_reference(type) && is_class_kind(f_skip_typerefs(type->pointer.pointed_to_type)->kind);
}

// A pair of one pointer and one pointer to member gives false.
bool pointers_or_members(type_entry* a, type_entry* b) {
  return (type_is_pointer_not_reference(a) && type_is_pointer_not_reference(b)) ||
         (a->kind == tk_ptr_to_member && b->kind == tk_ptr_to_member);
}

}  // namespace

// The result and `message` must be read together: true with a message that is no warning means
// that the conversion exists but carries an error. A standard conversion is tried first, then the
// reverse of one, and last the standard conversion with its error.
bool static_cast_conversion_possible_full(type_entry* dest, type_entry* source, bool explicit_conversion,
                                          bool ignore_pointed_cv, bool strict, cast_message* message) {
  *message = {0, false, -1};
  type_entry* dst = f_skip_typerefs(dest);
  type_entry* src = f_skip_typerefs(source);
  if (type_is_reference(dst)) assertion_failed("static_cast_conversion_possible_full:", "dest_type is reference");
  // Comes before the completeness test because void can never be completed, yet a cast to it
  // accepts any operand.
  if (type_is_void(dst)) return true;
  if (type_is_incomplete(dst)) return false;
  // Removes the qualifiers from both pointed-to types, so that `const int*` to `int*` is judged as
  // `int*` to `int*`.
  if (ignore_pointed_cv && type_is_pointer_not_reference(dst) && type_is_pointer_not_reference(src)) {
    dst = make_pointer_type(type_without_cv(dst->pointer.pointed_to_type), false, false);
    src = make_pointer_type(type_without_cv(src->pointer.pointed_to_type), false, false);
  }
  conversion_info summary;
  bool standard = standard_conversion_is_possible(src, false, false, nullptr, dst, explicit_conversion, strict, 0,
                                                  &summary);
  cast_message standard_message = {summary.diagnostic, bool(summary.diagnostic_is_warning), summary.rule_index};
  // These two dropped-qualifier messages end the search here and are handed on, even when they are
  // not warnings.
  bool tolerated = harmless(standard_message) || standard_message.number == ec_restrict_qualifier_dropped ||
                   standard_message.number == ec_unaligned_qualifier_dropped;
  if (standard && tolerated) {
    // The cast says the conversion is meant: no enum-mixing or float-to-integer warning.
    if (standard_message.number == ec_mixed_enum_type ||
        standard_message.number == ec_zrn_implicit_conversion_from_float_to_integer)
      standard_message = {0, false, -1};
    *message = standard_message;
    return true;
  }
  // Must precede the fallback below: when the reverse rule accepts the cast, `message` stays empty
  // and the error of the standard conversion is dropped.
  if (cplusplus_mode() && static_cast_inverse_conversion_possible(dst, src, strict, true)) return true;
  if (!standard) return false;
  *message = standard_message;
  return true;
}

// Drops the message, so true also covers a conversion that would be reported with an error.
bool static_cast_conversion_possible(type_entry* dest, type_entry* source) {
  cast_message message;
  return static_cast_conversion_possible_full(dest, source, true, false, false, &message);
}

// Accepts a cast when the opposite direction, dest to source, is a conversion.
// `keep_constness_check` governs only the general test further down; the class pointer and member
// pointer branches check constness regardless of it.
bool static_cast_inverse_conversion_possible(type_entry* dest, type_entry* source, bool strict,
                                             bool keep_constness_check) {
  type_entry* dst = f_skip_typerefs(dest);
  type_entry* src = f_skip_typerefs(source);
  if (cplusplus_mode() && is_class_pointer(dst) && is_class_pointer(src)) {
    bool derived_to_base;
    base_class_entry* record;
    // `B*` to `D*` is accepted when D derives from B. A virtual step on the way rules it out,
    // because the offset of a virtual base depends on the complete object and cannot be undone
    // statically. A derived-to-base pair falls through to the later tests.
    if (pointed_to_classes_derivation(src, dst, &derived_to_base, &record) && !derived_to_base)
      return !path_has_virtual_step(record) && !casts_away_constness(src, dst, nullptr);
  }
  if (cplusplus_mode() && src->kind == tk_ptr_to_member && dst->kind == tk_ptr_to_member) {
    bool base_to_derived;
    base_class_entry* record;
    bool added;
    // Member pointers run the other way from object pointers: `int B::*` converts to `int D::*`
    // implicitly, so the reverse handled here is `int D::*` to `int B::*`. The flag is true when
    // the source's class is the derived one. The member types are tested from dest to source as
    // well.
    if (ptm_classes_derivation(src, dst, &base_to_derived, &record) && base_to_derived &&
        member_types_convert(dst->ptr_to_member.member_type, src->ptr_to_member.member_type, strict, &added))
      return !casts_away_constness(src, dst, nullptr);
  }
  // These two are left out because their reverse says too much: pointers and arithmetic types all
  // convert to bool, and a null pointer converts to every pointer type. Without the test, bool
  // would cast to a pointer and a pointer to nullptr_t.
  if (!type_is_bool(src) && dst->kind != tk_nullptr) {
    conversion_info summary;
    // `const int*` to `int*` reverses to a valid conversion that adds const, so the constness of
    // the real direction needs its own check. A failure there is final and the rules below are not
    // tried.
    if (standard_conversion_is_possible(dst, false, false, nullptr, src, true, strict, 0, &summary))
      return !(pointers_or_members(src, dst) && keep_constness_check && casts_away_constness(src, dst, nullptr));
  }
  // Covers casts such as `void*` to `const int*`, whose reverse is no standard conversion since it
  // would drop the const.
  if (type_is_pointer_not_reference(src) && type_is_void(src->pointer.pointed_to_type) &&
      type_is_pointer_not_reference(dst) && type_is_object(dst->pointer.pointed_to_type))
    return true;
  if (type_is_enum(dst) && (type_is_integral(src) || (cplusplus_mode() && type_is_bool(src)))) return true;
  // A scoped enumeration has no implicit conversion to an integer, so this direction needs a rule
  // too.
  return type_is_enum(src) && type_is_integral(dst);
}

bool reinterpret_cast_conversion_possible_full(type_entry* dest, type_entry* source, cast_message* message) {
  *message = {0, false, -1};
  type_entry* dst = f_skip_typerefs(dest);
  type_entry* src = f_skip_typerefs(source);
  if (type_is_reference(dst)) assertion_failed("reinterpret_cast_conversion_possible_full:", "dest_type is reference");
  if (!type_is_incomplete(dst)) {
    // A null pointer type counts as a pointer source unless it is flagged as nullptr_t.
    bool pointer_source = type_is_pointer_not_reference(src) || (src->kind == tk_nullptr && !type_is_flagged_nullptr_t(src));
    if (pointer_source && type_is_integral(dst)) {
      uint64_t int_size = size_of(dst);
      uint64_t pointer_size = size_of(src);
      // With 8-byte pointers, a cast to a 4-byte integer fails in strict C++ but gets only a
      // warning in C and GNU C++. An integer of exactly 8 bytes draws a different warning in every
      // mode, and a wider one draws none.
      bool lenient = !cplusplus_mode() || type_language.gnu_cplusplus_mode;
      if (!lenient && int_size < pointer_size) return false;
      if (int_size < pointer_size) *message = {ec_pointer_conversion_loses_bits, true, -1};
      if (int_size == pointer_size) *message = {ec_pointer_conversion_to_same_size_int, true, -1};
      return true;
    }
    if (src->kind == tk_integer && type_is_pointer_not_reference(dst)) {
      uint64_t pointer_size = size_of(dst);
      uint64_t int_size = size_of(src);
      // This is an error message, not a warning, although the function returns true.
      // cast_conversion_possible removes it again for constants that fit.
      if (pointer_size < int_size && some_integer_size_in_range(int_size, pointer_size))
        *message = {ec_conversion_to_pointer_loses_bits, false, -1};
      return true;
    }
    if (type_is_pointer_not_reference(src) && type_is_pointer_not_reference(dst)) {
      int32_t number = 0;
      // The hook decides both the result and the message number. `is_warning` stays false, so any
      // number it sets counts as an error to the callers.
      bool possible = installed_hook(conversion_hooks.reinterpret_pointer_conversion,
                                     "pa_reinterpret_pointer_conversion")(src, dst, &number);
      message->number = number;
      return possible;
    }
    // Member functions convert only to member functions, and data members only to data members.
    if (src->kind == tk_ptr_to_member && dst->kind == tk_ptr_to_member)
      return type_is_routine(src->ptr_to_member.member_type) == type_is_routine(dst->ptr_to_member.member_type);
  }
  // Reached by the pairs not settled above and by incomplete destinations. Integer to integer
  // passes here because the kinds agree. Error types and template parameters match anything
  // reinterpretable on the other side, which avoids follow-up errors.
  if (dst->kind != tk_error && dst->kind != tk_template_param)
    return (src->kind == dst->kind || src->kind == tk_template_param) && is_reinterpretable_kind(dst);
  return src->kind == tk_error || src->kind == tk_template_param || is_reinterpretable_kind(src);
}

bool reinterpret_cast_conversion_possible(type_entry* dest, type_entry* source) {
  cast_message message;
  return reinterpret_cast_conversion_possible_full(dest, source, &message);
}

// Picks the first reading of the cast that brings no error: static, then a change of qualifiers or
// related class pointers, then reinterpret. Only when none is clean does it accept one with an
// error, the static one before the other. `reinterpret` tells the caller which family was chosen.
bool cast_conversion_possible(type_entry* source, bool operand_given, expr_node* operand, type_entry* dest,
                              bool* reinterpret, cast_message* message) {
  *reinterpret = false;
  *message = {0, false, -1};
  type_entry* dst = f_skip_typerefs(dest);
  if (type_is_incomplete(dst) && !type_is_void(dst) && !type_is_flagged_nullptr_t(dst)) return false;
  cast_message static_message;
  bool static_possible = static_cast_conversion_possible_full(dest, source, true, false, false, &static_message);
  // The cast is written out, so the message for implicit narrowing is exchanged for the one about
  // explicit narrowing.
  if (static_message.number == ec_impl_narrowing_64_bit_int) static_message.number = ec_expl_narrowing_64_bit_int;
  if (static_possible && harmless(static_message)) {
    *message = static_message;
    return true;
  }
  // Takes pointer casts that static_cast refused, for dropped const or a virtual step between the
  // classes. They must be caught before the reinterpret test, so that `reinterpret` stays false
  // for them.
  if (cplusplus_mode() && (is_qualification_conversion(source, dest, true, nullptr) ||
                           pointers_to_related_classes(f_skip_typerefs(source), dst)))
    return true;
  cast_message reinterpret_message;
  bool reinterpret_possible = reinterpret_cast_conversion_possible_full(dest, source, &reinterpret_message);
  if (reinterpret_possible && harmless(reinterpret_message)) {
    *reinterpret = true;
    *message = reinterpret_message;
    return true;
  }
  if (static_possible) {
    *message = static_message;
    return true;
  }
  if (!reinterpret_possible) return false;
  *reinterpret = true;
  *message = reinterpret_message;
  // An integer constant that fits in the pointer loses nothing.
  if (message->number == ec_conversion_to_pointer_loses_bits && operand_given && operand &&
      operand->kind == enk_constant && operand->constant->kind == ck_integer) {
    bool negative = false;
    uint64_t value = unsigned_value_of_integer_constant(operand->constant, &negative);
    uint64_t bits = size_of(dst) * target_types.bits_per_byte;
    // With a 4-byte pointer and 8-bit bytes `bits` is 32: 0xFFFFFFFF clears the error and
    // 0x100000000 keeps it. The test for 64 comes first because shifting a 64-bit value by 64 is
    // undefined. A negative constant keeps the error.
    if (!negative && (bits >= 64 || value < (uint64_t(1) << bits))) message->number = 0;
  }
  return true;
}

bool handler_matches_thrown_type(type_entry* handler_type, type_entry* thrown_type) {
  type_entry* handler = f_skip_typerefs(handler_type);
  type_entry* thrown = f_skip_typerefs(thrown_type);
  // References are removed on both sides, so `catch (B&)` is matched just like `catch (B)`.
  if (type_is_reference(handler)) handler = f_skip_typerefs(handler->pointer.pointed_to_type);
  if (type_is_reference(thrown)) thrown = f_skip_typerefs(thrown->pointer.pointed_to_type);
  if (handler == thrown || f_identical_types(handler, thrown, 0)) return true;
  type_entry* handler_class = handler;
  type_entry* thrown_class = thrown;
  if (type_is_pointer_not_reference(handler) && type_is_pointer_not_reference(thrown)) {
    handler_class = f_skip_typerefs(handler->pointer.pointed_to_type);
    thrown_class = f_skip_typerefs(thrown->pointer.pointed_to_type);
  }
  if (is_class_kind(handler_class->kind) && is_class_kind(thrown_class->kind)) {
    base_class_entry* base = find_base_class(thrown_class, handler_class);
    // A thrown class object that contains the handler's class twice is not caught by it, since it
    // is unclear which subobject is meant.
    return base && !(base->base_flags & bcf_ambiguous) && base_class_path_is_accessible(base);
  }
  // Arithmetic conversions never apply to handlers: a thrown int does not match a handler for
  // long. What remains is pointers, where a thrown `int*` can reach a handler for `const void*`.
  if (!type_is_pointer_not_reference(handler) || !type_is_pointer_not_reference(thrown)) return false;
  conversion_info summary;
  return impl_pointer_conversion(thrown, false, false, nullptr, handler, false, true, 0, &summary);
}
