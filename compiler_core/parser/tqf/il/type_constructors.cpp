/* Derived types made once per base type: a lookup in the base type's derived-type list comes
   first (a hit moves to the front), and only a miss allocates, sizes and registers a new record.
   The memory attribute of what a pointer or reference designates is settled before the pointer
   is made, since the pointer's size depends on that memory. */
#include "compiler_core/parser/tqf/il/type_constructors.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/error/pending_services.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/il_copy.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"
#include "compiler_core/parser/tqf/types/type_sizes.h"
#include "compiler_core/parser/tqf/types/typeref_chains.h"

#include <cstring>

namespace {

constexpr int32_t class_too_large = 103;
constexpr int32_t struct_too_large = 104;
constexpr int32_t qualifiers_ignored_on_reference = 1770;
constexpr int32_t restrict_ignored = 1715;

// Looks through the whole typeref chain for the attribute itself. The memory_attribute_settled
// mark is a separate thing and doesn't prove that an attribute is there.
bool has_memory_attribute(type_entry* type) {
  return (cumulative_type_qualifiers(type, false).qualifiers & tq_memory) != 0;
}

// Leaves the size and the link to the base unset; the caller fills in the link and then calls
// size_and_register.
type_entry* make_derived(uint8_t kind, type_entry* base) {
  type_entry* derived = alloc_type(kind);
  derived->memory_attribute_settled = base->memory_attribute_settled;
  return derived;
}

// The pointee, flags or member class must be in place before this call: sizing may need them, and
// once the record is registered later lookups compare them and hand it out.
void size_and_register(uint8_t derivation, type_entry* base, type_entry* derived) {
  set_type_size(derived);
  add_derived_type_entry(derivation, base, derived);
}

// The list searched is that of this exact record, so a typedef and the type it names each have
// their own pointer type. Callers settle the memory attribute beforehand.
type_entry* pointer_to_settled(type_entry* type) {
  if (type_entry* found = find_derived_type(type, dk_pointer, empty_qualifier_set, nullptr)) return found;
  type_entry* pointer = make_derived(tk_pointer, type);
  pointer->pointer.pointed_to_type = type;
  size_and_register(dk_pointer, type, pointer);
  return pointer;
}

type_entry* make_reference(type_entry* type, bool rvalue, bool report) {
  if (rvalue && !type_language.rvalue_references_enabled)
    diag_internal_error("make_rvalue_reference_type: rvalue references not enabled");
  // The memory step may answer with another record than it was given, so both the lookup and the
  // new reference use its result.
  type_entry* referred = memory_attributed_referenced_type(type, report);
  // The two reference forms have separate derivation kinds, so one base can hold both in its list
  // without either being found for the other.
  uint8_t derivation = rvalue ? dk_rvalue_reference : dk_lvalue_reference;
  if (type_entry* found = find_derived_type(referred, derivation, empty_qualifier_set, nullptr)) return found;
  type_entry* reference = make_derived(tk_pointer, referred);
  reference->pointer.pointed_to_type = referred;
  // References share tk_pointer with real pointers; code that tests the kind alone will take a
  // reference for a pointer unless it also checks pf_reference.
  reference->pointer.pointer_flags = uint8_t(pf_reference | (rvalue ? pf_rvalue : 0));
  size_and_register(derivation, referred, reference);
  return reference;
}

/* The memory attribute of the new set wins; the extended words join when both have them. */
qualifier_set merge_layer(qualifier_set added, qualifier_set layer) {
  qualifier_set merged = added;
  merged.qualifiers |= layer.qualifiers & tq_basic_bits;
  // The memory number is a value and not a set of flags: or-ing numbers 1 and 2 would name memory
  // 3. It is therefore masked out and replaced, and just when the added set names no memory of its
  // own.
  if (!(added.qualifiers & tq_memory) && (layer.qualifiers & tq_memory))
    merged.qualifiers = (merged.qualifiers & ~tq_memory_number_mask) | (layer.qualifiers & tq_memory_number_mask);
  if ((added.qualifiers & tq_extended) && (layer.qualifiers & tq_extended)) merged.extended |= layer.extended;
  // The extended word counts only under its tq_extended bit, so when the layer alone has the bit
  // its word replaces whatever the added set carried.
  if (!(added.qualifiers & tq_extended) && (layer.qualifiers & tq_extended)) merged.extended = layer.extended;
  return merged;
}

void check_class_size_in_memory(type_entry* qualified, qualifier_set qualifiers) {
  if (qualified->typeref.typeref_flags2 & trf2_class_size_checked) return;
  // Marked on the shared record before the remaining tests, so a type that lookups return again
  // and again reports its size once at most.
  qualified->typeref.typeref_flags2 |= trf2_class_size_checked;
  type_entry* base = f_skip_typerefs(qualified);
  if (!is_class_kind(base->kind) || base->size == 0) return;
  if (!(qualifiers.qualifiers & tq_memory) || !type_language.check_class_size_in_memory) return;
  if (base->size > pa_max_object_size(qualified))
    diag_at(ds_error, cplusplus_mode() ? class_too_large : struct_too_large, &qualified->header.position);
}

type_entry* requalified_array_variant(type_entry* array, type_entry* element) {
  for (derived_type_entry* entry = array->derived_types; entry; entry = entry->next) {
    if (entry->derivation_kind != dk_requalified_array) continue;
    // The registered variant may be wrapped in typerefs. The comparison looks through them, but
    // the caller gets the registered record as it is. Elements are compared by record identity.
    type_entry* variant = f_skip_typerefs(entry->derived_type);
    if (variant->kind == tk_array && variant->array.element_type == element) return entry->derived_type;
  }
  return nullptr;
}

/* The array over `element`, made once: registered as each other's derivation-4 variant. */
type_entry* array_variant(type_entry* array, type_entry* element) {
  if (type_entry* found = requalified_array_variant(array, element)) return found;
  type_entry* rebuilt = rebuild_array_type_chain(array, element);
  // Registered both ways so that a round trip ends where it began: adding const to an array of int
  // makes an array of const int, and unqualifying that finds the first array again instead of
  // building a third.
  add_derived_type_entry(dk_requalified_array, array, rebuilt);
  add_derived_type_entry(dk_requalified_array, rebuilt, array);
  return rebuilt;
}

// Gives the supplement its own parameter records. On entry it still points at the source's list,
// which is read while the link is redirected to the copies; the source's records aren't changed.
void copy_parameters(routine_supplement* supplement, bool keep_default_args) {
  param_type_entry** link = &supplement->param_types;
  for (param_type_entry* param = supplement->param_types; param; param = param->next) {
    // The structure assignment that follows brings along the source's next pointer, so the link
    // has to be rewritten for each copy and ended with null, or the new list would run on into the
    // old one.
    param_type_entry* copy = alloc_param_type(param->type);
    *copy = *param;
    if (!keep_default_args) copy->default_arg = nullptr;
    else if (param->default_arg) copy->default_arg = copy_default_arg_with_lifetime(param->default_arg);
    *link = copy;
    link = &copy->next;
  }
  *link = nullptr;
}

bool has_default_arg(type_entry* routine_type) {
  // Reads the supplement directly: the argument has to be a routine type itself, not a typedef of
  // one.
  for (param_type_entry* param = routine_type->routine.supplement->param_types; param; param = param->next) {
    if (param->default_arg) return true;
  }
  return false;
}

/* A pointer type copies the settled mark of its pointee, yet as a pointee it lies in no memory of
   its own: `long **` needs the default memory for its `long *` to have a pointer size. */
bool lies_in_no_memory(type_entry* type) { return !type->memory_attribute_settled || !has_memory_attribute(type); }

}  // namespace

