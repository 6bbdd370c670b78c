/* What the logical operators share: the type of a truth value in the current context and the
   constant operand that holds one. */
#pragma once

#include "compiler_core/parser/tqf/exprutil/operands.h"

/* int in C, and in a #if expression the largest integer type the expression computes in. */
uint8_t truth_value_int_kind();
/* `result` becomes the truth value `value` spanning `start` to `end`. */
void make_truth_value_operand(bool value, const source_position& start, const source_position& end, operand* result);
/* Whether the prepared operand is a constant whose truth is known during translation. */
bool operand_truth_is_known(operand* value);
