/* Bit-field placement: where a bit field may start, which storage unit of its declared type
   holds it in the disjoint and joined styles, the high-end bit order of the reversed styles,
   and the offset arithmetic that every field placement shares. */
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/layout/class_layout.h"
#include "compiler_core/parser/tqf/layout/layout_state.h"
#include "compiler_core/parser/tqf/layout/pack_pragma.h"
#include "compiler_core/parser/tqf/pragma/pragma.h"
#include "compiler_core/parser/tqf/target/target.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

#include <algorithm>

// Positions here are a byte offset plus the bits already used in that byte, and they move forward
// through advance_layout_offset, which carries full bytes or refuses at the size limit. A bit
// field normally takes two steps that share class_layout_state: align_offsets_for_bit_field picks
// the storage unit and moves to its start when needed, then place_bit_field records the position
// and consumes the width. A non-null container_type means a disjoint unit is open, with
// curr_container_avail_bits left in it. The joined style keeps no unit open and works its
// container out from the field's last bit.
uint64_t targ_char_bit() { return target_types.bits_per_byte; }

bool gnu_layout_mode() { return type_language.gnu_c_mode || type_language.gnu_cplusplus_mode; }

bool class_is_union(const class_layout_state& state) { return state.class_type->kind == tk_union; }

bool class_is_packed(const type_entry* class_type) {
  return class_type->class_type.supplement->layout_flags & clf_packed;
}

uint8_t class_packing_alignment(const type_entry* class_type) {
  return class_type->class_type.supplement->packing_alignment;
}

bool advance_layout_offset(uint64_t* offset, uint64_t* bits, uint64_t bytes, uint64_t add_bits) {
  uint64_t char_bit = targ_char_bit();
  // With 8-bit bytes, 5 pending bits plus 14 make 19: 2 bytes are carried and 3 bits stay pending.
  uint64_t total_bits = *bits + add_bits;
  uint64_t carried = total_bits / char_bit;
  uint64_t limit = target_config.object_size_limit;
  // Each test makes the subtraction in the next one valid, so the unsigned arithmetic cannot wrap.
  // An end exactly at the limit is accepted.
  if (bytes > limit || carried > limit - bytes || *offset > limit - bytes - carried) return false;
  *offset += bytes + carried;
  *bits = total_bits % char_bit;
  return true;
}

// From offset 5 with 3 bits used and alignment 4, the byte is completed to offset 6, then 2 bytes
// are added to reach 8. An alignment of 0 or 1 still completes the partial byte. If the second
// step overflows, the completed byte remains counted.
bool align_layout_offset(uint64_t* offset, uint64_t* bits, uint64_t alignment) {
  if (*bits && !advance_layout_offset(offset, bits, 0, targ_char_bit() - *bits)) return false;
  if (alignment <= 1) return true;
  uint64_t remainder = *offset % alignment;
  return remainder == 0 || advance_layout_offset(offset, bits, alignment - remainder, 0);
}

void report_class_too_large(class_layout_state* state) {
  // Layout goes on after an overflow, so later fields can fail again; the flag keeps them silent.
  if (state->too_large_reported) return;
  state->too_large_reported = true;
  int32_t message = cplusplus_mode() ? ec_class_too_large : ec_struct_too_large;
  diag_at(ds_error, message, &state->class_type->header.position);
}

void round_up_pending_bits(class_layout_state* state) {
  if (!state->pending_bits) return;
  // The partial byte is counted as one whole byte, so the bits passed on are a local zero and not
  // the pending ones: offset 4 with 3 bits becomes offset 5 with none.
  uint64_t bits = 0;
  if (!advance_layout_offset(&state->offset, &bits, 1, 0)) report_class_too_large(state);
  state->pending_bits = 0;
}

void extend_layout_end(class_layout_state* state, uint64_t size) {
  // The size is measured from container_offset, so callers set that first. The end only grows.
  state->end_offset = std::max(state->end_offset, state->container_offset + size);
}

