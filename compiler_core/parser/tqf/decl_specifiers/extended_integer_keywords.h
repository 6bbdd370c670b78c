// The target's own integer kinds, which rank between the standard ones, are named by six type
// keywords, one per kind in rank order.
#pragma once

#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/types/types.h"

#include <cstddef>
#include <cstdint>
#include <iterator>

inline constexpr uint8_t extended_integer_kinds[] = {ik_extended_1, ik_extended_2, ik_extended_3,
                                                     ik_extended_4, ik_extended_5, ik_extended_6};

constexpr bool is_extended_integer_keyword(uint16_t token) {
  return token >= tok_kw_zrn_si1 && token < tok_kw_zrn_si1 + std::size(extended_integer_kinds);
}

// The signed kind an extended integer keyword names.
constexpr uint8_t extended_integer_keyword_kind(uint16_t keyword) {
  return extended_integer_kinds[keyword - tok_kw_zrn_si1];
}

// The keyword of an extended signed kind; 0 for any other kind.
constexpr uint16_t extended_integer_keyword(uint8_t kind) {
  for (size_t position = 0; position < std::size(extended_integer_kinds); ++position)
    if (extended_integer_kinds[position] == kind) return uint16_t(tok_kw_zrn_si1 + position);
  return 0;
}
