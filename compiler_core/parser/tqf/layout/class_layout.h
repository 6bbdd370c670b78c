/* The layout of class, struct and union types: field offsets, bit-field containers, size and
   alignment under the target's layout parameters, `#pragma pack` and the `aligned` and
   `packed` attributes. */
#pragma once

#include "compiler_core/parser/tqf/types/types.h"

#include <cstdint>

/* Layout parameters beyond the type sizes; the adapter may overwrite the defaults. A
   container size or zero-width alignment of -1 means "not fixed": containers follow the
   declared type and zero-width bit fields take the field's own alignment. */
struct layout_config_record {
  uint8_t targ_biggest_alignment = 16;
  uint8_t targ_default_struct_alignment = 1;
  int32_t targ_bit_field_container_size = -1;
  int32_t targ_zero_width_bit_field_alignment = -1;
  /* The packing alignment in force when no `#pragma pack` value is set (0: none). */
  uint8_t default_packing_alignment = 0;
  bool emulate_gnu_abi_bugs = false;
  bool reuse_tail_padding = true;
  bool packing_applies_to_base_classes = true;
  bool warn_about_tail_padding_use = false;
  /* The GNU ABI whose rules apply wherever versions are compared. */
  uint32_t gnu_abi_version = 30200;
};
extern layout_config_record layout_config;

/* What the layout asks of the class code, which is built later; an uninstalled entry stops
   the compilation naming itself when a class needs it. */
struct layout_hook_table {
  /* C++: the class is POD (its symbol carries the flag); such a class leaves no tail padding. */
  bool (*class_is_pod)(type_entry* class_type);
  /* The transparent-union check of the `transparent_union` attribute (no position). */
  bool (*check_transparent_union)(type_entry* union_type);
};
extern layout_hook_table layout_hooks;

/* An unnamed `: 0` member: it only moves the next bit field to a new unit and holds no data. */
bool is_zero_width_bit_field(const field_entry* field);
/* Computes and stores the layout of a complete class type. */
void layout_class_type(type_entry* class_type);
/* The alignment a field of `class_type` is placed at; `for_gnu_bit_field` only in GNU modes. */
uint8_t field_alignment(field_entry* field, type_entry* class_type, bool for_gnu_bit_field);
/* True for a power of two between the target's minimum and maximum alignment, stored in
   `alignment`. */
bool valid_alignment_value(uint64_t value, uint8_t* alignment);

/* Once per run: the pack stack's free list is emptied and the configuration checked. */
void layout_init();
/* The `#pragma pack` value and stack are per-translation-unit state. */
void register_layout_variables();
void reset_layout_for_unit();

void layout_one_time_init();
void layout_init_for_compilation();
