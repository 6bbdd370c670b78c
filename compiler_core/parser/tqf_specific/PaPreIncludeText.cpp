// The read position in the pre-include text kept by the target type setup, and its end
// routine.
#include "compiler_core/parser/tqf_specific/PaPreIncludeText.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/lexical/source_input.h"
#include "compiler_core/parser/tqf_specific/PaPreIncludeLines.h"
#include "compiler_core/parser/tqf_specific/setup/PaInit.h"

namespace {

size_t readPosition = 0;
pa_pre_include_end_routine endRoutine = nullptr;
bool cSwitchPending = false;

}  // namespace

void pa_set_pre_include_end_callback(pa_pre_include_end_routine routine) {
  cSwitchPending = routine == nullptr;
  endRoutine = routine ? routine : pa_switch_to_c_after_pre_include;
}

bool pa_c_switch_pending() { return cSwitchPending; }

int pa_next_pre_include_char() {
  pa_note_pre_include_line(curr_line_seq);
  const std::string& text = PaTQF::PreIncludeText();
  if (readPosition < text.size()) return static_cast<unsigned char>(text[readPosition++]);
  if (endRoutine) endRoutine(curr_line_seq);
  return -1;
}

void pa_restart_pre_include() { readPosition = 0; }

void pa_switch_to_c_after_pre_include(uint32_t) { not_built_yet("pa_switch_to_c_after_pre_include"); }
