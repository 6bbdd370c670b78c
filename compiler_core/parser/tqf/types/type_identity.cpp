/* Type identity and compatibility by kind, with the qualifier checks of typedef levels, the
   C rules for unprototyped routines and unbounded arrays, the STM8 memory-attribute check on
   pointers, and the GNU rule that types of different alignment differ. Composite types and
   overloads are in type_composites.cpp. */
#include "compiler_core/parser/tqf/types/type_identity.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/pending_services.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/constant_sharing.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il/unit_services.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/symbol_tbl/particular_symbols.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_promotions.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

#include <cstring>

// Decides whether two types are identical, compatible or alike in representation by peeling
// typedef levels off both sides and then comparing what is left by kind. f_identical_types and
// types_are_compatible run in the same order: qualifiers and typeof operands while a typeref
// remains, then the skipped entries, then a switch on kind that recurses into pointees, elements,
// parameters and classes. Equal pointers settle a comparison early, so the helpers for single
// kinds see two different entries. Flag words relax single rules, and part of each word is dropped
// on the way down because it concerns the outermost type alone. Language modes and
// type_identity_settings choose between the rules, and the comparison of template arguments goes
// out through type_identity_hooks.
type_identity_config type_identity_settings = {};
type_identity_hook_table type_identity_hooks = {};

