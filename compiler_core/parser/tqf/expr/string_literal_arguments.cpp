/*
 * Finds the narrow string literal behind an argument expression, looking through casts and array
 * decay, and measures it up to its first zero byte.
 */
#include "compiler_core/parser/tqf/expr/string_literal_arguments.h"

#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/expr_nodes.h"

#include <cstring>

constant_entry* narrow_string_literal_of(expr_node* argument) {
  while (is_operation(argument, eok_cast)) argument = first_operand(argument);
  constant_entry* string = nullptr;
  if (argument->kind == enk_constant) {
    constant_entry* address = argument->constant;
    // A nonzero offset points inside the literal, not at its start, so such an address yields
    // null.
    if (address->kind == ck_address && address->address.address_kind == ak_constant && address->address.offset == 0)
      string = static_cast<constant_entry*>(address->address.entity);
  } else if (is_operation(argument, eok_array_to_pointer) && first_operand(argument)->kind == enk_constant) {
    string = first_operand(argument)->constant;
  }
  if (!string || string->kind != ck_string || (string->flags_a & cfa_char_kind_mask)) return nullptr;
  return string;
}

bool string_length(constant_entry* string, uint64_t* length) {
  // The stored length also covers the terminator and embedded zeros: "ab\0cd" holds 6 bytes but
  // gives 2. With no zero found, *length stays unwritten.
  const void* end = std::memchr(string->string.bytes, 0, string->string.length);
  if (!end) return false;
  *length = uint64_t(static_cast<const char*>(end) - string->string.bytes);
  return true;
}
