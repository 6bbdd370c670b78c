/* The small checks operator scanners run on their operands: the MISRA C rules on bitwise and
   logical operators, the small unsigned types that need a cast back, and the operations that
   a nontype template argument does not allow. */
#pragma once

#include "compiler_core/parser/tqf/exprutil/operands.h"

/* A bool-typed node or a comparison, `!`, `&&` or `||`; its end position is handed back. */
bool is_boolean_expression(expr_node* node, source_position* position);
bool operand_is_boolean_expression(operand* value, source_position* position);
void check_boolean_in_bitwise_operand(operand* value);
void check_bitwise_in_logical_operand(operand* value);
/* `logical_op` is the operator code of the && or || the operand belongs to. */
void check_logical_operand(operand* value, uint8_t logical_op, bool right_operand);
/* 116 when that rule is active, else 29. */
int32_t signed_bitwise_rule();
void check_signed_bitwise_operand(type_entry* type, const source_position* position);
bool operand_exempt_from_signed_bitwise_check(operand* value);
/* `options` are the scan options that say the result is cast back to unsigned char or short. */
void check_unsigned_small_shift_cast(type_entry* type, uint32_t options, const source_position* position);
/* Error 873 when an operand's type may not appear in a nontype template argument; `right` may
   be null. Answers whether the operation failed. */
bool reject_non_integral_template_arg_operands(operand* left, operand* right, const source_position* position,
                                               operand* result);
void report_non_integral_template_arg_operation(const source_position* position);
