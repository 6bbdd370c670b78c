/* References from a local class, or from a default argument, to an automatic variable of an
   enclosing function: no object of the class and no call of the routine can reach that
   variable's frame. */
#pragma once

struct symbol_entry;
struct source_position;

/* Whether the reference to the variable `symbol` at `position` is rejected (error 394 given);
   where only the variable's type or size is asked for outside strict warnings, 394 is a warning
   and the reference stands. */
bool bad_nested_function_variable_ref(const symbol_entry* symbol, const source_position& position);
