/* The statements of a C++ routine body for the back end: each statement with its expressions,
   and at every exit the destruction of the objects it leaves. */
#pragma once

#include "compiler_core/parser/tqf/il/object_lifetimes.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"

/* Lowers one statement (with the statements inside it); null does nothing. */
void lower_statement(statement_entry* statement);
/* Stops the compilation at the first construct of the initialization that only C++ has. */
void check_initialization_uses_only_c(dynamic_init* init);
/* Whether leaving the lifetime (or one inside it) must destroy something. A routine body keeps
   its lifetime tree even when nothing in it has a destructor. */
bool lifetime_destroys_objects(const object_lifetime* lifetime);
/* `T x = T(...)` builds x in the temporary's place when copying the temporary would take work. */
void elide_copy_of_temporary(dynamic_init* init, type_entry* object_type);
/* The same for a base's or member's initializer of a constructor. */
void elide_copy_into_subobject(ctor_init* initializer);
