/* Exception handling in the lowered IL: the marks the back end builds its exception tables
   from (where a function's exception region starts and ends). */
#pragma once

#include "compiler_core/parser/tqf/il/il_scopes.h"

/* The file-scope pass's start of the unit's exception-handling lowering. */
void prepare_unit_exception_handling();
/* After a routine's body is lowered: the marks of its exception region, when it has one. */
void finish_routine_exception_handling(il_scope* body_scope);
