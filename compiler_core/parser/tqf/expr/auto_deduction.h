/* `auto` variables: the type deduced from the one initializer value. The value is read ahead
   of the declaration's type and kept for the initializer's own scan, which takes it up again
   instead of reading the tokens. */
#pragma once

struct decl_parse_state;
struct operand;
struct type_entry;

/* The declared type with its placeholder replaced by what the value deduces, as a call
   deduces a template parameter from its argument; null when the value does not fit the
   declared form (`auto* p = 1`). */
type_entry* auto_type_deduced_from(type_entry* declared, const operand& value);

/* With the current token after "=" (or after the "(" of `auto x(value)`): reads the
   initializer, gives the declared entity its deduced type (the error type after message 1587)
   and keeps the value for the initializer scan. */
void deduce_auto_type_from_initializer(decl_parse_state* state, bool static_storage);

/* The value read ahead, once; false when none waits. */
bool take_read_ahead_initializer(operand* result);
