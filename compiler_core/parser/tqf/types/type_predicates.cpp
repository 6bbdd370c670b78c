/* Type predicates: each loads the kind byte, follows typeref records as its form of skipping
   says, and tests the kind and flag bits of the record reached. They are on every path of
   declaration and expression checking, so none allocates or changes a type record (a long
   typeref chain's walk is remembered in its records: typeref_chains.h). */
#include "compiler_core/parser/tqf/types/type_predicates.h"

#include "compiler_core/parser/tqf/const_ints/const_ints.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/types/type_settings.h"
#include "compiler_core/parser/tqf/types/typeref_chains.h"

namespace {

// Looks at this one record and not at the rest of its chain. It reads the typeref part of the
// record, so a caller checks for tk_typeref first, as the skipping loops below do.
bool has_basic_qualifiers(const type_entry* typeref) {
  return (typeref->typeref.typeref_qualifiers.qualifiers & tq_basic_bits) != 0;
}

bool is_dependent_typedef(const type_entry* typeref) {
  return (typeref->typeref.typeref_flags2 & trf2_dependent_typedef) != 0;
}

/* An integer type under the rule that enumerated types count only where the language says so. */
bool is_integer_enum_rule(const type_entry* type) {
  // Expects a record whose typerefs are already skipped; a typedef of int passed directly would
  // answer false here.
  if (type->kind != tk_integer) return false;
  return type_language.enum_types_are_integral || !(type->integer.int_flags & if_enum);
}

uint8_t skipped_kind(type_entry* type) { return f_skip_typerefs(type)->kind; }

bool is_reference_record(const type_entry* type) {
  return type->kind == tk_pointer && (type->pointer.pointer_flags & pf_reference);
}

bool is_pointer_record(const type_entry* type) {
  return type->kind == tk_pointer && !(type->pointer.pointer_flags & pf_reference);
}

// `byte` counts from zero while the flag names count from one: cf1_ bits go with byte 0, cf2_ bits
// with byte 1 and cf4_ bits with byte 3. A mismatched pair compiles and tests an unrelated bit.
// Types other than classes answer false.
bool class_flag(type_entry* type, int byte, uint8_t bit) {
  type_entry* skipped = f_skip_typerefs(type);
  return is_class_kind(skipped->kind) && (skipped->class_type.class_flags[byte] & bit);
}

// The element must already be known to be a tk_integer record. As a keyword, wchar_t is a distinct
// type known by its flag; otherwise it is just a name for some integer type, so an integer of the
// same kind matches.
bool is_wchar_element(const type_entry* element) {
  if (type_language.wchar_t_is_keyword) return (element->integer.int_flags & if_wchar_t) != 0;
  return element->integer.int_kind == target_types.wchar_t_int_kind;
}

/* The element type of an array after skipping, or null for a non-array. */
type_entry* skipped_array_element(type_entry* type) {
  // Only one dimension is peeled: for char[2][3] the result is the char[3] record, which then
  // fails the integer tests of the callers, so nested arrays are not character arrays.
  type_entry* array = f_skip_typerefs(type);
  if (array->kind != tk_array) return nullptr;
  return f_skip_typerefs(array->array.element_type);
}

}  // namespace

// Passes every typeref in the chain, named or not, so the typedef names and qualifiers they carry
// are lost to the caller. Use one of the narrower walks below, or cumulative_type_qualifiers, when
// those matter.
type_entry* f_skip_typerefs(type_entry* type) { return typeref_chain_end(type); }

// Stops at the first typeref with a basic qualifier. For a typedef of const int the result is the
// const typeref record, not int, so the qualifier stays visible to the caller.
type_entry* skip_typedefs(type_entry* type) {
  while (type->kind == tk_typeref && !has_basic_qualifiers(type)) {
    type = type->typeref.referenced_type;
    // The test has to come before the loop condition reads the kind of the new record.
    if (!type) diag_internal_error("skip_typedefs: NULL referenced type");
  }
  return type;
}

// Stops at the first named typeref. Qualifiers on the unnamed records before it are passed over,
// so a caller that needs them must collect them from the original type.
type_entry* skip_unnamed_typerefs(type_entry* type) {
  while (type->kind == tk_typeref && !type->header.name) type = type->typeref.referenced_type;
  return type;
}

// Only a dependent typedef stops this walk; names and qualifiers do not.
type_entry* skip_typerefs_until_flagged(type_entry* type) {
  while (type->kind == tk_typeref && !is_dependent_typedef(type)) type = type->typeref.referenced_type;
  return type;
}

