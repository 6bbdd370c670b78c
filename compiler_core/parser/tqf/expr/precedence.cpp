/* Operator precedence and the stop test of the expression scanner. */
#include "compiler_core/parser/tqf/expr/precedence.h"

#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"

// Levels 16 and 17 come from no token: casts and prefix operators scan their operands at them, so
// the gap between 15 and 18 must stay. The 0 of the default case makes every other token end an
// operand.
int32_t token_precedence(uint16_t token) {
  switch (token) {
    case tok_lbracket: case tok_lparen: case tok_dot: case tok_arrow: case tok_plus_plus: case tok_minus_minus:
      return 18;
    case tok_dot_star: case tok_arrow_star:
      return 15;
    case tok_star: case tok_slash: case tok_percent:
      return 14;
    case tok_plus: case tok_minus:
      return 13;
    case tok_lshift: case tok_rshift:
      return 12;
    case tok_less: case tok_greater: case tok_less_equal: case tok_greater_equal:
      return 11;
    case tok_equal_equal: case tok_not_equal:
      return 10;
    case tok_min: case tok_max:
      return 9;
    case tok_amp:
      return 8;
    case tok_caret:
      return 7;
    case tok_bar:
      return 6;
    case tok_amp_amp:
      return 5;
    case tok_bar_bar:
      return 4;
    case tok_question:
      return 3;
    case tok_assign: case tok_star_assign: case tok_slash_assign: case tok_percent_assign: case tok_plus_assign:
    case tok_minus_assign: case tok_lshift_assign: case tok_rshift_assign: case tok_amp_assign: case tok_caret_assign:
    case tok_bar_assign:
      return 2;
    case tok_comma:
      return 1;
    default:
      return 0;
  }
}

// Levels 2 (assignments) and 3 ("?") group from the right; renumbering them in the switch means
// changing this test too.
bool token_is_right_associative(uint16_t token) { return token_precedence(token) == 3 || token_precedence(token) == 2; }

namespace {

/* A ">" (or, with C++0x right angle brackets, ">>") that closes a template argument list. */
bool closes_template_arguments(uint16_t token) {
  // Parentheses raise the depth, so in `f<(a > b)>` the first ">" compares and the second closes
  // the list.
  if (!expr_stack || !expr_stack->in_template_args || expr_stack->paren_depth != 0) return false;
  return token == tok_greater || (token == tok_rshift && lexical_settings.right_angle_brackets);
}

}  // namespace

bool token_precedence_stops(uint16_t token, uint32_t options, int32_t precedence) {
  int32_t level = token_precedence(token);
  if (level == 0) return true;
  // These tests precede the level comparison because at precedence 0 a comma (1) or "=" (2) would
  // otherwise continue the expression. Compound assignments are not stopped by the option.
  if (token == tok_comma && (options & sef_comma_ends)) return true;
  if (token == tok_assign && (options & sef_assignment_ends)) return true;
  if (closes_template_arguments(token)) return true;
  // At equal levels associativity decides: an operand scanned at 13 ends before another "-", so `a
  // - b - c` groups as `(a - b) - c`, while one scanned at 2 takes in a further "=".
  return level < precedence || (level == precedence && !token_is_right_associative(token));
}

bool token_ends_assignment_expression(uint16_t token) { return token_precedence_stops(token, sef_comma_ends, 0); }
