/* Truth values of the logical operators in C and in #if expressions. */
#include "compiler_core/parser/tqf/expr/truth_values.h"

#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/exprutil/operation_operands.h"
#include "compiler_core/parser/tqf/exprutil/pending_refs.h"
#include "compiler_core/parser/tqf/folding/folding.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

void make_truth_value_operand(bool value, const source_position& start, const source_position& end, operand* result) {
  // The operand is first set up as an integer constant, then its value is rebuilt in the integer
  // kind of the logical result type. The operand's type is taken from that constant, so the two
  // agree.
  make_integer_constant_operand(result, value ? 1 : 0);
  type_entry* type = logical_result_type();
  integer_constant_of_kind(&result->value.constant, value ? 1 : 0, f_skip_typerefs(type)->integer.int_kind);
  result->type = result->value.constant.type;
  result->start_position = start;
  result->end_position = end;
}

bool operand_truth_is_known(operand* value) {
  // A false answer means the truth is unknown, not that the value is zero: a constant of a class
  // type, for instance, is refused here too.
  return value->kind == opk_constant && (type_is_arithmetic(value->type) || is_pointer_type(value->type)) &&
         constant_value_is_known(&value->value.constant);
}

void record_operand_refs_now(operand* value) { flush_pending_symbol_refs_except(value->pending_refs, nullptr); }