// Combines the stops of skip_typedefs and skip_typerefs_until_flagged: whichever condition is met
// first ends the walk.
type_entry* skip_unqualified_nondependent_typerefs(type_entry* type) {
  while (type->kind == tk_typeref && !has_basic_qualifiers(type) && !is_dependent_typedef(type))
    type = type->typeref.referenced_type;
  return type;
}

bool type_is_error(type_entry* type) { return skipped_kind(type) == tk_error; }
bool type_is_routine(type_entry* type) { return skipped_kind(type) == tk_routine; }
bool type_is_incomplete(type_entry* type) { return f_skip_typerefs(type)->type_flags & tf_incomplete; }

bool type_is_array_without_bound(type_entry* type) {
  type_entry* array = f_skip_typerefs(type);
  if (array->kind != tk_array) return false;
  // A zero element count alone does not mean a missing bound. `int a[]` has count 0 and none of
  // these flags, so it answers true; `int a[0]` has af_bound_given and answers false, as does a
  // bound that depends on a template parameter.
  uint8_t bound_flags = af_dependent_constant_bound | af_dependent_expression_bound | af_bound_given;
  return !(array->array.array_flags & bound_flags) && array->array.element_count == 0;
}

// The kind is tested on the record as passed, without skipping typerefs, so a typedef of a class
// fails the assertion. Callers skip first.
bool class_type_has_body(type_entry* type) {
  if (!is_class_kind(type->kind)) assertion_failed("class_type_has_body:", "not a class type");
  return type->class_type.fields || (type->class_type.class_flags[2] & cf3_has_body) ||
         type->class_type.supplement->members;
}

// The two languages differ on incomplete types. In C++ a class that is declared but not defined
// still counts as an object type, and only routines, references and void are excluded; in C an
// incomplete type of whatever kind is rejected.
bool type_is_object(type_entry* type) {
  type_entry* skipped = f_skip_typerefs(type);
  if (skipped->kind == tk_routine) return false;
  if (cplusplus_mode()) return !is_reference_record(skipped) && skipped->kind != tk_void;
  return !(skipped->type_flags & tf_incomplete);
}

bool type_is_complete_object(type_entry* type) {
  if (!type_is_object(type)) return false;
  // In C, type_is_object has already turned incomplete types away, so the second test matters only
  // in C++.
  return !cplusplus_mode() || !type_is_incomplete(type);
}

bool type_is_void(type_entry* type) { return skipped_kind(type) == tk_void; }
bool type_is_nullptr_t(type_entry* type) { return skipped_kind(type) == tk_nullptr; }

// tf_decltype_nullptr divides the tk_nullptr types between this predicate and
// type_is_named_nullptr_t: for such a type exactly one of the two is true, and for other kinds
// neither is.
bool type_is_flagged_nullptr_t(type_entry* type) {
  type_entry* skipped = f_skip_typerefs(type);
  return skipped->kind == tk_nullptr && (skipped->type_flags & tf_decltype_nullptr);
}

bool type_is_named_nullptr_t(type_entry* type) {
  type_entry* skipped = f_skip_typerefs(type);
  return skipped->kind == tk_nullptr && !(skipped->type_flags & tf_decltype_nullptr);
}

// Despite the name, an enumeration passes when type_language.enum_types_are_integral is set.
// type_is_integral accepts enumerations under either setting.
bool type_is_integral_non_enum(type_entry* type) { return is_integer_enum_rule(f_skip_typerefs(type)); }

// Enumerations and bool are not excluded; they answer by the integer kind that represents them.
bool type_is_signed_integral(type_entry* type) {
  type_entry* skipped = f_skip_typerefs(type);
  return skipped->kind == tk_integer && int_kind_is_signed[skipped->integer.int_kind];
}

bool type_is_enum(type_entry* type) {
  type_entry* skipped = f_skip_typerefs(type);
  return skipped->kind == tk_integer && (skipped->integer.int_flags & if_enum);
}

bool type_is_scoped_enum(type_entry* type) {
  return type_is_enum(type) && (f_skip_typerefs(type)->integer.flags & ief_scoped_enum);
}

bool type_is_integral(type_entry* type) { return skipped_kind(type) == tk_integer; }

bool type_is_bool(type_entry* type) {
  type_entry* skipped = f_skip_typerefs(type);
  return skipped->kind == tk_integer && (skipped->integer.int_flags & if_bool);
}

