/* Where the characters of a string literal stand in the source. The literal-body scanner
   notes a run of characters whose columns advance with their index as one entry; an escape
   sequence, a multibyte character, a line splice or a literal joined from several start a new
   run. The list goes with the literal's constant, so that a message about one character of a
   literal can point at it. */
#pragma once

#include "compiler_core/parser/tqf/il/source_position.h"

#include <cstdint>
#include <vector>

struct constant_entry;

struct string_char_position {
  int64_t index; /* of the first character of the run */
  source_position position;
};

struct string_char_positions {
  uint32_t count;
  int64_t character_count; /* of the literal's body */
  const string_char_position* entries;
};

/* Collects the runs while a literal body is scanned. */
class string_position_builder {
public:
  /* The character of index `index` starts at `place` in the line buffer. */
  void note(int64_t index, const char* place);
  const std::vector<string_char_position>& entries() const { return entries_; }

private:
  std::vector<string_char_position> entries_;
};

/* Keeps the runs (in file-scope memory) with a string literal's constant. */
void attach_string_char_positions(constant_entry* literal, const std::vector<string_char_position>& entries,
                                  int64_t character_count);
const string_char_positions* string_char_positions_of(const constant_entry* literal);
/* The joined literal's runs: each part's runs behind the characters of the parts before it. */
void join_string_char_positions(constant_entry* joined, const std::vector<const string_char_positions*>& parts);
/* The position of the character of index `index` of the literal; the null position when the
   literal keeps no runs. */
source_position position_of_string_character(const constant_entry* literal, int64_t index);
