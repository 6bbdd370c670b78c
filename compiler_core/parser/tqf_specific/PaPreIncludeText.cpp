// The end routine of the pre-include text kept by the target type setup.
#include "compiler_core/parser/tqf_specific/PaPreIncludeText.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/lexical/source_input.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf_specific/PaLanguageSetup.h"

namespace {

pa_pre_include_end_routine endRoutine = nullptr;

}  // namespace

void pa_set_pre_include_end_callback(pa_pre_include_end_routine routine) {
  endRoutine = routine ? routine : pa_switch_to_c_after_pre_include;
}

void pa_end_of_pre_include_text() {
  if (endRoutine) endRoutine(curr_line_seq);
}

// What the pre-include text declared stays declared at file scope, which must be the only scope
// open (checked before the language changes): the rest of the unit is read as C. The array types
// of string literals made while the text was read are C++'s (of const characters): C makes its own.
void pa_switch_to_c_after_pre_include(uint32_t) {
  if (scope_depth > 0) FatalGeneralError("It ain't only a file scope on the scope stack");
  if (scope_depth < 0 || scope_stack[scope_depth].kind != sk_file) FatalGeneralError("Top scope ain't file scope");
  pa_setup_c();
  string_literal_types = new_string_literal_type_cache();
}