namespace {

// Entries from different translation units count as one entity when they share a non-null
// correspondence. Two null correspondences prove nothing, hence the test before the comparison.
bool same_entity(const type_entry* a, const type_entry* b) {
  return a == b || (a->header.correspondence && a->header.correspondence == b->header.correspondence);
}

bool same_name(const char* a, const char* b) { return a == b || (a && b && std::strcmp(a, b) == 0); }

bool gnu_mode() { return type_language.gnu_c_mode || type_language.gnu_cplusplus_mode; }

// The keywords class and struct declare the same sort of type, so the two kinds are
// interchangeable here; a union matches only a union.
bool kinds_match(uint8_t a, uint8_t b) {
  return a == b || (a == tk_class && b == tk_struct) || (a == tk_struct && b == tk_class);
}

bool is_enum(const type_entry* type) { return type->integer.int_flags & if_enum; }

// The flags are compared along with the kind because wchar_t and bool are types of their own: a
// wchar_t stored with the int_kind of int still differs from int through if_wchar_t.
bool same_integer_form(const type_entry* a, const type_entry* b) {
  constexpr uint8_t form_flags = if_wchar_t | if_bool;
  return a->integer.int_kind == b->integer.int_kind &&
         (a->integer.int_flags & form_flags) == (b->integer.int_flags & form_flags);
}

/* Different records of one shape still differ in the GNU modes when their alignments do. */
bool gnu_alignment_differs(type_entry* a, type_entry* b, bool exempt_routines, bool error_escapes) {
  if (!gnu_mode() || a == b || a->alignment == b->alignment) return false;
  // Testing the kind of one side is enough, since both callers have already matched the kinds.
  // Compatibility exempts routines as well; identity does not.
  if (a->kind == tk_array || (exempt_routines && a->kind == tk_routine)) return false;
  // An incomplete type has no settled alignment yet, so a difference there proves nothing. The
  // same goes for template-dependent types in the GNU C++ test below.
  if ((a->type_flags & tf_incomplete) || (b->type_flags & tf_incomplete)) return false;
  if (error_escapes && (a->kind == tk_error || b->kind == tk_error)) return false;
  if (type_language.gnu_cplusplus_mode && (type_is_template_dependent(a) || type_is_template_dependent(b))) return false;
  return true;
}

uint8_t routine_linkage(const type_entry* routine) {
  return uint8_t((routine->routine.supplement->routine_flags2 & rf2_linkage_mask) >> rf2_linkage_shift);
}

// Equality is strict: a bound that can't be compared counts as different. Two arrays of 3 elements
// match by count, while an array without a bound (count 0) and one of 3 do not; compatible_by_kind
// adds the looser rules afterwards.
bool array_bounds_equal(const type_entry* a, const type_entry* b) {
  uint8_t fa = a->array.array_flags, fb = b->array.array_flags;
  if ((fa | fb) & af_variable_length) return false;
  // Two dependent expression bounds match when both have already been reduced to equal constants.
  // Expressions of any other kind are not compared structurally and give false.
  if ((fa & af_dependent_expression_bound) && (fb & af_dependent_expression_bound)) {
    expr_node* ea = a->array.bound_expression;
    expr_node* eb = b->array.bound_expression;
    return ea && eb && ea->kind == enk_constant && eb->kind == enk_constant && equal_constants(ea->constant, eb->constant);
  }
  if ((fa & af_dependent_constant_bound) && (fb & af_dependent_constant_bound)) {
    constant_entry* ca = a->array.bound_constant;
    constant_entry* cb = b->array.bound_constant;
    return (!ca && !cb) || (ca && cb && equal_constants(ca, cb));
  }
  constexpr uint8_t dependent = af_dependent_constant_bound | af_dependent_expression_bound;
  // Here at most one side has a dependent bound of a given form, so an element count on the other
  // side can't be weighed against it.
  if ((fa | fb) & dependent) return false;
  return a->array.element_count == b->array.element_count;
}

// An element count of 0 stands for a missing bound, but a dependent array is left out whatever its
// count, because its bound exists and is merely not known yet.
bool array_without_bound(const type_entry* array) {
  constexpr uint8_t dependent = af_dependent_constant_bound | af_dependent_expression_bound;
  return !(array->array.array_flags & dependent) && array->array.element_count == 0;
}

/* The form (0, 1, 2) and identifying words of template parameter types. */
bool template_params_identical(type_entry* a, type_entry* b, uint32_t flags) {
  if (a->template_param.template_param_kind != b->template_param.template_param_kind) return false;
  // The caller asked for identity by type entry. Equal entries were accepted before this point, so
  // two different ones must fail.
  if (flags & itf_template_params_by_record) return false;
  switch (a->template_param.template_param_kind) {
    case 0: {
      template_param_supplement* sa = a->template_param.supplement;
      template_param_supplement* sb = b->template_param.supplement;
      if (sa->position != sb->position) return false;
      // With equal positions, identities 5 and 7 fail under the exact flag, pass under the
      // tolerant flag and fail with neither. Identities 0 and 7 fail under the exact flag alone,
      // since an unset identity otherwise matches anything. The exact flag is tested first and
      // wins if both are set.
      if (flags & itf_exact_param_identity) return sa->identity == sb->identity;
      if ((flags & itf_tolerate_param_identity) && sa->identity && sb->identity) return true;
      return sa->identity == sb->identity || !sa->identity || !sb->identity;
    }
    case 1:
      return a->header.correspondence && same_name(a->header.name, b->header.name) &&
             a->header.correspondence == b->header.correspondence;
    case 2: return true;
    default: assertion_failed("f_identical_types:", "bad templ param type kind");
  }
}

// Works from the cheap differences to the deep ones: membership and this-qualifiers, return type,
// shape flags, linkage, then parameters pair by pair.
bool routines_identical(type_entry* a, type_entry* b, uint32_t flags) {
  routine_supplement* sa = a->routine.supplement;
  routine_supplement* sb = b->routine.supplement;
  bool member_a = sa->member_class_type, member_b = sb->member_class_type;
  if (member_a && member_b) {
    if (!same_qualifiers(sa->this_qualifiers, sb->this_qualifiers)) return false;
    // The classes are compared with no flags, so a caller's relaxations do not reach the question
    // of which class the routine belongs to.
    if (!f_identical_types(sa->member_class_type, sb->member_class_type, 0)) return false;
  } else if (member_a == member_b) {
    if (!same_qualifiers(sa->this_qualifiers, sb->this_qualifiers)) return false;
  } else {
    // One side is a member and the other is not. The caller may accept that through
    // itf_member_matches_nonmember, but only if neither this-qualifier set intersects tq_cvr,
    // since a nonmember has nothing to match such a qualifier with.
    bool plain = !qualifiers_intersect(sa->this_qualifiers, tq_cvr) && !qualifiers_intersect(sb->this_qualifiers, tq_cvr);
    if (!(flags & itf_member_matches_nonmember) || !plain) return false;
  }
  // Both cleared flags speak about this routine itself. Passing them on would make a routine
  // returning const int equal to one returning int, or let a pointer to member function parameter
  // match loosely.
  uint32_t nested = flags & ~uint32_t(itf_member_matches_nonmember | itf_ignore_top_qualifiers);
  if (!f_identical_types(a->routine.return_type, b->routine.return_type, nested)) return false;
  constexpr uint8_t shape = rf_ellipsis | rf_prototyped;
  if ((sa->routine_flags & shape) != (sb->routine_flags & shape)) return false;
  if (!routine_linkages_are_identical(routine_linkage(a), routine_linkage(b))) return false;
  param_type_entry* pa = sa->param_types;
  param_type_entry* pb = sb->param_types;
  for (; pa && pb; pa = pa->next, pb = pb->next) {
    if ((pa->flags_b & 0x04) != (pb->flags_b & 0x04) || (pa->flags_a & 0x02) != (pb->flags_a & 0x02)) return false;
    if (!f_identical_types(pa->type, pb->type, nested)) return false;
  }
  // The loop stops at the end of the shorter list, so both pointers are null only when the lists
  // have equal length.
  return !pa && !pb;
}

// Compares two different entries whose kinds already match, after typedefs have been skipped.
// Reaching the default case is an internal error, so a new type kind needs a case here and in
// compatible_by_kind.
int identical_by_kind(type_entry* a, type_entry* b, uint32_t flags) {
  uint32_t nested = flags & ~uint32_t(itf_member_matches_nonmember | itf_ignore_top_qualifiers);
  switch (a->kind) {
    case tk_error:
    case tk_void:
    case tk_unknown: return 1;
    case tk_integer:
      // An enumeration is identical to another entry only across units and through a shared
      // correspondence. Within one unit, two enumerations, or an enumeration and its integer type,
      // stay distinct even with the same int_kind.
      if (is_enum(a) || is_enum(b))
        return (flags & itf_cross_unit) && is_enum(a) && is_enum(b) && a->header.correspondence &&
               a->header.correspondence == b->header.correspondence;
      return same_integer_form(a, b);
    case tk_float:
    case tk_imaginary:
    case tk_complex: return a->floating.float_kind == b->floating.float_kind;
    case tk_pointer: {
      constexpr uint8_t reference_flags = pf_reference | pf_rvalue;
      // The reference flags separate T*, T& and T&&, which share the pointer kind. The flag that
      // ignores them stays in nested, so it also holds for pointers further down.
      if (!(flags & itf_ignore_reference_flags) &&
          (a->pointer.pointer_flags & reference_flags) != (b->pointer.pointer_flags & reference_flags))
        return 0;
      return f_identical_types(a->pointer.pointed_to_type, b->pointer.pointed_to_type, nested);
    }
    case tk_routine: return routines_identical(a, b, flags);
    case tk_array: {
      // Below an array, C++ keeps ignoring top-level qualifiers: they belong to the elements.
      uint32_t element_flags = cplusplus_mode() ? (nested | (flags & itf_ignore_top_qualifiers)) : nested;
      return f_identical_types(a->array.element_type, b->array.element_type, element_flags) && array_bounds_equal(a, b);
    }
    case tk_class:
    case tk_struct:
    case tk_union:
      // In C++ two entries can still name one class as instances of a template. In C, different
      // entries are different types unless units are compared and the correspondence agrees.
      if (cplusplus_mode()) return class_template_instances_identical(a, b, false, flags & itf_template_params_by_record);
      return (flags & itf_cross_unit) && a->header.correspondence && a->header.correspondence == b->header.correspondence;
    case tk_ptr_to_member:
      return f_identical_types(a->ptr_to_member.member_class_type, b->ptr_to_member.member_class_type, nested) &&
             f_identical_types(a->ptr_to_member.member_type, b->ptr_to_member.member_type, nested);
    case tk_template_param: return template_params_identical(a, b, flags);
    case tk_nullptr: return (a->type_flags & tf_decltype_nullptr) == (b->type_flags & tf_decltype_nullptr);
    default: diag_internal_error("f_identical_types: bad type");
  }
}

/* A reference on one side stands for the type it refers to when the other side is a typedef
   or qualified type of a non-reference. */
bool strip_reference_against_typeref(type_entry** a, type_entry** b) {
  // A typeref made by decltype or typeof does not qualify, and neither does one that leads to a
  // reference, so at most one side is stripped per call. A true result sends the caller round its
  // loop again, because the newly exposed type may carry qualifiers of its own.
  auto plain_typeref = [](type_entry* type) {
    return type->kind == tk_typeref && !(type->typeref.typeref_flags & (trf_decltype | trf_typeof)) &&
           !type_is_reference(type);
  };
  if (type_is_reference(*a) && plain_typeref(*b)) {
    *a = type_pointed_to(*a);
    return true;
  }
  if (type_is_reference(*b) && plain_typeref(*a)) {
    *b = type_pointed_to(*b);
    return true;
  }
  return false;
}

bool cross_unit_comparison() { return translation_units_being_compared; }

/* The operand a `__typeof__` or `decltype` type was made from: kept with the type when it lives
   in file-scope memory, else with the function body. */
expr_node* typeof_operand(type_entry* typeref) {
  if (typeref->typeref.supplement && typeref->typeref.supplement->words[0])
    return static_cast<expr_node*>(typeref->typeref.supplement->words[0]);
  return find_type_expr_assoc(typeref, (typeref->typeref.typeref_flags & trf_decltype) ? teak_decltype : teak_typeof);
}

uint8_t typeof_form(const type_entry* type) {
  // Only the outermost level is inspected: a typedef whose target is a typeof type yields 0 here.
  return type->kind == tk_typeref ? type->typeref.typeref_flags & (trf_decltype | trf_typeof) : 0;
}

/* Declarations that must correspond across C++ units compare a `__typeof__` or `decltype` by
   what it was written with: the other side must be of the same form with an equal operand.
   Within one unit the types alone decide. */
bool typeof_operands_match(type_entry* a, type_entry* b) {
  if (!cplusplus_mode() || !cross_unit_correspondence_active) return true;
  uint8_t form_a = typeof_form(a);
  uint8_t form_b = typeof_form(b);
  if (!form_a && !form_b) return true;
  if (form_a != form_b) return false;
  return compare_expressions(typeof_operand(a), typeof_operand(b), ccf_typeof_expressions);
}

/* The parameter pairs of two routine types, in C with one side unprototyped. */
bool unprototyped_params_compatible(type_entry* prototyped, type_entry* other, uint32_t flags) {
  param_type_entry* own = prototyped->routine.supplement->param_types;
  bool old_style = other->routine.supplement->routine_flags & rf_old_style_definition;
  // Without an old-style definition the other side offers no parameters, so the prototype is
  // tested against its own promoted types. For f(char) against f(), char promotes to int, and char
  // against int fails; f(int) passes. With an old-style definition, its declared parameters are
  // promoted and compared instead, so f(int) agrees with a definition taking a char.
  param_type_entry* compared = old_style ? other->routine.supplement->param_types : own;
  for (; own && compared; own = own->next, compared = compared->next) {
    type_entry* left = f_skip_typerefs(own->type);
    type_entry* right = f_skip_typerefs(compared->type);
    if (!(flags & tcf_no_default_promotion)) right = f_skip_typerefs(default_argument_promoted_type(right));
    if (!types_are_compatible(left, right, flags)) return false;
  }
  return !own && !compared;
}

bool param_lists_compatible(type_entry* a, type_entry* b, uint32_t flags) {
  routine_supplement* sa = a->routine.supplement;
  routine_supplement* sb = b->routine.supplement;
  bool proto_a = sa->routine_flags & rf_prototyped, proto_b = sb->routine_flags & rf_prototyped;
  if ((sa->routine_flags & rf_ellipsis) != (sb->routine_flags & rf_ellipsis)) {
    // GNU C lets an ellipsis on one side pass if at least one routine lacks a prototype. The named
    // parameters still go through the checks below.
    bool gnu_exception = type_language.gnu_c_mode && (!proto_a || !proto_b);
    if (!gnu_exception) return false;
  }
  if (!cplusplus_mode()) {
    // With no prototype on either side there is no parameter information to conflict, so C accepts
    // the pair even if old-style definitions list different parameters.
    if (!proto_a && !proto_b) return true;
    if (proto_a != proto_b) return unprototyped_params_compatible(proto_a ? a : b, proto_a ? b : a, flags);
  }
  param_type_entry* pa = sa->param_types;
  param_type_entry* pb = sb->param_types;
  for (; pa && pb; pa = pa->next, pb = pb->next) {
    if ((pa->flags_b & 0x04) != (pb->flags_b & 0x04)) return false;
    if ((flags & tcf_param_qualifiers) && !same_qualifiers(pa->qualifiers, pb->qualifiers)) return false;
    // In C, skipping the typedef levels also drops the top-level qualifiers of a parameter, so
    // f(const int) agrees with f(int). In C++ the types are passed on as written.
    type_entry* ta = cplusplus_mode() ? pa->type : f_skip_typerefs(pa->type);
    type_entry* tb = cplusplus_mode() ? pb->type : f_skip_typerefs(pb->type);
    if (types_are_compatible(ta, tb, flags)) continue;
    if (type_language.gnu_c_mode && (check_transparent_union_types(ta, tb))) continue;
    return false;
  }
  return !pa && !pb;
}

// top_flags is the caller's full word and steers this routine level; flags is the reduced word for
// the types inside it. Reading a top-level flag from the reduced word would find it already
// cleared.
bool routines_compatible(type_entry* a, type_entry* b, uint32_t top_flags, uint32_t flags) {
  type_entry* ra = a->routine.return_type;
  type_entry* rb = b->routine.return_type;
  uint32_t return_flags = flags;
  // The request to ignore qualifiers of the return type is turned into the general top-level flag,
  // which then applies to the return type and not to the parameters.
  if (top_flags & tcf_return_ignores_qualifiers)
    return_flags = (flags | tcf_ignore_top_qualifiers) & ~uint32_t(tcf_return_ignores_qualifiers);
  if (!types_are_compatible(ra, rb, return_flags)) return false;
  if (!param_lists_compatible(a, b, flags)) return false;
  routine_supplement* sa = a->routine.supplement;
  routine_supplement* sb = b->routine.supplement;
  if (!(top_flags & tcf_ignore_this_and_class)) {
    if (!same_qualifiers(sa->this_qualifiers, sb->this_qualifiers)) return false;
    if (bool(sa->member_class_type) != bool(sb->member_class_type)) return false;
    if (sa->member_class_type && !types_are_compatible(sa->member_class_type, sb->member_class_type, flags)) return false;
  }
  // Comparison by basic qualifiers leaves linkage out, so routines that differ in linkage alone
  // are accepted.
  if (top_flags & tcf_typeref_basic_qualifiers) return true;
  return routine_linkages_are_compatible(routine_linkage(a), routine_linkage(b), top_flags & tcf_relaxed_linkage);
}

int compatible_by_kind(type_entry* a, type_entry* b, uint32_t top_flags, uint32_t flags) {
  switch (a->kind) {
    case tk_integer:
      if (is_enum(a) || is_enum(b)) {
        // In C an enumeration is compatible with an integer type of the same form. Two different
        // enumerations are not, except in GNU C with gnu_version below 30400, where they too are
        // compared by form. C++ and tcf_distinct_enums reject every such pair.
        if (cplusplus_mode() || (top_flags & tcf_distinct_enums)) return 0;
        bool old_gnu = type_language.gnu_c_mode && type_language.gnu_version < 30400;
        if (is_enum(a) && is_enum(b) && !old_gnu) return 0;
      }
      return same_integer_form(a, b);
    case tk_float:
    case tk_imaginary:
    case tk_complex: return a->floating.float_kind == b->floating.float_kind;
    case tk_void:
    case tk_nullptr:
    case tk_unknown: return 1;
    // Unlike identity, compatibility rejects two different error entries. Callers that want errors
    // to match pass tcf_error_matches_all, which is handled before the switch.
    case tk_error: return 0;
    case tk_pointer: {
      constexpr uint8_t reference_flags = pf_reference | pf_rvalue;
      if ((a->pointer.pointer_flags & reference_flags) != (b->pointer.pointer_flags & reference_flags)) return 0;
      type_entry* pa = a->pointer.pointed_to_type;
      type_entry* pb = b->pointer.pointed_to_type;
      // The pointees are compared with the reduced flags, so their qualifiers count: const char*
      // and char* are incompatible. The memory attributes are read from the pointees before
      // typedefs are skipped, since the attributes may sit on those levels.
      return types_are_compatible(pa, pb, flags) && pa_memory_attributes_compatible(pa, pb);
    }
    case tk_routine: return routines_compatible(a, b, top_flags, flags);
    case tk_array: {
      // Qualifiers on an array belong to its elements, so the flag cleared for nested types is put
      // back for the element type.
      uint32_t element_flags = flags | (top_flags & tcf_ignore_top_qualifiers);
      if (!types_are_compatible(a->array.element_type, b->array.element_type, element_flags)) return 0;
      if (array_bounds_equal(a, b)) return 1;
      // A variable-length array agrees with any bound once the elements do, as its size is not
      // known until run time.
      if (type_language.vla_enabled && ((a->array.array_flags | b->array.array_flags) & af_variable_length)) return 1;
      bool unbounded_allowed = !cplusplus_mode() || (top_flags & tcf_unbounded_arrays);
      // One missing bound is enough: int[] agrees with int[3], while int[2] and int[3] still fail.
      // C++ needs tcf_unbounded_arrays for this.
      return unbounded_allowed && (array_without_bound(a) || array_without_bound(b));
    }
    case tk_class:
    case tk_struct:
    case tk_union:
      if (!cplusplus_mode()) return 0;
      return class_template_instances_identical(a, b, top_flags & tcf_error_matches_all, false);
    case tk_ptr_to_member: {
      bool members_only = top_flags & tcf_member_types_only;
      // When only the member types matter, the classes are skipped, and for member functions the
      // this-qualifiers and class must be skipped too, or the routine comparison would bring the
      // class back in.
      uint32_t member_flags = members_only ? (flags | tcf_ignore_this_and_class) : flags;
      if (!types_are_compatible(a->ptr_to_member.member_type, b->ptr_to_member.member_type, member_flags)) return 0;
      return members_only ||
             types_are_compatible(a->ptr_to_member.member_class_type, b->ptr_to_member.member_class_type, flags);
    }
    case tk_template_param: return f_identical_types(a, b, 0);
    default: diag_internal_error("f_types_are_compatible: bad type");
  }
}

qualifier_set compared_qualifiers(type_entry* type, uint32_t flags) {
  qualifier_set qualifiers = cumulative_type_qualifiers(type, false);
  if (!(flags & tcf_typeref_basic_qualifiers)) return qualifiers;
  // The basic comparison keeps the ordinary qualifiers and removes the memory-related and extended
  // ones from the set, so a difference in those alone does not count.
  qualifiers = remove_qualifiers(qualifiers, tq_memory | tq_extended | tq_memory_number_mask);
  qualifiers.extended = 0;
  return qualifiers;
}

/* The class template a class instance was made from; null for other classes. */
symbol_entry* instance_template(const type_entry* class_type) {
  // Reads through header.symbol without a test, so the caller must have ruled out a class without
  // a symbol.
  const class_symbol_supplement* info = class_type->header.symbol->word2.class_info;
  symbol_entry* templ = info ? info->template_class : nullptr;
  return templ && templ->kind == sk_class_template ? templ : nullptr;
}

/* Instances of one template, of its partial specializations, or of one member template of
   a class template's instances. */
bool instances_of_one_template(symbol_entry* a, symbol_entry* b) {
  if (unwrapped_symbol(primary_template_of(a)) == unwrapped_symbol(primary_template_of(b))) return true;
  // Member templates of different class instances have different primaries but may share a
  // template_member. Null on both sides must not count as shared.
  const template_symbol_supplement* member_a = a->value.template_info->template_member;
  return member_a && member_a == b->value.template_info->template_member;
}

}  // namespace

