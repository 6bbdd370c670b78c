/* What copying and destroying an object of a class asks of the lowering: whether a
   constructor must copy it and whether a destructor must end it. A class that needs neither
   travels as a plain structure: the C rules copy it, pass it and return it. */
#pragma once

#include "compiler_core/parser/tqf/types/types.h"

/* The class declares a destructor, or the compiler declared one for its members or bases. */
bool class_has_destructor(type_entry* class_type);
bool class_copies_trivially(type_entry* class_type);
