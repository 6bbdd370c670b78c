// The read position in the pre-include text kept by the target type setup, and its end
// routine.
#include "compiler_core/parser/tqf_specific/PaPreIncludeText.h"

#include "compiler_core/diag/FatalGeneralError.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/lexical/source_input.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf_specific/PaLanguageSetup.h"
#include "compiler_core/parser/tqf_specific/PaPreIncludeLines.h"
#include "compiler_core/parser/tqf_specific/setup/PaInit.h"

namespace {

size_t readPosition = 0;
pa_pre_include_end_routine endRoutine = nullptr;
bool cSwitchPending = false;
bool switchedToC = false;

}  // namespace

void pa_set_pre_include_end_callback(pa_pre_include_end_routine routine) {
  cSwitchPending = routine == nullptr;
  endRoutine = routine ? routine : pa_switch_to_c_after_pre_include;
}

bool pa_c_switch_pending() { return cSwitchPending; }

bool pa_switched_to_c_after_pre_include() { return switchedToC; }

int pa_next_pre_include_char() {
  pa_note_pre_include_line(curr_line_seq);
  const std::string& text = PaTQF::PreIncludeText();
  if (readPosition < text.size()) return static_cast<unsigned char>(text[readPosition++]);
  pa_end_of_pre_include_text();
  return -1;
}

void pa_end_of_pre_include_text() {
  if (endRoutine) endRoutine(curr_line_seq);
}

void pa_restart_pre_include() { readPosition = 0; }

// What the pre-include text declared stays declared at file scope, which must be the only scope
// open: the rest of the unit is read as C.
void pa_switch_to_c_after_pre_include(uint32_t) {
  switchedToC = true;
  cSwitchPending = false;
  pa_setup_c();
  if (scope_depth > 0) FatalGeneralError("It ain't only a file scope on the scope stack");
  if (scope_depth < 0 || scope_stack[scope_depth].kind != sk_file) FatalGeneralError("Top scope ain't file scope");
}
