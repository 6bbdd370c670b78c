/* Reading a translation unit for its preprocessed output or its dependencies only. */
#include "compiler_core/parser/tqf/preproc/preprocess_only.h"

#include "compiler_core/parser/tqf/folding/fold_settings.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/pp_output.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"

preprocess_only_settings_record preprocess_only_settings;

bool preprocessing_only_run() { return preprocess_only_settings.preprocessing_only; }

bool gnu_mode_without_output() { return gnu_mode() && !scanning_pp_tokens(); }

void preprocess_only_unit() {
  bool saved = lexer_state.macro_expansion_enabled;
  // A dependencies run expands macros only where directives need them.
  lexer_state.macro_expansion_enabled = scanning_pp_tokens();
  lexer_state.diagnostics_suppressed = true;
  while (get_token() != tok_end_of_source) {
  }
  lexer_state.diagnostics_suppressed = false;
  lexer_state.macro_expansion_enabled = saved;
  gen_pp_output_for_curr_line();
}
