/* Truth values of the logical operators in C and in #if expressions. */
#include "compiler_core/parser/tqf/expr/truth_values.h"

#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/folding/folding.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

uint8_t truth_value_int_kind() {
  if (expr_stack && expr_stack->kind == ectx_preprocessor) return c99_mode ? ik_long_long : ik_long;
  return ik_int;
}

void make_truth_value_operand(bool value, const source_position& start, const source_position& end, operand* result) {
  make_integer_constant_operand(result, value ? 1 : 0);
  integer_constant_of_kind(&result->value.constant, value ? 1 : 0, truth_value_int_kind());
  result->type = result->value.constant.type;
  result->start_position = start;
  result->end_position = end;
}

bool operand_truth_is_known(operand* value) {
  return value->kind == opk_constant && (type_is_arithmetic(value->type) || is_pointer_type(value->type)) &&
         constant_value_is_known(&value->value.constant);
}
