/* MISRA C's view of operand types: the underlying type of an operand (a constant's is the
   smallest integer type that holds its value), the underlying type of a binary result, and
   the checks on implicit conversions that compare them with the type converted to. */
#pragma once

#include "compiler_core/parser/tqf/exprutil/operands.h"

type_entry* operand_underlying_type(operand* value);
/* The larger of two integer types; the first on equal size. */
type_entry* wider_underlying_type(type_entry* a, type_entry* b);
type_entry* binary_result_underlying_type(operand* left, operand* right, type_entry* result_type);

/* Where the converted value goes decides the message of a widening conversion. */
enum misra_conversion_site : uint8_t {
  mcs_plain = 0,
  mcs_complex = 1,
  mcs_argument = 2,
  mcs_return = 3,
};
void check_misra_implicit_conversion(type_entry* target, type_entry* source, const source_position* position,
                                     misra_conversion_site site, operand* value);
/* The operand's underlying type against `target`; `complex` says the operand is a complex
   expression in the MISRA sense. */
void check_operand_misra_conversion(type_entry* target, operand* value, const source_position* position,
                                    misra_conversion_site site);
/* Arguments and returns must keep the type the prototype or the routine declares. */
void check_misra_prototype_type(operand* value, type_entry* source, const source_position* position, bool argument);
