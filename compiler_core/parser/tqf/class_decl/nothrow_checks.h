/* Exceptions that could escape from a routine that must not let one escape: a routine whose
   type promises to throw nothing, and the program's main routine. Under the target's nothrow
   check each construct that could throw there without being caught is reported. */
#pragma once

#include <cstdint>

struct source_position;

/* Try bodies being scanned: what throws inside one may be caught there. */
extern int32_t try_bodies_open;

/* Reports `message` at `position` when a throw or a try of the current routine could let an
   exception escape from it; answers whether it did. */
bool check_exception_escape_from_nothrow(const source_position& position, int32_t message);