// Answers null on a miss. A hit relinks the list, so code walking base's derived types must not
// call this in the middle of its walk.
type_entry* find_derived_type(type_entry* base, uint8_t kind, qualifier_set qualifiers, type_entry* class_type) {
  derived_type_entry* previous = nullptr;
  for (derived_type_entry* entry = base->derived_types; entry; previous = entry, entry = entry->next) {
    if (entry->derivation_kind != kind) continue;
    type_entry* derived = entry->derived_type;
    // The qualifiers matter for dk_qualified and the class for dk_ptr_to_member; with other kinds
    // the first entry of the kind is the answer, and callers pass an empty set and null.
    if (kind == dk_qualified && !same_qualifiers(derived->typeref.typeref_qualifiers, qualifiers)) continue;
    if (kind == dk_ptr_to_member && derived->ptr_to_member.member_class_type != class_type) continue;
    // An entry without a predecessor is already at the front and needs no move.
    if (previous) {
      previous->next = entry->next;
      entry->next = base->derived_types;
      base->derived_types = entry;
    }
    return derived;
  }
  return nullptr;
}

type_entry* make_pointer_type(type_entry* type, bool apply_default, bool report) {
  if (apply_default && lies_in_no_memory(type)) {
    type = pa_apply_default_memory_attribute(type, report);
    // Null when no default memory can be applied, so callers have to test the result. With
    // apply_default unset the type is used as it stands.
    if (!type) return nullptr;
  }
  return pointer_to_settled(type);
}

