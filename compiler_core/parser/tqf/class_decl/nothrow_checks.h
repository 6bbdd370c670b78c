/* Exceptions that could escape from a routine that must not let one escape: a routine whose
   type promises to throw nothing, and the program's main routine. Under the target's nothrow
   check each construct that could throw there without being caught is reported. */
#pragma once

#include <cstdint>

struct routine_entry;
struct source_position;
struct type_entry;

/* Try bodies being scanned: what throws inside one may be caught there. */
extern int32_t try_bodies_open;

/* Reports `message` at `position` when the construct, throwing through `callee` (routine or
   routine type; both null for a throw or a try of the routine itself), could let an exception
   escape from the current routine; answers whether it did. */
bool check_exception_escape_from_nothrow(routine_entry* callee, type_entry* callee_type, const source_position& position,
                                         int32_t message);
