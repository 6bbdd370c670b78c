/* Implicit conversions of non-class types: arithmetic conversions with their warnings, pointer
   conversions with the language modes that relax them and the target's memory attributes, and
   the null pointer, bool and std::nullptr_t cases. */
#include "compiler_core/parser/tqf/types/conversion_checks.h"

#include "compiler_core/parser/tqf/error/console_hooks.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_promotions.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

namespace {

/* MISRA C rule indexes of the conversion messages. */
constexpr int32_t misra_enum_tag_rule = 21;
constexpr int32_t misra_pointer_cast_rule = 35;
constexpr int32_t misra_object_pointer_rule = 134;

// Tests the kind directly, so typerefs must already be skipped. Enumerations and bool pass as
// well, being tk_integer types told apart by a flag.
bool is_arithmetic_kind(const type_entry* type) {
  return type->kind == tk_integer || type->kind == tk_float || type->kind == tk_imaginary || type->kind == tk_complex;
}

// The checks below fall back on this where they would otherwise refuse, so an erroneous or
// template parameter source converts to whatever is asked.
bool accepts_anything(const type_entry* source) { return source->kind == tk_error || source->kind == tk_template_param; }

/* K&R C, the K&R mixing mode and GNU C let pointers and integers mix, with a message. */
bool pointer_integer_mixing_allowed() {
  return language_dialect == ld_old_c || conversion_settings.kr_pointer_integer_mixing || type_language.gnu_c_mode;
}

// Leaves severity and rule index untouched, unlike set_rule_message, which sets both but not the
// warning flag.
void set_message(conversion_info* summary, int32_t message, bool warning) {
  summary->diagnostic = message;
  summary->diagnostic_is_warning = warning;
}

void set_rule_message(conversion_info* summary, int32_t message, int32_t rule) {
  summary->diagnostic = message;
  summary->diagnostic_severity = ds_discretionary_error;
  summary->rule_index = rule;
}

// Being a null pointer constant is a property of the expression, not of its type, so without an
// operand the answer is false and the hook is not called.
bool is_null_pointer_constant(bool has_operand, expr_node* operand) {
  return has_operand && installed_hook(conversion_hooks.is_null_pointer_constant, "is_null_pointer_constant")(operand);
}

bool is_zero_constant_operand(bool has_operand, expr_node* operand) {
  return has_operand && operand && operand->kind == enk_constant && is_zero_constant(operand->constant);
}

// The comparison relies on the character kinds coming first in the integer kind order. The flags
// must be tested too: an enumeration stored as unsigned char has a character kind but is no
// character type.
bool is_plain_char(type_entry* type) {
  type_entry* skipped = f_skip_typerefs(type);
  return skipped->kind == tk_integer && skipped->integer.int_kind <= ik_unsigned_char &&
         !(skipped->integer.int_flags & (if_bool | if_wchar_t | if_enum));
}

// Void is itself an incomplete type, so it has to be excluded explicitly from the incomplete types
// that C lets through.
bool object_or_c_incomplete(type_entry* type) {
  return type_is_object(type) || (!cplusplus_mode() && type_is_incomplete(type) && !type_is_void(type));
}

// A depth of -1 means no template declaration is being processed. Inside one, a dependent type
// cannot be judged yet, so callers accept the pair instead of refusing it.
bool template_dependent_in_template(type_entry* a, type_entry* b) {
  return cplusplus_mode() && template_decl_scope_depth != -1 &&
         (type_is_template_dependent(a) || type_is_template_dependent(b));
}

// Expects both types with typerefs skipped and a non-bool arithmetic destination. A true result
// may still carry a message in the summary, so callers must look at both.
bool arithmetic_conversion(type_entry* source, bool has_operand, expr_node* operand, type_entry* dest,
                           int32_t message, conversion_info* summary) {
  if (source == dest || f_identical_types(source, dest, 0)) {
    summary->changes_type = 0;
    return true;
  }
  // A scoped enumeration converts only to itself; the identical types were taken above.
  if (type_is_scoped_enum(source) || type_is_scoped_enum(dest)) return accepts_anything(source);
  bool dest_enum = type_is_enum(dest);
  // Settled before the general arithmetic case, which would accept the enumeration as an ordinary
  // integer. With the setting on, int to an enumeration passes with a warning; double to an
  // enumeration is refused either way.
  if (cplusplus_mode() && dest_enum) {
    if (!conversion_settings.integer_to_enum_allowed || source->kind != tk_integer) return accepts_anything(source);
    set_message(summary, ec_mixed_enum_type, true);
    return true;
  }
  if (is_arithmetic_kind(source)) {
    if (cplusplus_mode()) {
      // Marks a promotion as distinct from other arithmetic conversions: short to int sets the
      // flag, short to long does not.
      type_entry* promoted = default_argument_promoted_type(source);
      if (promoted == dest || types_are_compatible(promoted, dest, tcf_error_matches_all)) summary->promotion = 1;
      // Applies when exactly one side is complex. Real to complex passes from version 40300 on and
      // is flagged; complex to real is refused for every version.
      if (type_language.gnu_cplusplus_mode && (source->kind == tk_complex) != (dest->kind == tk_complex)) {
        if (type_language.gnu_version < 40300 || dest->kind != tk_complex) return false;
        summary->gnu_complex_conversion = 1;
      }
    } else if (dest_enum && type_is_enum(source)) {
      if (rule_is_active(misra_enum_tag_rule))
        set_rule_message(summary, ec_misra_mixed_enum_types, misra_enum_tag_rule);
      else
        set_message(summary, ec_mixed_enum_type, true);
    }
    // Complex is exempt on either side because it has both a real and an imaginary part.
    bool imaginary_meets_real = (source->kind == tk_imaginary && dest->kind != tk_imaginary && dest->kind != tk_complex) ||
                                (dest->kind == tk_imaginary && source->kind != tk_imaginary && source->kind != tk_complex);
    if (conversion_settings.imaginary_types_enabled && imaginary_meets_real && !is_zero_constant_operand(has_operand, operand))
      set_message(summary, ec_real_imaginary_conversion, true);
    // Given only when the caller supplies no operand, and only if no earlier message was set, so
    // the real/imaginary warning is not overwritten.
    if (!has_operand && !summary->diagnostic && type_is_floating(source) && type_is_integral(dest))
      set_message(summary, ec_zrn_implicit_conversion_from_float_to_integer, true);
    return true;
  }
  // Needs an integer destination: a pointer to a floating type falls through and is refused even
  // where mixing is allowed.
  if (type_is_pointer_not_reference(source) && dest->kind == tk_integer && pointer_integer_mixing_allowed()) {
    set_message(summary, message, true);
    return true;
  }
  return accepts_anything(source);
}

bool nullptr_conversion(type_entry* source, bool has_operand, expr_node* operand, conversion_info* summary) {
  if (source->kind == tk_nullptr) {
    summary->changes_type = 0;
    return true;
  }
  if (!is_null_pointer_constant(has_operand, operand)) return accepts_anything(source);
  summary->pointer_conversion = source->kind == tk_integer;
  return true;
}

/* The choice between the pointed-to types S and P, before qualifiers and memories are compared. */
bool pointed_to_types_convert(type_entry* s, type_entry* p, bool explicit_conversion, bool char_rule, bool strict,
                              int32_t message, conversion_info* summary) {
  if (s == p || types_are_compatible(s, p, tcf_error_matches_all | tcf_ignore_top_qualifiers | tcf_relaxed_linkage)) {
    summary->changes_type = 0;
    // An exception specification mismatch is only recorded, not refused. Otherwise promotion is
    // reused to mark a difference in qualifiers alone: int * to const int * sets it, int * to int
    // * leaves it 0.
    if (!explicit_conversion && type_is_routine(p) && !check_exception_spec_compatibility(s, p))
      summary->exception_spec_mismatch = 1;
    else if (f_identical_types(f_skip_typerefs(s), f_skip_typerefs(p), 0))
      summary->promotion = !same_qualifiers(cumulative_type_qualifiers(s, false), cumulative_type_qualifiers(p, false));
    return true;
  }
  if (type_is_error(s) || type_is_error(p) || template_dependent_in_template(s, p)) return true;
  if (type_is_void(p) && object_or_c_incomplete(s)) {
    summary->pointer_conversion = 1;
    return true;
  }
  // C accepts this direction, at most with a rule message. C++ needs an explicit conversion, or a
  // nonzero caller message, which is then recorded as a discretionary error; an implicit
  // conversion with message 0 is refused.
  if (type_is_void(s) && object_or_c_incomplete(p)) {
    if (!cplusplus_mode()) {
      if (rule_is_active(misra_pointer_cast_rule)) set_rule_message(summary, ec_misra_pointer_cast, misra_pointer_cast_rule);
      return true;
    }
    if (explicit_conversion) return true;
    if (!message) return false;
    summary->diagnostic = message;
    summary->diagnostic_severity = ds_discretionary_error;
    return true;
  }
  if (char_rule && !strict && is_plain_char(s) && is_plain_char(p)) {
    if (conversion_settings.compatibility_mode) summary->diagnostic = message;
    return true;
  }
  type_entry* skipped_s = f_skip_typerefs(s);
  type_entry* skipped_p = f_skip_typerefs(p);
  if (cplusplus_mode() && (skipped_s->kind == tk_class || skipped_s->kind == tk_struct) &&
      (skipped_p->kind == tk_class || skipped_p->kind == tk_struct)) {
    // The record is handed on through the summary. Whether the base is ambiguous or accessible is
    // not tested here.
    if (base_class_entry* base = find_base_class(skipped_s, skipped_p)) {
      summary->base_class = base;
      return true;
    }
  }
  bool added = false;
  // Takes differences below the first pointer level. Success also resets the diagnostic, so the
  // conversion carries no message from this step.
  if ((cplusplus_mode() || !strict) && pointer_conversion_is_valid_simple(s, p, &added, nullptr, false)) {
    summary->changes_type = 0;
    summary->qualification_added = added;
    summary->diagnostic = 0;
    return true;
  }
  // Reset because the failed attempt above may have written to it.
  added = false;
  if ((!strict || conversion_settings.compatibility_mode) && is_qualification_conversion(s, p, false, &added)) {
    summary->qualification_added = added;
    if (!conversion_settings.compatibility_mode) summary->diagnostic = message;
    return true;
  }
  if (cplusplus_mode()) return false;
  // Last resort for C: unrelated pointed-to types pass with the caller's message if they share a
  // representation, or if mixing is allowed and the check is not strict.
  if (types_have_same_representation(s, p) || (pointer_integer_mixing_allowed() && !strict)) {
    summary->diagnostic = message;
    return true;
  }
  return false;
}

/* Qualifiers and memory attributes of an accepted conversion between pointers to S and P. */
bool qualifiers_and_memories_allow(type_entry* source, type_entry* dest, type_entry* s, type_entry* p,
                                   bool explicit_conversion, bool char_rule, int32_t message, conversion_info* summary) {
  qualifier_set s_q = cumulative_type_qualifiers(s, false);
  qualifier_set p_q = cumulative_type_qualifiers(p, false);
  bool packed_cleared = false;
  // The packed attribute bit is dropped from the source before comparing. The range test keeps the
  // shift valid and covers -1, which means no such bit; packed_cleared then makes the hook run
  // even if the remaining memory bits agree.
  if (pa_qualifiers_packed(s_q)) {
    int32_t bit = installed_hook(conversion_hooks.packed_attribute_bit, "packed_attribute_bit")();
    if (bit >= 0 && bit < 32) {
      s_q.qualifiers &= ~(uint32_t(1) << bit);
      packed_cleared = true;
    }
  }
  uint32_t s_cv = s_q.qualifiers & tq_cvr;
  uint32_t p_cv = p_q.qualifiers & tq_cvr;
  // The mask yields the qualifiers the destination would lose. For const int * to int * it is
  // const, and C++ refuses unless the character pointer rule applies; for int * to const int * it
  // is empty and only qualification_added is set.
  if (!explicit_conversion && (s_cv & ~p_cv) && !template_dependent_in_template(s, p)) {
    bool gnu_voids = type_language.gnu_cplusplus_mode && type_is_void(s) && type_is_void(p);
    bool const_only = (s_cv & ~p_cv) == tq_const && f_identical_types(f_skip_typerefs(s), f_skip_typerefs(p), 0);
    // C tolerates lost qualifiers only when the caller's message is one of these three; with
    // another message the conversion is refused.
    bool c_message = !cplusplus_mode() && (message == ec_incompatible_assignment_operands ||
                                           message == ec_bad_initializer_type || message == ec_incompatible_param);
    if (char_rule && conversion_settings.char_pointer_const_rule && const_only) {
      summary->char_pointer_rule = 1;
    } else if (c_message) {
      summary->diagnostic = message;
      summary->diagnostic_severity = ds_discretionary_error;
    } else if (!gnu_voids) {
      return false;
    }
  }
  if (p_cv & ~s_cv) summary->qualification_added = 1;
  constexpr uint32_t memory_bits = tq_memory | tq_memory_number_mask | tq_extended;
  bool memories_differ = (s_q.qualifiers & memory_bits) != (p_q.qualifiers & memory_bits) || s_q.extended != p_q.extended;
  if ((memories_differ || packed_cleared) && !type_is_error(s) && !type_is_error(p)) {
    int32_t hook_message = 0;
    // The target has the final word here: null refuses the conversion, and a message from the hook
    // replaces one set earlier. The resulting type is kept only for explicit conversions.
    type_entry* result = installed_hook(conversion_hooks.pointer_conversion_type, "pa_pointer_conversion_type")(
        source, dest, explicit_conversion, &hook_message);
    if (!result) return false;
    if (hook_message) summary->diagnostic = hook_message;
    if (explicit_conversion) summary->result_type = result;
  }
  if (!pa_memory_attributes_compatible(s, p)) summary->memory_conversion = 1;
  return true;
}

// Starts from the assumption that the type changes; the cases that find matching types set
// changes_type back to 0.
void start_summary(conversion_info* summary) {
  clear_conversion_info(summary);
  summary->changes_type = 1;
}

}  // namespace