bool type_is_character(type_entry* type) {
  type_entry* skipped = f_skip_typerefs(type);
  if (!is_integer_enum_rule(skipped)) return false;
  // The comparison relies on the three char kinds being numbered lowest. The flag test is still
  // needed because wchar_t or bool may be represented by one of those kinds without being a
  // character type here.
  return skipped->integer.int_kind <= ik_unsigned_char && !(skipped->integer.int_flags & (if_wchar_t | if_bool));
}

bool type_is_floating(type_entry* type) {
  uint8_t kind = skipped_kind(type);
  return kind == tk_float || kind == tk_imaginary || kind == tk_complex;
}

bool type_is_real_floating(type_entry* type) { return skipped_kind(type) == tk_float; }

bool type_is_imaginary_or_complex(type_entry* type) {
  uint8_t kind = skipped_kind(type);
  return kind == tk_imaginary || kind == tk_complex;
}

bool type_is_imaginary(type_entry* type) { return skipped_kind(type) == tk_imaginary; }
bool type_is_complex(type_entry* type) { return skipped_kind(type) == tk_complex; }

// Enumerations are included, being tk_integer records; type_is_arithmetic_non_enum leaves them
// out, but only in C++.
bool type_is_arithmetic(type_entry* type) {
  uint8_t kind = skipped_kind(type);
  return kind == tk_integer || kind == tk_float || kind == tk_imaginary || kind == tk_complex;
}

bool type_is_arithmetic_non_enum(type_entry* type) {
  if (cplusplus_mode() && type_is_enum(type)) return false;
  return type_is_arithmetic(type);
}

bool type_is_pointer_not_reference(type_entry* type) { return is_pointer_record(f_skip_typerefs(type)); }

bool types_are_both_pointers(type_entry* a, type_entry* b) {
  return type_is_pointer_not_reference(a) && type_is_pointer_not_reference(b);
}

bool type_is_reference(type_entry* type) { return is_reference_record(f_skip_typerefs(type)); }

bool type_is_lvalue_reference(type_entry* type) {
  type_entry* skipped = f_skip_typerefs(type);
  return is_reference_record(skipped) && !(skipped->pointer.pointer_flags & pf_rvalue);
}

bool type_is_rvalue_reference(type_entry* type) {
  type_entry* skipped = f_skip_typerefs(type);
  return is_reference_record(skipped) && (skipped->pointer.pointer_flags & pf_rvalue);
}

bool types_are_both_references(type_entry* a, type_entry* b) { return type_is_reference(a) && type_is_reference(b); }

// Pointers and references share tk_pointer and differ only in pf_reference, so testing the kind
// alone covers both.
bool type_is_pointer_or_reference(type_entry* type) { return skipped_kind(type) == tk_pointer; }

bool type_is_arithmetic_or_pointer(type_entry* type) {
  return type_is_arithmetic(type) || type_is_pointer_not_reference(type);
}

bool type_is_array(type_entry* type) { return skipped_kind(type) == tk_array; }

bool type_is_char_array(type_entry* type) {
  type_entry* element = skipped_array_element(type);
  return element && type_is_character(element);
}

bool type_is_wchar_array(type_entry* type) {
  type_entry* element = skipped_array_element(type);
  return element && is_integer_enum_rule(element) && is_wchar_element(element);
}

bool type_is_any_char_array(type_entry* type) {
  type_entry* element = skipped_array_element(type);
  if (!element || !is_integer_enum_rule(element)) return false;
  uint8_t kind = element->integer.int_kind;
  // Unlike type_is_character, this does not turn away a type flagged as wchar_t, since wide
  // characters are accepted here too.
  if (kind <= ik_unsigned_char && !(element->integer.int_flags & if_bool)) return true;
  // The flag is tested again because is_wchar_element looks only at the integer kind when wchar_t
  // is not a keyword.
  if (is_wchar_element(element) || (element->integer.int_flags & if_wchar_t)) return true;
  // These two are recognized by integer kind, not by a flag, so once they are enabled an array of
  // an ordinary integer type of the same kind passes as well.
  return type_language.char16_char32_enabled &&
         (kind == target_types.char16_t_int_kind || kind == target_types.char32_t_int_kind);
}

bool type_is_target_designated_integer(type_entry* type) {
  type_entry* skipped = f_skip_typerefs(type);
  return is_integer_enum_rule(skipped) && skipped->integer.int_kind == target_types.designated_int_kind;
}

bool type_is_class(type_entry* type) { return is_class_kind(skipped_kind(type)); }

