/* The bases and members that an exception passing through a constructor or a destructor must
   destroy. A constructor's are the ones already built when a later one, or the body, throws; a
   destructor's are the ones not yet destroyed. With exceptions on each gets a handler list
   (its destruction, then the one built before it; the first of a function try block goes on to
   the block's handlers, which are entered with the object's parts destroyed) and cleanup-state
   marks where the set changes. Virtual bases are left to the complete-object variants. */
#pragma once

#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"

struct insert_location;

/* Lowers the written statements of a constructor's or destructor's body (the routine of
   `body_scope`), its bases and members in effect for the exceptions the statements let out.
   A constructor's initializers' temporaries go on to the parts built before each. */
void lower_structor_statements(il_scope* body_scope, statement_entry* body);
/* The block a constructor's initializations start and a destructor's destructions end: the
   body of a function try block, which protects them, else the body itself. */
statement_entry* protected_body_block(statement_entry* body);
/* The destruction of a base or member of `*self`: a member's by its class's complete-object
   destructor; a non-virtual base's by its base-object destructor on the base subobject (`vtt`
   given: the routine's VTT, whose part goes to a base with virtual bases); a virtual base's by
   its complete-object destructor. */
expr_node* make_subobject_destructor_call(ctor_init* initializer, variable_entry* self, variable_entry* vtt);
/* After a base's or member's construction at the location: an exception now destroys it too. */
void note_subobject_built(ctor_init* initializer, insert_location* location);
/* Before a destructor destroys a base or member at the location: an exception now destroys
   only the ones after it in the destruction list. */
void note_subobject_destruction(ctor_init* initializer, insert_location* location);
