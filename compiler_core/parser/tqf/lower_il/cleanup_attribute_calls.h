/* Variables of C that name a cleanup routine by attribute: the routine is called with the
   variable's address wherever control leaves the variable's scope. */
#pragma once

#include "compiler_core/parser/tqf/il/il_scopes.h"

/* Before the C pass lowers the body of `body_scope`: the calls at the end of each block that
   declares such variables, and in front of each return, goto, break and continue that leaves
   them, newest variable first; a returned value is computed before them. */
void insert_cleanup_attribute_calls(il_scope* body_scope);
