/* The standard operand conversions applied before an operator uses an operand's value: array
   to pointer, lvalue to rvalue (folding constant variables), overload sets named with
   template arguments, and function designator to pointer; each in place, ending with the
   context copy so that positions and naming flags survive. Also the conversion of a finished
   operand to a constant. */
#pragma once

#include "compiler_core/parser/tqf/exprutil/operands.h"

#include <cstdint>

/* Options of prepare_operand_value: what to keep. */
enum prepare_option : uint32_t {
  pov_keep_function_designator = 0x0001,
  pov_keep_array = 0x0002,
  pov_keep_lvalue = 0x0004,
  pov_keep_overload_set = 0x0008,
  pov_resolution_flag = 0x0010,
  pov_keep_member_function = 0x0020,
  pov_no_unaligned_warning = 0x8000,
};

void prepare_operand_value(operand* value, uint32_t options);
/* Arrays, lvalues and plain function designators stay. */
void prepare_operand_value_keeping_lvalues(operand* value);

void conv_lvalue_to_rvalue(operand* value);
void convert_array_to_pointer_if_allowed(operand* value);
void convert_array_to_pointer(operand* value);
void make_constant_array_variable(constant_entry* constant, operand* value);
/* C90: an array that is not an lvalue decays with a strict-mode message. */
void convert_nonlvalue_array(operand* value);

void conv_function_designator_to_ptr_to_function(operand* value, const source_position* address_position, bool for_call,
                                                  bool in_constant_expression);
void convert_routine_to_pointer(operand* value, bool in_constant_expression, const source_position* address_position);
void make_operand_rvalue(operand* value);
void report_unresolved_overload_set(operand* value);

/* An error operand gives the error constant, a constant operand its constant; anything else
   is message 28 and the error constant. */
void operand_to_constant(operand* value, constant_entry* constant);
