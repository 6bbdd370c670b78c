/* The lint comments (or pragmas) written before a routine's definition. */
#pragma once

#include "compiler_core/parser/tqf/il_alloc/il_entries.h"

/* Takes the pending "ARGSUSED" and "VARARGS n" of the definition being read and gives their
   effect to the routine's type: its parameters may go unreferenced unreported, and (only for an
   unprototyped routine) the first n arguments of a call are the ones to check. */
void take_routine_format_pragmas(routine_entry* routine);
