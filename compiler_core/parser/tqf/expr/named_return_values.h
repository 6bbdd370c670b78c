/* The named return value: a routine returning a class whose every return names one and the
   same local object of the routine's outermost block lets that object be the result itself
   (the lowering builds it where the caller's hidden result pointer points, and no return copies
   it). The candidate is followed while the body is read; the one chosen is the body scope's
   variable. */
#pragma once

#include "compiler_core/parser/tqf/il/il_scopes.h"

struct operand;
struct routine_entry;

/* At the start of a C++ function body (its scope pushed) returning a class by value. */
void begin_named_return_value(routine_entry* routine);
/* A return's operand, before it is converted: it names the candidate, or the candidacy ends. */
void note_named_return_value(const operand* value);
/* A return without a value ends the candidacy. */
void drop_named_return_value();