// Gives a pointer where make_pointer_type would give null, and asks for the default memory without
// a report.
type_entry* pointer_type_to(type_entry* type) {
  if (!lies_in_no_memory(type)) return pointer_to_settled(type);
  if (type_entry* settled = pa_apply_default_memory_attribute(type, false)) return pointer_to_settled(settled);
  uint8_t kind = f_skip_typerefs(type)->kind;
  // These types are pointed to unchanged when the default fails: an error, unknown or template
  // parameter type has no definite memory yet, and one with an attribute already names its own.
  // Any other type gives way to the error type, which keeps later code going.
  bool keeps_itself = kind == tk_error || kind == tk_unknown || kind == tk_template_param || has_memory_attribute(type);
  return pointer_to_settled(keeps_itself ? type : cached_error_type());
}

type_entry* make_lvalue_reference_type(type_entry* type, bool report) { return make_reference(type, false, report); }
type_entry* make_rvalue_reference_type(type_entry* type, bool report) { return make_reference(type, true, report); }

type_entry* add_reference_to_type(type_entry* type, bool rvalue, uint32_t qualifiers, const source_position* position) {
  type_entry* underlying = f_skip_typerefs(type);
  if (underlying->kind != tk_pointer || !(underlying->pointer.pointer_flags & pf_reference))
    diag_internal_error("add_reference_to_type: underlying type is not a reference");
  // A null or empty position silences the warning. The qualifiers are dropped in either case: they
  // never reach the result.
  if ((qualifiers & tq_cvr) && has_position(position)) {
    bool only_restrict = (qualifiers & tq_cvr) == tq_restrict;
    diag_at(ds_warning, only_restrict ? restrict_ignored : qualifiers_ignored_on_reference, position);
  }
  bool underlying_rvalue = underlying->pointer.pointer_flags & pf_rvalue;
  // Reference collapsing: & added to T&& gives T&, while && added to T& stays T& and && added to
  // T&& stays T&&. Only the first case needs another type.
  if (!rvalue && underlying_rvalue) return make_lvalue_reference_type(underlying->pointer.pointed_to_type);
  return skip_unnamed_typerefs(type);
}