int f_identical_types(type_entry* a, type_entry* b, uint32_t flags) {
  // Under itf_same_typedefs the typedef chain is compared level by level, and a different name or
  // qualifier set ends it, even if both chains lead to the same type.
  if ((flags & itf_same_typedefs) && a != b && a->kind == tk_typeref) {
    if (b->kind != tk_typeref || !same_qualifiers(a->typeref.typeref_qualifiers, b->typeref.typeref_qualifiers) ||
        !same_name(a->header.name, b->header.name))
      return 0;
    return f_identical_types(a->typeref.referenced_type, b->typeref.referenced_type, flags);
  }
  // A qualified type is itself a typeref level, so qualifiers can differ only while one side is a
  // typeref. The loop repeats only after a reference was stripped: for int& against a typedef of
  // int, the first pass exposes int and the second compares its qualifiers.
  while (a->kind == tk_typeref || b->kind == tk_typeref) {
    if (!(flags & itf_ignore_top_qualifiers) &&
        !same_qualifiers(cumulative_type_qualifiers(a, false), cumulative_type_qualifiers(b, false)))
      return 0;
    if ((flags & itf_compare_typeof_expressions) && !typeof_operands_match(a, b)) return 0;
    if (!(flags & itf_reference_matches_referred) || !strip_reference_against_typeref(&a, &b)) break;
  }
  a = f_skip_typerefs(a);
  b = f_skip_typerefs(b);
  if (a == b) return 1;
  if (!kinds_match(a->kind, b->kind)) return 0;
  if (cross_unit_comparison()) not_built_yet("canonical_type_of_corresponding_entity");
  if (!identical_by_kind(a, b, flags)) return 0;
  return !gnu_alignment_differs(a, b, false, false);
}

