/* The variants of constructors and destructors: a class without virtual bases constructs and
   destroys a complete object and a base subobject alike, so its user routine is the
   complete-object variant and the base-object variant is a routine of its own that calls it.
   A class with virtual bases builds them only as a complete object: its user routine is the
   base-object variant (taking a VTT pointer after `this`), and the complete-object variant
   builds or destroys the virtual bases around a call of it. */
#pragma once

#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"

#include <cstdint>

/* Decides the variant a user constructor or destructor is itself (once). */
void set_ctor_dtor_variant_kind(routine_entry* routine);
/* The routine's variant of the kind (routine_variant_kind): the routine itself for its own
   kind, else the one made earlier or a new one, chained after the routine; with `build_body`
   and a routine with a body, the variant gets its body. */
routine_entry* get_ctor_dtor_variant(routine_entry* routine, uint8_t kind, bool build_body);
/* Every variant the routine needs, with its body: complete object and base object, and the
   deleting variant of a virtual destructor. */
void make_all_ctor_dtor_variants(routine_entry* routine);
/* A compiler-generated routine standing in for the member routine `model` (a variant or a
   thunk): its type copied with `result`, its linkage, scope, position and inline mark, a
   definition in this unit where the model is external. Made in the current region. */
routine_entry* generated_routine_like(routine_entry* model, type_entry* result);
/* A routine type for a routine made from the member routine `from`: `this` (hidden, const)
   and copies of `from`'s declared parameters, returning `result`. */
type_entry* copied_member_routine_type(routine_entry* from, type_entry* result);
/* The parameter variables of a generated body of `routine` (`this` first), and references to
   them in order: the arguments that pass them on to the routine it stands for. */
expr_node* make_forwarded_parameters(routine_entry* routine, il_scope* scope);
/* A routine of `this` alone that calls `routine` (a constructor's complete-object variant) with
   `this` and the default arguments: what the array routines, which pass only `this`, call for
   a constructor whose parameters all have defaults. With `keeps_source`, of `this` and the
   source, which it passes on before the defaults: what they call for a copy constructor with
   further parameters. The routine itself when there are no defaults; made once per routine,
   form and unit. */
routine_entry* default_version_of_routine(routine_entry* routine, expr_node* default_arguments,
                                          bool keeps_source = false);
/* Each unit makes its default versions afresh (and forgets the arguments set aside for them). */
void ctor_dtor_variants_reset_unit();
