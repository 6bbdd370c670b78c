/* C++0x alias declarations: "using identifier = type-id". */
#pragma once

#include "compiler_core/parser/tqf/il/source_position.h"

struct type_entry;

/* The current token is the identifier after "using" and "=" follows it: the name is declared
   as a typedef name of the type-id, in the class `parent_class` when it is a member (null
   elsewhere). Stops before the ";", which the caller expects. */
void alias_declaration(type_entry* parent_class, const source_position& using_position);
