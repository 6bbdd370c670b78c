/* The scanners of individual expression forms that scan_expr_full dispatches to. Each writes
   its result into the caller's operand; a binary scanner receives the left operand already
   scanned, with the operator token current. */
#pragma once

#include "compiler_core/parser/tqf/exprutil/operands.h"

#include <cstdint>

/* "(" expression ")": the "(" is current unless `paren_consumed`. */
void scan_parenthesized_expression(operand* result, operand* bound_function_selector, uint32_t options,
                                   bool paren_consumed);
/* "!" and the other arithmetic prefix operators. */
void scan_arith_prefix_operator(operand* result);
/* "&&" and "||". */
void scan_logical_operator(operand* left, operand* result);
