/* C++: an entity with linkage may not be declared with a local type, and is reported when its
   type uses a class or enumeration without linkage. */
#pragma once

#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"

/* At the declaration of a variable, static data member, routine or member function with C++
   language linkage. */
void check_no_linkage_types(symbol_entry* symbol, const source_position& position);
