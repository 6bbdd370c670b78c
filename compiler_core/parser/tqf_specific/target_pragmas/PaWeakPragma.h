// "#pragma weak name" and "#pragma weak name = alias".
#pragma once

struct pending_pragma;
struct statement_entry;

// The handler of the weak pragma kind: a visible variable or routine becomes weak (with the
// alias, an alias of it); a name not declared yet waits for its declaration. A name or alias
// that is no identifier draws Pe040.
void PaWeakPragma(pending_pragma* pragma, void* entity, statement_entry* statement);