void update_class_alignment(field_entry* field, class_layout_state* state, uint8_t alignment) {
  // Under GNU emulation a zero-width field in a union raises the class to at least the alignment
  // of int.
  if (layout_config.emulate_gnu_abi_bugs && field->bit_size == 0 && class_is_union(*state))
    alignment = std::max(alignment, target_types.int_type.alignment);
  state->alignment = std::max(state->alignment, alignment);
}

uint32_t declared_bit_width(const field_entry* field) {
  return std::max<uint32_t>(field->declared_bit_size, field->bit_size);
}

bool same_size_integral_types(type_entry* a, type_entry* b) {
  // Signedness is not compared, so int and unsigned int fields can share one container.
  a = f_skip_typerefs(a);
  b = f_skip_typerefs(b);
  return a->kind == tk_integer && b->kind == tk_integer && a->size == b->size;
}

type_entry* integer_type_for_bit_width(uint32_t width) {
  // A width of at least one byte guarantees that unsigned char fits, so the result is not null.
  if (width < targ_char_bit()) assertion_failed("integer_type_for_bit_width:", "width below a byte");
  type_entry* best = nullptr;
  for (uint8_t kind : {ik_unsigned_char, ik_unsigned_short, ik_unsigned_int, ik_unsigned_long, ik_unsigned_long_long}) {
    type_entry* type = cached_integer_type(kind);
    // With sizes 1, 2, 4, 8 and 8, a width of 40 gives the 4-byte type. The strict size comparison
    // keeps the earlier kind when two have the same size.
    if (type->size * targ_char_bit() <= width && (!best || type->size > best->size)) best = type;
  }
  return best;
}

// Skips the bits the container has left, which brings the position to the unit's end. For a 32-bit
// unit at offset 4 with 10 bits used, the position is offset 5 plus 2 bits; adding the 22 free
// bits gives offset 8.
void close_bit_field_container(class_layout_state* state) {
  if (!advance_layout_offset(&state->offset, &state->pending_bits, 0, state->curr_container_avail_bits))
    report_class_too_large(state);
  state->container_type = nullptr;
  state->curr_container_avail_bits = 0;
  state->end_offset = std::max(state->end_offset, state->offset);
}

void leave_exhausted_container(field_entry* field, class_layout_state* state) {
  // Unlike closing, this leaves the position where it is, so no bits are skipped. A field that
  // fits exactly keeps the container.
  if (state->container_type && state->curr_container_avail_bits < field->bit_size) {
    state->container_type = nullptr;
    state->curr_container_avail_bits = 0;
  }
}