// Adds the qualifiers that the type lacks and returns the type itself when it lacks none, so a
// caller can compare records to see whether anything changed.
type_entry* qualified_type(type_entry* type, uint32_t qualifiers, uint32_t extended) {
  type_entry* array = f_skip_typerefs(type)->kind == tk_array ? f_skip_typerefs(type) : nullptr;
  if (array) {
    // An array is qualified through its element, recursively for nested arrays: const on int[2][3]
    // reaches the int, and both array levels get a variant.
    type_entry* element = qualified_type(array->array.element_type, qualifiers, extended);
    // Returning the original and not the skipped array keeps a typedef name in front of it.
    if (element == array->array.element_type) return type;
    return array_variant(array, element);
  }
  uint8_t kind = f_skip_typerefs(type)->kind;
  if (kind == tk_routine && cplusplus_mode() && (qualifiers & tq_cvr))
    diag_internal_error("qualified_type: cv-qualified routine type");
  qualifier_set requested = {qualifiers, extended};
  // The difference holds what the second set has and the first doesn't: asking for const volatile
  // on a const int leaves volatile to add.
  qualifier_set to_add = qualifier_difference(cumulative_type_qualifiers(type, false), requested);
  if (kind == tk_pointer && (f_skip_typerefs(type)->pointer.pointer_flags & pf_reference))
    to_add = remove_qualifiers(to_add, tq_cv);
  if (no_qualifiers(to_add)) return type;
  // Without tq_extended the extended word has no meaning, yet a stray value would make otherwise
  // equal sets differ in the lookup.
  to_add.extended = (to_add.qualifiers & tq_extended) ? extended : 0;
  qualifier_set merged = to_add;
  type_entry* base = type;
  // Folds the unnamed layers into one set over the first named or non-typeref type. Const then
  // volatile and volatile then const thus find the same record over int, and a typedef name is
  // kept because the loop stops at it.
  while (base->kind == tk_typeref && !base->header.name) {
    merged = merge_layer(merged, base->typeref.typeref_qualifiers);
    base = base->typeref.referenced_type;
  }
  type_entry* result = find_derived_type(base, dk_qualified, merged, nullptr);
  if (!result) {
    result = alloc_type(tk_typeref);
    result->typeref.referenced_type = base;
    result->typeref.typeref_qualifiers = merged;
    if (pa_qualifiers_packed(merged)) {
      // Packed qualifiers force byte alignment, marked as explicit. This is part of the shared
      // record and so is set before it is registered.
      result->type_flags |= tf_explicit_alignment;
      result->alignment = 1;
    }
    add_derived_type_entry(dk_qualified, base, result);
  }
  // Runs for a found record as well as a new one; the record's own mark stops a repeated check.
  check_class_size_in_memory(result, merged);
  return result;
}

type_entry* qualified_type_of(type_entry* type, uint32_t qualifiers, uint32_t extended) {
  // The adapter decides for types whose memory isn't settled yet. Its answer is returned as it is,
  // without the mark set below.
  if (!type->memory_attribute_settled) return pa_qualify_unsettled_type(type, qualifiers, extended);
  type_entry* result = qualified_type(type, qualifiers, extended);
  // Qualified records are made without copying the mark, so it is set here: qualifying a settled
  // type leaves it settled.
  result->memory_attribute_settled = 1;
  return result;
}

type_entry* type_with_qualifiers_of(type_entry* type, type_entry* other) {
  // Where the other type's object lies says nothing about this type, so its memory attribute is
  // left out and the rest is added.
  qualifier_set qualifiers = remove_qualifiers(cumulative_type_qualifiers(other, false), tq_memory);
  return qualified_type_of(type, qualifiers.qualifiers, qualifiers.extended);
}

type_entry* unqualified_type(type_entry* type) {
  type_entry* skipped = f_skip_typerefs(type);
  if (skipped->kind == tk_array) {
    // An array without qualifiers keeps its typedef; otherwise the qualifiers sit on the element
    // and have to be removed there.
    if (no_qualifiers(cumulative_type_qualifiers(type, false))) return type;
    type_entry* element = unqualified_type(skipped->array.element_type);
    return element == skipped->array.element_type ? skipped : array_variant(skipped, element);
  }
  // Peels layers until what is left carries no qualifier. A typedef of const int is peeled down to
  // int, while const over a typedef of plain int stops at that typedef and keeps its name.
  while (type->kind == tk_typeref && !no_qualifiers(cumulative_type_qualifiers(type, true)))
    type = type->typeref.referenced_type;
  return type;
}

