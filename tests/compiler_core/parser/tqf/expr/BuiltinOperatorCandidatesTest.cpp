// Built-in operator candidates: the operand patterns of the operators, which operand types each
// type code accepts and how well, and the names of the candidates in messages.
#include "tests/compiler_core/parser/tqf/expr/ExpressionFixture.h"

#include "compiler_core/parser/tqf/expr/builtin_operator_candidates.h"
#include "compiler_core/parser/tqf/exprutil/node_values.h"
#include "compiler_core/parser/tqf/lexical/generalized_identifiers.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/types/type_queries.h"

namespace {

uint8_t Opname(uint16_t token) { return opname_kind_for_token(token); }

class BuiltinOperatorCandidates : public ExpressionFixture {};

TEST_F(BuiltinOperatorCandidates, OperandTypesMatchTheCodesAtTheirLevels) {
  Declare("enum E { e0 } e; int i; char c; long l; int *p; void f(void); struct S { int bits : 3; } s;");
  struct Case {
    const char* operand;
    char code;
    bool matches;
    uint8_t level;
    bool to_bool;
  };
  const Case cases[] = {
      // An enumeration is promoted to an integer; an integer that promotes to itself is exact.
      {"e", 'I', true, aml_promotion, false},
      {"e", 'E', true, aml_exact, false},
      {"i", 'E', false, 0, false},
      {"i", 'I', true, aml_exact, false},
      {"c", 'A', true, aml_promotion, false},
      {"l", 'A', true, aml_exact, false},
      // A bit-field narrower than int is promoted to int, as the integers are.
      {"s.bits", 'I', true, aml_exact, false},
      // The distance of pointer arithmetic is the ptrdiff kind (int here).
      {"i", 'D', true, aml_exact, false},
      {"c", 'D', true, aml_promotion, false},
      {"l", 'D', true, aml_conversion, false},
      // A pointer is a bool by a conversion that says so.
      {"p", 'B', true, aml_conversion, true},
      {"i", 'B', true, aml_conversion, false},
      {"p", 'O', true, aml_exact, false},
      {"p", 'F', false, 0, false},
      {"f", 'F', true, aml_exact, false},
      {"f", 'O', false, 0, false},
      {"i", 'P', false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.operand) + " " + c.code);
    operand value = Scan(c.operand, ectx_evaluated, true, true);
    type_entry* type = decayed_type_of_operand(value.type, &value);
    ASSERT_EQ(type_matches_type_code(c.code, type), c.matches);
    if (!c.matches) continue;
    argument_match match = builtin_operand_match(Opname(tok_plus), c.code, &value);
    EXPECT_EQ(match.level, c.level);
    EXPECT_EQ(match.to_bool, c.to_bool);
  }
}

TEST_F(BuiltinOperatorCandidates, PatternsFollowTheOperatorAndTheSettings) {
  EXPECT_STREQ(operand_type_pattern_for_operator(Opname(tok_plus), false), "AA;OD;DO");
  EXPECT_STREQ(operand_type_pattern_for_operator(Opname(tok_plus), true), "A;P");
  // A postfix increment is binary, its second operand the dummy int.
  EXPECT_STREQ(operand_type_pattern_for_operator(Opname(tok_plus_plus), false), "Lai;Oi");
  EXPECT_STREQ(operand_type_pattern_for_operator(Opname(tok_plus_plus), true), "La;O");
  EXPECT_STREQ(operand_type_pattern_for_operator(Opname(tok_lbracket), false), "OD;DO");
  bool saved = type_query_settings.enums_overload_operators;
  type_query_settings.enums_overload_operators = true;
  EXPECT_STREQ(operand_type_pattern_for_operator(Opname(tok_less), false), "AA;=PP;=EE");
  type_query_settings.enums_overload_operators = false;
  EXPECT_STREQ(operand_type_pattern_for_operator(Opname(tok_less), false), "AA;=PP");
  type_query_settings.enums_overload_operators = saved;
  // The assignment takes any operands as they are.
  EXPECT_FALSE(operator_has_operand_pattern(opk_assign, false));
  EXPECT_TRUE(operator_has_operand_pattern(Opname(tok_exclam), true));
}

TEST_F(BuiltinOperatorCandidates, CandidatesAreNamedByTheirOperandKinds) {
  struct Case {
    uint8_t opname;
    const char* codes;
    const char* text;
  };
  const Case cases[] = {
      {Opname(tok_less), "AA", "arithmetic < arithmetic"},
      {Opname(tok_lbracket), "OD;DO", "pointer-to-object[integer]"},
      {Opname(tok_minus), "A", "- arithmetic"},
      {Opname(tok_question), "=PP", "expression ? pointer : pointer"},
      {Opname(tok_exclam), "b", "! bool-equivalent"},
  };
  for (const Case& c : cases) {
    const char* codes = c.codes[0] == '=' ? c.codes + 1 : c.codes;
    EXPECT_EQ(builtin_candidate_text(c.opname, codes), c.text);
  }
}

}  // namespace
