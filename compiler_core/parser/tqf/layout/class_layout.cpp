/* The class layout driver: empty-class flags, ordinary fields at their alignments, the
   explicit class alignment, tail padding and the final size, with the object-size overflow
   reported once per class. */
#include "compiler_core/parser/tqf/layout/class_layout.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/layout/layout_state.h"
#include "compiler_core/parser/tqf/layout/pack_pragma.h"
#include "compiler_core/parser/tqf/pragma/pragma.h"
#include "compiler_core/parser/tqf/target/target.h"
#include "compiler_core/parser/tqf/types/class_derivation.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"
#include "compiler_core/parser/tqf/types/type_sizes.h"

#include <algorithm>

// Turns a class type's bases and fields into offsets, a size and an alignment. layout_class_type
// is the entry point, also installed in type_size_hooks, and compute_layout runs the steps over
// one class_layout_state: emptiness flags, bases, fields, virtual bases, empty bases, explicit
// alignment, then rounding. The order matters because the later steps use the offset, end and
// alignment that the earlier ones leave in that state. An overflow is reported but does not stop
// the layout, so the class still receives a size and alignment.
layout_config_record layout_config;
layout_hook_table layout_hooks;

bool is_zero_width_bit_field(const field_entry* field) {
  return (field->layout_flags & flf_bit_field) && field->bit_size == 0;
}

