/* __generic, behind the type-generic math macros: the floating type common to up to three
   arguments picks one of six candidate expressions, for double, float and long double and
   their complex forms; only the chosen one is evaluated. */
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/keyword_operators.h"
#include "compiler_core/parser/tqf/expr/precedence.h"
#include "compiler_core/parser/tqf/expr/scan_expr.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operand_conversions.h"
#include "compiler_core/parser/tqf/exprutil/pending_refs.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

namespace {

/* Candidate positions after the three argument slots. */
constexpr int first_candidate = 4;
constexpr int last_candidate = 9;
// Positions 4 to 6 hold the real candidates and 7 to 9 their complex forms in the same order, so
// adding 3 leads from one to the other.
constexpr int complex_offset = 3;
constexpr int no_candidate = -1;

/* The position of the candidate for a common floating type. */
int candidate_for(type_entry* common) {
  type_entry* type = f_skip_typerefs(common);
  if (!type_is_floating(type)) assertion_failed("scan_type_generic_operator:", "common type is not floating");
  int position;
  switch (type->floating.float_kind) {
    case fk_float: position = 5; break;
    case fk_double: position = 4; break;
    case fk_long_double: position = 6; break;
    default: assertion_failed("scan_type_generic_operator:", "bad float kind");
  }
  // For example, float gives 5 and complex float gives 8.
  return type_is_complex(type) ? position + complex_offset : position;
}

// Only looks at the current token: an empty slot shows by the "," or ")" that follows it, which is
// left for the caller to read.
bool next_argument_omitted() { return curr_token.code == tok_comma || curr_token.code == tok_rparen; }

/* After a candidate that does not fit: 1032, and the rest up to ")" skipped. */
void report_mismatch(type_entry* common, const source_position& keyword, bool* failed) {
  if (!*failed) diag_with_type_at(ds_error, ec_type_generic_function_mismatch, &keyword, common);
  *failed = true;
  stop_token_set& stops = curr_stop_tokens();
  // With the comma count at zero the skip runs past the remaining candidates instead of halting at
  // the next ",". The count is put back because scan_type_generic_operator lowers it later.
  uint8_t commas = stops.counts[tok_comma];
  stops.counts[tok_comma] = 0;
  skip_tokens_until_in_set(stops, true);
  curr_stop_tokens().counts[tok_comma] = commas;
}

}  // namespace

type_entry* generic_argument_float_type() {
  operand value;
  scan_expr_full(&value, nullptr, 0, sef_comma_ends);
  prepare_operand_value_keeping_lvalues(&value);
  type_entry* type = value.type;
  release_unevaluated_operand_refs(&value);
  if (value.kind == opk_error || type_is_error(type)) return cached_error_type();
  // An integer argument counts as double, so an int together with a float selects the double
  // candidate at position 4.
  if (type_is_integral(type)) return cached_float_type(fk_double);
  if (type_is_arithmetic(type) && !type_is_integral(type)) return type;
  report_operand_error(ec_expr_not_arithmetic, &value);
  return cached_error_type();
}

void merge_generic_argument_type(type_entry** common, bool* failed) {
  // An empty slot leaves the common type as it is.
  if (next_argument_omitted()) return;
  type_entry* type = generic_argument_float_type();
  // The argument is scanned even after a failure, so that the tokens are consumed and the
  // candidates can still be read.
  if (*failed) return;
  if (type_is_error(type)) {
    *failed = true;
    return;
  }
  type_entry* a = f_skip_typerefs(*common);
  type_entry* b = f_skip_typerefs(type);
  if (a == b) return;
  if (!type_is_floating(a) || !type_is_floating(b))
    assertion_failed("merge_generic_argument_type:", "argument types are not floating");
  // The wider kind wins, and one complex argument makes the result complex: float with complex
  // double gives complex double, position 7.
  uint8_t kind = fk_float;
  if (a->floating.float_kind == fk_long_double || b->floating.float_kind == fk_long_double) kind = fk_long_double;
  else if (a->floating.float_kind == fk_double || b->floating.float_kind == fk_double) kind = fk_double;
  bool complex = type_is_complex(a) || type_is_complex(b);
  *common = complex ? cached_complex_type(kind) : cached_float_type(kind);
}

