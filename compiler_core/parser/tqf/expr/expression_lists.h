/* Expression lists and the small helpers around them: the elements of an argument or
   initializer list scanned one by one (operands prescanned for the context replayed first),
   the closing parenthesis of a list, the "expression has no effect" check of expression
   statements, and the scan of an operand converted to a type at once. */
#pragma once

#include "compiler_core/parser/tqf/exprutil/operands.h"

#include <cstdint>

struct param_type_entry;

/* The elements up to `closing` (not consumed), each as an operand node in source order. With
   `parameters`, an element for an unsigned char or unsigned short parameter is scanned as
   converted to that type. */
operand_list scan_expression_list(uint16_t closing, bool accept_empty, bool accept_trailing_comma,
                                  param_type_entry* parameters);
/* A list no call will take: the operands' pending references are dropped with it. */
void discard_operand_list(operand_list* list);
/* One expression where exactly one operand is needed; `failed` when none was scanned. */
void scan_single_expression_in_pack(uint32_t options, operand* result, operand* bound_function_selector, bool* failed);
void expect_closing_paren_of_list();

/* Warning 174 for an expression statement (or the left operand of a comma) without effect,
   warning 2232 for a value computed from a side effect and then dropped. */
void check_expression_has_effect(operand* value);

void scan_expr_for_cast_target(uint32_t options, type_entry* target, operand* result, operand* bound_function_selector,
                               int32_t precedence);
void prepare_operand_for_value_use(operand* value, bool keep_class_lvalues);
void set_operand_pack_expansion(void* record, operand* value);