namespace {

constexpr uint8_t kind_argument_aligned = 2;

bool is_bit_field(const field_entry* field) { return field->layout_flags & flf_bit_field; }

bool field_is_packed(const field_entry* field) { return field->layout_flags & flf_packed; }

type_entry* field_type(const field_entry* field) { return f_skip_typerefs(field->type); }

/* C: no fields; GNU C: only fields of size 0 and zero-width bit fields; C++: only zero-width
   bit fields (GNU C++ also skips GNU zero-length arrays), no virtual functions and no bases. */
bool class_is_empty(type_entry* class_type) {
  bool cplusplus = cplusplus_mode();
  // Plain C looks only at the field list, so a struct holding nothing but a zero-width bit field
  // is not empty here.
  if (!cplusplus && !type_language.gnu_c_mode) return class_type->class_type.fields == nullptr;
  if (cplusplus) {
    if (class_type->class_type.class_flags[1] & cf2_polymorphic) return false;
    for (base_class_entry* base = class_type->class_type.supplement->base_classes; base; base = base->next) {
      type_entry* base_type = f_skip_typerefs(base->base_class_type);
      // Relies on the flag the base received from its own layout, so bases must be laid out first.
      // A virtual base rules out emptiness even if it is empty itself.
      if ((base->base_flags & bcf_virtual) || !(base_type->class_type.supplement->layout_flags & clf_empty))
        return false;
    }
  }
  for (field_entry* field = class_type->class_type.fields; field; field = field->next) {
    if (is_zero_width_bit_field(field)) continue;
    type_entry* type = field_type(field);
    if (!cplusplus) {
      if (set_type_size(type) == 0) continue;
      return false;
    }
    // An element count of 0 is accepted only when a bound was written, so an array declared
    // without a bound makes the class non-empty.
    bool gnu_zero_length_array = type_language.gnu_cplusplus_mode && type->kind == tk_array &&
                                 type->array.element_count == 0 && (type->array.array_flags & af_bound_given);
    if (!gnu_zero_length_array) return false;
  }
  return true;
}

bool has_empty_subobject(type_entry* type) {
  type = f_skip_typerefs(type);
  while (type->kind == tk_array) type = f_skip_typerefs(type->array.element_type);
  // Arrays are reduced to their element type first, so an array of empty classes counts too.
  return is_class_kind(type->kind) && (type->class_type.supplement->layout_flags & clf_has_empty_subobject);
}

void determine_empty_class(type_entry* class_type) {
  class_supplement* supplement = class_type->class_type.supplement;
  // Both flags are cleared first, so a result from an earlier layout cannot survive.
  supplement->layout_flags &= uint8_t(~(clf_empty | clf_has_empty_subobject));
  bool empty = class_is_empty(class_type);
  // An empty class counts as its own empty subobject, which makes the two searches below
  // unnecessary for it.
  bool empty_subobject = empty;
  for (field_entry* field = class_type->class_type.fields; field && !empty_subobject; field = field->next)
    empty_subobject = has_empty_subobject(field->type);
  // Indirect bases are skipped because the flag of the direct base already accounts for them.
  for (base_class_entry* base = supplement->base_classes; base && !empty_subobject; base = base->next)
    empty_subobject = (base->base_flags & bcf_direct) && has_empty_subobject(base->base_class_type);
  if (empty) supplement->layout_flags |= clf_empty;
  if (empty_subobject) supplement->layout_flags |= clf_has_empty_subobject;
}

uint8_t apply_field_explicit_alignment(field_entry* field, type_entry* class_type, uint8_t type_alignment) {
  uint8_t explicit_alignment = field->explicit_alignment;
  // In GNU modes an explicit alignment of 2 on a field whose type needs 4 is raised to 4 with a
  // warning, unless the field or its class is packed. Other modes accept the lower value.
  if (gnu_layout_mode() && explicit_alignment < type_alignment && !field_is_packed(field) &&
      !class_is_packed(class_type)) {
    diag_at(ds_warning, ec_alignment_reduction_ignored, &field->header.position);
    // The raised value is stored in the field, so asking for its alignment again does not repeat
    // the warning.
    field->explicit_alignment = explicit_alignment = type_alignment;
  }
  return explicit_alignment;
}

/* The `aligned` attribute of the class that asked for `alignment`, for the position of 1881
   and 1160; null when the alignment came from elsewhere. */
attribute_entry* alignment_attribute(type_entry* class_type) {
  for (attribute_entry* attribute = class_type->header.attributes; attribute; attribute = attribute->next)
    if (attribute->kind == kind_argument_aligned) return attribute;
  return nullptr;
}

void apply_explicit_class_alignment(class_layout_state* state, uint8_t explicit_alignment) {
  type_entry* class_type = state->class_type;
  // A value equal to or above what the fields need is taken without a diagnostic; the rest of the
  // function deals with reductions.
  if (explicit_alignment >= state->alignment) {
    state->alignment = explicit_alignment;
    return;
  }
  attribute_entry* attribute = alignment_attribute(class_type);
  // Outside GNU modes a reduction is refused and the alignment from the fields stays. The error
  // appears only when an attribute is there to supply its position.
  if (!gnu_layout_mode()) {
    if (attribute) diag_at(ds_error, ec_invalid_alignment_reducing_attr, &attribute->position);
    return;
  }
  // Only a packed class may go lower in GNU modes. With fields needing 4, a request for 2 gives 2
  // if packed, and otherwise 4 with a warning.
  if (class_is_packed(class_type)) {
    state->alignment = explicit_alignment;
    return;
  }
  diag_at(ds_warning, ec_alignment_reduction_ignored,
          attribute ? &attribute->position : &class_type->header.position);
}

bool class_leaves_no_tail_padding(type_entry* class_type) {
  // An unnamed class is answered before the hook is needed, and is treated as having reusable tail
  // padding.
  if (!class_type->header.name) return false;
  if (!layout_hooks.class_is_pod) hook_not_installed("class_is_pod");
  return layout_hooks.class_is_pod(class_type);
}

/* GNU C++: a class whose fields all have size 0 and are neither arrays nor classes. */
bool is_empty_gnu_class(type_entry* class_type) {
  if (class_type->class_type.supplement->base_classes) return false;
  for (field_entry* field = class_type->class_type.fields; field; field = field->next) {
    type_entry* type = field_type(field);
    if (type->kind == tk_array || is_class_kind(type->kind) || set_type_size(type) != 0) return false;
  }
  return true;
}

void close_container_before_ordinary_field(class_layout_state* state) {
  // In the disjoint style a char after a 5-bit int field starts past the whole unit, at offset 4
  // for a 4-byte int. In the joined style nothing is closed and it lands at offset 1.
  if (state->container_type && pragma_settings.bitfield_disjoint_types) close_bit_field_container(state);
}

bool place_ordinary_field(field_entry* field, type_entry* type, class_layout_state* state) {
  close_container_before_ordinary_field(state);
  uint8_t alignment = field_alignment(field, state->class_type, false);
  if (!align_layout_offset(&state->offset, &state->pending_bits, alignment)) return false;
  state->alignment = std::max(state->alignment, alignment);
  if (cplusplus_mode()) {
    // A step of at least 1 keeps the loop below moving even if the alignment is 0.
    uint64_t step = std::max<uint64_t>(alignment, 1);
    // Moving by whole alignments keeps the offset aligned while looking for a place where no
    // subobject shares its address with another of the same type.
    while (field_collides(state, type, state->offset))
      if (!advance_layout_offset(&state->offset, &state->pending_bits, step, 0)) return false;
  }
  field->offset = state->offset;
  // Aligning has completed any partial byte, so this is 0 for an ordinary field.
  field->bit_offset = uint8_t(state->pending_bits);
  field->container_offset = state->offset;
  return advance_layout_offset(&state->offset, &state->pending_bits, type->size, 0);
}

bool bit_field_skips_alignment(const field_entry* field, type_entry* class_type) {
  // An explicit alignment needs the aligning path even in a packed class. Otherwise a packed class
  // always skips it, while a packed field does so only when no pack value is set.
  if (field->explicit_alignment) return false;
  return (current_pack_value() == 0 && field_is_packed(field)) || class_is_packed(class_type);
}

void set_field_size_and_alignment(field_entry* field, class_layout_state* state) {
  type_entry* type = field_type(field);
  // A field of error type gets no position but is still marked as laid out.
  if (type->kind != tk_error) {
    // The size must be known before placement, which advances by it or takes the storage unit from
    // it.
    if (type->size == 0) set_type_size(type);
    bool placed;
    if (is_bit_field(field)) {
      bool aligned = true;
      // A field that skips alignment starts at the current bit, so a container too small for it
      // has to be dropped before place_bit_field checks the available bits.
      if (bit_field_skips_alignment(field, state->class_type))
        leave_exhausted_container(field, state);
      else
        aligned = align_offsets_for_bit_field(field, state);
      placed = aligned && place_bit_field(field, state);
    } else {
      placed = place_ordinary_field(field, type, state);
    }
    if (!placed) report_class_too_large(state);
    if (field->bit_offset >= targ_char_bit()) assertion_failed("set_field_size_and_alignment:", "bad bit offset");
  }
  field->layout_flags |= flf_laid_out;
}

void layout_fields(class_layout_state* state) {
  bool is_union = class_is_union(*state);
  uint64_t union_offset = 0;
  uint64_t union_bits = 0;
  for (field_entry* field = state->class_type->class_type.fields; field; field = field->next) {
    // Each union member starts at offset 0, bit 0.
    if (is_union) state->offset = state->pending_bits = 0;
    set_field_size_and_alignment(field, state);
    if (!is_union) continue;
    // Ends compare by byte and then by bit: of members ending at 4 bytes and at 1 byte plus 3
    // bits, the first is kept.
    if (state->offset > union_offset || (state->offset == union_offset && state->pending_bits > union_bits)) {
      union_offset = state->offset;
      union_bits = state->pending_bits;
    }
  }
  // The last member's end may not be the furthest, so the largest one is put back for the size
  // calculation.
  if (is_union) {
    state->offset = union_offset;
    state->pending_bits = union_bits;
  }
  // A container left open by the last bit field is completed, so the class covers its whole unit.
  if (state->container_type && pragma_settings.bitfield_disjoint_types) close_bit_field_container(state);
}

void store_data_size(type_entry* class_type, uint64_t size, uint8_t alignment) {
  class_type->class_type.supplement->data_size = size;
  class_type->class_type.supplement->data_alignment = alignment;
}

/* Places the fields and stores the size and alignment they give. */
void compute_layout(type_entry* class_type) {
  bool explicit_alignment = class_type->type_flags & tf_explicit_alignment;
  uint8_t saved_alignment = class_type->alignment;
  // The requested alignment is set aside while the fields are placed and is compared with their
  // result afterwards.
  if (explicit_alignment) class_type->alignment = 1;
  class_supplement* supplement = class_type->class_type.supplement;
  class_layout_state state{};
  state.class_type = class_type;
  state.alignment = (supplement->layout_flags & clf_byte_aligned) ? 1 : layout_config.targ_default_struct_alignment;
  determine_empty_class(class_type);
  bool cplusplus = cplusplus_mode();
  if (cplusplus) place_bases_before_fields(&state);
  layout_fields(&state);
  // True only for a C++ class with virtual bases, whose data size was recorded before those bases
  // were added and must not be overwritten below.
  bool data_size_stored = cplusplus && place_virtual_bases(&state);
  if (cplusplus) place_empty_bases_beyond_data(&state);
  // Runs before the data size is stored and the size rounded, so both use the final alignment.
  if (explicit_alignment) apply_explicit_class_alignment(&state, saved_alignment);
  if (layout_config.reuse_tail_padding && !data_size_stored) {
    round_up_pending_bits(&state);
    // For an int followed by a char, the data ends at 5 and the size rounds to 8. A non-POD class
    // stores 5, leaving the last 3 bytes reusable by a derived class; a POD class stores the full
    // 8 further down.
    if (cplusplus && !class_leaves_no_tail_padding(class_type)) {
      store_data_size(class_type, std::max(state.offset, state.end_offset), state.alignment);
      data_size_stored = true;
    }
  }
  // A storage unit can reach past the last used bit: a lone joined 5-bit int field uses one byte,
  // but its unit ends at 4.
  uint64_t size = std::max(state.offset, state.end_offset);
  uint64_t no_bits = 0;
  if (!align_layout_offset(&size, &no_bits, state.alignment)) report_class_too_large(&state);
  // A zero size becomes 1, except in GNU C and for the GNU C++ classes that is_empty_gnu_class
  // accepts.
  if (size == 0) {
    bool gnu_c_empty = type_language.gnu_c_mode && !cplusplus;
    bool gnu_cplusplus_empty = type_language.gnu_cplusplus_mode && cplusplus && is_empty_gnu_class(class_type);
    if (!gnu_c_empty && !gnu_cplusplus_empty) size = 1;
  }
  class_type->size = size;
  class_type->alignment = state.alignment;
  if (explicit_alignment) class_type->type_flags |= tf_explicit_alignment;
  // Without a separate data size, the whole object including its padding counts as data.
  if (cplusplus && !data_size_stored) store_data_size(class_type, size, state.alignment);
}

}  // namespace

