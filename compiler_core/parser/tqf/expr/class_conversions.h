/* Where a class conversion would take part: through a base class, a conversion function of the
   source's class or a converting constructor of the target's class. Until those conversions
   are built, the callers stop loudly wherever one of them could apply, so that a conversion is
   never taken for impossible when it exists. */
#pragma once

#include "compiler_core/parser/tqf/types/types.h"

/* Whether a value of `source` could reach `target` only by a derived-to-base, conversion
   function or constructor step (either type may be a non-class type). */
bool class_conversion_may_apply(type_entry* source, type_entry* target);

/* Stops loudly, naming `where`, when `class_conversion_may_apply`. */
void require_no_class_conversion(type_entry* source, type_entry* target, const char* where);
