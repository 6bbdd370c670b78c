/* What the special members the compiler declares may throw, with exception handling. */
#pragma once

#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/types/types.h"

/* The implicit special member `routine` of `class_type` throws what the corresponding members
   of its direct bases and of its class members throw: their lists merged, or anything at all
   once one of them may throw anything, is ambiguous, or depends on a template parameter. */
void compute_implicit_throw_list(routine_entry* routine, type_entry* class_type);
