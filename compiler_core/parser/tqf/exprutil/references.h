/* Operands of reference type: a reference is used through the object it refers to, so an
   operand that yields a reference (a reference variable, a call returning one) becomes the
   lvalue of the referred object. */
#pragma once

#include "compiler_core/parser/tqf/exprutil/operands.h"

/* The operand, whose type must be a reference type, becomes the lvalue the reference refers to;
   in a constant context that cannot read references it is error 28. */
void add_reference_indirection(operand* value);

/* An lvalue reached through an rvalue reference (a call returning one, a cast to one) is an
   rvalue that still designates its object: the operand becomes that rvalue, marked so that a
   reference bound to it finds the object again. */
void make_rvalue_reference_result(operand* value);

/* Whether the operand is such an rvalue; `designated_object_of_xvalue` turns it back into the
   lvalue of the object. */
bool operand_is_xvalue(const operand* value);
void designated_object_of_xvalue(operand* value);

/* A cast to the rvalue reference `target` is made as the cast to the lvalue reference to the
   same type (returned) of the operand as an lvalue: an rvalue operand becomes the object it
   designates, or a temporary holding its value. `make_rvalue_reference_result` then marks the
   cast's result. */
type_entry* lvalue_reference_for_rvalue_cast(operand* value, type_entry* target);
