/* The asm declaration as a statement reads it, and the flags of an asm entry. */
#pragma once

#include "compiler_core/parser/tqf/il_alloc/il_entries.h"

/* Asm entry flags. */
inline constexpr uint8_t asm_has_operands = 0x01;
inline constexpr uint8_t asm_volatile = 0x02;

/* Extended operands are read when the target takes GNU asm syntax (on unless it says not). */
extern bool gnu_asm_syntax_enabled;

/* Current token "asm" or "__asm"; up to and including the ";". Null when not allowed (the
   declaration is still read and reported: among the parameter declarations of an old-style
   definition). `end_position`, when given, receives the end of its last token. */
asm_entry* asm_declaration(bool allowed, bool in_statement, source_position* end_position = nullptr);