// C integer types can agree in kind and flags yet come from different entities; this stricter test
// tells them apart at the top level. Enumerations and C++ types get the plain answer.
int identical_types_strict(type_entry* a, type_entry* b) {
  if (!f_identical_types(a, b, 0)) return 0;
  if (cplusplus_mode()) return 1;
  type_entry* sa = f_skip_typerefs(a);
  type_entry* sb = f_skip_typerefs(b);
  if (sa->kind != tk_integer || is_enum(sa) || is_enum(sb)) return 1;
  return sa->integer.int_entity == sb->integer.int_entity;
}

bool same_unqualified_type(type_entry* a, type_entry* b) {
  type_entry* left = unqualified_type(a);
  type_entry* right = unqualified_type(b);
  return left == right || f_identical_types(left, right, 0);
}

int types_are_compatible(type_entry* a, type_entry* b, uint32_t flags) {
  if (a == b) return 1;
  // The typeof flag is not among those cleared below, so asking for unbounded arrays makes nested
  // types compare their typeof operands as well.
  if (flags & tcf_unbounded_arrays) flags |= tcf_compare_typeof_expressions;
  bool qualifier_mismatch = false;
  while (a->kind == tk_typeref || b->kind == tk_typeref) {
    if (!(flags & tcf_ignore_top_qualifiers) && !same_qualifiers(compared_qualifiers(a, flags), compared_qualifiers(b, flags)))
      qualifier_mismatch = true;
    if ((flags & tcf_compare_typeof_expressions) && !typeof_operands_match(a, b)) return 0;
    if (!(flags & tcf_reference_matches_referred) || !strip_reference_against_typeref(&a, &b)) break;
  }
  a = f_skip_typerefs(a);
  b = f_skip_typerefs(b);
  if ((flags & tcf_error_matches_all) && (a->kind == tk_error || b->kind == tk_error)) return 1;
  if (qualifier_mismatch) return 0;
  if (a == b) return 1;
  if (!kinds_match(a->kind, b->kind)) return 0;
  if (cross_unit_comparison()) not_built_yet("canonical_type_of_corresponding_entity");
  // These flags hold for the outermost type alone. compatible_by_kind gets both words and hands
  // single flags back down where the rule calls for it, as for array elements.
  uint32_t cleared = tcf_unbounded_arrays | tcf_typeref_basic_qualifiers | tcf_ignore_this_and_class |
                     tcf_ignore_top_qualifiers | tcf_return_ignores_qualifiers;
  uint32_t nested = flags & ~cleared;
  if (!compatible_by_kind(a, b, flags, nested)) return 0;
  return !gnu_alignment_differs(a, b, true, flags & tcf_error_matches_all);
}

