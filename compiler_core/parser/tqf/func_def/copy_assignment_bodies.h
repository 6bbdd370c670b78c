/* The bodies of the copy assignment operators the compiler defines. */
#pragma once

#include "compiler_core/parser/tqf/il_alloc/il_entries.h"

struct statement_entry;

/* Error 397 at the class, with a note for each const or reference member, when the class has
   such members (they cannot be assigned); false then. */
bool check_copy_assignment_members(type_entry* class_type);

/* The statements that assign `*self` from `source` (the operator's `this` and parameter
   variables) part by part, ending with the return of the object assigned to. */
statement_entry* copy_assignment_statements(routine_entry* routine, variable_entry* self, variable_entry* source);
