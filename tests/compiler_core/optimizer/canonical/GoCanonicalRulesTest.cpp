// The constant and expression rules and the compare rules, as IR text in and out; every pair
// also computes the same on every input: exhaustively for an 8-bit variable, by Z3's proof
// for 16 and 32 bits.
#include "tests/compiler_core/optimizer/canonical/CanonicalFixture.h"
#include "tests/compiler_core/optimizer/canonical/ExpressionSemantics.h"

#include "compiler_core/optimizer/ir/GoAccessNodes.h"

#include <map>
#include <memory>

namespace {

// Each row is expanded to IR text, read into a tree, copied, rewritten, and then judged twice: by
// the printed result and by its value against the untouched copy. The tests share that path
// through Check and differ in the canonicaliser entry they hand to it, one each for constants,
// whole expressions and compares. The text check pins the exact form, while the value check
// catches an expected form that is itself wrong. The last test stands apart, because it rewrites a
// statement and computes its expected values directly.
struct Rule {
  const char* type;  // the type of the variable x
  // The letter x stands for a load and is expanded by WithX. A row whose out equals its in states
  // that the form must be left alone.
  const char* in;
  const char* out;
  // Clear where C leaves the value undefined: then only the text is checked.
  bool defined = true;
};

class CanonicalRules : public CanonicalFixture {
protected:
  // x is a variable of its own per type: the rules share one universe, where a serial keeps
  // the type it was made with (v2 is an int of the compare rules).
  static std::string WithX(const char* text, const std::string& type) {
    // Static, so a type keeps its serial across all tests of the run. The map starts with one
    // entry, so the first new type gets 1 + 2 = 3 and the next 4, which skips the reserved 2.
    static std::map<std::string, int> serials = {{"int", 1}};
    // When the type is already present, emplace inserts nothing and returns the existing entry, so
    // the newly computed number is dropped.
    const int serial = serials.emplace(type, static_cast<int>(serials.size()) + 2).first->second;
    return WithVariable(text, type, 'x', serial);
  }
  // Applies `rewrite` to the case's expression; checks the text and the meaning.
  template <class Rewrite>
  void Check(const Rule& rule, Rewrite rewrite) {
    const std::string in = WithX(rule.in, rule.type);
    GoExprCvm* expression = ReadExpression(in);
    // Copied before the rewrite, which may change or reuse the nodes it is given; afterwards the
    // old meaning could no longer be computed from them.
    const std::unique_ptr<GoExprCvm> original(expression->Clone(universe.Maker()));
    // The returned node is the one to use from here on, since a rule can replace the top: x + 0
    // comes back as the load alone.
    GoExprCvm* result = rewrite(expression);
    EXPECT_EQ(Text(result), WithX(rule.out, rule.type)) << rule.in;
    // Taken from the original because a rewrite can drop the variable: x & 0 becomes the constant
    // 0, which loads nothing and would give width 0.
    const uint32_t width = VariableWidth(original.get());
    if (!rule.defined) return;
    // ASSERT leaves Check at the first differing input, so a broken rule reports once and the
    // caller's loop goes on with the next row.
    if (width == 8) {
      for (uint64_t x = 0; x < 256; ++x)
        ASSERT_EQ(ValueAt(result, x), ValueAt(original.get(), x)) << rule.in << " at x = " << x;
    } else {
      // Rows without a variable, such as 3 + 4, have width 0 and come here too.
      const std::optional<uint64_t> differs = Counterexample(original.get(), result);
      // The message, and with it the dereference of the optional, is evaluated only when a
      // counterexample exists.
      EXPECT_FALSE(differs) << rule.in << " differs at x = " << *differs;
    }
  }
};

// Moving a constant to the right of a compare can shift it by one: 5 < x becomes x >= 6. At the
// type's limit that step would overflow, so 32767 < x folds to 0 for the 16-bit int. Next to a
// limit an equality is enough: for an unsigned char, x < 1 is x == 0 and x < 255 is x != 255.
TEST_F(CanonicalRules, ConstantRulesKeepTheValue) {
  // Some rows stay for a reason. 3 - x cannot swap its operands, and a signed division by 8 is no
  // plain shift, since -1 / 8 is 0 but -1 >> 3 is -1. Masking with 255 goes only where the type
  // has no higher bits.
  const Rule rules[] = {
      {"int", "(add int (const int 3) x)", "(add int x (const int 3))"},
      {"int", "(sub int (const int 3) x)", "(sub int (const int 3) x)"},
      {"int", "(sub int (const int 0) x)", "(neg int x)"},
      {"int", "(mul int (const int 5) x)", "(mul int x (const int 5))"},
      {"int", "(eq int (const int 2) x)", "(eq int x (const int 2))"},
      {"int", "(sub int x (const int 5))", "(add int x (const int -5))"},
      {"int", "(sub int x (const int 0))", "x"},
      {"int", "(add int x (const int 0))", "x"},
      {"int", "(or int x (const int 0))", "x"},
      {"int", "(xor int x (const int 0))", "x"},
      {"int", "(and int x (const int 0))", "(const int 0)"},
      {"uchar", "(and uchar x (const uchar 255))", "x"},
      {"int", "(and int x (const int 255))", "(and int x (const int 255))"},
      {"uint", "(div uint x (const uint 8))", "(shr uint x (const uchar 3))"},
      {"uint", "(div uint x (const uint 1))", "(div uint x (const uint 1))"},
      {"int", "(div int x (const int 8))", "(div int x (const int 8))"},
      {"uchar", "(lt int (conv int x) (const int 256))", "(const int 1)"},
      {"uchar", "(lt int x (const uchar 0))", "(const int 0)"},
      {"uchar", "(ge int x (const uchar 0))", "(const int 1)"},
      {"uchar", "(lt int x (const uchar 255))", "(ne int x (const uchar 255))"},
      {"uchar", "(lt int x (const uchar 1))", "(eq int x (const uchar 0))"},
      {"uchar", "(ge int x (const uchar 1))", "(ne int x (const uchar 0))"},
      {"uchar", "(ge int x (const uchar 255))", "(eq int x (const uchar 255))"},
      {"int", "(lt int (const int 32767) x)", "(const int 0)"},
      {"int", "(ge int (const int 32767) x)", "(const int 1)"},
      {"int", "(lt int (const int 5) x)", "(ge int x (const int 6))"},
      {"int", "(ge int (const int 5) x)", "(lt int x (const int 6))"},
      {"long", "(lt int (const long -2147483648) x)", "(ne int x (const long -2147483648))"},
      {"int", "(add int (const int 3) (const int 4))", "(const int 7)"},
      {"int", "(conv long (const int -1))", "(const long -1)"},
  };
  for (const Rule& rule : rules)
    Check(rule, [&](GoExprCvm* e) { return canonicalize.CheckConstant(e); });
}

// Expression also reaches operands, as the last two rows show. A shift count past the width gives
// 0 for an unsigned char, but for a signed char it is cut to 7, which still fills the result with
// the sign: -128 >> 7 is -1.
TEST_F(CanonicalRules, ExpressionRulesKeepTheValue) {
  // The remainder by 2 becomes a mask only when unsigned: for x = -1 the signed remainder is -1,
  // while -1 & 1 is 1.
  const Rule rules[] = {
      {"int", "(rem int x (const int 1))", "(const int 0)"},
      {"int", "(rem int x (const int -1))", "(const int 0)"},
      {"uint", "(rem uint x (const uint 2))", "(and uint x (const uint 1))"},
      {"int", "(rem int x (const int 2))", "(rem int x (const int 2))"},
      {"uint", "(rem uint x (const uint 8))", "(rem uint x (const uint 8))"},
      {"uchar", "(shr uchar x (const uchar 9))", "(const uchar 0)"},
      {"schar", "(shr schar x (const uchar 9))", "(shr schar x (const uchar 7))"},
      {"schar", "(shr schar x (const int -1))", "(const schar 0)", false},
      {"uchar", "(shl uchar x (const uchar 8))", "(const uchar 0)"},
      {"uchar", "(shl uchar x (const int -1))", "(const uchar 0)"},
      {"int", "(shr int x (const int 3))", "(shr int x (const uchar 3))"},
      {"int*", "(addrsub int* x (const int 3))", "(addradd int* x (const int -3))"},
      {"uchar", "(conv int (add uchar (const uchar 1) x))", "(conv int (add uchar x (const uchar 1)))"},
      {"int", "(add int (add int (const int 0) x) (sub int x (const int 0)))", "(add int x x)"},
  };
  for (const Rule& rule : rules)
    Check(rule, [&](GoExprCvm* e) { return canonicalize.Expression(e); });
}

// A test compared with 0 is inverted and one compared with 1 is kept; ne swaps the two. A
// conditional with arms 1 and 0 acts as its own condition, while arms 3 and 5 can never equal 1,
// so those compares fold to a constant.
TEST_F(CanonicalRules, ComparesBecomeLessThanOrGreaterOrEqualWithTheConstantSecond) {
  const Rule rules[] = {
      {"int", "(gt int x (const int 5))", "(ge int x (const int 6))"},
      {"int", "(le int x (const int 5))", "(lt int x (const int 6))"},
      {"int", "(gt int (load int var=v2 off=0 (varaddr int* v2)) x)", "(lt int x (load int var=v2 off=0 (varaddr int* v2)))"},
      {"int", "(eq int (lt int x (const int 3)) (const int 0))", "(ge int x (const int 3))"},
      {"int", "(ne int (lt int x (const int 3)) (const int 0))", "(lt int x (const int 3))"},
      {"int", "(eq int (lt int x (const int 3)) (const int 1))", "(lt int x (const int 3))"},
      {"int", "(ne int (ge int x (const int 3)) (const int 1))", "(lt int x (const int 3))"},
      {"int", "(eq int (qmark int (lt int x (const int 3)) (alt int (const int 1) (const int 0))) (const int 0))",
       "(ge int x (const int 3))"},
      {"int", "(eq int (qmark int (lt int x (const int 3)) (alt int (const int 3) (const int 5))) (const int 1))",
       "(const int 0)"},
      {"int", "(ne int (qmark int (lt int x (const int 3)) (alt int (const int 3) (const int 5))) (const int 1))",
       "(const int 1)"},
  };
  for (const Rule& rule : rules)
    Check(rule, [&](GoExprCvm* e) { return canonicalize.Comparison(e); });
}

// An unsigned char's += 1000 computes in int, the common type, and converts the sum back.
TEST_F(CanonicalRules, ACompoundAssignmentComputesInTheCommonType) {
  GoRootCvm* root = Read("expr (addas uchar var=v1 off=0 (varaddr uchar* v1) (const int 1000))\n");
  // The statement is passed directly because Function accepts only a list that starts with an
  // enter node, which this text lacks.
  canonicalize.Expression(root);
  const std::string x = WithVariable("x", "uchar");
  EXPECT_EQ(Statements(), "expr (store uchar var=v1 off=0 (varaddr uchar* v1) (conv uchar flag=1 (add int (conv int "
                          "flag=1 " + x + ") (const int 1000))))\n");
  // The second operand of the store is the value written, already converted back to unsigned char.
  const GoExprCvm* stored = root->Op1()->Op2();
  // For c = 100 the sum is 1100, and its low byte, 76, is what must be stored.
  for (uint64_t c = 0; c < 256; ++c) ASSERT_EQ(ValueAt(stored, c), (c + 1000) & 0xFF) << c;
}

}  // namespace
