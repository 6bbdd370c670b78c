/* C++ base class subobjects in the class layout: non-virtual bases before the fields in
   declaration order, empty bases at the lowest offset where no other subobject of their type
   already lives, and the offsets every inherited base record takes from the direct base that
   brings it. Two subobjects of one class type never share an address, so fields and bases move
   forward while they would. A polymorphic class's table pointer comes first, its own or its
   primary base's. Virtual bases follow the fields: a derived class embeds only the part before
   them and places the virtual bases it reaches after its own fields. */
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/layout/class_layout.h"
#include "compiler_core/parser/tqf/layout/layout_state.h"
#include "compiler_core/parser/tqf/target/target.h"
#include "compiler_core/parser/tqf/types/type_sizes.h"
#include "compiler_core/parser/tqf/types/class_derivation.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

#include <algorithm>

namespace {

bool is_direct_nonvirtual(const base_class_entry* base) {
  return (base->base_flags & bcf_direct) && !(base->base_flags & bcf_virtual);
}

bool is_placed(const base_class_entry* base) { return base->base_flags & bcf_placed; }

type_entry* base_type(const base_class_entry* base) { return f_skip_typerefs(base->base_class_type); }

bool is_empty_class(const type_entry* class_type) {
  return class_type->class_type.supplement->layout_flags & clf_empty;
}

/* Only a class with an empty subobject can hold a subobject that shares an address with
   another of its type; an unnamed class is searched anyway. */
bool may_hold_shared_address(const type_entry* class_type) {
  return !class_type->header.name || (class_type->class_type.supplement->layout_flags & clf_has_empty_subobject);
}

type_entry* class_element_type(type_entry* type, uint64_t* count) {
  *count = 1;
  type = f_skip_typerefs(type);
  while (type->kind == tk_array) {
    *count *= type->array.element_count;
    type = f_skip_typerefs(type->array.element_type);
  }
  return is_class_kind(type->kind) ? type : nullptr;
}

/* Whether `holder`, placed at `holder_offset`, has a subobject of type `wanted` at `offset`.
   Within the class being laid out (`state` given) only what is placed so far counts. */
bool holds_subobject_at(type_entry* holder, uint64_t holder_offset, type_entry* wanted, uint64_t offset,
                        const class_layout_state* state) {
  if (holder == wanted && holder_offset == offset) return true;
  if (offset < holder_offset || !may_hold_shared_address(holder)) return false;
  for (base_class_entry* base = holder->class_type.supplement->base_classes; base; base = base->next) {
    if (!is_direct_nonvirtual(base) || (state && !is_placed(base))) continue;
    if (holds_subobject_at(base_type(base), holder_offset + base->offset, wanted, offset, nullptr)) return true;
  }
  for (field_entry* field = holder->class_type.fields; field; field = field->next) {
    if (state && !(field->layout_flags & flf_laid_out)) break;
    uint64_t count = 0;
    type_entry* element = class_element_type(field->type, &count);
    if (!element || element->size == 0) continue;
    uint64_t start = holder_offset + field->offset;
    if (offset < start || (offset - start) / element->size >= count) continue;
    uint64_t element_start = start + (offset - start) / element->size * element->size;
    if (holds_subobject_at(element, element_start, wanted, offset, nullptr)) return true;
  }
  return false;
}

bool class_holds_subobject_at(const class_layout_state* state, type_entry* wanted, uint64_t offset) {
  return holds_subobject_at(state->class_type, 0, wanted, offset, state);
}

/* Whether `candidate` at `offset`, or a subobject of it, would share its address with a
   subobject of the same type that the class already has. */
bool candidate_collides(const class_layout_state* state, type_entry* candidate, uint64_t offset) {
  if (class_holds_subobject_at(state, candidate, offset)) return true;
  if (!may_hold_shared_address(candidate)) return false;
  for (base_class_entry* base = candidate->class_type.supplement->base_classes; base; base = base->next)
    if (is_direct_nonvirtual(base) && candidate_collides(state, base_type(base), offset + base->offset)) return true;
  for (field_entry* field = candidate->class_type.fields; field; field = field->next) {
    uint64_t count = 0;
    type_entry* element = class_element_type(field->type, &count);
    if (!element) continue;
    for (uint64_t index = 0; index < count; ++index) {
      uint64_t element_offset = offset + field->offset + index * element->size;
      if (element_offset > state->base_end) break;
      if (candidate_collides(state, element, element_offset)) return true;
    }
  }
  return false;
}

uint8_t base_alignment(const class_layout_state* state, uint8_t alignment) {
  if (!layout_config.packing_applies_to_base_classes) return alignment;
  uint8_t packing = class_packing_alignment(state->class_type);
  return (packing != 0 && packing < alignment) ? packing : alignment;
}

/* Moves `offset` forward in steps of `alignment` while the base would collide there; false
   when a step would pass the largest object. */
bool move_past_collisions(const class_layout_state* state, type_entry* base, uint64_t* offset, uint8_t alignment) {
  uint64_t step = std::max<uint64_t>(alignment, 1);
  while (candidate_collides(state, base, *offset)) {
    if (*offset > target_config.object_size_limit - step) return false;
    *offset += step;
  }
  return true;
}

/* Whether a base record of a class stands for a subobject within one of the class's virtual
   bases, which the class places where its own layout says, not where the base's does. */
bool within_virtual_base(const base_class_entry* record) {
  for (const derivation_path_node* step = principal_path_of(record); step; step = step->next)
    if (step->base->base_flags & bcf_virtual) return true;
  return false;
}

/* Whether the subobject `inner` (a record of `holder`) is on the holder's primary chain: a
   class reached both as a virtual and as a non-virtual base is there only as the kind the chain
   has. */
bool on_primary_chain_as(const type_entry* holder, const base_class_entry* inner) {
  const type_entry* inner_class = base_type(inner);
  for (const base_class_entry* primary = holder->class_type.supplement->primary_base; primary;
       primary = base_type(primary)->class_type.supplement->primary_base)
    if (base_type(primary) == inner_class)
      return bool(primary->base_flags & bcf_virtual) == bool(inner->base_flags & bcf_virtual);
  return false;
}

/* Every base the placed base brings along is at the base's offset plus its offset within the
   base's class; a record reached twice keeps the first subobject's offset. The base's virtual
   bases are placed by the class, except those on its primary chain, which share the base's
   address. */
void mark_placed_subobjects(class_layout_state* state, base_class_entry* placed) {
  placed->base_flags |= bcf_placed;
  type_entry* derived = state->class_type;
  type_entry* placed_class = base_type(placed);
  class_supplement* placed_supplement = placed_class->class_type.supplement;
  for (base_class_entry* inner = placed_supplement->base_classes; inner; inner = inner->next) {
    if (within_virtual_base(inner) && !on_primary_chain_as(placed_class, inner)) continue;
    base_class_entry* record = find_base_class_of_kind(derived, inner->base_class_type, inner->base_flags & bcf_virtual);
    if (!record) assertion_failed("mark_placed_subobjects:", "inherited base without a record");
    if (is_placed(record)) continue;
    record->offset = placed->offset + inner->offset;
    record->base_flags |= bcf_placed;
  }
}

void raise_base_end(class_layout_state* state, const base_class_entry* base) {
  type_entry* type = base_type(base);
  uint64_t size = is_empty_class(type) ? type->size : type->class_type.supplement->data_size;
  uint64_t end = base->offset + size;
  if (end > state->base_end + 1) state->base_end = end - 1;
}

void place_empty_base(class_layout_state* state, base_class_entry* base) {
  type_entry* type = base_type(base);
  base->offset = 0;
  if (candidate_collides(state, type, 0)) {
    uint64_t offset = state->offset;
    if (!move_past_collisions(state, type, &offset, type->class_type.supplement->data_alignment))
      report_class_too_large(state);
    base->offset = offset;
    state->offset = offset;
  }
  base->base_flags |= bcf_placed_empty;
  state->alignment = std::max(state->alignment, base_alignment(state, type->alignment));
}

/* A direct non-virtual base before the fields, or a virtual base after them. */
void place_base(class_layout_state* state, base_class_entry* base) {
  type_entry* type = base_type(base);
  if (is_empty_class(type)) {
    place_empty_base(state, base);
  } else {
    class_supplement* supplement = type->class_type.supplement;
    uint8_t alignment = base_alignment(state, supplement->data_alignment);
    uint64_t offset = state->offset;
    bool fits = align_layout_offset(&offset, &state->pending_bits, alignment) &&
                move_past_collisions(state, type, &offset, alignment);
    state->offset = offset;
    base->offset = offset;
    state->alignment = std::max(state->alignment, alignment);
    if (!fits || !advance_layout_offset(&state->offset, &state->pending_bits, supplement->data_size, 0))
      report_class_too_large(state);
  }
  mark_placed_subobjects(state, base);
  raise_base_end(state, base);
}

/* The table pointer: a pointer, in the default memory, to constant table entries. */
type_entry* vptr_type() {
  type_entry* entry = qualified_type(cached_integer_type(target_config.vtable_entry_int_kind), tq_const, 0);
  return make_pointer_type(entry, true, false);
}

/* A polymorphic class, or one with virtual bases, without a primary base has a table pointer
   of its own, ahead of its bases and fields; with one, the pointer is the primary base's, at
   offset 0. */
void set_offset_for_virtual_function_info(class_layout_state* state) {
  type_entry* class_type = state->class_type;
  if (!(class_type->class_type.class_flags[1] & cf2_polymorphic) && !class_has_virtual_bases(class_type)) return;
  type_entry* pointer = vptr_type();
  uint64_t size = set_type_size(pointer);
  uint8_t alignment = pointer->alignment;
  uint8_t packing = class_packing_alignment(class_type);
  if (packing != 0 && packing < alignment) alignment = packing;
  uint64_t offset = state->offset;
  bool fits = align_layout_offset(&offset, &state->pending_bits, alignment);
  class_type->class_type.supplement->vptr_offset = offset;
  state->offset = offset;
  state->alignment = std::max(state->alignment, alignment);
  if (!fits || !advance_layout_offset(&state->offset, &state->pending_bits, size, 0)) report_class_too_large(state);
}

}  // namespace

