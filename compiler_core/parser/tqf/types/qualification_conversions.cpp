/* Qualification conversions over several levels of pointers and pointers to members, with the
   target's memory attributes checked at every pointer level, and the pointer-to-member
   conversion. */
#include "compiler_core/parser/tqf/types/conversion_checks.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_queries.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

// Shared by the conversion checks; this_qualifiers_match reads compatibility_mode from it at each
// call.
conversion_settings_record conversion_settings;
conversion_hook_table conversion_hooks;

namespace {

// The memory flag and the memory number are compared as one value, so two types in differently
// numbered memories do not match.
constexpr uint32_t memory_bits = tq_memory | tq_memory_number_mask;

/* Whether every qualifier of `from`, memory attribute included, is among `to`'s. */
bool qualifiers_within(qualifier_set from, qualifier_set to) {
  // Losing a qualifier fails and gaining one passes: const to const volatile leaves no bit over,
  // while the reverse leaves volatile.
  if (from.qualifiers & tq_cvr & ~to.qualifiers) return false;
  // A source without a memory attribute fits any target; one that has it needs the same flag and
  // number in the target.
  if ((from.qualifiers & tq_memory) && (from.qualifiers & memory_bits) != (to.qualifiers & memory_bits)) return false;
  return !(from.extended & ~to.extended);
}

// A change of memory number alone does not count as an addition, since only the presence of the
// memory flag is compared.
bool adds_qualifier(qualifier_set from, qualifier_set to) {
  if (to.qualifiers & tq_cvr & ~from.qualifiers) return true;
  if ((to.qualifiers & tq_memory) && !(from.qualifiers & tq_memory)) return true;
  return to.extended & ~from.extended;
}

qualifier_set without_memory_parts(qualifier_set q) { return {q.qualifiers & ~(memory_bits | tq_extended), 0}; }

bool compatible_leaves(type_entry* from, type_entry* to) {
  return from == to || types_are_compatible(from, to, tcf_error_matches_all);
}

// A routine type counts as a member's when its supplement names a class; the kind is tested first
// because only routine types have that supplement.
bool is_member_routine(type_entry* routine_type) {
  type_entry* skipped = f_skip_typerefs(routine_type);
  return skipped->kind == tk_routine && skipped->routine.supplement->member_class_type;
}

// The type must be a routine type under its typerefs, which is not checked here;
// this_qualifiers_match establishes it with is_member_routine first.
qualifier_set this_qualifiers_of(type_entry* routine_type) {
  return f_skip_typerefs(routine_type)->routine.supplement->this_qualifiers;
}

/* The memory and extended-qualifier part of a qualifier set. */
qualifier_set memory_part(qualifier_set q) { return {q.qualifiers & (memory_bits | tq_extended), q.extended}; }
qualifier_set cv_part(qualifier_set q) { return {q.qualifiers & tq_cvr, 0}; }

}  // namespace

