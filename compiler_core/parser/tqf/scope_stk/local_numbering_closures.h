/* Closures whose numbers their expression gives rather than their scope: the closures of a
   default argument or of a static data member's initializer, numbered in the order the
   expression made them and tied to the routine or member they belong to. The lists hold
   entry-list elements naming the closure class types. */
#pragma once

#include "compiler_core/parser/tqf/il_alloc/il_entries.h"

/* Numbers the closures of the list 1, 2, ... in list order; with `mark` each is flagged as
   numbered, so that its scope leaves it alone. */
void number_closures_in_list(entry_list_element* list, bool mark);
/* Records `entity` (a routine, member function or static data member symbol) as the numbering
   context of each closure of the list, with the context's mark when asked; returns `entity`. */
symbol_entry* bind_closures_to_context(entry_list_element* list, symbol_entry* entity, bool mark);
/* Binds the closures of each parameter's default argument to the routine or member function. */
void bind_default_argument_closures(type_entry* routine_type, symbol_entry* routine_symbol);
