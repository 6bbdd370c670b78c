/* Local entities of a routine body before the body is lowered: their names and, when several
   units share the routine's statics, the move of those statics to file scope. */
#pragma once

#include "compiler_core/parser/tqf/il/il_scopes.h"

/* For a routine-body scope. */
void promote_routine_locals(il_scope* body_scope);
void r_promote_local_entities_to_file_scope(il_scope* scope, routine_entry* routine, bool do_type_promotion);
