/* Composite types of compatible types (the redeclaration that completes an array bound or a
   prototype), the common pointer type of two qualification variants, whether a new routine
   type can overload the routines of a name, and exception specifications. */
#include "compiler_core/parser/tqf/types/type_identity.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/constant_sharing.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/symbol_tbl/access.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/types/class_derivation.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"
#include "compiler_core/parser/tqf/types/type_sizes.h"

namespace {

// These numbers go back to the caller of overload_distinguishable through `message`; nothing is
// reported here.
constexpr int32_t return_type_cannot_distinguish_functions = 311;
constexpr int32_t static_nonstatic_with_same_param_types = 751;

// Distinct entries count as one when they share a correspondence; two null correspondences prove
// nothing, hence the test for non-null.
bool same_entity(const type_entry* a, const type_entry* b) {
  return a == b || (a->header.correspondence && a->header.correspondence == b->header.correspondence);
}

// Hands back `a` or `b` itself when its pointed-to type is already the composite, which lets
// callers see by address that nothing new was built. Whether the result is a reference, and of
// which sort, is read from `a` alone.
type_entry* composite_pointer(type_entry* a, type_entry* b) {
  type_entry* pointed_a = a->pointer.pointed_to_type;
  type_entry* pointed_b = b->pointer.pointed_to_type;
  type_entry* composite = composite_type(pointed_a, pointed_b);
  if (composite == pointed_a) return a;
  if (composite == pointed_b) return b;
  if (!(a->pointer.pointer_flags & pf_reference)) return pointer_type_to(composite);
  return (a->pointer.pointer_flags & pf_rvalue) ? make_rvalue_reference_type(composite)
                                                : make_lvalue_reference_type(composite);
}

/* The bound of a composite array: a known fixed bound over none, then a recorded bound
   expression, then a VLA, then a template-dependent constant bound. */
const type_entry* bound_source(const type_entry* a, const type_entry* b) {
  constexpr uint8_t dependent = af_dependent_constant_bound | af_dependent_expression_bound;
  auto fixed = [](const type_entry* array) {
    // A count of 0 is fixed only if the bound was given, which tells int[0] from int[]. For int[]
    // and int[5] the first fails this test and the second supplies the bound.
    return !(array->array.array_flags & (dependent | af_variable_length)) &&
           (array->array.element_count != 0 || (array->array.array_flags & af_bound_given));
  };
  if (fixed(a)) return a;
  if (fixed(b)) return b;
  // The flag is the outer loop, so a recorded dimension on `b` wins over a plain variable length
  // on `a`.
  for (uint8_t flag : {uint8_t(af_vla_dimension_recorded), uint8_t(af_variable_length)}) {
    if (a->array.array_flags & flag) return a;
    if (b->array.array_flags & flag) return b;
  }
  if ((a->array.array_flags & af_dependent_constant_bound) && (b->array.array_flags & af_dependent_constant_bound)) {
    constant_entry* ca = a->array.bound_constant;
    constant_entry* cb = b->array.bound_constant;
    if (ca && cb && !equal_constants(ca, cb)) assertion_failed("composite_array_type:", "unequal dependent bounds");
  }
  return a;
}

// One side is reused only if it supplies both bound and element. For int (*[])[3] and int
// (*[5])[], the element comes from the first and the bound from the second, so a new array of 5
// pointers to int[3] is made.
type_entry* composite_array(type_entry* a, type_entry* b) {
  type_entry* element = composite_type(a->array.element_type, b->array.element_type);
  const type_entry* bound = bound_source(a, b);
  if (bound == a && element == a->array.element_type) return a;
  if (bound == b && element == b->array.element_type) return b;
  type_entry* array = alloc_type(tk_array);
  // The whole array part is copied from the side with the bound, then the element is replaced. The
  // size is set last because it depends on both.
  array->array = bound->array;
  array->type_flags = bound->type_flags;
  array->array.element_type = element;
  // The flag was copied from the source array and must not vouch for the new one, whose element
  // may differ.
  array->array.array_flags &= uint8_t(~af_memory_size_checked);
  set_type_size(array);
  return array;
}

type_entry* composite_routine(type_entry* a, type_entry* b) {
  routine_supplement* sa = a->routine.supplement;
  routine_supplement* sb = b->routine.supplement;
  type_entry* result = composite_type(a->routine.return_type, b->routine.return_type);
  bool proto_a = sa->routine_flags & rf_prototyped, proto_b = sb->routine_flags & rf_prototyped;
  bool same_shape = sa->routine_flags == sb->routine_flags && bool(sa->param_types) == bool(sb->param_types) &&
                    (!cplusplus_mode() || sa->exception_spec == sb->exception_spec);
  // Equal routine_flags mean equal rf_prototyped, so these two returns are reached only when
  // neither side has a prototype. Two prototyped types always go on to a copy.
  if (same_shape && result == a->routine.return_type && !proto_b) return a;
  if (same_shape && result == b->routine.return_type && !proto_a) return b;
  // The copy starts from a prototyped side if there is one: for int f() and int f(int) the second
  // is copied. `a` is taken when both or neither have a prototype.
  type_entry* copy = copy_routine_type(proto_a || !proto_b ? a : b, true);
  type_entry* composite = f_skip_typerefs(copy);
  composite->routine.return_type = result;
  routine_supplement* supplement = composite->routine.supplement;
  supplement->routine_flags |= (sa->routine_flags | sb->routine_flags) & rf_composite;
  supplement->flags = uint8_t(sa->flags | sb->flags);
  // With a single prototype there is no second list to merge, and the copied parameters stand as
  // they are.
  if (!proto_a || !proto_b) return copy;
  param_type_entry* pa = sa->param_types;
  param_type_entry* pb = sb->param_types;
  param_type_entry* target = supplement->param_types;
  // Both sides are prototyped here, so the copy was made from `a` and the three lists run in step.
  // A default argument of `a` therefore stays, and `b`'s is used only where `a` has none.
  for (; pa && pb && target; pa = pa->next, pb = pb->next, target = target->next) {
    target->type = composite_type_for_merge(pa->type, pb->type);
    if (cplusplus_mode() && !target->default_arg) target->default_arg = pb->default_arg;
  }
  if (pa || pb) diag_internal_error("composite_routine_type: unequal length param lists");
  if (target) assertion_failed("composite_routine_type:", "param lists out of sync");
  return copy;
}

// Expects typerefs to be stripped and the kinds to be equal, or both to be class kinds, as
// composite_type has checked; the union member read from `b` depends on that.
type_entry* composite_of_skipped(type_entry* a, type_entry* b) {
  switch (a->kind) {
    case tk_pointer: return composite_pointer(a, b);
    case tk_routine: return composite_routine(a, b);
    case tk_array: return composite_array(a, b);
    case tk_ptr_to_member: {
      type_entry* member = composite_type(a->ptr_to_member.member_type, b->ptr_to_member.member_type);
      if (member == a->ptr_to_member.member_type) return a;
      return make_pointer_to_member_type(member, a->ptr_to_member.member_class_type);
    }
    case tk_template_param:
      return (!a->template_param.supplement->words[0] && b->template_param.supplement->words[0]) ? b : a;
    default: return a;
  }
}

bool exception_specs_nested_compatible(type_entry* a, type_entry* b);

/* Routine types reached through pointers, references and pointers to members. */
type_entry* routine_behind(type_entry* type) {
  // Peels at most one pointer or reference and then at most one pointer to member. A pointer to a
  // pointer to a routine thus gives null.
  type = f_skip_typerefs(type);
  if (type->kind == tk_pointer) type = f_skip_typerefs(type->pointer.pointed_to_type);
  if (type->kind == tk_ptr_to_member) type = f_skip_typerefs(type->ptr_to_member.member_type);
  return type->kind == tk_routine ? type : nullptr;
}

// Types without a routine behind them on both sides raise no objection. Otherwise each
// specification must admit the other, which is stricter than the one-way test for the outermost
// routines. It recurses through check_exception_spec_compatibility into the return and parameter
// types.
bool exception_specs_nested_compatible(type_entry* a, type_entry* b) {
  type_entry* ra = routine_behind(a);
  type_entry* rb = routine_behind(b);
  if (!ra || !rb) return true;
  return check_exception_spec_compatibility(ra, rb) && check_exception_spec_compatibility(rb, ra);
}

}  // namespace

