/* #pragma in the preprocessor: a pragma is recorded for the pragma machinery to bind, or run at
   once when its kind lives in the preprocessor (once, system_include, include_alias); in a
   preprocessing-only run pragmas are copied to the output. */
#pragma once

#include "compiler_core/parser/tqf/il/source_position.h"

/* `pragma_position` is the directive's "#": a misplaced pragma is reported there. */
void pragma_directive(const source_position& pragma_position);

/* Installs the handlers of the preprocessor's own pragmas. */
void pragma_directive_init_for_compilation();
