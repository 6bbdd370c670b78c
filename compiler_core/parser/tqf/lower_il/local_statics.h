/* C++ local statics initialized by code: the initialization runs when control first passes the
   declaration, under a guard. */
#pragma once

#include "compiler_core/parser/tqf/il_alloc/statements.h"

/* The initialization statement of a static of the routine being lowered becomes
   `if (guard == 0) { guard = 1; <initialization>; <registration of its destruction> }`; the
   variable keeps no initializer of its own. */
void lower_local_static_initialization(statement_entry* statement);
