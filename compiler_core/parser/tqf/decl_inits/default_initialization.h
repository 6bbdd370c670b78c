/* C++ default initialization of a variable declared without initializer: the default
   constructor and destructor its class (or its array's element class) needs. */
#pragma once

#include "compiler_core/parser/tqf/il/source_position.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"

/* Records the construction and destruction of the variable of `symbol` (a variable or static
   data member) as its dynamic initialization. Answers true when the declaration needs no
   check for a missing initializer: its class has constructors. */
bool default_initialize_variable(symbol_entry* symbol, const source_position& position);