// Looser than compatibility: top-level qualifiers are dropped, and integers and pointers may
// differ in type if their storage agrees. Other kinds must be compatible.
int types_have_same_representation(type_entry* a, type_entry* b) {
  a = f_skip_typerefs(a);
  b = f_skip_typerefs(b);
  if (a == b || types_are_compatible(a, b, tcf_error_matches_all)) return 1;
  if (!kinds_match(a->kind, b->kind) || a->alignment != b->alignment) return 0;
  if (a->kind == tk_integer) {
    if (type_identity_settings.representation_compares_int_kinds) return int_kinds_match_ignoring_sign(a, b);
    // By default equal size and alignment suffice, so a 4-byte int and a 4-byte unsigned int
    // match, and so does an enumeration of that size.
    return a->size == b->size;
  }
  if (a->kind != tk_pointer || type_is_reference(a) || type_is_reference(b)) return 0;
  type_entry* pa = f_skip_typerefs(a->pointer.pointed_to_type);
  type_entry* pb = f_skip_typerefs(b->pointer.pointed_to_type);
  if (!pa_memory_attributes_compatible(a->pointer.pointed_to_type, b->pointer.pointed_to_type)) return 0;
  if (same_entity(pa, pb)) return 1;
  if (type_identity_settings.representation_compares_int_kinds) {
    if (types_are_compatible(pa, pb, tcf_error_matches_all)) return 1;
  } else if (types_have_same_representation(pa, pb)) {
    return 1;
  }
  auto plain_char = [](type_entry* type) {
    return type->kind == tk_integer && type->integer.int_kind <= ik_unsigned_char && !is_enum(type) &&
           !(type->integer.int_flags & (if_bool | if_wchar_t));
  };
  // Pointers to void and to a character type share a representation in C, whichever side the void
  // is on.
  return (pa->kind == tk_void && plain_char(pb)) || (pb->kind == tk_void && plain_char(pa));
}

