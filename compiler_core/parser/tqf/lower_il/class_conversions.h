/* Conversions between a derived class and its bases, spelled out over the lowered class
   structures: a base subobject is the derived object's field for it (or the bytes at its
   offset when it has no field). */
#pragma once

#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/types/class_derivation.h"

/* The base subobject, of the base's class type, of a class lvalue; `base` is a direct base
   record of the lvalue's class. */
expr_node* make_base_class_lvalue(expr_node* object, base_class_entry* base);
/* Operator 13 in place (a pointer to a derived class converted to a pointer to a direct base):
   the address of the base subobject; a null pointer stays null when the base does not lie at
   the object's start. */
void lower_base_pointer_step(expr_node* node);
/* Operator 16 in place (a pointer to a direct, non-virtual base converted to a pointer to the
   derived class): the address of the object that holds the base subobject; a null pointer
   stays null. */
void lower_derived_pointer_step(expr_node* node);
