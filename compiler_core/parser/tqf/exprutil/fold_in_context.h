/* Constant folding and constant conversion on behalf of the operators, in the context of the
   expression being scanned: messages only where the operand is evaluated, as errors only in a
   constant expression, and only noted while the expression stack suppresses errors. */
#pragma once

#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/source_position.h"

#include <cstdint>

/* Each answers whether `result` holds the folded value: false leaves a run-time operation, or
   one whose value waits for template arguments (`*value_dependent` then set). A reported error
   leaves the error constant in `result` (and answers true). */
bool fold_unary_in_context(uint8_t op, constant_entry* value, type_entry* type, constant_entry* result,
                           const source_position* position, bool* value_dependent);
bool fold_binary_in_context(uint8_t op, constant_entry* left, constant_entry* right, type_entry* type,
                            constant_entry* result, const source_position* position, bool* value_dependent);
/* Converts `constant` in place; false leaves it unchanged for a run-time conversion. */
bool convert_constant_in_context(constant_entry* constant, type_entry* type, bool implicit,
                                 const source_position* position);