type_entry* rvalue_type(type_entry* type) {
  // In C++ a class value keeps its cv-qualifiers, since they decide which member functions may be
  // called on it. In C, and for non-class values, they mean nothing.
  if (cplusplus_mode() && type_is_class(type)) return type;
  return unqualified_type(type);
}

type_entry* call_result_type(type_entry* routine_type) {
  type_entry* result = f_skip_typerefs(routine_type)->routine.return_type;
  // A reference result is returned as a reference; unref_rvalue_type is the variant that looks
  // through it.
  if (type_is_reference(result) || (cplusplus_mode() && type_is_class(result))) return result;
  return unqualified_type(result);
}

// The type of a call's result once it is read as a value: a routine returning const int& gives
// int. A referred routine becomes a pointer, while an array or C++ class keeps its qualifiers.
type_entry* unref_rvalue_type(type_entry* routine_type) {
  type_entry* result = f_skip_typerefs(routine_type)->routine.return_type;
  if (!type_is_reference(result)) return call_result_type(routine_type);
  type_entry* referred = type_pointed_to(result);
  if (type_is_routine(referred)) return pointer_type_to(referred);
  if (type_is_array(referred) || (cplusplus_mode() && type_is_class(referred))) return referred;
  return unqualified_type(referred);
}

type_entry* expr_value_type(type_entry* type) {
  // A routine turns into a pointer here, but an array stays an array; its conversion to a pointer
  // isn't done by this method.
  if (type_is_routine(type)) return pointer_type_to(type);
  if (type_is_array(type) || (cplusplus_mode() && type_is_class(type))) return type;
  return unqualified_type(type);
}

type_entry* member_selection_type(type_entry* object_type, type_entry* ptr_to_member_type) {
  // An error in either operand gives the shared error type before the pointer to member is taken
  // apart.
  if (type_is_error(object_type) || type_is_error(ptr_to_member_type)) return cached_reference_error_type();
  type_entry* member = pm_member_type(ptr_to_member_type);
  if (type_is_routine(member)) return member;
  // The object's qualifiers pass to the selected member: an int member chosen from a const object
  // is const int. A routine member was returned above, as it takes none.
  return type_with_qualifiers_of(member, object_type);
}

void strip_common_qualifiers(type_entry** type_a, type_entry** type_b) {
  qualifier_set a = cumulative_type_qualifiers(*type_a, false);
  qualifier_set b = cumulative_type_qualifiers(*type_b, false);
  // With one side unqualified there is nothing in common, and both types keep their typedef names.
  if (no_qualifiers(a) || no_qualifiers(b)) return;
  // Both differences are taken before either type is rewritten. From const volatile int and const
  // int the shared const goes, leaving volatile int and int.
  qualifier_set only_a = qualifier_difference(b, a);
  qualifier_set only_b = qualifier_difference(a, b);
  *type_a = qualified_type_of(unqualified_type(*type_a), only_a.qualifiers & tq_basic_bits, only_a.extended);
  *type_b = qualified_type_of(unqualified_type(*type_b), only_b.qualifiers & tq_basic_bits, only_b.extended);
}

type_entry* strip_typedef_level(type_entry* type) {
  // A typeref with attributes but no name counts as a level of its own too.
  if (type->kind == tk_typeref && (type->header.name || type->header.attributes)) return type->typeref.referenced_type;
  if (type->kind == tk_array) {
    type_entry* typedef_type;
    // An array made by qualifying a typedef's element no longer has the typedef in front of it, so
    // the recorded typedef is asked for first; otherwise the level is taken off the element type.
    if (typedef_of_requalified_array(type, &typedef_type)) return typedef_type;
    type_entry* element = strip_typedef_level(type->array.element_type);
    return element == type->array.element_type ? type : rebuild_array_type_chain(type, element);
  }
  return skip_unnamed_typerefs(type);
}

