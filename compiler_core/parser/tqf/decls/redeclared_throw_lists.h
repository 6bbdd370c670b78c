/* The throw list of a redeclared routine against the one declared before. */
#pragma once

#include "compiler_core/parser/tqf/il/source_position.h"

struct symbol_entry;
struct type_entry;

/* With exceptions on, `type` (the new declaration's routine type) must allow what the routine
   of `symbol` allowed: 536 with notes 538, 539 or 537 for different lists, 541 when the new
   declaration omits an earlier throw list (a warning, strict-mode severity in strict mode,
   for an allocation or deallocation operator not defined yet), 536 when it adds one. */
void check_exception_specification(type_entry* type, symbol_entry* symbol, const source_position& position);
/* The same for a redeclared variable (or static data member) `symbol` of a type pointing to
   routines: the pointed-to routine type of `type` against that of `earlier`, the variable's. */
void check_pointed_exception_specification(type_entry* earlier, type_entry* type, symbol_entry* symbol,
                                           const source_position& position);
