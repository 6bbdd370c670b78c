/* Mapping places of the line buffer back to source lines and columns through the records the
   source input keeps while it rewrites a line. */
#include "compiler_core/parser/tqf/lexical/scan_positions.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/line_substitutions.h"
#include "compiler_core/parser/tqf/lexical/source_input.h"

#include <algorithm>
#include <cstdint>

namespace {

// Counts the marks in [from, to) by binary search, which relies on the marks being in ascending
// order; with `to` below `from` the count is 0.
size_t column_marks_between(size_t from, size_t to) {
  auto first = std::lower_bound(column_marks.begin(), column_marks.end(), from);
  auto last = std::lower_bound(first, column_marks.end(), to);
  return size_t(last - first);
}

}  // namespace

void line_loc_to_source_pos(const char* place, source_position* position) {
  // A place before the buffer wraps around to a large offset: one comparison checks both ends.
  size_t offset = size_t(reinterpret_cast<uintptr_t>(place) - reinterpret_cast<uintptr_t>(line_buffer));
  // The bound is the buffer's allocated size, not the end of the text, so a place on the closing
  // escapes still maps.
  if (offset >= line_buffer_size) assertion_failed("line_loc_to_source_pos:", "place outside the line buffer");
  if (!line_substitutions.empty() || line_substitutions_folded()) {
    if (substituted_text_position(offset, position)) return;
    // The records below are kept in offsets from before substitution, so the place must be
    // converted before it is compared with them.
    offset = original_line_offset(offset);
  }
  if (orig_line_modifs.empty() && column_marks.empty()) {
    uint16_t column = offset >= 0xFFFF ? uint16_t(0xFFFF) : uint16_t(offset + 1);
    *position = {curr_line_seq, column, curr_line_seq, column, -1};
    return;
  }
  uint32_t seq = curr_line_seq;
  size_t restart = 0;
  int64_t correction = 0;
  for (const orig_line_modif& modif : orig_line_modifs) {
    // Records are in offset order; one exactly at the place already applies.
    if (modif.offset > offset) break;
    switch (modif.kind) {
      case olm_trigraph: correction += 2; break;
      case olm_source_nul: correction -= 1; break;
      case olm_splice:
      case olm_string_continuation:
        seq = modif.seq;
        // The two bytes of the joint precede the new line's text; a place on them gives a column
        // below 1, which is raised to 1 below.
        restart = modif.offset + (modif.kind == olm_string_continuation ? 2 : 0);
        correction = 0;
        break;
    }
  }
  int64_t column = int64_t(offset - restart) + correction - int64_t(column_marks_between(restart, offset)) + 1;
  // Columns of very long lines saturate rather than wrap.
  uint16_t narrow = column > 0xFFFF ? uint16_t(0xFFFF) : uint16_t(std::max<int64_t>(column, 1));
  *position = {seq, narrow, seq, narrow, -1};
}

void diag_at_line_loc(diag_severity severity, int32_t number, const char* place) {
  if (lexer_state.diagnostics_suppressed) return;
  source_position position;
  line_loc_to_source_pos(place, &position);
  diag_at(severity, number, &position);
}

// Suppression is tested here, while the rule is left to diag_at_if_enabled, after the place has
// been mapped.
void diag_at_line_loc_if_enabled(diag_severity severity, int32_t number, int32_t rule_index, const char* place) {
  if (lexer_state.diagnostics_suppressed) return;
  source_position position;
  line_loc_to_source_pos(place, &position);
  diag_at_if_enabled(severity, number, rule_index, &position);
}
