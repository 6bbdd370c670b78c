// The C operators at STM8 widths (int 16 bits, long 32): constant expressions folded through the
// scanner, one message for one faulty construct, and the diagnostics of operators on values
// known only at run time (a variable stands as the left operand, or as a prescanned right
// operand, since names are scanned elsewhere).
#include "compiler_core/parser/tqf/error/console_hooks.h"
#include "compiler_core/parser/tqf/expr/operator_scanners.h"
#include "compiler_core/parser/tqf/expr/scan_expr.h"
#include "compiler_core/parser/tqf/exprutil/arithmetic_conversions.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/exprutil/pending_refs.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "tests/compiler_core/parser/tqf/error/DiagTestSupport.h"
#include "tests/compiler_core/parser/tqf/lexical/LexerFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

class Operators : public LexerFixture {
protected:
  Operators() {
    push_stop_token_stack();
    expr_stack = nullptr;
    reset_operand_free_list();
    reset_pending_ref_free_list();
    expr_scan_settings = {};
    operator_settings = {};
    active_rules().clear();
    fe_console_hooks.rule_active = [](int32_t rule) { return active_rules().count(rule) != 0; };
    fe_adapter_hooks.memory_attributes_compatible = [](type_entry*, type_entry*) { return true; };
    Mode(ld_ansi_c);
  }
  ~Operators() override {
    pop_stop_token_stack(true);
    expr_stack = nullptr;
    fe_console_hooks = saved_console_hooks_;
    fe_adapter_hooks.memory_attributes_compatible = nullptr;
    type_language.gnu_c_mode = false;
  }

  fe_console_hook_table saved_console_hooks_ = fe_console_hooks;

  static std::set<int32_t>& active_rules() {
    static std::set<int32_t> rules;
    return rules;
  }

  constant_entry Constant(const std::string& text) {
    Source(text);
    get_token();
    constant_entry constant = {};
    scan_integral_constant_expression(&constant);
    return constant;
  }

  // The messages printed since the last call, as "Warning[Pe186]".
  Strings Said() {
    Strings said;
    for (const std::string& line : Reported()) said.push_back(line.substr(line.find(' ') + 1));
    return said;
  }

  // Scans `text` (an operator and its right operand) after a variable of `left_type` in an
  // evaluated expression; `right_type` puts a variable of that type before the text's own
  // operand tokens.
  operand Run(type_entry* left_type, const std::string& text, type_entry* right_type = nullptr,
              type_entry* third_type = nullptr) {
    expr_stack = nullptr;
    expr_stack_entry entry;
    push_expr_stack_entry(ectx_evaluated, &entry, false, true);
    operand_list prescanned = {};
    for (type_entry* type : {right_type, third_type}) {
      if (!type) continue;
      operand right = VariableOperand(type);
      save_operand_in_list(&right, false, false, &prescanned);
      entry.prescanned_operands = &prescanned;
    }
    Source(text);
    get_token();
    operand left = VariableOperand(left_type);
    operand result;
    scan_expr_full_after(&left, &result);
    expr_stack = nullptr;
    return result;
  }

  // The operator loop of scan_expr_full, entered with a left operand already scanned.
  static void scan_expr_full_after(operand* left, operand* result) {
    uint16_t token = curr_token.code;
    switch (token) {
      case tok_less: case tok_greater: case tok_less_equal: case tok_greater_equal:
        scan_relational_operator(left, result); break;
      case tok_equal_equal: case tok_not_equal: scan_equality_operator(left, result); break;
      case tok_star: case tok_slash: case tok_percent: scan_multiplicative_operator(left, result); break;
      case tok_plus: case tok_minus: scan_additive_operator(left, result); break;
      case tok_lshift: case tok_rshift: scan_shift_operator(left, 0, result); break;
      case tok_amp: case tok_caret: case tok_bar: scan_bitwise_operator(left, result); break;
      case tok_assign: scan_assignment_operator(left, result); break;
      case tok_question: scan_conditional_operator(left, result); break;
      default: scan_compound_assignment_operator(left, result); break;
    }
  }

  static operand VariableOperand(type_entry* type) {
    operand value;
    make_variable_operand(Variable(type), curr_token.start, curr_token.start, &value, nullptr);
    return value;
  }
};