void scan_generic_candidates(int selected, type_entry* common, const source_position& keyword, operand* result,
                             bool* failed) {
  if (selected != no_candidate && (selected < first_candidate || selected > last_candidate))
    assertion_failed("scan_generic_candidates:", "bad selected position");
  uint8_t saved_evaluated = expr_stack->evaluated;
  uint8_t saved_marks_use = expr_stack->marks_use;
  for (int position = first_candidate; position <= last_candidate; ++position) {
    if (curr_token.code == tok_rparen) {
      // The list ended before the selected candidate, as when 8 is selected and ")" stands at
      // position 7. After a failed argument, selected is -1 and never gets here.
      if (selected >= position) report_mismatch(common, keyword, failed);
      break;
    }
    if (!expect_token_or_diag(tok_comma, ec_exp_comma)) {
      *failed = true;
      break;
    }
    if (next_argument_omitted()) {
      if (position == selected) {
        report_mismatch(common, keyword, failed);
        break;
      }
      // An empty slot that was not selected is no error; its closing "," is read at the top of the
      // next round.
      continue;
    }
    bool chosen = position == selected;
    // A candidate that is not chosen is scanned with both marks off; the chosen one gets the
    // values saved from the surrounding expression.
    expr_stack->evaluated = chosen ? saved_evaluated : 0;
    expr_stack->marks_use = chosen ? saved_marks_use : 0;
    operand candidate;
    scan_expr_full(&candidate, nullptr, 0, sef_comma_ends);
    if (chosen) {
      *result = candidate;
      prepare_operand_value(result, 0);
    } else {
      release_unevaluated_operand_refs(&candidate);
    }
  }
  // Every way out of the loop comes through here, so the surrounding expression gets its own marks
  // back.
  expr_stack->evaluated = saved_evaluated;
  expr_stack->marks_use = saved_marks_use;
}

void scan_type_generic_operator(operand* result) {
  source_position keyword = curr_token.start;
  get_token();
  // The result starts as an error operand, which remains when no candidate is chosen.
  make_error_operand(result);
  bool failed = !expect_token_or_diag(tok_lparen, ec_exp_lparen);
  ++curr_stop_tokens().counts[tok_rparen];
  ++curr_stop_tokens().counts[tok_comma];
  ++expr_stack->paren_depth;
  int selected = no_candidate;
  if (!failed) {
    expr_stack_entry entry;
    // The arguments serve only for their types and are scanned on an unevaluated entry. It must be
    // popped before the candidates are read, since these take their marks from the entry on top.
    push_expr_stack_entry(ectx_unevaluated, &entry, false, false);
    type_entry* common = generic_argument_float_type();
    failed = type_is_error(common);
    // Both commas are required even when the slots are empty: in __generic(x,,, d, f, l) a float x
    // selects f at position 5.
    for (int argument = 2; argument <= 3; ++argument) {
      if (!expect_token_or_diag(tok_comma, ec_exp_comma)) {
        failed = true;
        break;
      }
      merge_generic_argument_type(&common, &failed);
    }
    pop_expr_stack_entry();
    if (!failed) selected = candidate_for(common);
    scan_generic_candidates(selected, common, keyword, result, &failed);
  }
  --curr_stop_tokens().counts[tok_comma];
  source_position end = curr_token.end;
  expect_token_or_diag(tok_rparen, ec_exp_rparen);
  --curr_stop_tokens().counts[tok_rparen];
  --expr_stack->paren_depth;
  // A failure after the chosen candidate was stored, such as a missing comma, still turns the
  // result into an error.
  if (failed) operand_to_error_if_not_error(result);
  result->start_position = keyword;
  result->end_position = end;
}