bool routine_linkages_are_identical(uint8_t l1, uint8_t l2) {
  auto known = [](uint8_t linkage) { return linkage == 2 || linkage == 3; };
  // The linkage values are checked before the setting is read, so an unexpected value is caught
  // even where linkage plays no part in the type.
  if (!known(l1) || !known(l2)) assertion_failed("routine_linkages_are_identical:", "unexpected linkage for routine type");
  return !type_identity_settings.linkage_in_type || l1 == l2;
}

bool routine_linkages_are_compatible(uint8_t l1, uint8_t l2, bool relaxed) {
  auto known = [](uint8_t linkage) {
    return linkage == 2 || linkage == 3 || (linkage == 0 && type_identity_settings.custom_linkage_kinds);
  };
  if (!known(l1) || !known(l2)) assertion_failed("routine_linkages_are_compatible:", "unexpected linkage for routine type");
  if (!type_identity_settings.linkage_in_type) return true;
  // Relaxation needs both the caller's request and the setting; either one alone still demands
  // equal linkage.
  if (relaxed && type_identity_settings.relaxed_linkage_allowed) return true;
  return l1 == l2;
}

bool class_template_instances_identical(type_entry* a, type_entry* b, bool relaxed, bool strict_args) {
  if (same_entity(a, b)) return true;
  bool dependent = (a->class_type.class_flags[1] & cf2_dependent) && (b->class_type.class_flags[1] & cf2_dependent);
  // Different entries for non-dependent instances are different classes. Only two dependent
  // instances, or a relaxed comparison that lets error arguments match, are worth comparing by
  // template and arguments.
  if (!dependent && !relaxed) return false;
  if (!a->header.symbol || !b->header.symbol) return false;
  // Only two template instances can be the same class under different type entries.
  class_supplement* supplement_a = a->class_type.supplement;
  class_supplement* supplement_b = b->class_type.supplement;
  if (!supplement_a || !supplement_b || !supplement_a->template_args || !supplement_b->template_args) return false;
  symbol_entry* template_a = instance_template(a);
  symbol_entry* template_b = instance_template(b);
  if (!template_a || !template_b || !instances_of_one_template(template_a, template_b)) return false;
  const template_symbol_supplement* info_a = template_a->value.template_info;
  const template_symbol_supplement* info_b = template_b->value.template_info;
  // The flags are collected for the template code: a strict comparison of a template with a pack
  // gives 0x10 | 0x20 = 0x30, provided neither template has a primary_template. A pack on either
  // primary is enough, since its instances may differ in argument count.
  uint32_t flags = strict_args ? uint32_t(alc_strict) : 0u;
  if (relaxed) flags |= alc_error_matches;
  if (info_a->primary_template || info_b->primary_template) flags |= alc_lenient;
  if ((primary_template_of(template_a)->value.template_info->flags | primary_template_of(template_b)->value.template_info->flags) &
      tsf_has_pack)
    flags |= alc_length_may_differ;
  return installed_hook(type_identity_hooks.template_arg_lists_equivalent, "template_arg_lists_equivalent")(
      supplement_a->template_args, supplement_b->template_args, flags);
}