// Expects types already found compatible and prefers `a` wherever the two are equally good. A new
// type is built only when neither side already holds all the information.
type_entry* composite_type(type_entry* a, type_entry* b) {
  if (same_entity(a, b)) return a;
  type_entry* sa = f_skip_typerefs(a);
  type_entry* sb = f_skip_typerefs(b);
  if (same_entity(sa, sb)) return a;
  // Class kinds may differ between the two declarations, so a pair of them is exempt from the
  // equal-kind check.
  bool class_pair = is_class_kind(sa->kind) && is_class_kind(sb->kind);
  if (sa->kind != sb->kind && !class_pair) {
    if (sa->kind != tk_error && sb->kind != tk_error) diag_internal_error("composite_type: kinds not equal");
    // The error type wins over the other one.
    return sa->kind == tk_error ? a : b;
  }
  if (sa->kind > tk_unknown || sa->kind == tk_typeref) diag_internal_error("composite_type: bad type kind");
  type_entry* result = composite_of_skipped(sa, sb);
  // The helper works on stripped types, so its answer is mapped back to `a` or `b` as given, which
  // keeps their typerefs and qualifiers.
  if (result == sa) return a;
  if (result == sb) return b;
  return type_with_qualifiers_of(result, a);
}

type_entry* composite_type_for_merge(type_entry* a, type_entry* b) {
  type_entry* sa = f_skip_typerefs(a);
  type_entry* sb = f_skip_typerefs(b);
  if (type_language.gnu_c_mode && sa->kind != sb->kind && !type_is_error(a) && !type_is_error(b)) {
    // A transparent union paired with a type of another kind wins as a whole; the pair must
    // already have been accepted as matching one of its members, or the assertion fires.
    type_entry* transparent = type_is_transparent_union(a) ? a : type_is_transparent_union(b) ? b : nullptr;
    if (transparent) {
      if (!check_transparent_union_types(a, b)) assertion_failed("composite_type_for_merge:", "no matching member");
      return transparent;
    }
  }
  // In C, parameters that differ only in top-level qualifiers still merge, and the result has
  // none: const int with int gives int. In C++ the types go to composite_type as they are.
  if (!cplusplus_mode() &&
      !same_qualifiers(cumulative_type_qualifiers(a, false), cumulative_type_qualifiers(b, false)))
    return composite_type(unqualified_type(a), unqualified_type(b));
  return composite_type(a, b);
}

