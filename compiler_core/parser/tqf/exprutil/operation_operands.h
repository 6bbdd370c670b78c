/* The result operand of an operator whose operands are ready: their expression nodes, the
   operator code of the token, the folding of constant operands where the context allows it,
   the operation node with its type, and the merged non-constant flags; also the type of a
   truth value and the bounds check of constant pointer arithmetic. */
#pragma once

#include "compiler_core/parser/tqf/exprutil/operands.h"

#include <cstdint>

/* The operator code of a binary operator token; `left_type` picks the pointer forms. */
uint8_t which_binary_operator(uint16_t token, type_entry* left_type);
/* The operator code of an overloadable operator name (the operator-name numbering). */
uint8_t operator_for_opname(uint8_t opname, bool unary);

/* The node an operand stands for: its own, a new constant node, or an error node. */
expr_node* extract_node_from_operand(operand* value);
expr_node* make_expr_node_from_operand(operand* value);

void make_unary_node(operand* value, uint8_t op, type_entry* type, operand* result);
void make_binary_node(operand* left, operand* right, uint8_t op, type_entry* type, bool lvalue, operand* result);
void make_conditional_node(operand* condition, operand* second, operand* third, type_entry* type, bool flag,
                           operand* result);

/* Folds when both operands are constants and the context allows it, else builds the node; a
   constant context that needs a value gets message 28. */
void make_binary_operation_operand(uint8_t op, operand* left, operand* right, type_entry* type, bool lvalue,
                                   operand* result, type_entry* underlying_type, const source_position* position);
void make_unary_operation_operand(uint8_t op, operand* value, type_entry* type, operand* result,
                                  const source_position* position);
/* `?:` with its operands converted: a known condition selects an alternative when nothing is
   lost by dropping the other. */
void make_conditional_operand(operand* condition, operand* second, operand* third, type_entry* type, bool lvalue,
                              bool no_fold, bool node_flag, const source_position* position, operand* result);

/* The type of a truth value: bool in C++, int in C, the widest integer in a #if expression. */
type_entry* logical_result_type();
/* In a #if expression every integer type acts as the widest signed or unsigned type: the
   promoted `type` widened so. */
type_entry* preprocessing_integer_type(type_entry* type);

/* Whether constant pointer arithmetic in `node` stays inside its array; `exact_end` is set when
   it designates the element one past the end, `message` gets 170 or 175. */
bool pointer_offset_in_bounds(expr_node* node, bool* exact_end, int32_t* message);
/* The warning for reading or writing the element one past the end of an array. */
void check_access_at_end(operand* value);
