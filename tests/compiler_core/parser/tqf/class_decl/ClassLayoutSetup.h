// Struct and union layout as the STM8 target has it (everything aligned to one byte), for the
// tests that define structs through the real declaration code.
#pragma once

#include "compiler_core/parser/tqf/class_decl/anonymous_members.h"
#include "compiler_core/parser/tqf/class_decl/bit_field_widths.h"
#include "compiler_core/parser/tqf/layout/class_layout.h"
#include "compiler_core/parser/tqf/pragma/pragma.h"
#include "compiler_core/parser/tqf/target/target.h"
#include "compiler_core/parser/tqf/types/type_sizes.h"

inline void UseStm8ClassLayout() {
  type_size_hooks.layout_class_type = layout_class_type;
  target_config.object_size_limit = 0xFFFF;
  target_config.targ_minimum_pack_alignment = 1;
  target_config.targ_maximum_pack_alignment = 128;
  layout_config = {};
  pragma_settings.bitfield_disjoint_types = true;
  class_decl_one_time_init();
  layout_init();
  reset_layout_for_unit();
}

inline void ResetClassLayout() {
  type_size_hooks = {};
  target_config = {};
  pragma_settings = {};
  bit_field_settings = {};
  anonymous_member_settings = {};
}
