/* GNU statement expressions in a constructor's initializers of its bases and members. Their
   statements are lowered with the initialization, apart from the body's; before that they get
   what the body's statements get first: the call ending one builds the value in the part it
   initializes, and their full expressions end their own temporaries. */
#pragma once

#include "compiler_core/parser/tqf/il_alloc/statements.h"

/* Prepares the statement expressions of each initializer but a virtual base's (the
   complete-object variant lowers a copy of those), before the initializers' own temporaries
   are set aside. A return or jump out of one leaves the parts built so far as they are, as a
   return from the body would; the initializer's temporaries built by then are destroyed on
   the way out, as any full expression's are. */
void prepare_initializer_statement_expressions(ctor_init* initializers);
