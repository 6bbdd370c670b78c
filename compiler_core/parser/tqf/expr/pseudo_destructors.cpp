/* Destructor calls that destroy nothing. A typedef name of a scalar type names its
   pseudo-destructor, and a class without a destructor is destroyed by doing nothing: the
   selection becomes one operation over the object, of type void, which the call keeps as it
   is. The selection must be called. */
#include "compiler_core/parser/tqf/expr/pseudo_destructors.h"

#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/expression_lists.h"
#include "compiler_core/parser/tqf/expr/operator_scanners.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/exprutil/operation_operands.h"
#include "compiler_core/parser/tqf/exprutil/pending_refs.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/lexical/generalized_identifiers.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/token_replay.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/types.h"

type_entry* pseudo_destructor_object_type(const operand* object, bool arrow) {
  // "~I" or a qualified name, which only "T::~T" can be after an object of no class.
  uint16_t second = 0;
  uint16_t next = peek_two(tok_identifier, &second);
  if (next != tok_tilde && next != tok_colon_colon && second != tok_colon_colon) return nullptr;
  type_entry* type = object->type;
  if (arrow) {
    if (!is_pointer_type(type)) return nullptr;
    type = type_pointed_to(type);
  }
  type_entry* skipped = f_skip_typerefs(type);
  if (type_is_error(skipped) || is_class_kind(skipped->kind)) return nullptr;
  return type;
}

void select_pseudo_destructor_of_scalar(operand* object, bool arrow, type_entry* destroyed, operand* result) {
  figis(0, destroyed);
  const id_locator& name = curr_token.locator;
  if (curr_token.code == tok_identifier && !(name.name_flags & lnf_destructor) && !(name.state_flags & lsf_erroneous)) {
    // A qualified name that is no destructor's: the object should have been of a class.
    report_operand_error(arrow ? ec_expr_not_ptr_to_class : ec_expr_not_class, object);
  }
  select_pseudo_destructor(object, arrow, result);
}

void select_pseudo_destructor(operand* object, bool arrow, operand* result) {
  source_position start = object->start_position;
  bool named = curr_token.code == tok_identifier && (curr_token.locator.name_flags & lnf_destructor) &&
               !(curr_token.locator.state_flags & lsf_erroneous);
  source_position end = curr_token.end;
  if (curr_token.code == tok_identifier) get_token();
  if (named && curr_token.code != tok_lparen) {
    report_expr_error(ec_exp_lparen, &curr_token.start);
    named = false;
  }
  if (!named || object->kind == opk_error) {
    free_operand_pending_refs(object);
    make_error_operand(result);
  } else {
    make_unary_node(object, arrow ? eok_pseudo_destructor_arrow : eok_pseudo_destructor_dot, cached_void_type(),
                    result);
  }
  last_expr_end_position = end;
  set_operand_range(result, start, end);
}

bool is_pseudo_destructor_callee(const operand* callee) {
  if (callee->kind != opk_expression || callee->value.expr->kind != enk_operation) return false;
  uint8_t op = callee->value.expr->operation.op;
  return op == eok_pseudo_destructor_dot || op == eok_pseudo_destructor_arrow;
}

void scan_pseudo_destructor_call(operand* callee, operand* result) {
  source_position start = callee->start_position;
  get_token();
  if (curr_token.code != tok_rparen) {
    ++expr_stack->paren_depth;
    ++curr_stop_tokens().counts[tok_rparen];
    source_position first = curr_token.start;
    operand_list arguments = scan_expression_list(tok_rparen, true, false, nullptr);
    discard_operand_list(&arguments);
    --curr_stop_tokens().counts[tok_rparen];
    --expr_stack->paren_depth;
    report_expr_error(ec_too_many_arguments, &first);
  }
  source_position end = curr_token.end;
  expect_token_or_diag(tok_rparen, ec_exp_rparen);
  *result = *callee;
  set_operand_range(result, start, end);
  set_operand_flags(nc_not_constant, result);
}