// Makes a new, unregistered array on each call. Callers that need one record per element type go
// through array_variant.
type_entry* rebuild_array_type_chain(type_entry* array, type_entry* new_element) {
  bool old_gnu = (type_language.gnu_c_mode || type_language.gnu_cplusplus_mode) && type_language.gnu_version < 40000;
  uint8_t carried_alignment = 0;
  while (array->kind == tk_typeref) {
    // The walk goes inward and overwrites, so the innermost explicit alignment wins: 16 on the
    // outer typedef and 8 on the inner one carry 8.
    if ((array->type_flags & tf_explicit_alignment) && !old_gnu) carried_alignment = array->alignment;
    array = array->typeref.referenced_type;
  }
  type_entry* copy = alloc_type(tk_array);
  copy_type_contents(copy, array, true);
  // The contents were copied whole, name included, so the header is reset: the copy isn't the
  // declared entity that the source may be.
  copy->header = source_corresp_template;
  copy->size = 0;
  copy->alignment = 1;
  // These flags tell what was already checked or recorded for the source array; the copy has had
  // none of that done.
  copy->array.array_flags &= uint8_t(~(af_memory_size_checked | af_vla_dimension_recorded | af_bound_expression_recorded));
  copy->array.element_type = new_element;
  // Needs the new element in place. The carried alignment is applied afterwards so that sizing
  // can't replace it.
  set_type_size(copy);
  if (carried_alignment) {
    copy->type_flags |= tf_explicit_alignment;
    copy->alignment = carried_alignment;
  }
  return copy;
}

type_entry* string_literal_array_type(uint8_t char_kind, uint32_t count_low, uint32_t count_high) {
  // The cache is indexed by character kind and count. A count with a non-zero high half is refused
  // first, because its low half alone could pass for a small one.
  bool cacheable = count_high == 0 && count_low < uint32_t(string_literal_cached_counts) &&
                   char_kind < string_literal_char_kinds && string_literal_types;
  if (cacheable) {
    if (type_entry* cached = (*string_literal_types)[char_kind][count_low]) return cached;
  }
  type_entry* element = string_element_type(char_kind);
  if (type_language.string_literals_const) element = qualified_type_of(element, tq_const, 0);
  type_entry* array = alloc_type(tk_array);
  array->array.element_type = element;
  // The halves form one 64-bit count: high 1 and low 0 mean 4294967296 elements.
  array->array.element_count = (uint64_t(count_high) << 32) | count_low;
  array->array.array_flags |= af_bound_given;
  // The array takes the mark from its element, after the const was added through
  // qualified_type_of.
  array->memory_attribute_settled = element->memory_attribute_settled;
  set_type_size(array);
  if (cacheable) (*string_literal_types)[char_kind][count_low] = array;
  if (!array->header.parent_scope) add_to_types_list(array, 0);
  return array;
}

type_entry* char_string_literal_type(uint32_t count_low, uint32_t count_high) {
  return string_literal_array_type(0, count_low, count_high);
}

