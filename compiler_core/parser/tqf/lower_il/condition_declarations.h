/* C++ conditions that declare their variable (`if (T x = v)`, `while (T x = v)`, `for (...;
   T x = v; ...)`, `switch (T x = v)`) spelled out as the statements C has, before the body's
   destructions are made explicit. */
#pragma once

#include "compiler_core/parser/tqf/il_alloc/statements.h"

/* Rewrites every declaring condition in `statement` and the statements inside it: the
   variable is initialized in a block of its own where the condition is evaluated (on each
   iteration of a loop) and its value tested there, so that the variable ends with that block. */
void lower_condition_declarations(statement_entry* statement);