namespace {

struct bit_field_unit {
  uint64_t size;
  uint8_t alignment;
};

/* The storage unit of a bit field wider than its type: the widest integer that fits. */
bool wide_bit_field_unit(field_entry* field, class_layout_state* state, bit_field_unit* unit) {
  // With 8-bit bytes and a 2-byte short below a 4-byte int, a declared width of 20 gets a 2-byte
  // unit.
  type_entry* integer = integer_type_for_bit_width(declared_bit_width(field));
  unit->size = integer->size;
  unit->alignment = integer->alignment;
  return align_layout_offset(&state->offset, &state->pending_bits, unit->alignment);
}

bool open_disjoint_container(field_entry* field, class_layout_state* state, const bit_field_unit& unit) {
  type_entry* type = f_skip_typerefs(field->type);
  uint32_t width = field->bit_size;
  // Sharing needs an integer type of the same size and enough free bits; a 5-bit field after only
  // 3 free bits starts a new unit.
  if (state->container_type && same_size_integral_types(state->container_type, type) &&
      state->curr_container_avail_bits >= width)
    return true;
  // The old unit's free bits are skipped before aligning, otherwise the new unit could overlap it.
  if (state->container_type) close_bit_field_container(state);
  if (!align_layout_offset(&state->offset, &state->pending_bits, unit.alignment)) return false;
  state->container_type = type;
  // The whole unit is made available here; place_bit_field subtracts each field's width.
  state->curr_container_avail_bits = unit.size * targ_char_bit();
  state->container_offset = state->offset;
  extend_layout_end(state, unit.size);
  return true;
}

bool align_joined(field_entry* field, class_layout_state* state, const bit_field_unit& unit) {
  uint32_t width = field->bit_size;
  if (width > 0 && !field->explicit_alignment) {
    // For a 4-byte unit aligned to 4, offset 5 with 3 bits used leaves (4 - 1) * 8 - 3 = 21 bits:
    // width 21 stays, width 22 moves to offset 8. The arithmetic is signed because an alignment
    // above the unit size can make the result negative.
    int64_t free_bits = (int64_t(unit.size) - int64_t(state->offset % unit.alignment)) * int64_t(targ_char_bit()) -
                        int64_t(state->pending_bits);
    if (free_bits >= int64_t(width)) return true;
  }
  if (!align_layout_offset(&state->offset, &state->pending_bits, unit.alignment)) return false;
  state->container_offset = state->offset;
  if (width > 0) extend_layout_end(state, unit.size);
  return true;
}

/* The alignment of the declared type, limited by the class packing alignment. */
uint8_t packed_type_alignment(field_entry* field, type_entry* class_type) {
  uint8_t alignment = type_alignment(field->type);
  uint8_t packing = class_packing_alignment(class_type);
  return (packing != 0 && packing < alignment) ? packing : alignment;
}

uint64_t bit_field_unit_size(field_entry* field) {
  if (field->bit_size != 0 && declared_bit_width(field) != field->bit_size)
    return integer_type_for_bit_width(declared_bit_width(field))->size;
  return f_skip_typerefs(field->type)->size;
}

/* Joined style: the unit of the type's alignment that holds the field's last bit. */
uint64_t joined_container_offset(field_entry* field, class_layout_state* state, uint64_t unit_size) {
  uint64_t char_bit = targ_char_bit();
  uint64_t alignment = packed_type_alignment(field, state->class_type);
  // Reads the field's recorded offset and bit offset, so those must be set first. A 10-bit field
  // at offset 5, bit 3 ends in bit 52, byte 6; with a 4-byte unit, alignment 4 gives container 4
  // and alignment 1 gives container 3.
  uint64_t last_bit = field->offset * char_bit + field->bit_offset + (field->bit_size ? field->bit_size - 1 : 0);
  uint64_t last_byte = last_bit / char_bit;
  uint64_t end = (last_byte / alignment + 1) * alignment;
  // Near the start of the class the unit would begin below offset 0, so it is held at 0.
  uint64_t container = end >= unit_size ? end - unit_size : 0;
  if (alignment == unit_size && container != field->offset / alignment * alignment)
    assertion_failed("place_bit_field:", "bit field straddles its storage unit");
  return container;
}

void record_high_end_order(field_entry* field, uint64_t unit_size) {
  uint64_t char_bit = targ_char_bit();
  uint64_t container = field->container_offset;
  uint64_t first_bit = (field->offset - container) * char_bit + field->bit_offset;
  // Counts from the other end of the unit. In a 4-byte unit at offset 4, a 5-bit field at first
  // bit 0 gets bit 27, which is offset 7, bit 3; a 3-bit field after it gets bit 24, offset 7, bit
  // 0.
  uint64_t bit = unit_size * char_bit - (first_bit + field->bit_size);
  field->offset = container + bit / char_bit;
  field->bit_offset = uint8_t(bit % char_bit);
}

}  // namespace

