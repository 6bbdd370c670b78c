/* Conversions of types that depend on the target's sizes: integral promotion, the promotion of
   arguments passed through an ellipsis or to an unprototyped routine, array-to-pointer decay,
   pointers with the target's default memory, and the type of `this`. */
#pragma once

#include "compiler_core/parser/tqf/types/types.h"

type_entry* type_after_integral_promotion(type_entry* type);
type_entry* default_argument_promoted_type(type_entry* type);
/* The common type of two arithmetic operands: the larger floating type, or the integer type
   both promoted operands convert to by rank and signedness. */
type_entry* usual_arithmetic_conversion(type_entry* a, type_entry* b);
type_entry* array_to_pointer_type(type_entry* array);
type_entry* pointer_to_type_with_default_memory(type_entry* type);
type_entry* this_pointer_type(type_entry* routine_type);
