/* Constructor and destructor bodies for the back end: a constructor's member initializations
   become code at the start of its body; a destructor's body is lowered as any other, its
   destruction of members and bases following it. */
#pragma once

#include "compiler_core/parser/tqf/il/il_scopes.h"

/* Lowers the body of the constructor or destructor whose routine-body scope this is. */
void lower_constructor_or_destructor_body(il_scope* body_scope);
