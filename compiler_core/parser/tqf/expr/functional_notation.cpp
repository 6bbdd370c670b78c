/* Functional notation "T(...)" after a type name: a class with constructors builds a temporary
   with the constructor the arguments select; "T()" of another type is its zero value (the
   value-initialized temporary of a class without constructors); "T(x)" converts x as the cast
   "(T)x" does. */
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/cast_checks.h"
#include "compiler_core/parser/tqf/expr/constructor_calls.h"
#include "compiler_core/parser/tqf/expr/expression_lists.h"
#include "compiler_core/parser/tqf/expr/operator_scanners.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/exprutil/operation_operands.h"
#include "compiler_core/parser/tqf/expr/class_temporaries.h"
#include "compiler_core/parser/tqf/exprutil/temporaries.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

namespace {

/* The argument of "T(x)" is one assignment-expression. */
constexpr int32_t assignment_precedence = 2;

bool has_constructors(type_entry* type) {
  type_entry* skipped = f_skip_typerefs(type);
  if (!is_class_kind(skipped->kind) || !skipped->header.symbol) return false;
  class_symbol_supplement* info = skipped->header.symbol->word2.class_info;
  return info && info->constructor;
}

/* A temporary of the class built by the constructor the arguments select. */
void construct_temporary(type_entry* type, const source_position& start, operand* result) {
  if (in_constant_context()) {
    report_expr_error(ec_expr_not_constant, &start);
    operand_list ignored = scan_expression_list(tok_rparen, true, false, nullptr);
    discard_operand_list(&ignored);
    make_error_operand(result);
    return;
  }
  dynamic_init* record = scan_ctor_arguments(type, true, start);
  if (!record) {
    make_error_operand(result);
    return;
  }
  make_operand_from_expr(make_class_temporary_node(type, record, false, false, false, start), result);
  set_operand_flags(nc_not_constant, result);
}

/* "T(x)" of a type without constructors: the cast of x; a second argument is no conversion. */
void convert_single_argument(type_entry* type, bool type_had_errors, const source_position& start,
                             const source_position& type_position, operand* result) {
  bool failed = false;
  scan_cast_operand_with_checks(assignment_precedence, type, result, &failed);
  if (curr_token.code == tok_comma) {
    report_expr_error(ec_bad_cast, &curr_token.start);
    get_token();
    operand_list ignored = scan_expression_list(tok_rparen, true, false, nullptr);
    discard_operand_list(&ignored);
    failed = true;
  }
  apply_explicit_cast(result, type, type_had_errors || failed, &type_position, start, curr_token.end);
}

/* "T()" of a type without constructors: the zero value of a scalar type (171 for a reference);
   a class is a value-initialized temporary. */
void make_value_initialized(type_entry* type, bool type_had_errors, const source_position& start,
                            const source_position& type_position, operand* result) {
  // A reference has no value to be initialized to.
  if (type_is_reference(type)) {
    if (!type_had_errors) report_expr_error(ec_bad_cast, &type_position);
    make_error_operand(result);
    return;
  }
  if (!is_class_kind(f_skip_typerefs(type)->kind)) {
    make_integer_constant_operand(result, 0);
    apply_explicit_cast(result, type, type_had_errors, &type_position, start, curr_token.end);
    return;
  }
  // The type check reported what makes the class unfit (a constant context, an abstract class).
  if (type_had_errors) {
    make_error_operand(result);
    return;
  }
  if (in_constant_context()) {
    report_expr_error(ec_expr_not_constant, &start);
    make_error_operand(result);
    return;
  }
  dynamic_init* record = nullptr;
  make_operand_from_expr(make_class_temporary(type, false, true, false, dik_zero, start, &record), result);
  set_operand_flags(nc_not_constant, result);
}

}  // namespace

void scan_functional_notation_conversion(type_entry* type, const source_position& start, operand* result) {
  source_position type_position = start;
  curr_token.diagnostic = start;
  bool type_had_errors = check_cast_target_type(&type_position, &type, false, true);
  expect_token_or_diag(tok_lparen, ec_exp_lparen);
  ++expr_stack->paren_depth;
  ++curr_stop_tokens().counts[tok_rparen];
  if (!type_had_errors && has_constructors(type)) construct_temporary(type, start, result);
  else if (curr_token.code == tok_rparen) make_value_initialized(type, type_had_errors, start, type_position, result);
  else convert_single_argument(type, type_had_errors, start, type_position, result);
  --curr_stop_tokens().counts[tok_rparen];
  --expr_stack->paren_depth;
  source_position end = curr_token.end;
  expect_token_or_diag(tok_rparen, ec_exp_rparen);
  result->start_position = start;
  result->end_position = end;
  last_expr_end_position = end;
  set_node_range_from_operand(expr_of_operand(result), result);
}
