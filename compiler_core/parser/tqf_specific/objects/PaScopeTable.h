// The front end's IL scopes by scope number, as the front end makes them; the pragma lookup
// of local and namespace-scope symbols finds the scope of a symbol's scope number here.
#pragma once

#include <cstdint>

struct il_scope;

// Enters a new IL scope at its number.
void pa_scope_table_enter(il_scope* scope);
// The scope of a number, or null when none was entered there.
il_scope* pa_il_scope_of_number(int32_t number);
// Forgets every scope (the end of a compilation, or a test).
void pa_clear_scope_table();