bool impl_pointer_conversion(type_entry* source, bool has_operand, bool char_rule, expr_node* operand,
                             type_entry* dest, bool explicit_conversion, bool strict, int32_t message,
                             conversion_info* summary) {
  start_summary(summary);
  strict = strict || conversion_settings.strict_compatibility;
  type_entry* src = f_skip_typerefs(source);
  type_entry* dst = f_skip_typerefs(dest);
  if (!type_is_pointer_not_reference(dst)) diag_internal_error("impl_pointer_conversion: dest_type is not pointer");
  bool accepted;
  if (src->kind == tk_template_param) {
    // Tested before the source kind, so a literal 0 is taken as a null pointer rather than as an
    // integer needing the mixing modes.
    accepted = true;
  } else if (is_null_pointer_constant(has_operand, operand)) {
    bool compatible_c_pointer = !cplusplus_mode() && type_is_pointer_not_reference(src) &&
                                types_are_compatible(src, dst, tcf_error_matches_all);
    summary->pointer_conversion = src->kind != tk_nullptr && !compatible_c_pointer;
    accepted = true;
  } else if (src->kind == tk_nullptr || src->kind == tk_error) {
    accepted = true;
  } else if (!type_is_pointer_not_reference(src)) {
    accepted = src->kind == tk_integer && pointer_integer_mixing_allowed() && !strict;
    if (accepted) set_message(summary, message, true);
  } else {
    type_entry* s = src->pointer.pointed_to_type;
    type_entry* p = dst->pointer.pointed_to_type;
    accepted = pointed_to_types_convert(s, p, explicit_conversion, char_rule, strict, message, summary) &&
               qualifiers_and_memories_allow(src, dst, s, p, explicit_conversion, char_rule, message, summary);
  }
  // A rule index belongs to a rule message, so it is cleared to -1 when the caller's own message
  // is the one left standing.
  if (summary->diagnostic == message) summary->rule_index = -1;
  return accepted;
}

