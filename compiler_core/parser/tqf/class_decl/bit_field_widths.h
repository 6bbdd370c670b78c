/* Bit-field widths: the width written after ":" checked against the member's integer type,
   the signedness of the field, and for an enum-typed field the check that the width holds
   every enumerator. */
#pragma once

#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/types/types.h"

#include <cstdint>

/* How plain and enum bit-fields are signed and what an oversized width does; the adapter sets
   the target's choices. */
struct bit_field_settings_record {
  bool plain_bit_fields_unsigned = false;
  bool one_bit_plain_bit_fields_unsigned = false;
  bool enum_bit_fields_always_unsigned = false;
  bool nonnegative_enum_bit_fields_unsigned = true;
  bool truncate_oversized_widths = false;
};
extern bit_field_settings_record bit_field_settings;

/* Stores the width and signedness of `field` from `width` and normalises `*declared_type`.
   In cfront modes a named zero width makes the field unnamed (`*made_unnamed` set). */
void apply_bit_field_size(field_entry* field, constant_entry* width, bool* made_unnamed, type_entry** declared_type,
                          const id_locator* locator);
/* Whether the enum's values need a signed field; warns when `width` is too small for them. */
void check_enum_bit_field(type_entry* enum_type, uint32_t width, bool* is_signed);
