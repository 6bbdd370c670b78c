/* Casts to and from class types ("(T)x", "T(x)", "static_cast<T>(x)"): what the cast means is
   the initialization of a T by x, so the class's constructors, or the base subobject of a
   derived object, decide it. */
#pragma once

#include "compiler_core/parser/tqf/exprutil/operands.h"
#include "compiler_core/parser/tqf/types/types.h"

/* Makes the cast of `value` to the non-reference `target` where a class takes part, as a direct
   initialization would: a class with constructors builds a temporary by the constructor the
   value selects (explicit ones included; 289 or 309 when none or several fit), an object of a
   class without constructors is copied (a derived one as its base subobject). Answers whether
   the cast was made (`value` is its result, an error operand after a reported error); false,
   the operand untouched, for the casts the ordinary conversions make or refuse. Stops loudly
   where a conversion function could take part. */
bool make_class_cast(operand* value, type_entry* target, const source_position& start);
