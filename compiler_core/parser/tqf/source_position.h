/* Front-end source positions: a source sequence number (one running count of the lines of
   the translation unit) and a column, plus where a macro-expanded token was written. */
#pragma once

#include <cstdint>

struct source_position {
  uint32_t seq;          /* 0: no position */
  uint16_t column;       /* counting from 1 */
  uint32_t orig_seq;
  uint16_t orig_column;
  int32_t macro_map_value; /* -1 for a token read directly from a source line */
};

inline constexpr source_position null_source_position = {0, 0, 0, 0, -1};

inline bool has_position(const source_position* position) { return position && position->seq != 0; }
