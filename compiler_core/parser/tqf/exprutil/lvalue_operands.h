/* Operands used as objects rather than values: taking an lvalue's address (folded to an
   address constant where the context allows), the bit-field rule, and the checks and marks of
   an lvalue that is modified. */
#pragma once

#include "compiler_core/parser/tqf/exprutil/operands.h"

/* `address_position` given: the operator's position for a written `&`. */
void take_address_of_or_reference_to_lvalue(operand* value, bool as_reference, bool rvalue_reference,
                                             bool fold, const source_position* address_position);
void take_address_of_lvalue(operand* value, const source_position* address_position);
/* Message 139 for the address of a bit field; answers whether the operand became an error. */
bool check_bit_field_address(operand* value, const source_position* position);

/* Marks the operand's references as modified (and read, with `read_too`). */
void modifying_lvalue(operand* value, bool read_too);
/* Whether the operand may be assigned to; message 137 when not. */
bool check_modifiable_lvalue(operand* value);
/* The GNU rules under which some rvalues (casts, conditionals, commas) may be assigned to. */
void make_gnu_lvalue(operand* value, bool look_through_casts, bool same_size_ok);