// Walks both types in step, peeling one pointer, pointer-to-member or array level per turn until
// the shapes part or end, then compares what is left. `added` is only ever set to true, so the
// caller must clear it first. With `ignore_losses` qualifiers may be dropped at any level, but
// shapes, memories and leaves are still checked.
bool is_qualification_conversion(type_entry* from, type_entry* to, bool ignore_losses, bool* added) {
  for (;;) {
    // Qualifiers are gathered from the types as given, before the typerefs are stripped for the
    // shape tests below, so that those a typeref carries are counted.
    qualifier_set from_q = cumulative_type_qualifiers(from, false);
    qualifier_set to_q = cumulative_type_qualifiers(to, false);
    if (!ignore_losses && !qualifiers_within(from_q, to_q)) return false;
    if (added && adds_qualifier(from_q, to_q)) *added = true;
    from = f_skip_typerefs(from);
    to = f_skip_typerefs(to);
    if (type_is_pointer_not_reference(from) && type_is_pointer_not_reference(to)) {
      // Pointers of different sizes, say 4 and 8 bytes, do not convert here even when their
      // targets agree.
      if (from->size != to->size ||
          !pa_memory_attributes_compatible(from->pointer.pointed_to_type, to->pointer.pointed_to_type))
        return false;
      from = from->pointer.pointed_to_type;
      to = to->pointer.pointed_to_type;
      continue;
    }
    if (from->kind == tk_ptr_to_member && to->kind == tk_ptr_to_member) {
      if (!types_are_compatible(from->ptr_to_member.member_class_type, to->ptr_to_member.member_class_type,
                                tcf_error_matches_all))
        return false;
      from = from->ptr_to_member.member_type;
      to = to->ptr_to_member.member_type;
      continue;
    }
    if (from->kind == tk_array && to->kind == tk_array) {
      bool dependent = array_has_dependent_bound(from) || array_has_dependent_bound(to);
      bool vla = type_language.vla_enabled &&
                 ((from->array.array_flags | to->array.array_flags) & af_variable_length);
      // int[3] and int[4] fail here, and so does a dependent bound on either side, whatever the
      // counts. Bounds are not compared at all when VLAs are enabled and either array has variable
      // length.
      if (!vla && (dependent || from->array.element_count != to->array.element_count)) return false;
      from = from->array.element_type;
      to = to->array.element_type;
      continue;
    }
    return compatible_leaves(from, to);
  }
}

// Takes the pointed-to types, not the pointers themselves, and requires that a qualifier added at
// one level has const on every target level above it. For char** to const char** it gets char* and
// const char*: the top level adds nothing and is not const, so the const added below is refused.
// With const char* const as the target, the top level is const and the same addition passes.
bool pointer_conversion_is_valid(type_entry* from, type_entry* to, bool* added, bool leaves_free, uint8_t* out_flag,
                                 type_entry** from_leaf, type_entry** to_leaf) {
  if (out_flag) *out_flag = 0;
  bool top = true;
  bool const_so_far = true;
  for (;;) {
    type_entry* skipped_from = f_skip_typerefs(from);
    type_entry* skipped_to = f_skip_typerefs(to);
    // A template parameter on either side ends the walk with success before this level's
    // qualifiers are looked at, and leaves `from_leaf` and `to_leaf` unset.
    if (skipped_from->kind == tk_template_param || skipped_to->kind == tk_template_param) return true;
    qualifier_set from_q = cumulative_type_qualifiers(from, false);
    qualifier_set to_q = cumulative_type_qualifiers(to, false);
    // The top level's memory attribute belongs to the pointers being converted, not to this check.
    if (top) {
      from_q = without_memory_parts(from_q);
      to_q = without_memory_parts(to_q);
    }
    top = false;
    if (!qualifiers_within(from_q, to_q)) return false;
    if (adds_qualifier(from_q, to_q)) {
      // Set before the const test, so `added` may be true even when the conversion is refused.
      if (added) *added = true;
      if (!const_so_far) return false;
    }
    // Updated after the test above, so a level's own const counts only for the levels below it.
    if (!(to_q.qualifiers & tq_const)) const_so_far = false;
    from = skipped_from;
    to = skipped_to;
    if (type_is_pointer_not_reference(from) && type_is_pointer_not_reference(to)) {
      if (!pa_memory_attributes_compatible(from->pointer.pointed_to_type, to->pointer.pointed_to_type)) return false;
      from = from->pointer.pointed_to_type;
      to = to->pointer.pointed_to_type;
      continue;
    }
    if (from->kind == tk_ptr_to_member && to->kind == tk_ptr_to_member) {
      from = from->ptr_to_member.member_type;
      to = to->ptr_to_member.member_type;
      continue;
    }
    // With free leaves only the qualifiers and pointer memories decide; the end types go to the
    // caller with their typerefs stripped and are not compared.
    if (leaves_free) {
      if (from_leaf) *from_leaf = from;
      if (to_leaf) *to_leaf = to;
      return true;
    }
    return compatible_leaves(from, to);
  }
}

