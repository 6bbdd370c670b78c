/*
 * Classifies token codes by value alone, without reading or moving the current token.
 * token_starts_expression() tries two ranges of codes, then a list of single tokens, and in C++
 * falls back on is_simple_type_keyword(). Apart from the code, the answer depends on just the
 * language mode and the lambda setting.
 */
#include "compiler_core/parser/tqf/lexical/expression_start_tokens.h"

#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"

bool is_simple_type_keyword(uint16_t code) {
  switch (code) {
  case tok_kw_void: case tok_kw_char: case tok_kw_short: case tok_kw_int: case tok_kw_long: case tok_kw_float:
  case tok_kw_double: case tok_kw_signed: case tok_kw_unsigned: case tok_kw_wchar_t: case tok_kw_bool:
  case tok_kw_Bool: case tok_kw_Complex: case tok_kw_Imaginary: case tok_kw_zrn_si1: case tok_kw_zrn_si2:
  case tok_kw_zrn_il1: case tok_kw_zrn_il2: case tok_kw_zrn_ll1: case tok_kw_zrn_ll2:
    return true;
  default:
    return false;
  }
}

bool token_starts_expression(uint16_t code) {
  // Both range tests rely on the numbering of the tokens: a code added between the two ends is
  // accepted without being listed here.
  if (code >= tok_identifier && code <= tok_string_literal) return true;
  if (code >= tok_kw_has_assign && code <= tok_kw_is_standard_layout) return true;  // the type traits
  switch (code) {
  case tok_lparen: case tok_plus_plus: case tok_minus_minus: case tok_amp: case tok_star: case tok_plus:
  case tok_minus: case tok_tilde: case tok_exclam:
  case tok_kw_sizeof: case tok_kw_generic: case tok_kw_genericfx: case tok_kw_ALIGNOF: case tok_kw_INTADDR:
  case tok_kw_va_start: case tok_kw_va_arg: case tok_kw_va_end: case tok_kw_va_copy: case tok_kw_builtin_offsetof:
  case tok_kw_segment_begin: case tok_kw_segment_end: case tok_kw_segment_size: case tok_kw_has_constructor:
  case tok_kw_has_destructor: case tok_kw_assignment_by_bitwise_copy_allowed:
  case tok_kw_construction_by_bitwise_copy_allowed: case tok_kw_zrn_generic: case tok_kw_func:
  case tok_kw_FUNCTION: case tok_kw_PRETTY_FUNCTION: case tok_kw_builtin_types_compatible_p: case tok_kw_real:
  case tok_kw_imag: case tok_colon_colon: case tok_kw_delete: case tok_kw_new: case tok_kw_operator:
  case tok_kw_this: case tok_kw_throw: case tok_kw_const_cast: case tok_kw_dynamic_cast:
  case tok_kw_reinterpret_cast: case tok_kw_static_cast: case tok_kw_typeid: case tok_kw_false: case tok_kw_true:
  case tok_kw_typename: case tok_kw_null: case tok_kw_nullptr:
    return true;
  case tok_lbracket:
    // "[" can begin only a lambda, so the setting decides.
    return front_end_settings.lambdas != 0;
  default:
    // The mode is tested here because is_simple_type_keyword() gives the same answer in C and C++:
    // tok_kw_int yields true in C++ and false in C.
    return cplusplus_mode() && is_simple_type_keyword(code);
  }
}
