/* Binding a reference to an operand (a reference parameter's argument, a reference initialized
   or assigned): directly to an lvalue of the referred type, or, for a reference to const, to a
   temporary holding the operand's value converted to that type. */
#pragma once

#include "compiler_core/parser/tqf/exprutil/operands.h"

#include <cstdint>

/* The operand becomes the initializer of a reference of `reference_type`; on failure, after
   the message (`message` when the value cannot convert at all), an error operand. */
void initialize_reference(operand* value, type_entry* reference_type, int32_t message);