TEST_F(Operators, ConstantExpressionsFoldAtTargetWidths) {
  struct Case {
    const char* text;
    int64_t value;
  } cases[] = {
      {"2 + 3 * 4", 14},          {"(2 + 3) * 4", 20},      {"7 / -2", -3},          {"-7 % 3", -1},
      {"-1 < 0u", 0},             {"-1 < 0L", 1},           {"~0u", 0xFFFF},         {"65535u + 1", 0},
      {"1 << 4 | 3", 19},         {"0xF0 >> 4 ^ 1", 14},    {"6 & 3", 2},            {"-(3)", -3},
      {"+'a'", 97},               {"!3 + !0", 1},           {"3 > 2 == 1", 1},       {"1 ? 5 : 6", 5},
      {"0 ? 5 : 6 + 1", 7},       {"2 <= 1 || 3 != 3", 0},  {"40000L / 2", 20000},   {"0 && 1 / 0", 0},
      {"1 || 1 % 0", 1},          {"1 ? 2 : 1 / 0", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    constant_entry value = Constant(c.text);
    ASSERT_EQ(value.kind, ck_integer);
    uint32_t unused_bits = uint32_t(64 - 8 * f_skip_typerefs(value.type)->size);
    int64_t widened = int64_t(value.integer.value << unused_bits) >> unused_bits;
    EXPECT_EQ(type_is_signed_integral(value.type) ? widened : int64_t(value.integer.value), c.value);
    EXPECT_EQ(Said(), Strings{});
  }
  // The types: a comparison is an int, unsigned int wins over int, long over unsigned int.
  EXPECT_EQ(f_skip_typerefs(Constant("1u < 2L").type)->integer.int_kind, ik_int);
  EXPECT_EQ(f_skip_typerefs(Constant("1u + 2").type)->integer.int_kind, ik_unsigned_int);
  EXPECT_EQ(f_skip_typerefs(Constant("1u + 2L").type)->integer.int_kind, ik_long);
}

TEST_F(Operators, OneFaultyOperationGivesOneMessage) {
  struct Case {
    const char* text;
    Strings said;
  } cases[] = {
      {"1 / 0", {"Error[Pe039]"}},
      {"5 % 0 + 1", {"Error[Pe179]"}},
      {"(1 = 2) + 3", {"Error[Pe057]"}},
      {"(1, 2)", {"Error[Pe057]"}},
      {"1 ? 2 : 3.0", {"Error[Pe031]"}},
      {"1 + 1.5", {"Error[Pe031]"}},
      {"32767 + 1", {"Warning[Pe061]"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Constant(c.text);
    EXPECT_EQ(Said(), c.said);
  }
  // The colon of a conditional is expected once.
  EXPECT_EQ(Constant("(1 ? 2)").kind, ck_error);
  EXPECT_EQ(Said(), Strings{"Error[Pe053]"});
  // C99 lets a comma stand in an operand that is not evaluated.
  c99_mode = true;
  EXPECT_EQ(Constant("0 && (1, 2)").integer.value, 0u);
  EXPECT_EQ(Said(), Strings{"Warning[Pe174]"}) << "only that the 1 has no effect";
  c99_mode = false;
}

TEST_F(Operators, PointlessComparisonsCompareValueRanges) {
  // An unsigned char holds 0 to 255.
  type_entry* uchar = cached_integer_type(ik_unsigned_char);
  struct Case {
    const char* text;
    Strings said;
    const char* fill_in;
  } cases[] = {
      {"< 300", {"Warning[Pa084]"}, "true"},  {"== 300", {"Warning[Pa084]"}, "false"},
      {"!= 300", {"Warning[Pa084]"}, "true"}, {">= 256", {"Warning[Pa084]"}, "false"},
      {"< 200", {}, nullptr},                 {"> 254", {}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    RecordingApplication recording;
    operand result = Run(uchar, c.text);
    EXPECT_EQ(result.kind, opk_expression) << "the comparison stays a run-time operation";
    EXPECT_EQ(Said(), c.said);
    ASSERT_EQ(recording.composed.size(), c.said.size());
    if (c.fill_in) {
      EXPECT_NE(recording.composed[0].find(c.fill_in), std::string::npos) << recording.composed[0];
    }
  }
  // Unsigned against zero and negative constants, with the MISRA C invariant message.
  type_entry* uint = cached_integer_type(ik_unsigned_int);
  Run(uint, ">= 0");
  EXPECT_EQ(Said(), Strings{"Warning[Pe186]"});
  Run(uint, "> 0");
  EXPECT_EQ(Said(), Strings{});
  active_rules().insert(139);
  Run(uint, "< 0");
  EXPECT_EQ(Said(), (Strings{"Warning[Pe186]", "Error[Pm145]"}));
  active_rules().clear();
  Run(uint, "== -1");
  EXPECT_EQ(Said(), Strings{"Warning[Pe514]"});
}

TEST_F(Operators, SignedAgainstUnsignedComparisonIsARemarkBetweenVariables) {
  type_entry* int_type = cached_integer_type(ik_int);
  type_entry* uint = cached_integer_type(ik_unsigned_int);
  MsConsole::Instance().SetRemarksEnabled(true);
  Run(int_type, "<", uint);
  EXPECT_EQ(Said(), Strings{"Remark[Pe1873]"});
  Run(int_type, "< 1u");
  EXPECT_EQ(Said(), Strings{});
  Run(int_type, "==", uint);
  EXPECT_EQ(Said(), Strings{}) << "only relational operators";
  // A long holds every unsigned int: no unsigned comparison at all.
  Run(cached_integer_type(ik_long), "<", uint);
  EXPECT_EQ(Said(), Strings{});
}

TEST_F(Operators, ArithmeticOnRunTimeValues) {
  type_entry* int_type = cached_integer_type(ik_int);
  operand quotient = Run(int_type, "/ 0");
  EXPECT_EQ(Said(), Strings{"Warning[Pe039]"});
  EXPECT_EQ(quotient.kind, opk_expression);
  Run(int_type, "% 0");
  EXPECT_EQ(Said(), Strings{"Warning[Pe179]"});
  Run(cached_integer_type(ik_long), "<< 40");
  EXPECT_EQ(Said(), Strings{"Warning[Pe063]"});
  Run(cached_integer_type(ik_long), "<< 31");
  EXPECT_EQ(Said(), Strings{});
  // Shifts and bitwise operators on signed operands under MISRA C; small unsigned ones are exempt.
  active_rules().insert(29);
  Run(int_type, "& 3");
  EXPECT_EQ(Said(), Strings{"Error[Pm031]"});
  Run(cached_integer_type(ik_unsigned_char), "& 3");
  EXPECT_EQ(Said(), Strings{});
  active_rules().clear();
  // Pointer arithmetic keeps the pointer type; MISRA C rule 83 reports it.
  type_entry* pointer = pointer_type_to(int_type);
  active_rules().insert(83);
  operand sum = Run(pointer, "+ 1");
  EXPECT_EQ(Said(), Strings{"Error[Pm088]"});
  EXPECT_EQ(sum.type, pointer);
  active_rules().clear();
  EXPECT_EQ(Run(pointer, "+ 1.0").kind, opk_error);
  EXPECT_EQ(Said(), Strings{"Error[Pe031]"});
}

// Old C shifts in the common type of both operands and counts by an int; later dialects shift
// the promoted left operand by the promoted count. Compound shifts alike, the left operand
// staying the object stored to.
TEST_F(Operators, OldCShiftsInTheCommonTypeByAnIntCount) {
  type_entry* small = cached_integer_type(ik_unsigned_char);
  type_entry* wide = cached_integer_type(ik_long);
  type_entry* int_type = cached_integer_type(ik_int);
  struct Case {
    language_dialect_kind dialect;
    const char* text;
    type_entry* result;
    type_entry* count;
  } cases[] = {
      {ld_ansi_c, "<<", int_type, wide},
      {ld_old_c, "<<", wide, int_type},
      {ld_ansi_c, ">>=", small, wide},
      {ld_old_c, ">>=", small, int_type},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + (c.dialect == ld_old_c ? " old C" : ""));
    Mode(c.dialect);
    operand shift = Run(small, c.text, wide);
    ASSERT_EQ(shift.kind, opk_expression);
    EXPECT_EQ(shift.type, c.result);
    expr_node* left = shift.value.expr->operation.operands;
    EXPECT_EQ(left->next->type, c.count);
    EXPECT_EQ(Said(), Strings{});
  }
  Mode(ld_ansi_c);
}

TEST_F(Operators, AssignmentsNeedAModifiableLvalue) {
  type_entry* int_type = cached_integer_type(ik_int);
  operand assigned = Run(int_type, "= 3");
  EXPECT_EQ(assigned.kind, opk_expression);
  EXPECT_EQ(assigned.value_class, vc_rvalue) << "in C an assignment is no lvalue";
  EXPECT_EQ(Said(), Strings{});
  Run(qualified_type_of(int_type, tq_const, 0), "= 3");
  EXPECT_EQ(Said(), Strings{"Error[Pe137]"});
  Run(qualified_type_of(int_type, tq_const, 0), "+= 3");
  EXPECT_EQ(Said(), Strings{"Error[Pe137]"});
  Run(int_type, "/= 0");
  EXPECT_EQ(Said(), Strings{"Warning[Pe039]"});
  // Adding to a pointer to void: a GNU extension with a warning, otherwise no object to step over.
  type_entry* void_pointer = pointer_type_to(cached_void_type());
  Run(void_pointer, "+= 1");
  EXPECT_EQ(Said(), Strings{"Error[Pe852]"});
  type_language.gnu_c_mode = true;
  Run(void_pointer, "+= 1");
  EXPECT_EQ(Said(), Strings{"Warning[Pe1143]"});
}

TEST_F(Operators, UnaryOperatorsWarnOnUnsignedAndPromotedOperands) {
  struct Case {
    const char* text;
    int64_t value;
  } cases[] = {{"-(-5)", 5}, {"+7", 7}, {"~0", -1}, {"!0", 1}, {"!!9", 1}, {"- - 2", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    constant_entry value = Constant(c.text);
    ASSERT_EQ(value.kind, ck_integer);
    EXPECT_EQ(int16_t(value.integer.value), c.value);
  }
  // -1u: the unary minus of an unsigned value (MISRA C 2267 replaces the warning).
  Constant("-1u");
  EXPECT_EQ(Said(), Strings{"Warning[Pa109]"});
  active_rules().insert(31);
  Constant("-1u");
  EXPECT_EQ(Said(), Strings{"Error[Pm033]"});
  active_rules().clear();
  // ~ of an unsigned char works on the value promoted to int.
  expr_stack_entry entry;
  push_expr_stack_entry(ectx_evaluated, &entry, false, true);
  operand_list prescanned = {};
  operand c = VariableOperand(cached_integer_type(ik_unsigned_char));
  save_operand_in_list(&c, false, false, &prescanned);
  entry.prescanned_operands = &prescanned;
  Source("~");
  get_token();
  operand result;
  scan_arith_prefix_operator(&result, 0);
  EXPECT_EQ(Said(), Strings{"Warning[Pa091]"});
  EXPECT_EQ(result.type, cached_integer_type(ik_int));
  expr_stack = nullptr;
}

TEST_F(Operators, ConditionalResultTypes) {
  type_entry* int_type = cached_integer_type(ik_int);
  type_entry* long_type = cached_integer_type(ik_long);
  type_entry* const_int_pointer = pointer_type_to(qualified_type_of(int_type, tq_const, 0));
  type_entry* volatile_int_pointer = pointer_type_to(qualified_type_of(int_type, tq_volatile, 0));
  // Arithmetic alternatives meet in their usual arithmetic conversion.
  operand mixed = Run(int_type, "? 1 : 2L");
  EXPECT_EQ(mixed.type, long_type);
  EXPECT_EQ(mixed.kind, opk_expression);
  // A pointer meets a null pointer constant as itself, and another pointer with both qualifiers.
  EXPECT_EQ(Run(int_type, "? : 0", const_int_pointer).type, const_int_pointer);
  operand both = Run(int_type, "? :", const_int_pointer, volatile_int_pointer);
  ASSERT_TRUE(is_pointer_type(both.type));
  EXPECT_EQ(cumulative_type_qualifiers(type_pointed_to(both.type), false).qualifiers & tq_cvr, tq_const | tq_volatile);
  EXPECT_EQ(Said(), Strings{});
  // Types that do not meet (the message names both), and a missing colon.
  {
    fe_console_hooks.type_for = [](const type_entry* type) { return reinterpret_cast<const PaType*>(type); };
    RecordingApplication recording;
    EXPECT_EQ(Run(int_type, "? : 1.0", const_int_pointer).kind, opk_error);
    EXPECT_EQ(Said(), Strings{"Error[Pe042]"});
  }
  EXPECT_EQ(Run(int_type, "? 1 ;").kind, opk_error);
  EXPECT_EQ(Said(), Strings{"Error[Pe053]"});
  // The GNU form without a second operand: the condition is its value.
  type_language.gnu_c_mode = true;
  EXPECT_EQ(Constant("5 ?: 6").integer.value, 5u);
  EXPECT_EQ(Constant("0 ?: 6").integer.value, 6u);
  EXPECT_EQ(Said(), Strings{});
}

}  // namespace