bool pointer_conversion_is_valid_simple(type_entry* from, type_entry* to, bool* added, uint8_t* out_flag,
                                        bool leaves_free) {
  return pointer_conversion_is_valid(from, to, added, leaves_free, out_flag, nullptr, nullptr);
}

// Asks the qualifier walk with free leaves, so int* to const char* casts nothing away, while const
// int* to char* does. Adding const below a non-const level also counts: char** to const char**
// gives true. Types of unlike shape give false.
bool casts_away_constness(type_entry* from, type_entry* to, uint8_t* out_flag) {
  if (out_flag) *out_flag = 0;
  type_entry* sf = f_skip_typerefs(from);
  type_entry* st = f_skip_typerefs(to);
  bool pointers = type_is_pointer_not_reference(sf) && type_is_pointer_not_reference(st);
  bool references = type_is_reference(sf) && type_is_reference(st) &&
                    type_is_lvalue_reference(sf) == type_is_lvalue_reference(st);
  if (pointers || references)
    return !pointer_conversion_is_valid(sf->pointer.pointed_to_type, st->pointer.pointed_to_type, nullptr, true,
                                        out_flag, nullptr, nullptr);
  if (sf->kind == tk_ptr_to_member && st->kind == tk_ptr_to_member)
    return !pointer_conversion_is_valid(sf->ptr_to_member.member_type, st->ptr_to_member.member_type, nullptr, true,
                                        out_flag, nullptr, nullptr);
  return false;
}

// Two non-member routines match, and a member never matches a non-member. Outside compatibility
// mode the qualifiers must be equal and both flags are ignored; inside it `accept_any` takes every
// pair, and `allow_loss` takes those where `a`'s qualifiers are all among `b`'s.
bool this_qualifiers_match(type_entry* a, type_entry* b, bool allow_loss, bool accept_any) {
  bool a_member = is_member_routine(a);
  bool b_member = is_member_routine(b);
  if (!a_member) return !b_member;
  if (!b_member) return false;
  qualifier_set qa = this_qualifiers_of(a);
  qualifier_set qb = this_qualifiers_of(b);
  bool equal = same_qualifiers(qa, qb);
  if (!conversion_settings.compatibility_mode) return equal;
  if (accept_any || equal) return true;
  return allow_loss && qualifiers_within(qa, qb);
}

/* The code memories of the two routines are left to the caller: a pointer to a member in one
   memory may convert to one in another as a pointer to a routine does. */
bool routine_types_match_with_this(type_entry* a, type_entry* b, bool strict) {
  // The type comparison leaves the this part out, so this_qualifiers_match has to decide it.
  // `strict` matters only in compatibility mode, where true accepts any this qualifiers.
  return types_are_compatible(a, b, tcf_error_matches_all | tcf_ignore_this_and_class | tcf_ignore_top_qualifiers) &&
         this_qualifiers_match(a, b, !strict, strict);
}

// The target comes first here, but pointer_conversion_is_valid wants the source first, hence the
// swap below. `added` is cleared at the start because that walk only ever sets it.
bool member_types_convert(type_entry* to_member, type_entry* from_member, bool strict, bool* added) {
  if (added) *added = false;
  if (type_is_routine(to_member) && type_is_routine(from_member))
    return routine_types_match_with_this(to_member, from_member, strict);
  return pointer_conversion_is_valid(from_member, to_member, added, false, nullptr, nullptr, nullptr);
}

