/* What the logical operators share: the constant operand that holds a truth value and the
   question whether an operand's truth is known during translation. */
#pragma once

#include "compiler_core/parser/tqf/exprutil/operands.h"

/* `result` becomes the truth value `value` (of the logical result type) spanning `start` to
   `end`. */
void make_truth_value_operand(bool value, const source_position& start, const source_position& end, operand* result);
/* Whether the prepared operand is a constant whose truth is known during translation. */
bool operand_truth_is_known(operand* value);
/* The operand's pending symbol references are recorded before a later operand is scanned, as
   the operand is evaluated first. */
void record_operand_refs_now(operand* value);