bool type_is_uninstantiated_class_instance(type_entry* type) {
  if (!type_is_class(type) || !type_is_incomplete(type)) return false;
  class_supplement* supplement = f_skip_typerefs(type)->class_type.supplement;
  // A class without template arguments answers false even while incomplete, since no instantiation
  // could complete it.
  return supplement && supplement->template_args;
}

bool type_is_nondependent_class(type_entry* type) {
  return type_is_class(type) && !class_flag(type, 1, cf2_dependent);
}

bool type_is_union(type_entry* type) { return skipped_kind(type) == tk_union; }

bool type_is_transparent_union(type_entry* type) {
  return type_is_union(type) && class_flag(type, 3, cf4_transparent_union);
}

bool type_is_array_or_class(type_entry* type) {
  uint8_t kind = skipped_kind(type);
  return kind == tk_array || is_class_kind(kind);
}

bool type_is_ptr_to_member(type_entry* type) { return skipped_kind(type) == tk_ptr_to_member; }
bool type_is_template_param(type_entry* type) { return skipped_kind(type) == tk_template_param; }
bool class_has_scope_wrapup_flag(type_entry* type) { return class_flag(type, 1, cf2_template_instance); }
bool type_is_polymorphic_class(type_entry* type) { return class_flag(type, 1, cf2_polymorphic); }
bool type_is_abstract_class(type_entry* type) { return class_flag(type, 0, cf1_abstract); }

// Typerefs are deliberately not followed: a typedef or a qualified form such as `const auto`
// answers false unless the caller skips first. The identity of -1 is what separates a placeholder
// from an ordinary type parameter.
bool type_is_auto_placeholder(type_entry* type) {
  return type->kind == tk_template_param && type->template_param.template_param_kind == 0 &&
         type->template_param.supplement->identity == -1;
}

// The element type comes back as written, with its typedefs and qualifiers, unlike the result of
// skipped_array_element.
type_entry* array_element_type(type_entry* type) {
  type_entry* array = f_skip_typerefs(type);
  if (array->kind != tk_array) diag_internal_error("array_element_type: non-array type");
  return array->array.element_type;
}

// Peels one dimension per round, so int[2][3] gives int[3] and then int. The argument must be an
// array, and typerefs on the final element are kept.
type_entry* innermost_array_element_type(type_entry* type) {
  type_entry* element = array_element_type(type);
  while (type_is_array(element)) element = array_element_type(element);
  return element;
}

type_entry* type_or_innermost_element_type(type_entry* type) {
  return type_is_array(type) ? innermost_array_element_type(type) : type;
}

// Recurses into class fields held by value, which ends because a class cannot contain itself. A
// pointer's target is not examined: a `const char*` field does not count, a `char* const` field
// does. A class with no fields answers false.
bool has_const_field(type_entry* class_type) {
  for (field_entry* field = f_skip_typerefs(class_type)->class_type.fields; field; field = field->next) {
    // Arrays are peeled for the sake of the class test, so that a field declared as an array of
    // structs is searched too; the const test would see through the array by itself.
    type_entry* element = type_or_innermost_element_type(field->type);
    if (type_is_const_qualified(element) || (type_is_class(element) && has_const_field(element))) return true;
  }
  return false;
}

// Multiplies the bounds of all dimensions: int[2][3][4] gives 1 * 2 * 3 * 4 = 24. An array with a
// dependent or missing bound at some level fails an assertion, so callers rule those out first,
// the former with array_has_dependent_bound.
uint64_t num_array_elements(type_entry* type) {
  type_entry* level = f_skip_typerefs(type);
  if (level->kind != tk_array) assertion_failed("num_array_elements:", "type not array");
  uint64_t count = 1;
  for (; level->kind == tk_array; level = f_skip_typerefs(level->array.element_type)) {
    uint8_t flags = level->array.array_flags;
    if (flags & (af_dependent_constant_bound | af_dependent_expression_bound))
      assertion_failed("num_array_elements:", "array with unknown bound");
    // A zero that was written as the bound is accepted and makes the whole product 0; a zero that
    // merely stands for an absent bound is not.
    if (level->array.element_count == 0 && !(flags & af_bound_given))
      assertion_failed("num_array_elements:", "array with unspecified bound");
    count *= level->array.element_count;
  }
  return count;
}

