/* Constants as the back end takes them: member-pointer and type-identification forms go,
   aggregates get the explicit zeros their members need, and the zero of a type is spelled out
   where it is not all bits zero (a null pointer to a data member is -1). */
#pragma once

#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/types/types.h"

/* Lowers the constant once (the lowered mark), with its type and the constants it holds. */
void lower_constant(constant_entry* constant);
/* The zero value of a type: per element of an array, per initializable field of a class (of a
   union only the first), the type's own zero for scalars. */
constant_entry* make_zero_value(type_entry* type);
/* Appends the zeros that must be explicit after the last initialized element of an aggregate:
   up to the array's bound, or up to the last field whose zero is not all bits zero. */
void complete_aggregate_zeroes(constant_entry* aggregate);