void layout_class_type(type_entry* class_type) {
  if (!is_class_kind(class_type->kind)) assertion_failed("layout_class_type:", "not a class type");
  class_supplement* supplement = class_type->class_type.supplement;
  // A class marked clf_no_layout keeps the size and alignment it already has, but still passes
  // through the adjustments below.
  if (!(supplement->layout_flags & clf_no_layout)) compute_layout(class_type);
  uint64_t size = class_type->size;
  // A size of 1 given to an empty class was not rounded again, so with alignment 4 it becomes 4
  // here. In GNU modes a size of 0 stays 0.
  if ((size != 0 || !gnu_layout_mode()) && size < class_type->alignment) class_type->size = class_type->alignment;
  supplement->layout_flags &= uint8_t(~clf_layout_pending);
  // This is a reference, so clearing the bit below changes the class itself. A union that fails
  // the check continues as an ordinary union.
  uint8_t& transparent = class_type->class_type.class_flags[3];
  if (class_type->kind == tk_union && (transparent & cf4_transparent_union)) {
    if (!layout_hooks.check_transparent_union) hook_not_installed("check_transparent_union");
    if (!layout_hooks.check_transparent_union(class_type)) transparent &= uint8_t(~cf4_transparent_union);
  }
}

uint8_t field_alignment(field_entry* field, type_entry* class_type, bool for_gnu_bit_field) {
  bool gnu = gnu_layout_mode();
  if (for_gnu_bit_field && !gnu) assertion_failed("field_alignment:", "GNU bit-field alignment outside GNU modes");
  uint8_t alignment = type_alignment(field->type);
  // Tested before the explicit alignment, so for these GNU versions packing wins over it.
  if (field_is_packed(field) && for_gnu_bit_field && type_language.gnu_version < 30400) return 1;
  if (field->explicit_alignment) return apply_field_explicit_alignment(field, class_type, alignment);
  if (field_is_packed(field)) return 1;
  // Zero-width fields outside unions ignore the class packing under GNU emulation.
  if (layout_config.emulate_gnu_abi_bugs && is_zero_width_bit_field(field) && class_type->kind != tk_union)
    return alignment;
  if (gnu && class_type->kind == tk_union) return alignment;
  uint8_t packing = class_packing_alignment(class_type);
  // Packing only lowers: a packing of 2 reduces an alignment of 8 to 2, while a packing of 8
  // leaves 4 unchanged. 0 means no packing.
  return (packing != 0 && packing < alignment) ? packing : alignment;
}