// Dispatches on the destination type. When it returns false the summary may be partly filled, so
// its contents mean something only on success.
bool standard_conversion_is_possible(type_entry* source, bool has_operand, bool char_rule, expr_node* operand,
                                     type_entry* dest, bool explicit_conversion, bool strict, int32_t message,
                                     conversion_info* summary) {
  start_summary(summary);
  type_entry* src = f_skip_typerefs(source);
  type_entry* dst = f_skip_typerefs(dest);
  bool accepted;
  if (type_is_incomplete(dst)) {
    accepted = accepts_anything(src);
  } else if (type_is_bool(dst)) {
    if (type_is_bool(src)) {
      summary->changes_type = 0;
      accepted = true;
    } else if ((src->kind == tk_integer && !type_is_scoped_enum(src)) ||
               type_is_floating(src)) {
      accepted = true;
    } else if (type_is_pointer_not_reference(src) || src->kind == tk_ptr_to_member || src->kind == tk_nullptr) {
      summary->boolean_conversion = 1;
      accepted = true;
    } else {
      accepted = accepts_anything(src);
    }
  } else if (is_arithmetic_kind(dst)) {
    accepted = arithmetic_conversion(src, has_operand, operand, dst, message, summary);
  } else if (type_is_pointer_not_reference(dst)) {
    // Gets the types as passed in, since it skips typerefs itself. It also restarts the summary,
    // which loses nothing because no result has been recorded yet.
    accepted = impl_pointer_conversion(source, has_operand, char_rule, operand, dest, explicit_conversion, strict,
                                       message, summary);
  } else if (dst->kind == tk_ptr_to_member) {
    accepted = compare_types_for_conversion(source, has_operand, operand, dest, explicit_conversion, summary);
  } else if (dst->kind == tk_nullptr) {
    accepted = nullptr_conversion(src, has_operand, operand, summary);
  } else {
    accepted = dst->kind == tk_error || dst->kind == tk_template_param || accepts_anything(src);
  }
  if (!accepted) return false;
  if (!has_operand && !summary->diagnostic && types_are_64bit_and_narrower_integer(src, dst))
    set_message(summary, ec_impl_narrowing_64_bit_int, true);
  // A discretionary error already recorded is kept, while a milder message gives way to the rule
  // message. Comparing without cv keeps int * to const int * from being reported.
  if (summary->diagnostic_severity < ds_discretionary_error && type_is_pointer_not_reference(src) &&
      type_is_pointer_not_reference(dst) && type_is_object(src->pointer.pointed_to_type) &&
      type_is_object(dst->pointer.pointed_to_type) && rule_is_active(misra_object_pointer_rule) &&
      !f_identical_types(type_without_cv(src->pointer.pointed_to_type), type_without_cv(dst->pointer.pointed_to_type), 0))
    set_rule_message(summary, ec_misra_data_pointer_pointer_conv, misra_object_pointer_rule);
  return true;
}
