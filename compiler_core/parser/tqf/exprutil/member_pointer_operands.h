/* Pointer-to-member constants made from members named without an object. */
#pragma once

#include "compiler_core/parser/tqf/exprutil/operands.h"

/* The constant pointing to the field or member function `symbol` (through projections) over
   (start, end). A name not both qualified and plain is the nonstandard form (504); a protected
   member named through `naming_class` (null: no check) must be accessible through an object of
   that class (410); a reference member is 558 and an error operand, a bit field 139 (the constant
   is still made). */
void make_ptr_to_member_constant_operand(symbol_entry* symbol, type_entry* naming_class, const source_position& start,
                                         const source_position& end, bool qualified, bool plain_name,
                                         operand* result);
/* The member operand (`opk_member`) becomes its pointer-to-member constant, starting at the
   "&" when `address_position` is given; its references are marked address-taken. */
void make_member_pointer_operand(operand* value, const source_position* address_position);
