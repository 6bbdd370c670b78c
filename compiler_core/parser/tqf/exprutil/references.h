/* Operands of reference type: a reference is used through the object it refers to, so an
   operand that yields a reference (a reference variable, a call returning one) becomes the
   lvalue of the referred object. */
#pragma once

#include "compiler_core/parser/tqf/exprutil/operands.h"

/* The operand, whose type must be a reference type, becomes the lvalue the reference refers to;
   in a constant context that cannot read references it is error 28. */
void add_reference_indirection(operand* value);
