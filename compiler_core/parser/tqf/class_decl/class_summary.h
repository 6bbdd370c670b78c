/* What a class's symbol keeps about its special members while and after it is defined: the
   kinds of constructors, copy operations and destructor it has, and whether it is an aggregate
   and plain old data. The bits live in the two spare bytes of the class symbol supplement. */
#pragma once

#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

#include <cstdint>

/* class_symbol_supplement::bytes[0] */
inline constexpr uint8_t css0_trivial_copy_constructor = 0x01;
inline constexpr uint8_t css0_trivial_copy_assignment = 0x02;
inline constexpr uint8_t css0_has_copy_constructor = 0x04;
inline constexpr uint8_t css0_copy_constructor_takes_const = 0x08;
inline constexpr uint8_t css0_copy_assignment_takes_const = 0x10;
inline constexpr uint8_t css0_has_user_copy_constructor = 0x20;
/* class_symbol_supplement::bytes[1] */
inline constexpr uint8_t css1_aggregate = 0x01;
inline constexpr uint8_t css1_pod = 0x02;
inline constexpr uint8_t css1_trivial_destructor = 0x04;

inline uint8_t& class_summary(class_symbol_supplement* info, int index) { return info->bytes[index]; }

/* The supplement of the class's symbol; null for a class without one. */
inline class_symbol_supplement* class_info_of(type_entry* class_type) {
  symbol_entry* symbol = f_skip_typerefs(class_type)->header.symbol;
  return symbol ? symbol->word2.class_info : nullptr;
}
