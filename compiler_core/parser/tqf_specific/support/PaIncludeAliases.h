// The include aliases that #pragma include_alias sets: a header name replaced as a whole by
// another. Quoted names (table 0) and system names (table 1) have tables of their own. The
// aliases are directives of the unit's source: each unit starts without them.
#pragma once

// A later alias of the same name replaces the earlier one.
void pa_add_include_alias(int table, const char* name, const char* alias);
// The alias of the name, or the name itself.
const char* pa_include_alias(int table, const char* name);
// Forgets every alias (at each unit's start).
void pa_reset_include_aliases();
