/* The state of one class layout in progress and the offset arithmetic that the field and
   bit-field placement share. */
#pragma once

#include "compiler_core/parser/tqf/types/types.h"

#include <cstdint>

struct class_layout_state {
  type_entry* class_type;
  uint64_t offset;
  /* Bits used in the byte at `offset`; always below a byte after each step. */
  uint64_t pending_bits;
  uint8_t alignment;
  bool too_large_reported;
  /* The open bit-field container, null when none. */
  type_entry* container_type;
  uint64_t curr_container_avail_bits;
  uint64_t container_offset;
  /* The highest byte offset reached by any storage unit so far. */
  uint64_t end_offset;
  /* C++: the last byte covered by base class subobjects. */
  uint64_t base_end;
};

uint64_t targ_char_bit();
bool gnu_layout_mode();
bool class_is_union(const class_layout_state& state);
bool class_is_packed(const type_entry* class_type);
uint8_t class_packing_alignment(const type_entry* class_type);

/* Adds bytes and bits, carrying whole bytes out of the bit count; false (nothing changed) when
   the byte offset would pass the largest object size. */
bool advance_layout_offset(uint64_t* offset, uint64_t* bits, uint64_t bytes, uint64_t add_bits);
/* Completes a partly used byte, then rounds up to the alignment; false on overflow. */
bool align_layout_offset(uint64_t* offset, uint64_t* bits, uint64_t alignment);
/* Message 103 (C++) or 104 (C), once per class. */
void report_class_too_large(class_layout_state* state);
void round_up_pending_bits(class_layout_state* state);
void extend_layout_end(class_layout_state* state, uint64_t size);
void update_class_alignment(field_entry* field, class_layout_state* state, uint8_t alignment);

/* C++ base classes: the non-virtual bases are placed before the fields, and empty bases that
   reach beyond the data extend it; a field of class type may not put a subobject at the
   address of another subobject of its type. */
void place_bases_before_fields(class_layout_state* state);
void place_empty_bases_beyond_data(class_layout_state* state);
/* After the fields, for a class with virtual bases: records the data size and alignment (the
   part a derived class embeds) and places the virtual bases not placed yet; false for a class
   without virtual bases. */
bool place_virtual_bases(class_layout_state* state);
bool field_collides(const class_layout_state* state, type_entry* field_type, uint64_t offset);

/* Bit fields. */
bool align_offsets_for_bit_field(field_entry* field, class_layout_state* state);
void close_bit_field_container(class_layout_state* state);
/* Moves the position past a bit field and records where it went. */
bool place_bit_field(field_entry* field, class_layout_state* state);
/* A packed bit field that does not fit the open container starts at the current bit without
   it, instead of overdrawing it. */
void leave_exhausted_container(field_entry* field, class_layout_state* state);
bool same_size_integral_types(type_entry* a, type_entry* b);
type_entry* integer_type_for_bit_width(uint32_t width);
uint32_t declared_bit_width(const field_entry* field);
