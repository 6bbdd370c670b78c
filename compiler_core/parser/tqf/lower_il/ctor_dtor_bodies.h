/* Constructor and destructor bodies for the back end: a constructor's member initializations
   become code at the start of its body; a destructor's body is lowered as any other, its
   destruction of members and bases following it. */
#pragma once

#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/types/class_derivation.h"

#include <vector>

struct insert_location;

/* The destruction of a base of `*self` by its base-object destructor: with its part of `vtt`
   (the VTT pointer of the routine destroying it, or null) when the base has virtual bases; a
   virtual base at its place in the complete object. */
expr_node* make_base_destructor_call(variable_entry* self, base_class_entry* base, routine_entry* destructor,
                                     variable_entry* vtt, bool complete_object);
/* The virtual bases of a constructor's class built at `location` in the body of its
   complete-object variant (`variant_scope`), as the constructor's initializers say (with the
   variant's parameters), after the object's primary table pointer is set from `vtt`. */
void construct_virtual_bases(il_scope* variant_scope, routine_entry* constructor, variable_entry* vtt,
                             insert_location* location);
/* The virtual bases of a destructor's class that the body of its complete-object variant
   (`variant_scope`) destroys, in the order its destruction list has them; with exceptions on
   they are in effect from `location` on, so that an exception from the base-object destructor
   or from a virtual base's destructor destroys the ones not yet destroyed. */
std::vector<ctor_init> protect_virtual_bases(il_scope* variant_scope, routine_entry* destructor, variable_entry* vtt,
                                             insert_location* location);
/* Those virtual bases destroyed at `location`, each ending its part of the cleanups first. */
void destroy_virtual_bases(il_scope* variant_scope, std::vector<ctor_init>& destructions, variable_entry* vtt,
                           insert_location* location);
/* Lowers the body of the constructor or destructor whose routine-body scope this is. */
void lower_constructor_or_destructor_body(il_scope* body_scope);
