/* The runs of positions of a string literal's characters: noted while its body is scanned,
   kept with its constant, joined with those of the literals it is joined to. */
#include "compiler_core/parser/tqf/lexical/string_char_positions.h"

#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/lexical/scan_positions.h"

#include <algorithm>
#include <cstring>

namespace {

/* The constant's word that holds its runs. */
void*& runs_word(constant_entry* literal) { return literal->string.words[0]; }

}  // namespace

// Extends the last run when the character stands where that run predicts, and otherwise starts a
// new one. With a run from index 0 at column 5, index 3 at column 8 fits; if that character is a
// two-column escape, index 4 stands at column 10, not 9, and opens a run. Indexes must be noted in
// ascending order, because the lookup searches the runs by index.
void string_position_builder::note(int64_t index, const char* place) {
  source_position position;
  line_loc_to_source_pos(place, &position);
  if (!entries_.empty()) {
    const string_char_position& run = entries_.back();
    if (position.seq == run.position.seq && int64_t(position.column) == run.position.column + (index - run.index))
      return;
  }
  entries_.push_back({index, position});
}

void attach_string_char_positions(constant_entry* literal, const std::vector<string_char_position>& entries,
                                  int64_t character_count) {
  if (literal->kind != ck_string) return;
  // An empty list still gets a record with its character count, so a join can count past it; a
  // null record would drop the runs of the whole joined literal.
  auto* runs = static_cast<string_char_positions*>(alloc_file_scope_il(sizeof(string_char_positions)));
  auto* copied = static_cast<string_char_position*>(
      alloc_file_scope_il(std::max<size_t>(entries.size(), 1) * sizeof(string_char_position)));
  if (!entries.empty()) std::memcpy(static_cast<void*>(copied), entries.data(), entries.size() * sizeof(string_char_position));
  *runs = {uint32_t(entries.size()), character_count, copied};
  runs_word(literal) = runs;
}

const string_char_positions* string_char_positions_of(const constant_entry* literal) {
  if (literal->kind != ck_string) return nullptr;
  return static_cast<const string_char_positions*>(literal->string.words[0]);
}

// Shifts each part's indexes by the characters before it: in "ab" "cd" the second part's run at
// index 0 becomes index 2.
void join_string_char_positions(constant_entry* joined, const std::vector<const string_char_positions*>& parts) {
  std::vector<string_char_position> entries;
  int64_t before = 0;
  for (const string_char_positions* part : parts) {
    if (!part) {
      // A part without runs (an erroneous literal) leaves the joined literal without them.
      if (joined->kind == ck_string) runs_word(joined) = nullptr;
      return;
    }
    for (uint32_t i = 0; i < part->count; ++i) entries.push_back({part->entries[i].index + before, part->entries[i].position});
    before += part->character_count;
  }
  attach_string_char_positions(joined, entries, before);
}

source_position position_of_string_character(const constant_entry* literal, int64_t index) {
  const string_char_positions* runs = string_char_positions_of(literal);
  if (!runs || runs->count == 0) return null_source_position;
  const string_char_position* end = runs->entries + runs->count;
  // Finds the first run starting behind the index, then steps back one. With runs at 0 and 4,
  // index 3 gives the run at 0 and index 4 the run at 4. An index before the first run uses that
  // run.
  const string_char_position* run =
      std::upper_bound(runs->entries, end, index, [](int64_t wanted, const string_char_position& entry) {
        return wanted < entry.index;
      });
  if (run != runs->entries) --run;
  source_position position = run->position;
  int64_t column = int64_t(position.column) + (index - run->index);
  // The column is computed in 64 bits and limited to 1 to 65535 before narrowing, so a long
  // literal cannot wrap it.
  position.column = uint16_t(std::clamp<int64_t>(column, 1, 0xFFFF));
  // The original column follows only when both positions are on the same line; otherwise it keeps
  // the value of the run's start.
  if (position.orig_seq == position.seq) position.orig_column = position.column;
  return position;
}
