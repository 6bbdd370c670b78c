/* The record that carries one class, struct or union definition through its body: the
   summary the member declarations keep about the members seen so far, the last field of the
   field list, and what the member declarator being read says about itself. */
#pragma once

#include "compiler_core/parser/tqf/il/source_position.h"
#include "compiler_core/parser/tqf/types/types.h"

#include <cstdint>

/* cfront 2.1 or 3.0 compatibility, under which several member rules are milder. */
bool cfront_modes();

enum class_def_flag : uint8_t {
  cdf_no_data_member_yet = 0x01,
  cdf_not_aggregate = 0x02,
  cdf_not_pod = 0x04,
  cdf_named_member = 0x08,
  cdf_friend_seen = 0x10,
  cdf_const_or_reference_member = 0x20,
  cdf_reentered_instantiation = 0x40,
  cdf_template_prototype = 0x80,
};

enum class_def_second_flag : uint8_t {
  cdf2_local_class = 0x01,
  cdf2_flexible_array_member = 0x02,
  cdf2_member_needs_default_constructor = 0x04,
  cdf2_member_needs_destruction = 0x08,
  cdf2_member_has_user_destructor = 0x10,
};

/* What the member declarator being read is. */
enum member_declarator_flag : uint8_t {
  mdf_first_declarator = 0x01,
  mdf_constructor = 0x02,
  mdf_destructor = 0x08,
  mdf_virtual_reported = 0x10,
  mdf_unnamed_bit_field = 0x20,
  mdf_anonymous_member = 0x40,
  mdf_nonstandard_anonymous_member = 0x80,
};

/* The ": width" of a bit-field declarator. */
struct bit_field_width {
  bool given;
  source_position position;
  source_position end;
  constant_entry* value;
};

enum member_access : uint8_t {
  ma_public = 0,
  ma_protected = 1,
  ma_private = 2,
};

/* A member's access lives in the two low bits of its entity's `flags_a`. */
inline constexpr uint8_t member_access_bits = 0x03;
inline uint8_t member_access_of(const source_corresp& header) { return header.flags_a & member_access_bits; }
inline void set_member_access(source_corresp& header, uint8_t access) {
  header.flags_a = uint8_t((header.flags_a & ~member_access_bits) | access);
}

struct class_def_state {
  type_entry* class_type;
  uint8_t flags;        /* class_def_flag */
  uint8_t second_flags; /* class_def_second_flag */
  uint8_t access;       /* member_access */
  field_entry* last_field;
  void* template_info;
  /* The member declaration in progress. */
  uint8_t declarator_flags; /* member_declarator_flag */
  bit_field_width width;
};
