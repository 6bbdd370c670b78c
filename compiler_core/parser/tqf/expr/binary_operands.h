/* What every binary-operator scanner shares: reading the operator and its right operand, and
   the end of the operation once the result type is known (underlying type, MISRA C
   conversion checks, mixed enumerations, conversions of both operands, the node or the folded
   constant, and the range). */
#pragma once

#include "compiler_core/parser/tqf/exprutil/operands.h"

#include <cstdint>

/* The operator token and where it stands. */
struct binary_operator_token {
  uint16_t token;
  source_position position;
  /* An operator function was chosen, or the operation failed there: the result is made. */
  bool overloaded;
};

/* Takes the operator token and scans the right operand at `precedence`; in C++ the two
   operands then go to operator overloading, which may make the result itself. */
binary_operator_token scan_right_operand(int32_t precedence, uint32_t options, operand* left, operand* right,
                                         operand* result);

/* Builds the result of type `result_type` from operands converted to `operands_type`. */
void finish_arithmetic_operation(const binary_operator_token& op, operand* left, operand* right,
                                 type_entry* operands_type, type_entry* result_type, operand* result);
/* The two halves of it: the checks and conversions (answering the result's underlying type),
   then the node or folded constant with its range. */
type_entry* convert_binary_operands(const binary_operator_token& op, operand* left, operand* right,
                                    type_entry* operands_type, type_entry* result_type);
void build_binary_result(const binary_operator_token& op, uint8_t code, operand* left, operand* right,
                         type_entry* result_type, type_entry* underlying, operand* result);
/* The result error operand spanning both operands. */
void make_error_result(operand* left, operand* right, operand* result);
void set_binary_range(operand* left, operand* right, operand* result);

/* The enumeration an integral type carries: itself, or the link of its integer record. */
void* enumeration_of(type_entry* type);
/* Warning 2191 when the two operands carry different enumerations. */
void check_mixed_enum_operands(operand* left, operand* right, const source_position* position);
/* Warnings 62 and 63 (or MISRA C 2266) for a constant shift count out of range. */
void check_shift_count_operand(operand* right, operand* left);
/* -1, 0 or 1: the sign of an integer constant's value in its type. */
int integer_constant_sign(constant_entry* constant);
/* Whether an operand is the constant zero, as a constant or a constant node. */
bool operand_is_constant_zero(operand* value);
