/* Conversions between a derived class and its bases, spelled out over the lowered class
   structures: a base subobject is the derived object's field for it (or the bytes at its
   offset when it has no field). */
#pragma once

#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/types/class_derivation.h"

/* The base subobject, of the base's class type, of a class lvalue; `base` is a base record of
   the lvalue's class (a virtual one, or one reached through a virtual base, found through the
   object's table). */
expr_node* make_base_class_lvalue(expr_node* object, base_class_entry* base);
/* The virtual base subobject of a class lvalue: at its offset in the class when the object is
   known to be a complete object of its class, else where the object's table says (the object's
   address evaluated once). */
expr_node* make_vbase_class_lvalue(expr_node* object, base_class_entry* base, bool complete_object);
/* The pointer moved by a byte offset computed at run time. */
expr_node* add_byte_offset_value(expr_node* pointer, expr_node* offset);
/* The pointer to an object with a table pointer moved by the offset at `slot` of the object's
   table (a byte pointer; the pointer evaluated once). */
expr_node* add_table_offset(expr_node* pointer, int32_t slot);
/* Operator 13 in place (a pointer to a derived class converted to a pointer to a direct base):
   the address of the base subobject; a null pointer stays null when the base does not lie at
   the object's start. */
void lower_base_pointer_step(expr_node* node);
/* Operator 16 in place (a pointer to a direct, non-virtual base converted to a pointer to the
   derived class): the address of the object that holds the base subobject; a null pointer
   stays null. */
void lower_derived_pointer_step(expr_node* node);
