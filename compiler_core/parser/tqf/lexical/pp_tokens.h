/* Preprocessing tokens measured where they are spelled: the punctuators (alternative spellings
   included), "#" and "##", the prefixes of literals, and the length of the single token at a
   place, by which the operands of "##" are known to join into one token or not. */
#pragma once

#include <cstddef>
#include <cstdint>

/* The punctuator at `p` (tok_error for none), with `p` advanced past it. */
uint16_t match_punctuator(const char*& p);
/* "#", "##", "%:" and "%:%:": the spelling's length and whether it is the pasting operator. */
int sharp_length(const char* p, bool* paste);
/* Whether a literal prefix (L, and u or U where allowed) opens a literal at `p`. */
bool starts_literal_prefix(const char* p, int* prefix_length);
/* The length of the preprocessing token at `p`, in text that ends at a NUL byte (an escape of
   the line buffer, or the end of the string); 0 where none begins (white space, an escape, a
   character that is no token, a literal without its closing quote). */
size_t pp_token_length(const char* p);