// Unites the qualifiers of both sides at each pointed-to level: const int* and volatile int* give
// const volatile int*. Where the unqualified targets differ it recurses, so int* and long* end at
// int and long, which are not pointers, and give null. Qualifiers on the two outer pointers
// themselves are not carried over.
type_entry* common_pointer_type(type_entry* a, type_entry* b) {
  type_entry* sa = f_skip_typerefs(a);
  type_entry* sb = f_skip_typerefs(b);
  if (sa->kind != tk_pointer || sb->kind != tk_pointer || type_is_reference(sa) || type_is_reference(sb)) return nullptr;
  type_entry* pa = sa->pointer.pointed_to_type;
  type_entry* pb = sb->pointer.pointed_to_type;
  qualifier_set both = combine_qualifier_sets(cumulative_type_qualifiers(pa, false), cumulative_type_qualifiers(pb, false));
  type_entry* ua = unqualified_type(pa);
  type_entry* ub = unqualified_type(pb);
  type_entry* inner;
  if (f_identical_types(ua, ub, 0)) {
    inner = ua;
  } else {
    inner = common_pointer_type(ua, ub);
    if (!inner) return nullptr;
  }
  return pointer_type_to(no_qualifiers(both) ? inner : qualified_type_of(inner, both.qualifiers, both.extended));
}

bool exception_type_is_covered(type_entry* thrown, type_entry* allowed) {
  if (f_identical_types(thrown, allowed, 0)) return true;
  type_entry* st = f_skip_typerefs(thrown);
  type_entry* sa = f_skip_typerefs(allowed);
  // One pointer level is removed from both sides, after which the class test below applies to the
  // targets: a D* is covered by a B* when D derives publicly from B.
  if (st->kind == tk_pointer && sa->kind == tk_pointer) {
    st = f_skip_typerefs(st->pointer.pointed_to_type);
    sa = f_skip_typerefs(sa->pointer.pointed_to_type);
    if (f_identical_types(st, sa, 0)) return true;
  }
  if (!is_class_kind(st->kind) || !is_class_kind(sa->kind)) return false;
  // A public, unambiguous base covers its derived classes.
  base_class_entry* base = find_base_class(st, sa);
  if (!base || (base->base_flags & bcf_ambiguous)) return false;
  derivation* way = principal_derivation(base);
  return access_along_derivation_path(ac_public, way ? way->path : nullptr, way) == ac_public;
}

// Gives 1 when `a` may throw something `b` does not allow. A null specification means no limit,
// and `b` is tested first so that two unlimited routines give 0. For throw(int, long) against
// throw(int), long finds no cover and the answer is 1; an empty list throws nothing and is never
// wider. Both types must be routine types.
int exception_spec_is_wider(type_entry* a, type_entry* b) {
  if (!type_language.exceptions_enabled || type_is_error(a) || type_is_error(b)) return 0;
  exception_spec_entry* spec_a = f_skip_typerefs(a)->routine.supplement->exception_spec;
  exception_spec_entry* spec_b = f_skip_typerefs(b)->routine.supplement->exception_spec;
  if (!spec_b) return 0;
  if (!spec_a) return 1;
  for (exception_spec_type_entry* thrown = spec_a->types; thrown; thrown = thrown->next) {
    bool covered = false;
    for (exception_spec_type_entry* allowed = spec_b->types; allowed && !covered; allowed = allowed->next)
      covered = exception_type_is_covered(thrown->type, allowed->type);
    if (!covered) return 1;
  }
  return 0;
}