type_entry* make_pointer_to_member_type(type_entry* member_type, type_entry* class_type) {
  if (class_type->kind == tk_template_param) not_built_yet("make_pointer_to_member_type: template parameter class");
  class_type = f_skip_typerefs(class_type);
  // Without a member type there is no derived-type list to search, so each call makes a separate
  // record, unsized and unregistered.
  if (!member_type) {
    type_entry* ptm = alloc_type(tk_ptr_to_member);
    ptm->ptr_to_member.member_class_type = class_type;
    return ptm;
  }
  type_entry* skipped_member = f_skip_typerefs(member_type);
  if (skipped_member->kind == tk_void || is_reference_type(skipped_member))
    diag_internal_error("make_pointer_to_member_type: bad member type");
  if (skipped_member->kind == tk_routine) {
    type_entry* recorded = skipped_member->routine.supplement->member_class_type;
    // A routine type that is another class's member routine type stays that class's.
    if (recorded && f_skip_typerefs(recorded) != class_type) {
      // Stamping the new class into a shared routine type would change it for its present class. A
      // type recorded for class A and now used with B is copied, default arguments included, and
      // the copy gets B.
      member_type = copy_routine_type(skipped_member, true);
      skipped_member = f_skip_typerefs(member_type);
    }
    skipped_member->routine.supplement->member_class_type = class_type;
  }
  if (!member_type->memory_attribute_settled) {
    // The memory must be settled before the lookup, since it may replace member_type and with it
    // the list to search. A failed default ends in null.
    member_type = pa_apply_default_memory_attribute(member_type, true);
    if (!member_type) return nullptr;
  }
  // Member type and class together identify the record: int members of two classes lie in the same
  // list and are told apart by class.
  if (type_entry* found = find_derived_type(member_type, dk_ptr_to_member, empty_qualifier_set, class_type)) return found;
  type_entry* ptm = make_derived(tk_ptr_to_member, member_type);
  ptm->ptr_to_member.member_class_type = class_type;
  ptm->ptr_to_member.member_type = member_type;
  size_and_register(dk_ptr_to_member, member_type, ptm);
  return ptm;
}

// Climbs out of anonymous holders to the member that a named class contains. Answers null when
// that one's parent scope isn't a class.
type_entry* class_naming_member(const source_corresp* member, uint64_t* offset) {
  const source_corresp* outermost = member;
  for (field_entry* holder = anonymous_holder_of(member); holder; holder = anonymous_holder_of(holder)) {
    // Adds to what the caller passed in, so it must be initialized: holders at offsets 8 and 16
    // add 24. The member's own offset isn't included.
    if (offset) *offset += holder->offset;
    outermost = &holder->header;
  }
  il_scope* parent = outermost->parent_scope;
  return parent && parent->kind == sk_class ? static_cast<type_entry*>(parent->assoc) : nullptr;
}

namespace {

void make_member_constant(constant_entry* constant, source_corresp* member, type_entry* member_type, bool routine) {
  // A member of an anonymous union is thus typed as a member of the class around it, while the
  // constant still points at the member itself.
  type_entry* class_type = class_naming_member(member, nullptr);
  if (!class_type) diag_internal_error("make_ptr_to_member_constant: member without a class");
  reset_constant_record(constant, ck_ptr_to_member);
  constant->ptr_to_member.member = member;
  if (routine) constant->ptr_to_member.flags |= pmf_routine_member;
  constant->type = make_pointer_to_member_type(member_type, class_type);
}

}  // namespace

void make_ptr_to_member_constant(constant_entry* constant, field_entry* field) {
  make_member_constant(constant, &field->header, field->type, false);
}

void make_ptr_to_member_constant(constant_entry* constant, routine_entry* routine) {
  make_member_constant(constant, &routine->header, routine->type, true);
}

namespace {

/* A copied routine type returning a complete class, or array of one, is one more user of that
   class. Only C++ keeps a class's users, for what it learns of the class later, which only a
   class depending on template parameters does; any other class, a C struct or a complete
   instance of a class template alike, is settled when its definition ends, so its copies
   record nothing. */
void note_class_type_user(type_entry* copy) {
  type_entry* used = copy->kind == tk_routine ? copy->routine.return_type
                     : copy->kind == tk_array ? copy->array.element_type
                                              : nullptr;
  if (!cplusplus_mode() || !used || !type_is_class(used) || type_is_incomplete(used)) return;
  type_entry* class_type = f_skip_typerefs(used);
  if (class_type->class_type.class_flags[1] & cf2_dependent) not_built_yet("record_class_type_user: template classes");
}

}  // namespace

