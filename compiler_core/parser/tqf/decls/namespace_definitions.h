/* C++ namespace definitions: `namespace N { ... }`, a first definition or an extension. */
#pragma once

#include <cstdint>

/* The current token is "namespace". The namespace's declarations are parsed here; the closing
   "}" is left as the declaration's terminator. Aliases and attributes of a namespace are not
   built yet. */
void namespace_definition(uint16_t* terminator);
