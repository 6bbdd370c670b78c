// The scanner core on a token stream: literal operands through the constant-expression
// entries, one message for one faulty construct, the precedence and stop test, prescanned
// operands, and the #if context's undefined identifiers.
#include "compiler_core/parser/tqf/error/console_hooks.h"
#include "compiler_core/parser/tqf/expr/expression_lists.h"
#include "compiler_core/parser/tqf/expr/precedence.h"
#include "compiler_core/parser/tqf/expr/scan_expr.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/exprutil/pending_refs.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "tests/compiler_core/parser/tqf/lexical/LexerFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

class ScanExpr : public LexerFixture {
protected:
  ScanExpr() {
    push_stop_token_stack();
    expr_stack = nullptr;
    reset_operand_free_list();
    reset_pending_ref_free_list();
    expr_scan_settings = {};
    fe_console_hooks.rule_active = [](int32_t) { return false; };
    Mode(ld_ansi_c);
  }
  ~ScanExpr() override {
    pop_stop_token_stack(true);
    expr_stack = nullptr;
    fe_console_hooks.rule_active = nullptr;
    type_language.gnu_c_mode = false;
  }

  // Reads `text` and scans it with `entry`; the constant and the messages.
  template <class Entry>
  constant_entry Scan(const std::string& text, Entry entry) {
    Source(text);
    get_token();
    constant_entry constant = {};
    entry(&constant);
    return constant;
  }

  // The messages printed since the last call, as "Error[Pe031]".
  Strings Said() {
    Strings said;
    for (const std::string& line : Reported()) said.push_back(line.substr(line.find(' ') + 1));
    return said;
  }
};

TEST_F(ScanExpr, LiteralsBecomeConstantsOfTheirType) {
  struct Case {
    const char* text;
    uint8_t int_kind;
    uint64_t value;
  } cases[] = {
      {"42", ik_int, 42},
      {"40000", ik_long, 40000},
      {"0x8000", ik_unsigned_int, 0x8000},
      {"'A'", ik_int, 65},
      {"7u", ik_unsigned_int, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    constant_entry value = Scan(c.text, scan_integral_constant_expression);
    ASSERT_EQ(value.kind, ck_integer);
    EXPECT_EQ(value.integer.value, c.value);
    EXPECT_EQ(f_skip_typerefs(value.type)->integer.int_kind, c.int_kind);
    EXPECT_EQ(curr_token.code, tok_end_of_source);
    EXPECT_TRUE(Said().empty());
  }
  // A floating constant where only integers may stand: one message, then the error constant.
  constant_entry floating = Scan("2.5", scan_integral_constant_expression);
  EXPECT_EQ(floating.kind, ck_error);
  EXPECT_EQ(Said(), Strings{"Error[Pe031]"});
  // In other constant expressions it is the literal itself.
  constant_entry general = Scan("2.5", scan_constant_expression);
  ASSERT_EQ(general.kind, ck_float);
  EXPECT_EQ(FloatText(general.floating), "2.5");
  EXPECT_EQ(general.header.position.column, 1);
}

TEST_F(ScanExpr, OneFaultyConstructGivesOneMessage) {
  struct Case {
    const char* text;
    const char* said;
    uint16_t stops_at;
  } cases[] = {
      // The literal's error operand passes the integral test and the constant conversion silently.
      {"1.5", "Error[Pe031]", tok_end_of_source},
      {"\"s\"", "Error[Pe031]", tok_end_of_source},
      // No operand at all: recovery skips to the stop tokens, and nothing more is said.
      {"; 1", "Error[Pe029]", tok_semicolon},
      {")", "Error[Pe029]", tok_end_of_source},
  };
  curr_stop_tokens().counts[tok_semicolon] = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    constant_entry value = Scan(c.text, scan_integral_constant_expression);
    EXPECT_EQ(value.kind, ck_error);
    EXPECT_EQ(Said(), Strings{c.said});
    EXPECT_EQ(curr_token.code, c.stops_at);
  }
  curr_stop_tokens().counts[tok_semicolon] = 0;
  // With enums not counted as integral the C++ wording is used.
  type_language.enum_types_are_integral = false;
  Scan("1.5", scan_integral_constant_expression);
  EXPECT_EQ(Said(), Strings{"Error[Pe847]"});
}