bool type_is_generic_pointer_compatible(type_entry* type) {
  type_entry* skipped = f_skip_typerefs(type);
  if (skipped->kind != tk_pointer || type_is_reference(skipped) || !type_is_void(skipped->pointer.pointed_to_type))
    return false;
  // The unskipped type is compared, so qualifiers on the pointer itself still count against the
  // match.
  return f_identical_types(type, pa_generic_pointer_type(), 0);
}

// The union may be on either side, so both orders are tried. A member must be identical to the
// other type, not merely compatible, and an empty union matches nothing.
bool check_transparent_union_types(type_entry* a, type_entry* b) {
  auto member_of = [](type_entry* maybe_union, type_entry* other) {
    if (!type_is_transparent_union(maybe_union)) return false;
    for (field_entry* field = f_skip_typerefs(maybe_union)->class_type.fields; field; field = field->next)
      if (f_identical_types(field->type, other, 0)) return true;
    return false;
  };
  return member_of(a, b) || member_of(b, a);
}

void install_type_identity_answers() {
  fe_unit_hooks.identical_types = [](type_entry* a, type_entry* b) { return f_identical_types(a, b, 0) != 0; };
  // The mode is passed through as the flag word, so callers of the hook must use the bits of
  // compatibility_flag.
  fe_unit_hooks.compatible_types = [](type_entry* a, type_entry* b, int32_t mode) {
    return types_are_compatible(a, b, uint32_t(mode)) != 0;
  };
}