// The result is 1 for compatible, also when exceptions are disabled or either type is no routine.
// The order matters: `a`'s own specification may be narrower than `b`'s but not wider.
int check_exception_spec_compatibility(type_entry* a, type_entry* b) {
  if (!type_language.exceptions_enabled) return 1;
  type_entry* ra = f_skip_typerefs(a);
  type_entry* rb = f_skip_typerefs(b);
  if (ra->kind != tk_routine || rb->kind != tk_routine) return 1;
  if (exception_spec_is_wider(ra, rb)) return 0;
  if (!exception_specs_nested_compatible(ra->routine.return_type, rb->routine.return_type)) return 0;
  param_type_entry* pa = ra->routine.supplement->param_types;
  param_type_entry* pb = rb->routine.supplement->param_types;
  // Stops at the shorter list, so surplus parameters are not looked at.
  for (; pa && pb; pa = pa->next, pb = pb->next)
    if (!exception_specs_nested_compatible(pa->type, pb->type)) return 0;
  return 1;
}

namespace {

/* Whether `old_type` and `new_type` can be overloads of one name; sets `message` when not. */
bool routine_types_distinguishable(type_entry* old_type, type_entry* new_type, int32_t* message) {
  routine_supplement* so = f_skip_typerefs(old_type)->routine.supplement;
  routine_supplement* sn = f_skip_typerefs(new_type)->routine.supplement;
  bool qualified_old = !no_qualifiers(so->this_qualifiers), qualified_new = !no_qualifiers(sn->this_qualifiers);
  // In the GNU modes, this qualifiers on just one side are enough to tell the types apart, even
  // for routines that are not members.
  if (qualified_old != qualified_new && (type_language.gnu_c_mode || type_language.gnu_cplusplus_mode)) return true;
  bool member_old = so->member_class_type, member_new = sn->member_class_type;
  if (member_old && member_new &&
      (!same_qualifiers(so->this_qualifiers, sn->this_qualifiers) ||
       !f_identical_types(so->member_class_type, sn->member_class_type, 0)))
    return true;
  if ((so->routine_flags & rf_ellipsis) != (sn->routine_flags & rf_ellipsis)) return true;
  param_type_entry* po = so->param_types;
  param_type_entry* pn = sn->param_types;
  for (; po && pn; po = po->next, pn = pn->next) {
    if ((po->flags_b & 0x07) != (pn->flags_b & 0x07)) return true;
    if (!types_are_compatible(po->type, pn->type, 0)) return true;
  }
  // One list ran out first, as with f(int) and f(int, int), so the counts differ.
  if (po || pn) return true;
  // Parameters and ellipsis agree from here on, so a member and a non-member cannot be told apart
  // by a call.
  if (member_old != member_new) {
    *message = static_nonstatic_with_same_param_types;
    return false;
  }
  type_entry* ro = f_skip_typerefs(old_type)->routine.return_type;
  type_entry* rn = f_skip_typerefs(new_type)->routine.return_type;
  bool same_record = ro == rn && !type_is_error(ro);
  // Only the return type is left to differ. If that matches too, the pair is a redeclaration,
  // which the caller must have recognised before asking.
  if (same_record || types_are_compatible(ro, rn, 0)) diag_internal_error("overload_distinguishable: types compatible");
  *message = return_type_cannot_distinguish_functions;
  return false;
}

}  // namespace

// Returns 1 when the new type can join every routine of the name, or 0 at the first conflict,
// whose number is then in `message`. A symbol that is not an overload set is treated as a list of
// one.
int overload_distinguishable(symbol_entry* symbol, type_entry* routine_type, bool is_template, int32_t* message) {
  *message = 0;
  bool overload_set = symbol->kind == sk_overloaded_function;
  for (symbol_entry* candidate = overload_set ? symbol->value.first_overload : symbol; candidate;
       candidate = overload_set ? candidate->next : nullptr) {
    if (candidate->kind == sk_projection || candidate->kind == sk_namespace_projection) continue;
    // A template on either side is passed over, so it never conflicts here.
    if (candidate->kind == sk_function_template || is_template) continue;
    if (!routine_types_distinguishable(candidate->value.routine->type, routine_type, message)) return 0;
  }
  return 1;
}
