/* Folding through the expression stack: the folder decides the messages, this file tells it
   where the operand stands and turns a noted error into the entry's suppressed mark. */
#include "compiler_core/parser/tqf/exprutil/fold_in_context.h"

#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/folding/const_conversions.h"
#include "compiler_core/parser/tqf/folding/folding.h"

namespace {

/* The request for the top entry; `noted` receives an error while errors are suppressed. */
fold_request request_in_context(const source_position* position, int32_t* noted) {
  fold_request request;
  request.in_constant_expression = expr_stack ? expr_stack->constant_context != 0 : false;
  request.diagnostics_wanted = expr_stack ? expr_stack->evaluated != 0 : true;
  request.message_or_null = expr_errors_suppressed() ? noted : nullptr;
  request.position = position;
  return request;
}

bool settle(int32_t noted, const fold_outcome& outcome, bool* value_dependent = nullptr) {
  if (noted) mark_expr_error_suppressed();
  if (value_dependent) *value_dependent = outcome.value_dependent;
  return !outcome.not_folded;
}

}  // namespace

bool fold_unary_in_context(uint8_t op, constant_entry* value, type_entry* type, constant_entry* result,
                           const source_position* position, bool* value_dependent) {
  int32_t noted = 0;
  fold_outcome outcome;
  unary_operation(op, value, type, result, request_in_context(position, &noted), &outcome);
  return settle(noted, outcome, value_dependent);
}

bool fold_binary_in_context(uint8_t op, constant_entry* left, constant_entry* right, type_entry* type,
                            constant_entry* result, const source_position* position, bool* value_dependent) {
  int32_t noted = 0;
  fold_outcome outcome;
  binary_operation(op, left, right, type, result, request_in_context(position, &noted), &outcome);
  return settle(noted, outcome, value_dependent);
}

bool convert_constant_in_context(constant_entry* constant, type_entry* type, bool implicit,
                                 const source_position* position) {
  int32_t noted = 0;
  fold_outcome outcome;
  conversion_options options;
  options.implicit = implicit;
  options.check_access = access_checks_wanted();
  type_change_constant_full(constant, type, options, request_in_context(position, &noted), &outcome);
  return settle(noted, outcome);
}
