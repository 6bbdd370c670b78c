/* The bits of a block record's flags that the statement parser sets (0x02 belongs to the
   lowering). */
#pragma once

#include <cstdint>

/* Control reaches the end of the block (set when the record is made). */
inline constexpr uint8_t blk_end_reachable = 0x01;
/* A block the parser made to hold several statements in one statement's place. */
inline constexpr uint8_t blk_implicit = 0x04;
/* The block of a GNU statement expression. */
inline constexpr uint8_t blk_statement_expression = 0x08;