TEST_F(ScanExpr, LogicalOperatorsAndParenthesesOfConstants) {
  struct Case {
    const char* text;
    uint64_t value;
  } cases[] = {
      {"!0", 1},          {"!5", 0},          {"1 && 0", 0},     {"0 || 3", 1},
      {"(2)", 2},         {"0 && 1 || 1", 1}, {"1 || 0 && 0", 1}, {"!(1 || 0) || (1 && 1)", 1},
      {"((0)) || !!7", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    constant_entry value = Scan(c.text, scan_integral_constant_expression);
    ASSERT_EQ(value.kind, ck_integer);
    EXPECT_EQ(value.integer.value, c.value);
    EXPECT_TRUE(Said().empty());
  }
  // A missing ")" is reported once; the operand inside stays valid.
  EXPECT_EQ(Scan("(1", scan_integral_constant_expression).integer.value, 1u);
  EXPECT_EQ(Said(), Strings{"Error[Pe018]"});
}

TEST_F(ScanExpr, GnuModeRelaxesTheOperandAConstantConditionSkips) {
  // The skipped operand only has to have a type that a constant could have.
  constant_entry strict = Scan("1 || 2.5", scan_integral_constant_expression);
  EXPECT_EQ(strict.kind, ck_error);
  EXPECT_EQ(Said(), Strings{"Error[Pe031]"});
  type_language.gnu_c_mode = true;
  constant_entry relaxed = Scan("1 || 2.5", scan_integral_constant_expression);
  ASSERT_EQ(relaxed.kind, ck_integer);
  EXPECT_EQ(relaxed.integer.value, 1u);
  EXPECT_TRUE(Said().empty());
  EXPECT_EQ(Scan("0 && (1 || 2.5)", scan_integral_constant_expression).integer.value, 0u);
  EXPECT_TRUE(Said().empty());
  // The GNU rules check only the result: a floating operand is fine when the value is an integer.
  EXPECT_EQ(Scan("0 || 2.5", scan_integral_constant_expression).integer.value, 1u);
  EXPECT_TRUE(Said().empty());
  EXPECT_EQ(Scan("2.5", scan_integral_constant_expression).kind, ck_error);
  EXPECT_EQ(Said(), Strings{"Error[Pe157]"});
}

TEST_F(ScanExpr, ErrorsUnderSuppressionAreOnlyNoted) {
  expr_stack_entry outer;
  push_expr_stack_entry(ectx_evaluated, &outer, false, true);
  outer.suppress_errors = 1;
  expr_stack_entry inner;
  push_expr_stack_entry(ectx_integral_constant, &inner, false, true);
  EXPECT_EQ(inner.suppress_errors, 1);
  Source("2.5");
  get_token();
  operand value;
  scan_expr_full(&value, nullptr, 0, sef_comma_ends);
  EXPECT_EQ(value.kind, opk_error);
  EXPECT_TRUE(inner.error_suppressed);
  EXPECT_TRUE(Said().empty());
  // The enclosing entry learns of it only while it substitutes template arguments.
  pop_expr_stack_entry();
  EXPECT_FALSE(outer.error_suppressed);
  outer.in_substitution = 1;
  push_expr_stack_entry(ectx_integral_constant, &inner, false, true);
  note_expr_error();
  pop_expr_stack_entry();
  EXPECT_TRUE(outer.error_suppressed);
  pop_expr_stack_entry();
  EXPECT_EQ(expr_stack, nullptr);
}

TEST_F(ScanExpr, PrecedenceDecidesWhereAnOperandEnds) {
  struct Case {
    uint16_t token;
    uint32_t options;
    int32_t precedence;
    bool stops;
  } cases[] = {
      {tok_minus, 0, 13, true},          // a - b - c: the second "-" ends b
      {tok_minus, 0, 12, false},
      {tok_assign, 0, 2, false},         // a = b = c nests to the right
      {tok_question, 0, 3, false},
      {tok_amp, 0, 9, true},             // a <? b & c: "&" ends the <? operand
      {tok_min, 0, 10, true},            // a == b <? c: "<?" binds weaker than "=="
      {tok_min, 0, 9, true},
      {tok_star, 0, 13, false},
      {tok_comma, 0, 0, false},
      {tok_comma, sef_comma_ends, 0, true},
      {tok_assign, sef_assignment_ends, 0, true},
      {tok_plus_assign, sef_assignment_ends, 0, false},
      {tok_lbracket, 0, prefix_operand_precedence, false},
      {tok_semicolon, 0, 0, true},
      {tok_colon, 0, 0, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(token_precedence_stops(c.token, c.options, c.precedence), c.stops)
        << token_names[c.token] << " at " << c.precedence;
  EXPECT_TRUE(token_ends_assignment_expression(tok_comma));
  EXPECT_FALSE(token_ends_assignment_expression(tok_question));
}

TEST_F(ScanExpr, AGreaterThanClosesTemplateArgumentsOnlyOutsideParentheses) {
  expr_stack_entry entry;
  push_expr_stack_entry(ectx_template_argument, &entry, false, true);
  entry.in_template_args = 1;
  EXPECT_TRUE(token_precedence_stops(tok_greater, 0, 0));
  EXPECT_FALSE(token_precedence_stops(tok_rshift, 0, 0));
  lexical_settings.right_angle_brackets = true;
  EXPECT_TRUE(token_precedence_stops(tok_rshift, 0, 0));
  entry.paren_depth = 1;
  EXPECT_FALSE(token_precedence_stops(tok_greater, 0, 0));
  pop_expr_stack_entry();
}

TEST_F(ScanExpr, PrescannedOperandsAreTakenBeforeTokens) {
  expr_stack_entry entry;
  push_expr_stack_entry(ectx_evaluated, &entry, false, true);
  operand_list prescanned = {};
  operand first;
  make_integer_constant_operand(&first, 5);
  first.start_position.seq = 7;
  save_operand_in_list(&first, false, false, &prescanned);
  entry.prescanned_operands = &prescanned;
  Source("9");
  get_token();
  operand value;
  scan_expr_full(&value, nullptr, 0, 0);
  EXPECT_EQ(value.value.constant.integer.value, 5u);
  EXPECT_EQ(curr_token.diagnostic.seq, 7u);
  EXPECT_EQ(curr_token.code, tok_int_constant);
  scan_expr_full(&value, nullptr, 0, 0);
  EXPECT_EQ(value.value.constant.integer.value, 9u);
  pop_expr_stack_entry();
}

TEST_F(ScanExpr, AnUndefinedIdentifierInAnIfExpressionIsZeroWithARemark) {
  MsConsole::Instance().SetRemarksEnabled(true);
  // What the preprocessor's #if does: identifiers that name no macro are read as 0.
  auto if_expression = [](constant_entry* constant) {
    lexer_state.in_pp_if_expression = true;
    get_token();
    scan_preprocessing_expression(constant);
    lexer_state.in_pp_if_expression = false;
  };
  Source("UNDEF_X");
  constant_entry value = {};
  if_expression(&value);
  ASSERT_EQ(value.kind, ck_integer);
  EXPECT_EQ(value.integer.value, 0u);
  std::string printed = TakePrinted();
  EXPECT_NE(printed.find("Remark[Pe193]"), std::string::npos) << printed;
  EXPECT_NE(printed.find("\"UNDEF_X\""), std::string::npos);

  // With the MISRA C rule active its message replaces the remark.
  fe_console_hooks.rule_active = [](int32_t rule) { return rule == 80; };
  Source("UNDEF_X");
  if_expression(&value);
  Strings said = Said();
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0].substr(0, 8), "Error[Pm");
}

TEST_F(ScanExpr, ExpressionListsStopAtTheirClosingToken) {
  struct Case {
    const char* text;
    bool trailing_comma;
    std::vector<uint64_t> values;
  } cases[] = {
      {"1, 2, 3)", false, {1, 2, 3}},
      {")", false, {}},
      {"4, )", true, {4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Source(c.text);
    get_token();
    expr_stack_entry entry;
    push_expr_stack_entry(ectx_evaluated, &entry, false, true);
    operand_list list = scan_expression_list(tok_rparen, true, c.trailing_comma, nullptr);
    std::vector<uint64_t> values;
    operand value;
    while (take_first_operand(&value, &list)) values.push_back(value.value.constant.integer.value);
    EXPECT_EQ(values, c.values);
    EXPECT_EQ(curr_token.code, tok_rparen);
    EXPECT_EQ(entry.paren_depth, 0);
    EXPECT_EQ(curr_stop_tokens().counts[tok_comma], 0);
    pop_expr_stack_entry();
    EXPECT_TRUE(Said().empty());
  }
  // Without the trailing-comma rule the comma wants another element.
  Source("4, )");
  get_token();
  expr_stack_entry entry;
  push_expr_stack_entry(ectx_evaluated, &entry, false, true);
  operand_list list = scan_expression_list(tok_rparen, true, false, nullptr);
  EXPECT_EQ(Said(), Strings{"Error[Pe029]"});
  expect_closing_paren_of_list();
  EXPECT_EQ(curr_token.code, tok_end_of_source);
  pop_expr_stack_entry();
  (void)list;
}

TEST_F(ScanExpr, PrescannedOperandsAreReplayedAsTheListAndAStrayOneIsReported) {
  expr_stack_entry entry;
  push_expr_stack_entry(ectx_evaluated, &entry, false, true);
  operand_list prescanned = {};
  operand value;
  for (uint64_t v : {7, 8}) {
    make_integer_constant_operand(&value, v);
    value.start_position.seq = uint32_t(v);
    save_operand_in_list(&value, false, false, &prescanned);
  }
  entry.prescanned_operands = &prescanned;
  Source(")");
  get_token();
  expect_closing_paren_of_list();
  EXPECT_EQ(Reported(), Strings{"7: Error[Pe018]"});
  operand_list list = scan_expression_list(tok_rparen, false, false, nullptr);
  int count = 0;
  while (take_first_operand(&value, &list)) ++count;
  EXPECT_EQ(count, 2);
  EXPECT_EQ(curr_token.code, tok_rparen);
  pop_expr_stack_entry();
}

}  // namespace