// Looks at every dimension, since an outer bound can be constant while an inner one depends on a
// template parameter.
bool array_has_dependent_bound(type_entry* type) {
  type_entry* level = f_skip_typerefs(type);
  if (level->kind != tk_array) assertion_failed("array_has_dependent_bound:", "type not array");
  for (; level->kind == tk_array; level = f_skip_typerefs(level->array.element_type)) {
    if (level->array.array_flags & (af_dependent_constant_bound | af_dependent_expression_bound)) return true;
  }
  return false;
}

// References are accepted as well, because they are tk_pointer records; the result is then the
// type referred to.
type_entry* type_pointed_to(type_entry* type) {
  type_entry* pointer = f_skip_typerefs(type);
  if (pointer->kind != tk_pointer) diag_internal_error("type_pointed_to: not a pointer type");
  return pointer->pointer.pointed_to_type;
}

type_entry* pm_member_type(type_entry* type) {
  type_entry* ptm = f_skip_typerefs(type);
  if (ptm->kind != tk_ptr_to_member) diag_internal_error("pm_member_type: not a pointer to member type");
  return ptm->ptr_to_member.member_type;
}

type_entry* pm_class_type(type_entry* type) {
  type_entry* ptm = f_skip_typerefs(type);
  if (ptm->kind != tk_ptr_to_member) diag_internal_error("pm_class_type: not a pointer to member type");
  return ptm->ptr_to_member.member_class_type;
}

// Takes a single step and skips nothing, so for a typedef the component is the type it names, not
// the component of that type. `found` is set from the kind alone, not from whether the returned
// pointer is null.
type_entry* declarator_component_type(type_entry* type, bool* found) {
  type_entry* component = nullptr;
  bool has_component = true;
  switch (type->kind) {
    case tk_pointer: component = type->pointer.pointed_to_type; break;
    case tk_routine: component = type->routine.return_type; break;
    case tk_array: component = type->array.element_type; break;
    case tk_typeref: component = type->typeref.referenced_type; break;
    case tk_ptr_to_member: component = type->ptr_to_member.member_type; break;
    default: has_component = false; break;
  }
  if (found) *found = has_component;
  return component;
}

// Stops at a typeref with an explicit alignment, so a typedef of int aligned to 16 gives 16, not
// the alignment of int. Skipping the whole chain would lose that.
uint8_t type_alignment(type_entry* type) {
  while (type->kind == tk_typeref && !(type->type_flags & tf_explicit_alignment)) type = type->typeref.referenced_type;
  return type->alignment;
}

bool type_is_const_or_reference(type_entry* type) {
  return type_is_reference(type) || (cumulative_type_qualifiers(type, false).qualifiers & tq_const);
}

// Gathers qualifiers through alternating runs of typerefs and array levels, because a qualified
// element type qualifies the array. For an array of const int the result holds const, or nothing
// if stop_at_arrays is set. Pointers end the walk: what they point to is not part of the type's
// own qualifiers.
qualifier_set cumulative_type_qualifiers(type_entry* type, bool stop_at_arrays) {
  qualifier_set result = empty_qualifier_set;
  for (;;) {
    if (type->kind == tk_typeref) {
      // The set gathered so far is passed in so that qualifiers from outer levels are kept. This
      // must happen before `type` moves to the end of the chain, which no longer has them.
      result = typeref_chain_qualifiers(type, result);
      type = typeref_chain_end(type);
    }
    // Tested after the typerefs are skipped, so an array hidden behind a typedef is entered too.
    if (type->kind == tk_array && !stop_at_arrays) {
      type = type->array.element_type;
      continue;
    }
    return result;
  }
}

bool second_type_adds_qualifiers(type_entry* a, type_entry* b) {
  qualifier_set b_qualifiers = cumulative_type_qualifiers(b, false);
  if ((b_qualifiers.qualifiers & tq_basic_bits) == 0) return false;
  qualifier_set a_qualifiers = empty_qualifier_set;
  // For other kinds cumulative_type_qualifiers would find nothing, so the empty set is already the
  // answer and the walk is saved.
  if (a->kind == tk_typeref || a->kind == tk_array) a_qualifiers = cumulative_type_qualifiers(a, false);
  return (qualifier_difference(a_qualifiers, b_qualifiers).qualifiers & tq_basic_bits) != 0;
}

// Walks record by record because the end of the chain no longer tells whether a name was passed.
// Names inside pointer or array components are not looked for.
bool typeref_chain_has_typedef_name(type_entry* type) {
  for (; type->kind == tk_typeref; type = type->typeref.referenced_type) {
    if (type->header.name) return true;
  }
  return false;
}

