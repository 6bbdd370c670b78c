/* The lint comments (or pragmas) written before a routine's definition. */
#pragma once

#include "compiler_core/parser/tqf/il_alloc/il_entries.h"

/* Takes the pending lint pragmas of the kind (pragma/pragma.h) from the current scope; true when
   there was one. With `count`, the count of the last "VARARGS n" is stored there. */
bool take_lint_pragma(uint8_t kind, int32_t* count);

/* Takes the pending "ARGSUSED" and "VARARGS n" of the definition being read and gives their
   effect to the routine's type: its parameters may go unreferenced unreported, and (only for an
   unprototyped routine) the first n arguments of a call are the ones to check. */
void take_routine_format_pragmas(routine_entry* routine);
