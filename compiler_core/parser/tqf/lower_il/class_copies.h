/* What copying and destroying an object of a class asks of the lowering: whether a
   constructor must copy it and whether a destructor must end it. A class that needs neither
   travels as a plain structure: the C rules copy it, pass it and return it. */
#pragma once

#include "compiler_core/parser/tqf/symbol_tbl/special_members.h"
#include "compiler_core/parser/tqf/types/types.h"

bool class_copies_trivially(type_entry* class_type);
