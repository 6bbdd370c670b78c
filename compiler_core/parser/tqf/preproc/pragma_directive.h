/* #pragma in the preprocessor: a pragma is recorded for the pragma machinery to bind, or run at
   once when its kind lives in the preprocessor (once, system_include, include_alias); in a
   preprocessing-only run pragmas are copied to the output. */
#pragma once

#include "compiler_core/parser/tqf/il/source_position.h"

/* `pragma_position` is the directive's "#": a misplaced pragma is reported there. The tokens of
   a recognised pragma are reported as the text around the directive would be
   (`diagnostics_suppressed_outside`); an unrecognised one's are never looked at. */
void pragma_directive(const source_position& pragma_position, bool diagnostics_suppressed_outside);

/* Installs the handlers of the preprocessor's own pragmas. */
void pragma_directive_init_for_compilation();
