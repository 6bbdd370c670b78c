/* Two searches over the scope stack for name lookup: the innermost scope that has
   using-directives, and a type declared inside a class that the old rule lets a name find
   without qualification while a scope of that class is open. */
#pragma once

#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"

#include <cstdint>

/* Set by the scope stack while it searches on behalf of a scope other than the innermost; -1
   when not set. */
extern int32_t using_directive_search_depth;

/* The depth of the innermost scope above the file scope whose using-directive list is not
   empty; 0 when none has one. */
int32_t innermost_scope_with_using_directives();
/* The nested type the locator's name finds under the anachronism, or null (none, or two at the
   same distance). */
symbol_entry* find_nested_type_for_anachronism(const id_locator* locator);
