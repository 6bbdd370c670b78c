/* The checks operator scanners make before they build a result: the category of type an
   operand must have (worded by language), the promotion of an argument that meets an ellipsis,
   and the conversion of an operand used as a condition with the warnings of conditions. */
#pragma once

#include "compiler_core/parser/tqf/exprutil/operands.h"

/* Each answers whether the operand qualifies; a failing operand is reported and becomes an
   error, an error operand fails silently. */
bool check_operand_integral(operand* value);
/* A scoped enumeration takes part in no built-in arithmetic, condition or index: 511 at
   `position` and the operand becomes an error. Whether it was rejected. */
bool reject_scoped_enum_operand(operand* value, const source_position* position);
bool check_shift_operand_integral(operand* value);
bool check_operand_arithmetic(operand* value);
bool check_operand_scalar(operand* value);
bool check_operand_routine_pointer(operand* value);

/* The operand is a pointer (message `msg` otherwise); the second form needs a pointer to a
   complete object type (message 852 for any other pointer). */
bool check_operand_pointer(operand* value, int32_t msg);
bool check_operand_object_pointer(operand* value, int32_t msg);

bool default_argument_promotion(operand* value, bool check_class);
/* Whether the operand can stand as a condition; `warn_constant` asks for warning 236 on a
   constant address. */
bool convert_operand_to_condition(operand* value, bool warn_constant);
/* The value of a condition before convert_operand_to_condition: a C++ class object stays the
   lvalue its conversion function is called for. */
void prepare_condition_operand(operand* value);
/* Whether the class, or one of its bases, declares a conversion function (through which its
   objects may convert to other types); false for any other type. */
bool class_declares_conversion_functions(type_entry* class_type);
/* Installed by the expression scanner: the class operand becomes the result of the conversion
   function of its class that takes it to `target` (an error operand after an ambiguity);
   false, the operand untouched, when none does. */
extern bool (*convert_by_class_conversion_function)(operand* value, type_entry* target);
