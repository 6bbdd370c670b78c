/* What the cast scanners share: the check of a cast's target type, the rules for casts inside
   constant expressions, the cast to void with its unused-result warning,
   and the scan of a constant operand. */
#pragma once

#include "compiler_core/parser/tqf/exprutil/operands.h"

#include <cstdint>

/* True when the cast must fail; the target may be replaced (error type, decayed array,
   unqualified type). */
bool check_cast_target_type(const source_position* position, type_entry** type, bool report_qualifiers,
                            bool array_allowed);

/* Flags of check_cast_in_constant_expression. */
enum constant_cast_flag : uint8_t {
  ccf_not_integral_constant = 0x01,
  ccf_not_address_constant = 0x02,
};
/* False when an error was issued. */
bool check_cast_in_constant_expression(operand* value, type_entry* target, const source_position* cast_position,
                                       uint8_t* flags);

/* An integral null pointer constant converts to any pointer or pointer to member. */
bool null_pointer_constant_to_pointer(operand* value, type_entry* target);

void cast_operand_to_void(operand* value, type_entry* void_type);
expr_node* cast_operand_node_checking_unused_result(operand* value);
type_entry* called_routine_type(const expr_node* node);
/* Warning 1211 and true for a cast to the operand's own array type, else error 119. */
bool check_array_cast_ignored(operand* value, type_entry* type, const source_position* position);
void check_cast_operand_node(operand* value, type_entry* target);

bool constant_is_acceptable(bool addresses_allowed, constant_entry* constant);
/* One constant operand in a constant context of its own; `failed` when it is no acceptable
   constant. */
void scan_constant_operand(operand* result, bool no_comma, bool addresses_allowed, bool isolated, int32_t precedence,
                           bool* failed);
