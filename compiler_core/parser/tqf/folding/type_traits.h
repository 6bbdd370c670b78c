/* The answers of the one-type traits (__is_class, __has_trivial_copy and the others) from what
   the class declarations record about a class. */
#pragma once

#include <cstdint>

struct type_entry;

/* Whether the trait of query code `code` holds for `type` (typedefs are skipped). A trait that
   asks about a class's members needs the class complete: `incomplete` is set, and the answer
   false, when it is not. */
bool type_trait_holds(uint8_t code, type_entry* type, bool* incomplete);