bool valid_alignment_value(uint64_t value, uint8_t* alignment) {
  // Zero needs its own test because it would pass the bit test. For 8, 8 & 7 is 0 and it passes;
  // for 12, 12 & 11 is 8 and it fails. The output is written only on success.
  if (value == 0 || (value & (value - 1)) != 0) return false;
  if (value < target_config.targ_minimum_pack_alignment || value > target_config.targ_maximum_pack_alignment)
    return false;
  *alignment = uint8_t(value);
  return true;
}

void layout_init() {
  clear_pack_free_list();
  // The disjoint style takes its containers from the declared types, so a fixed container size
  // contradicts it.
  if (pragma_settings.bitfield_disjoint_types && layout_config.targ_bit_field_container_size >= 0)
    assertion_failed("layout_init: inconsistent configuration", "for bit field allocation");
}

void register_layout_variables() { register_pack_variables(); }

void reset_layout_for_unit() { reset_pack_state(); }

void layout_one_time_init() {
  register_layout_variables();
  // The hook lets the type-size code start a class layout without calling this code by name.
  type_size_hooks.layout_class_type = layout_class_type;
}

void layout_init_for_compilation() {
  // The configuration is checked before the pack state is reset for the unit.
  layout_init();
  reset_layout_for_unit();
}
