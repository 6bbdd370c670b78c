/* __zrn_generic(expression, intrinsic): the variant of a generic intrinsic function that the
   target provides for the expression's type. The expression is not evaluated; the target names
   the variant, and the result designates that function for the call that follows. */
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/keyword_operators.h"
#include "compiler_core/parser/tqf/expr/scan_expr.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operand_conversions.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/exprutil/pending_refs.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/lookup/name_lookup.h"
#include "compiler_core/parser/tqf/symbol_tbl/identifier_table.h"
#include "compiler_core/parser/tqf/types/expression_hooks.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

#include <cstring>

namespace {

/* The selector's type, from an unevaluated expression; null after an error. */
type_entry* selector_type() {
  expr_stack_entry entry;
  push_expr_stack_entry(ectx_unevaluated, &entry, false, false);
  operand value;
  scan_expr_full(&value, nullptr, 0, sef_comma_ends);
  prepare_operand_value(&value, pov_keep_function_designator | pov_keep_array | pov_keep_lvalue);
  type_entry* type = value.kind == opk_error || type_is_error(value.type) ? nullptr : f_skip_typerefs(value.type);
  release_unevaluated_operand_refs(&value);
  pop_expr_stack_entry();
  return type;
}

/* The function named `variant`, looked up from `keyword` as if written there. */
bool designate_variant(const char* variant, const source_position& keyword, const source_position& end,
                       operand* result) {
  id_locator locator = locator_template;
  locator.position = keyword;
  find_or_enter_identifier(variant, std::strlen(variant), &locator.identifier);
  symbol_entry* symbol = lookup_locator_in_scopes(&locator, lo_current_scope);
  if (!symbol) {
    if (note_expr_error()) diag_with_string_at(ds_error, ec_undefined_identifier, &keyword, variant);
    return false;
  }
  if (symbol->kind != sk_routine) {
    report_expr_error(ec_expr_not_ptr_to_function, &keyword);
    return false;
  }
  make_function_designator_operand(symbol, false, keyword, end, nullptr, result);
  return true;
}

}  // namespace

void scan_zrn_generic_operator(operand* result) {
  source_position keyword = curr_token.start;
  get_token();
  make_error_operand(result);
  bool failed = !expect_token_or_diag(tok_lparen, ec_exp_lparen);
  stop_token_set& stops = curr_stop_tokens();
  ++stops.counts[tok_rparen];
  ++stops.counts[tok_comma];
  ++expr_stack->paren_depth;
  type_entry* selector = nullptr;
  if (!failed) {
    selector = selector_type();
    failed = !selector;
    if (!expect_token_or_diag(tok_comma, ec_exp_comma)) failed = true;
  }
  source_position name_end = curr_token.end;
  if (curr_token.code != tok_identifier) {
    if (!failed) report_expr_error_and_recover(ec_exp_identifier);
    failed = true;
  } else {
    if (!failed) {
      /* The target reads the intrinsic's name from the current token and reports a type it
         has no variant for. */
      const char* variant = pa_generic_intrinsic_name(selector);
      failed = !variant || !designate_variant(variant, keyword, name_end, result);
    }
    get_token();
  }
  --stops.counts[tok_comma];
  source_position end = curr_token.end;
  expect_token_or_diag(tok_rparen, ec_exp_rparen);
  --stops.counts[tok_rparen];
  --expr_stack->paren_depth;
  if (failed) operand_to_error_if_not_error(result);
  result->start_position = keyword;
  result->end_position = end;
}