bool align_offsets_for_bit_field(field_entry* field, class_layout_state* state) {
  type_entry* class_type = state->class_type;
  type_entry* type = f_skip_typerefs(field->type);
  uint32_t width = field->bit_size;
  bool disjoint = pragma_settings.bitfield_disjoint_types;
  bool gnu = gnu_layout_mode();
  bit_field_unit unit{type->size, 1};
  if (width == 0) {
    int32_t fixed = layout_config.targ_zero_width_bit_field_alignment;
    // A configured value of 0 or more replaces the field's own alignment, with 0 treated as 1.
    unit.alignment = fixed >= 0 ? uint8_t(std::max(fixed, 1)) : field_alignment(field, class_type, false);
    if (disjoint) {
      if (state->container_type)
        close_bit_field_container(state);
      else
        unit.alignment = 1;  // nothing to separate from: the zero-width field has no effect
    }
  } else if (declared_bit_width(field) != width) {
    if (!wide_bit_field_unit(field, state, &unit)) return false;
  } else {
    unit.alignment = field_alignment(field, class_type, false);
    // An alignment above the type's size widens the unit: a 4-byte type aligned to 8 gets an
    // 8-byte unit.
    if (layout_config.emulate_gnu_abi_bugs) unit.size = std::max<uint64_t>(unit.size, unit.alignment);
  }
  uint8_t packing = class_packing_alignment(class_type);
  // GNU modes exempt zero-width fields, explicitly aligned fields and unions from the packing
  // limit; other modes apply it throughout.
  bool packing_applies = !gnu || (width != 0 && !field->explicit_alignment);
  if (gnu && class_is_union(*state)) packing_applies = false;
  if (packing_applies && packing != 0 && packing < unit.alignment) unit.alignment = packing;
  uint8_t pack_value = current_pack_value();
  // Under a pack value the field stays at the current position even if it crosses a unit boundary,
  // and only the class alignment grows: type alignment 4 with pack 2 asks for 2.
  if (gnu && !disjoint && !class_is_union(*state) && width > 0 && !field->explicit_alignment && pack_value != 0) {
    uint8_t type_alignment_value = type_alignment(field->type);
    if (unit.alignment <= type_alignment_value) {
      state->alignment = std::max(state->alignment, std::min(type_alignment_value, pack_value));
      return true;
    }
  }
  bool placed;
  if (!disjoint) {
    placed = align_joined(field, state, unit);
  } else if (width == 0) {
    placed = align_layout_offset(&state->offset, &state->pending_bits, unit.alignment);
    state->container_offset = state->offset;
  } else {
    placed = open_disjoint_container(field, state, unit);
  }
  if (placed) update_class_alignment(field, state, unit.alignment);
  return placed;
}

bool place_bit_field(field_entry* field, class_layout_state* state) {
  uint32_t width = field->bit_size;
  // The start is recorded before the position moves past the field.
  field->offset = state->offset;
  field->bit_offset = uint8_t(state->pending_bits);
  if (state->container_type) {
    // The available count is unsigned, so overdrawing it would wrap to a huge number.
    if (state->curr_container_avail_bits < width)
      assertion_failed("set_field_size_and_alignment:", "bad curr_container_avail_bits adjustment");
    state->curr_container_avail_bits -= width;
  }
  // Moves by the declared width, so the extra bits of an overwide field are skipped as well.
  if (!advance_layout_offset(&state->offset, &state->pending_bits, 0, declared_bit_width(field))) return false;
  uint64_t unit_size = bit_field_unit_size(field);
  bool disjoint = pragma_settings.bitfield_disjoint_types;
  if (!disjoint)
    field->container_offset = joined_container_offset(field, state, unit_size);
  else
    field->container_offset = state->container_type ? state->container_offset : field->offset;
  state->container_offset = field->container_offset;
  if (width > 0) extend_layout_end(state, unit_size);
  // Reversal rewrites the field's offset relative to its container, so it comes after the
  // container is known.
  if (width > 0 && pragma_settings.bitfield_reversed_order) record_high_end_order(field, unit_size);
  // The next union member restarts at offset 0 and must not draw on this unit. Closing also takes
  // the position to the unit's end, which the union's size then covers.
  if (class_is_union(*state) && state->container_type) close_bit_field_container(state);
  return true;
}
