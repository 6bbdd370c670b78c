/* The scanners of individual expression forms that scan_expr_full dispatches to. Each writes
   its result into the caller's operand; a binary scanner receives the left operand already
   scanned, with the operator token current. */
#pragma once

#include "compiler_core/parser/tqf/exprutil/operands.h"

#include <cstdint>

/* "(" expression ")": the "(" is current unless `paren_consumed`. */
void scan_parenthesized_expression(operand* result, operand* bound_function_selector, uint32_t options,
                                   bool paren_consumed);
/* "+", "-", "~" and "!"; `options` are those of the enclosing scan (a cast back to a small
   unsigned type). */
void scan_arith_prefix_operator(operand* result, uint32_t options);

void scan_multiplicative_operator(operand* left, operand* result);
void scan_additive_operator(operand* left, operand* result);
/* `options`: the enclosing scan's, as for the prefix operators. */
void scan_shift_operator(operand* left, uint32_t options, operand* result);
void scan_bitwise_operator(operand* left, operand* result);
void scan_min_max_operator(operand* left, operand* result);
void scan_relational_operator(operand* left, operand* result);
void scan_equality_operator(operand* left, operand* result);
void scan_logical_operator(operand* left, operand* result);
void scan_conditional_operator(operand* condition, operand* result);
void scan_assignment_operator(operand* left, operand* result);
void scan_compound_assignment_operator(operand* left, operand* result);
void scan_comma_operator(operand* left, operand* result);

/* Warning 2233 (MISRA C 2310) for a function name used without a call. */
void check_function_designator_comparison(operand* value);
void check_function_designator_operands(operand* left, operand* right);
/* In C, a conditional choosing between values of one enumeration keeps its link. */
void keep_enum_in_result_type(type_entry* third_type, type_entry** result_type, type_entry* second_type);
