/* Every declaration that starts with "template" or "export" enters here: the construct is
   classified (explicit instantiation, explicit specialization, template declaration), its
   context checked, its tokens cached and prescanned, its headers read, and the declaration
   after the headers handed to the routine of its kind. */
#pragma once

#include "compiler_core/parser/tqf/lexical/tokens.h"

#include <cstdint>

struct source_position;

/* Prefix flags: what came before "template". */
enum template_prefix_flag : uint8_t {
  tpx_extern = 0x01,
  tpx_inline = 0x02,
};

/* The terminator of a declaration that ended with a routine's body: no token closes it (the
   error token's code is never a declaration's end). */
inline constexpr uint16_t template_body_read = tok_error;

/* At "template" or "export"; `terminator` holds ";" and tells the caller on return which
   token closes the declaration (";" unless a body was read or recovery stopped elsewhere). */
void template_entry_declaration(uint16_t* terminator, uint8_t prefix_flags, const source_position& position);
