/* Which exceptions a catch handler's type catches, as the masking check of handlers asks. */
#pragma once

#include "compiler_core/parser/tqf/types/types.h"

/* Whether a handler of type `earlier` catches every exception a handler of type `later`
   catches: after typedefs and references, the same type, or `later` a class (or a pointer to
   one) publicly derived from the class `earlier` names (or points to). No message. */
bool handler_catches_type(type_entry* earlier, type_entry* later);
