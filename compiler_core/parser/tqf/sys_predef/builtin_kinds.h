/* The kinds of the predeclared GNU built-in functions and of the pseudo-operators that follow
   them in one numbering: the number a routine entry keeps to say which built-in it is, and the
   spelling of every kind. */
#pragma once

#include "compiler_core/parser/tqf/il_alloc/il_entries.h"

#include <cstdint>

enum builtin_kind : uint16_t {
  bk_none = 0,
  bk_abs = 15,
  bk_choose_expr = 85,
  bk_classify_type = 89,
  bk_clz = 93,
  bk_clzll = 95,
  bk_constant_p = 99,
  bk_ctz = 133,
  bk_ctzll = 135,
  bk_ffs = 175,
  bk_ffsll = 177,
  bk_huge_val = 211,
  bk_huge_vall = 213,
  bk_inf = 222,
  bk_infl = 224,
  bk_nan = 312,
  bk_nanl = 314,
  bk_parity = 329,
  bk_parityll = 331,
  bk_popcount = 332,
  bk_popcountll = 334,
  bk_pow = 335,
  bk_powf = 339,
  bk_powl = 343,
  bk_strlen = 407,
  bk_va_arg_pack = 450,
  bk_va_arg_pack_len = 451,
  bk_isnan = 454,
  bk_isinf = 455,
  bk_fpclassify = 456,
  bk_last_function = 457,
  bk_first_pseudo_operator = 458,
  bk_last = 483,
};

/* Indexed by kind; entry 0 is null, entries 457 and 483 read "last". */
extern const char* const builtin_function_kind_names[bk_last + 1];

/* Special kind 0 and a nonzero built-in kind (inline: the adapter asks it without the parser). */
inline bool is_builtin_routine(const routine_entry* routine) {
  return routine->special_kind == rsk_ordinary && routine->special.ordinary != 0;
}
/* The built-ins that GNU C lets appear in integral constant expressions, since they may fold. */
bool builtin_allowed_in_constant(uint16_t kind);
/* The built-in kind of a routine; 0 for an ordinary one. */
uint16_t builtin_kind_of(const routine_entry* routine);