void copy_type_contents(type_entry* dest, type_entry* source, bool keep_default_args) {
  // A routine type has a supplement that dest must already own; copying across the two sorts would
  // leave it without one or with one it can't use.
  if ((dest->kind == tk_routine) != (source->kind == tk_routine))
    diag_internal_error("copy_type_contents: routine and non-routine types");
  // Saved before the raw copy, which overwrites these fields with the source's pointers.
  routine_supplement* own_supplement = dest->kind == tk_routine ? dest->routine.supplement : nullptr;
  // The adapter's objects stand for the record, not for its contents: dest keeps its own.
  void* own_adapter_type = dest->adapter_type;
  void* own_symbol = dest->back_end_symbol;
  typeref_chain_changed(dest);
  std::memcpy(static_cast<void*>(dest), source, sizeof(type_entry));
  dest->adapter_type = own_adapter_type;
  dest->back_end_symbol = own_symbol;
  // Derived types, scope and list link tie the source record into its surroundings; the copy is in
  // none of those lists yet.
  dest->derived_types = nullptr;
  dest->header.parent_scope = nullptr;
  dest->next = nullptr;
  if (dest->kind == tk_array) {
    // Points at the first array of a chain of copies: if B is copied from A and C from B, C
    // records A, so one step leads to the origin.
    type_entry* first = source->array.copied_from_array;
    dest->array.copied_from_array = first ? first : source;
  }
  if (dest->kind == tk_routine) {
    *own_supplement = *source->routine.supplement;
    // The supplement's contents are copied but its storage stays separate. The parameters come
    // after that, as copy_parameters finds the source's list through the supplement just filled.
    dest->routine.supplement = own_supplement;
    copy_parameters(own_supplement, keep_default_args);
  }
  note_class_type_user(dest);
}

type_entry* copy_type_contents_full(type_entry* source) {
  type_entry* copy = alloc_type(source->kind);
  copy_type_contents(copy, source, true);
  return copy;
}

type_entry* unshare_routine_type_for_defaults(type_entry* routine_type) {
  // Nothing to remove means no copy, so the result may be the argument itself and must not be
  // changed as if it were new.
  if (!has_default_arg(routine_type)) return routine_type;
  type_entry* copy = alloc_type(tk_routine);
  copy_type_contents(copy, routine_type, false);
  return copy;
}

type_entry* strip_param_qualifiers(type_entry* routine_type) {
  bool qualified = false;
  for (param_type_entry* param = routine_type->routine.supplement->param_types; param; param = param->next)
    qualified |= !no_qualifiers(param->qualifiers);
  if (!qualified) return routine_type;
  type_entry* copy = alloc_type(tk_routine);
  // Passing false drops the default arguments along with the qualifiers. The parameter records are
  // the copy's own, so clearing them leaves the original type alone.
  copy_type_contents(copy, routine_type, false);
  for (param_type_entry* param = copy->routine.supplement->param_types; param; param = param->next)
    param->qualifiers = empty_qualifier_set;
  return copy;
}

type_entry* copy_routine_type_without_class(type_entry* routine_type) {
  // Typerefs aren't skipped here: a typedef of a routine type is an internal error and callers
  // skip it first.
  if (routine_type->kind != tk_routine) diag_internal_error("copy_routine_type_without_class: not a routine type");
  if (!routine_type->routine.supplement->member_class_type) return routine_type;
  type_entry* copy = copy_type_contents_full(routine_type);
  copy->routine.supplement->member_class_type = nullptr;
  return copy;
}

type_entry* copy_routine_type(type_entry* type, bool keep_default_args) {
  type_entry* copy = alloc_type(tk_routine);
  copy_type_contents(copy, f_skip_typerefs(type), keep_default_args);
  qualifier_set qualifiers = cumulative_type_qualifiers(type, false);
  if (no_qualifiers(qualifiers)) return copy;
  // Qualifiers found on the typerefs around the routine are put back on the copy. The result may
  // then be a typeref and not the routine record, so callers skip typerefs before they reach for
  // the supplement.
  return qualified_type_of(copy, qualifiers.qualifiers, qualifiers.extended);
}
