/* Array suffixes of declarators: `[` bound `]` with the parameter forms of C99 and variable
   lengths. */
#pragma once

#include "compiler_core/parser/tqf/decls/decl_parse_state.h"

#include <cstdint>

struct constant_entry;
struct type_entry;

/* In `array.flags2`: `[static n]` was written. */
inline constexpr uint8_t array_static_bound = 0x01;

/* Set when a variable-length array type has been made in the translation unit. */
extern bool vla_type_made;

enum array_bound_kind : uint8_t {
  abk_none = 0,
  abk_count = 1,
  abk_dependent = 2,
  abk_error = 3,
};
struct array_bound {
  array_bound_kind kind = abk_none;
  uint64_t count = 0;
};

/* What a constant bound gives: an element count (0 only where zero-length arrays exist), a
   template-dependent bound, or an error (reported). */
array_bound array_bound_from_constant(const constant_entry* constant, bool member);

/* Reads the array suffix at the current "[": the array type with its element link open, or
   the error type. */
type_entry* array_declarator(decl_parse_state* state, bool new_type_id_first, bool vla_bound_allowed,
                             bool vla_star_allowed, bool member, bool parameter, decl_positions* positions);
