// The pre-include run table: consecutive raw sequence numbers consumed by the pre-include
// text, each run with the line index that the lines after it continue from.
#include "compiler_core/parser/tqf_specific/PaPreIncludeLines.h"

#include <vector>

namespace {

struct Run {
  uint32_t first;
  uint32_t last;
  uint32_t index;
};

std::vector<Run>& Runs() {
  static std::vector<Run> runs;
  return runs;
}

}  // namespace

void pa_note_pre_include_line(uint32_t raw) {
  std::vector<Run>& runs = Runs();
  if (raw == 0) return;
  if (!runs.empty() && raw <= runs.back().last + 1) {
    if (raw > runs.back().last) runs.back().last = raw;
    return;
  }
  // A run continues from the index of the line before it, so that the user's lines keep
  // consecutive indexes around it (and keep theirs when the text comes first).
  runs.push_back({raw, raw, pa_line_index_of_raw(raw - 1)});
}

uint32_t pa_line_index_of_raw(uint32_t raw) {
  const std::vector<Run>& runs = Runs();
  const Run* found = nullptr;
  for (const Run& run : runs)
    if (run.first <= raw) found = &run;
  if (raw == 0 || !found) return raw;
  return raw > found->last ? found->index + (raw - found->last) : 0;
}

uint32_t pa_raw_of_line_index(uint32_t index) {
  const std::vector<Run>& runs = Runs();
  const Run* found = nullptr;
  for (const Run& run : runs)
    if (run.index < index) found = &run;
  if (index == 0 || !found) return index;
  return found->last + (index - found->index);
}

void pa_reset_pre_include_lines() { Runs().clear(); }