void place_bases_before_fields(class_layout_state* state) {
  type_entry* class_type = state->class_type;
  if (layout_config.emulate_gnu_abi_bugs) not_built_yet("place_nonvirtual_bases: GNU layout-bug emulation");
  class_supplement* supplement = class_type->class_type.supplement;
  for (base_class_entry* base = supplement->base_classes; base; base = base->next)
    base->base_flags &= uint8_t(~(bcf_placed | bcf_placed_empty));
  base_class_entry* primary = supplement->primary_base;
  if (primary) place_base(state, primary);
  else set_offset_for_virtual_function_info(state);
  for (base_class_entry* base = supplement->base_classes; base; base = base->next)
    if (is_direct_nonvirtual(base) && base != primary) place_base(state, base);
}

bool place_virtual_bases(class_layout_state* state) {
  type_entry* class_type = state->class_type;
  if (!class_has_virtual_bases(class_type)) return false;
  round_up_pending_bits(state);
  // What a derived class embeds of this one ends before the virtual bases.
  uint64_t data_size = state->offset > state->base_end ? state->offset : state->base_end + 1;
  class_supplement* supplement = class_type->class_type.supplement;
  supplement->data_size = data_size;
  supplement->data_alignment = state->alignment;
  if (!layout_config.reuse_tail_padding) {
    uint64_t rounded = data_size;
    uint64_t no_bits = 0;
    if (!align_layout_offset(&rounded, &no_bits, state->alignment)) report_class_too_large(state);
    supplement->data_size = rounded;
    state->offset = std::max(state->offset, rounded);
  }
  for (base_class_entry* base = supplement->base_classes; base; base = base->next)
    if ((base->base_flags & bcf_virtual) && !is_placed(base) && base != supplement->primary_base) place_base(state, base);
  return true;
}

void place_empty_bases_beyond_data(class_layout_state* state) {
  for (base_class_entry* base = state->class_type->class_type.supplement->base_classes; base; base = base->next) {
    type_entry* type = base_type(base);
    if (!is_empty_class(type) || base->offset + type->size <= state->offset) continue;
    state->offset = base->offset + type->size;
    state->pending_bits = 0;
  }
}

bool field_collides(const class_layout_state* state, type_entry* field_type, uint64_t offset) {
  if (state->class_type->kind == tk_union || offset > state->base_end) return false;
  uint64_t count = 0;
  type_entry* element = class_element_type(field_type, &count);
  if (!element) return false;
  for (uint64_t index = 0; index < count; ++index) {
    uint64_t element_offset = offset + index * element->size;
    if (element_offset > state->base_end) break;
    if (candidate_collides(state, element, element_offset)) return true;
  }
  return false;
}
