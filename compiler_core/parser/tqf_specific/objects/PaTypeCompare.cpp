// Three-way comparison of front-end type records, kind by kind. Records that have an identity
// of their own (classes, enums) fall back to their addresses, which are stable for the whole
// compilation; everything else compares by structure.
#include "compiler_core/parser/tqf_specific/objects/PaTypeCompare.h"

#include "compiler_core/parser/tqf/error/pending_services.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/unit_services.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/types.h"
#include "compiler_core/parser/tqf_specific/objects/PaFailures.h"
#include "compiler_core/parser/tqf_specific/objects/PaTypedefs.h"

#include <functional>

namespace {

// Needs only `<` on T, so it serves enums, flag values and bools alike; for bools false orders
// before true, which the presence tests below rely on.
template <class T>
int three_way(T a, T b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

// Built-in `<` on pointers into unrelated objects gives no guaranteed order, whereas std::less is
// a total order, as sorted containers need.
int by_address(const void* a, const void* b) {
  if (a == b) return 0;
  return std::less<const void*>()(a, b) ? -1 : 1;
}

int bit(uint8_t byte, unsigned position) { return (byte >> position) & 1; }

// Stops at the first typedef that carries qualifiers, since stepping over it would lose them; such
// a record stays a tk_typeref and is ordered by compare_typedefs.
type_entry* skip_unqualified_typedefs(type_entry* type) {
  while (type->kind == tk_typeref && no_qualifiers(type->typeref.typeref_qualifiers))
    type = type->typeref.referenced_type;
  return type;
}

// Each test runs only when all earlier ones tied, so their sequence is part of the order. An enum
// and a plain integer of the same int_kind are parted by the enum flag before anything else is
// read.
int compare_integers(type_entry* a, type_entry* b) {
  if (int c = three_way(a->integer.int_kind, b->integer.int_kind)) return c;
  bool a_enum = a->integer.int_flags & if_enum;
  bool b_enum = b->integer.int_flags & if_enum;
  if (int c = three_way(a_enum, b_enum)) return c;
  // The flags are equal here, so a_enum speaks for both sides. Two different enum records never
  // tie, even with the same int_kind.
  if (a_enum) {
    if (int c = by_address(a, b)) return c;
  }
  if (int c = three_way(bool(a->integer.int_flags & if_wchar_t), bool(b->integer.int_flags & if_wchar_t))) return c;
  return three_way(bool(a->integer.int_flags & if_bool), bool(b->integer.int_flags & if_bool));
}

// Goes from the return type through the flag bits and the class to the parameters, and the first
// difference decides. `strict` is handed to each nested comparison, so typedefs inside a signature
// are treated as they are outside it.
int compare_routines(type_entry* a, type_entry* b, bool strict) {
  if (int c = PaTypeCompare(a->routine.return_type, b->routine.return_type, strict)) return c;
  routine_supplement* ra = a->routine.supplement;
  routine_supplement* rb = b->routine.supplement;
  for (unsigned position : {1u, 0u, 3u})
    if (int c = three_way(bit(ra->routine_flags, position), bit(rb->routine_flags, position))) return c;
  // Bits 4 and 5 form one value from 0 to 3 and compare as a number: flags of 0x20 give 2 and
  // order after 0x10, which gives 1.
  if (int c = three_way((ra->routine_flags2 >> 4) & 3, (rb->routine_flags2 >> 4) & 3)) return c;
  for (unsigned position : {1u, 2u})
    if (int c = three_way(bit(ra->routine_flags2, position), bit(rb->routine_flags2, position))) return c;
  // A member function orders before a routine type without a class.
  if (int c = three_way(ra->member_class_type == nullptr, rb->member_class_type == nullptr)) return c;
  // The previous test returned unless both classes are present or both absent, so checking one
  // side is enough before both are used.
  if (ra->member_class_type) {
    if (int c = PaTypeCompare(ra->member_class_type, rb->member_class_type, strict)) return c;
  }
  param_type_entry* pa = ra->param_types;
  param_type_entry* pb = rb->param_types;
  // The parameter's own flag bits are compared before its type, so two parameters of equal type
  // can still differ.
  for (; pa && pb; pa = pa->next, pb = pb->next) {
    for (unsigned position : {2u, 1u})
      if (int c = three_way(bit(pa->flags_a, position), bit(pb->flags_a, position))) return c;
    if (int c = PaTypeCompare(pa->type, pb->type, strict)) return c;
  }
  // At least one list has ended here. If the other goes on, the shorter one orders first: (int)
  // against (int, int) leaves pa null and pb set, which gives -1.
  return three_way(pa != nullptr, pb != nullptr);
}

// The variable-length flag counts only in strict mode. After it come the element count and then
// the element type, so arrays of arrays are compared one dimension per recursion.
int compare_arrays(type_entry* a, type_entry* b, bool strict) {
  if (strict) {
    bool a_vla = a->array.array_flags & af_variable_length;
    bool b_vla = b->array.array_flags & af_variable_length;
    if (int c = three_way(a_vla, b_vla)) return c;
  }
  if (a->array.element_count != b->array.element_count)
    return three_way(a->array.element_count, b->array.element_count);
  return PaTypeCompare(a->array.element_type, b->array.element_type, strict);
}

// Returns the attached type found nearest the outside of the typedef chain, or null when the chain
// reaches a type that is no typedef without finding one.
type_entry* first_attached_type(type_entry* type) {
  for (; type->kind == tk_typeref; type = type->typeref.referenced_type)
    if (type_entry* attached = pa_typedef_attached_type(type)) return attached;
  return nullptr;
}

// Nameless typeref records are passed over, so a chain that only adds qualifiers counts as having
// no named typedef.
type_entry* first_named_typedef(type_entry* type) {
  for (; type->kind == tk_typeref; type = type->typeref.referenced_type)
    if (type->header.name) return type;
  return nullptr;
}

// Strict mode brings every pair of typerefs here; otherwise only those whose outermost remaining
// typedef has qualifiers arrive. With equal qualifiers the order is underlying type, attached
// type, then the named typedef itself.
int compare_typedefs(type_entry* a, type_entry* b, bool strict) {
  qualifier_set qa = cumulative_type_qualifiers(a, false);
  qualifier_set qb = cumulative_type_qualifiers(b, false);
  if (same_qualifiers(qa, qb)) {
    // Both sides are stripped of all typedefs, so this call cannot come back to compare_typedefs
    // for the same pair and the recursion ends.
    if (int c = PaTypeCompare(f_skip_typerefs(a), f_skip_typerefs(b), strict)) return c;
    type_entry* attached_a = first_attached_type(a);
    type_entry* attached_b = first_attached_type(b);
    if (int c = three_way(attached_a != nullptr, attached_b != nullptr)) return c;
    if (attached_a) {
      if (int c = PaTypeCompare(attached_a, attached_b, strict)) return c;
    }
    type_entry* named_a = first_named_typedef(a);
    type_entry* named_b = first_named_typedef(b);
    if (int c = three_way(named_a != nullptr, named_b != nullptr)) return c;
    // Neither chain has a name at this point, so nothing is left to tell the two apart.
    if (!named_a) return 0;
    // The declaration's sequence number goes first, and the address only parts two typedefs with
    // the same number. Two typedefs of int with different names therefore stay distinct here.
    if (int c = three_way(named_a->header.position.seq, named_b->header.position.seq)) return c;
    return by_address(named_a, named_b);
  }
  // Only differing qualifier sets get this far, and they are ordered by the qualifiers alone; the
  // types beneath are not consulted.
  if (int c = three_way(qa.qualifiers & tq_basic_bits, qb.qualifiers & tq_basic_bits)) return c;
  if (qa.qualifiers & tq_memory) {
    if (int c = three_way(memory_attribute_of(qa), memory_attribute_of(qb))) return c;
  }
  if (qa.qualifiers & tq_extended) return three_way(qa.extended, qb.extended);
  return 0;
}

}  // namespace

// The cheap ways to be equal come first: same record, then shared correspondence, then, without
// `strict`, the front end's own identity test. Only what remains is compared by kind. A new kind
// needs a case here, or it ends in the internal error.
int PaTypeCompare(type_entry* a, type_entry* b, bool strict) {
  if (a == b) return 0;
  if (cross_unit_correspondence_active && a->header.correspondence &&
      a->header.correspondence == b->header.correspondence)
    return 0;
  if (!strict) {
    if (identical_types(a, b)) return 0;
    // Typedefs are removed before the kinds are compared; otherwise a typedef of int and an int
    // would already differ by kind.
    a = skip_unqualified_typedefs(a);
    b = skip_unqualified_typedefs(b);
    if (a == b) return 0;
  }
  if (a->kind != b->kind) return three_way(a->kind, b->kind);
  switch (a->kind) {
    case tk_void: return 0;
    case tk_integer: return compare_integers(a, b);
    // These three kinds share the float_kind field. The kinds are equal by now, so a complex type
    // never ties with the plain float of the same float_kind.
    case tk_float:
    case tk_imaginary:
    case tk_complex: return three_way(a->floating.float_kind, b->floating.float_kind);
    case tk_pointer:
      // The reference flag is tested before the target, so a pointer and a reference to the same
      // type remain different keys.
      if (int c = three_way(a->pointer.pointer_flags & pf_reference, b->pointer.pointer_flags & pf_reference)) return c;
      return PaTypeCompare(a->pointer.pointed_to_type, b->pointer.pointed_to_type, strict);
    case tk_routine: return compare_routines(a, b, strict);
    case tk_array: return compare_arrays(a, b, strict);
    case tk_class:
    case tk_struct:
    case tk_union: return by_address(a, b);
    case tk_typeref: return compare_typedefs(a, b, strict);
    case tk_ptr_to_member:
      if (int c = PaTypeCompare(a->ptr_to_member.member_type, b->ptr_to_member.member_type, strict)) return c;
      return PaTypeCompare(a->ptr_to_member.member_class_type, b->ptr_to_member.member_class_type, strict);
    default: break;
  }
  PaInternalError("type_less", "unexpected type");
}

// A sorted container takes two keys as the same when neither is less, that is when PaTypeCompare
// gives 0. `strict` must therefore not change while a container ordered by it holds elements.
bool PaTypeLess::operator()(const PaType* a, const PaType* b) const {
  // FrontEndType is called on the objects, so a null must be settled before that; two nulls are
  // not less than each other and count as equal.
  if (!a || !b) return std::less<const PaType*>()(a, b);
  return PaTypeCompare(a->FrontEndType(), b->FrontEndType(), strict) < 0;
}