// Fills `summary` as it goes, so its fields mean something only when the result is true. When
// `from` is a pointer to member, `to` must be one too, as its class is read without a test.
bool compare_types_for_conversion(type_entry* from, bool has_operand, expr_node* operand, type_entry* to,
                                  bool explicit_conversion, conversion_info* summary) {
  clear_conversion_info(summary);
  summary->changes_type = 1;
  from = f_skip_typerefs(from);
  to = f_skip_typerefs(to);
  if (from->kind != tk_ptr_to_member) {
    if (from->kind == tk_template_param || from->kind == tk_nullptr || from->kind == tk_error) return true;
    if (has_operand &&
        installed_hook(conversion_hooks.is_null_pointer_constant, "is_null_pointer_constant")(operand)) {
      summary->pointer_conversion = 1;
      return true;
    }
    return false;
  }
  type_entry* from_class = f_skip_typerefs(from->ptr_to_member.member_class_type);
  type_entry* to_class = f_skip_typerefs(to->ptr_to_member.member_class_type);
  // The source's class is looked up as a base of the target's: int B::* converts to int D::* when
  // D derives from B, not the other way round. Unrelated classes pass only if one of them is
  // template-dependent.
  if (f_identical_types(from_class, to_class, 0)) {
    summary->changes_type = 0;
  } else if (base_class_entry* base = find_base_class_full(to_class, from_class, true)) {
    summary->base_class = base;
    summary->derived_to_base = 1;
  } else if (!type_is_template_dependent(from_class) && !type_is_template_dependent(to_class)) {
    return false;
  }
  type_entry* from_member = from->ptr_to_member.member_type;
  type_entry* to_member = to->ptr_to_member.member_type;
  bool added = false;
  if (!member_types_convert(to_member, from_member, explicit_conversion, &added)) {
    return template_context_in_effect() && (type_is_template_dependent_deep(from_member) || type_is_template_dependent_deep(to_member));
  }
  summary->qualification_added = added;
  // A mismatch of exception specifications is only recorded; the conversion itself still goes on.
  if (!explicit_conversion && type_is_routine(from_member) &&
      !check_exception_spec_compatibility(from_member, to_member))
    summary->exception_spec_mismatch = 1;
  qualifier_set from_q = cumulative_type_qualifiers(from_member, false);
  qualifier_set to_q = cumulative_type_qualifiers(to_member, false);
  if (!explicit_conversion && !same_qualifiers(cv_part(from_q), cv_part(to_q))) {
    bool cv_added = false;
    if (pointer_conversion_is_valid_simple(from_member, to_member, &cv_added, nullptr, false)) {
      summary->qualification_added = cv_added;
      summary->diagnostic = 0;
    }
  }
  // When the memory parts are equal there is nothing to ask the target, and an error type passes
  // without a further message.
  if (same_qualifiers(memory_part(from_q), memory_part(to_q)) || type_is_error(from_member) ||
      type_is_error(to_member))
    return true;
  int32_t message = 0;
  // The hook judges ordinary pointers, so both member types are wrapped in one. Its message is
  // stored before the null test and so reaches the caller on refusal as well as on acceptance.
  type_entry* result = installed_hook(conversion_hooks.pointer_conversion_type, "pa_pointer_conversion_type")(
      make_pointer_type(from_member, false, false), make_pointer_type(to_member, false, false), explicit_conversion,
      &message);
  summary->diagnostic = message;
  if (!result) return false;
  if (explicit_conversion)
    summary->result_type = make_pointer_to_member_type(f_skip_typerefs(result)->pointer.pointed_to_type, to_class);
  return true;
}

// Sizes 8 and 4 give true, 4 and 8 false. Anything but a pointer or the null pointer type trips
// the assertion, and a template-dependent type is accepted without comparing sizes.
bool pointer_size_not_smaller(type_entry* a, type_entry* b) {
  type_entry* sa = f_skip_typerefs(a);
  type_entry* sb = f_skip_typerefs(b);
  for (type_entry* type : {sa, sb})
    if (!type_is_pointer_not_reference(type) && type->kind != tk_nullptr)
      assertion_failed("pointer_size_not_smaller:", "not a pointer");
  if (cplusplus_mode() && (type_is_template_dependent(sa) || type_is_template_dependent(sb))) return true;
  return sa->size >= sb->size;
}
