/* A derived class value used as a value of one of its bases: only the base's part is taken,
   from an object that holds the derived value. */
#pragma once

#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"

/* Operator 9 in place, its (lowered) operand a class rvalue of a class derived from the node's:
   the value of the base subobject of the object holding the operand's value (a variable's own
   object, else a temporary). */
void lower_class_rvalue_retype(expr_node* node);
/* A constructor's argument that is a temporary of a base class copied by its constructor,
   given the value of a derived class rvalue (`B b = make();` calling B's copy constructor),
   becomes the base subobject of the temporary holding the derived value: the constructor
   reads the base part of that value, and no copy of the base is made to be read. For the
   initializations lowered apart from statements (a constructor's initializers, namespace-scope
   objects); not a temporary with a destruction of its own, which is left as it is. */
void copy_from_base_subobjects(dynamic_init* construction);
/* The same for every such temporary of a statement (a reference bound to one among them), as
   operator 14 on the derived value's temporary, through which the temporary a reference keeps
   is found: before the full expressions' temporaries are ended. */
void bind_base_temporaries(statement_entry* statement);
/* The same for a namespace-scope initialization, before its temporaries are ended or made
   static: a reference so bound keeps the derived temporary until the program's end. */
void bind_initializer_base_temporaries(dynamic_init* record);
/* Operator 14 in place (a class lvalue converted to a base): the base subobject's lvalue. */
void lower_derived_to_base(expr_node* node);