// Searches the types already derived from this one and takes the first named typeref recorded as a
// requalified array. On failure *result is set to null, so it never keeps an older value.
bool typedef_of_requalified_array(type_entry* type, type_entry** result) {
  for (derived_type_entry* entry = type->derived_types; entry; entry = entry->next) {
    type_entry* derived = entry->derived_type;
    if (entry->derivation_kind == dk_requalified_array && derived->kind == tk_typeref && derived->header.name) {
      *result = derived;
      return true;
    }
  }
  *result = nullptr;
  return false;
}

// Qualifiers other than const and volatile are collected from the whole chain and put back on the
// unqualified type, so removing cv does not lose them.
type_entry* type_without_cv(type_entry* type) {
  qualifier_set rest = remove_qualifiers(cumulative_type_qualifiers(type, false), tq_cv);
  return qualified_type_of(unqualified_type(type), rest.qualifiers, rest.extended);
}

uint8_t signedness_neutral_int_kind(type_entry* type) {
  type_entry* skipped = f_skip_typerefs(type);
  if (skipped->kind != tk_integer) assertion_failed("signedness_neutral_int_kind:", "not an integer type");
  uint8_t kind = skipped->integer.int_kind;
  // All three char kinds map to plain char, so char, signed char and unsigned char compare equal.
  if (kind == ik_signed_char || kind == ik_unsigned_char) return ik_char;
  // Relies on the numbering of the larger kinds: each unsigned kind is even and directly follows
  // its signed partner, so 6 becomes 5 and 5 stays. New kinds must be added in such pairs.
  if (kind >= ik_unsigned_short && kind % 2 == 0) return uint8_t(kind - 1);
  return kind;
}

// Compares only the integer kinds, so an enumeration matches the integer type that represents it.
// Both arguments must be integer types, or the assertion fails.
bool int_kinds_match_ignoring_sign(type_entry* a, type_entry* b) {
  return signedness_neutral_int_kind(a) == signedness_neutral_int_kind(b);
}

bool routine_type_has_empty_throw_list(type_entry* routine_type) {
  exception_spec_entry* spec = f_skip_typerefs(routine_type)->routine.supplement->exception_spec;
  // A specification with no types is `throw()`. A missing specification gives false, and so does
  // one that lists types, such as `throw(int)`.
  return spec && !spec->types;
}

// With exceptions disabled every routine type is nothrow, and the type itself is not looked at.
bool routine_type_is_nothrow(type_entry* routine_type) {
  return !type_language.exceptions_enabled || routine_type_has_empty_throw_list(routine_type);
}

uint32_t routine_parameter_count(type_entry* routine_type) {
  uint32_t count = 0;
  for (param_type_entry* param = f_skip_typerefs(routine_type)->routine.supplement->param_types; param;
       param = param->next)
    ++count;
  return count;
}

// The order of arguments matters: the first must be the 64-bit type. With 8-bit bytes, sizes 8 and
// 4 give 64 and 32 bits and answer true; swapped, they answer false.
bool types_are_64bit_and_narrower_integer(type_entry* a, type_entry* b) {
  type_entry* first = f_skip_typerefs(a);
  type_entry* second = f_skip_typerefs(b);
  if (!is_integer_enum_rule(first) || !is_integer_enum_rule(second)) return false;
  uint64_t bits = target_types.bits_per_byte;
  return first->size * bits == 64 && second->size * bits < 64;
}

// The upper bound comes first and is exclusive. For high 8 and low 4, a 4-byte kind matches and an
// 8-byte kind does not; if high is not above low, nothing can match.
bool some_integer_size_in_range(uint64_t high, uint64_t low) {
  for (uint8_t kind = 0; kind < integer_kind_count; ++kind) {
    uint64_t size = integer_kind_size(kind);
    if (size >= low && size < high) return true;
  }
  return false;
}

// Only the type itself is judged, not its components: a pointer to a template parameter or an
// array of them answers false.
bool type_is_template_dependent(type_entry* type) {
  type = f_skip_typerefs(type);
  if (type->kind == tk_template_param) return true;
  return is_class_kind(type->kind) && (type->class_type.class_flags[1] & cf2_dependent);
}

// Null is accepted and counts as not const, unlike in the other predicates here, which read the
// record at once.
bool type_is_const_qualified(type_entry* type) {
  return type && (cumulative_type_qualifiers(type, false).qualifiers & tq_const);
}

uint32_t cv_qualifiers_of(type_entry* type) { return cumulative_type_qualifiers(type, false).qualifiers & tq_cv; }
