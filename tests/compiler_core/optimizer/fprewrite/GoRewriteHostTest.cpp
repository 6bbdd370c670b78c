// Every floating-point rule against the host's IEEE arithmetic: the expression as written is
// evaluated in host float and double, the tree the pass leaves is evaluated node by node the
// same way (float nodes in float, double nodes in double), and the two must agree bit for bit
// (any NaN with any NaN) on zeros of both signs, infinities, NaN, subnormals, the extremes of
// the range and random values. A rule that only relaxed floating point allows must be shown
// to change some result, else it could run always.
#include "compiler_core/optimizer/fprewrite/GoRewritePass.h"

#include "compiler_core/optimizer/ir/GoAddressWalk.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "tests/compiler_core/optimizer/fprewrite/FloatRewriteFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <sstream>
#include <vector>

namespace {

using Operands = std::vector<double>;

float Single(uint32_t bits) {
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Zeros, infinities, a NaN, the smallest and largest subnormals, the normal extremes and a few
// ordinary values of both signs, as floats.
std::vector<double> EdgeFloats() {
  const float positive[] = {0.0f,
                            std::numeric_limits<float>::infinity(),
                            Single(0x00000001),   // smallest subnormal
                            Single(0x00000003),   // three of them: halving rounds to even
                            Single(0x007FFFFF),   // largest subnormal
                            Single(0x00800000),   // smallest normal
                            Single(0x00800001),
                            std::numeric_limits<float>::max(),
                            Single(0x7EFFFFFF),   // half the largest, nearly
                            1.0f,
                            3.0f,
                            0.1f,
                            1.0e-30f,
                            6.0e-39f,
                            1.0e30f};
  std::vector<double> values = {std::numeric_limits<float>::quiet_NaN()};
  for (float value : positive) {
    values.push_back(value);
    values.push_back(-value);
  }
  return values;
}

// Random bit patterns (every exponent equally likely, subnormals included) and random
// subnormals.
std::vector<double> RandomFloats(std::mt19937& random, int count) {
  std::vector<double> values;
  for (int i = 0; i < count; ++i) {
    values.push_back(Single(static_cast<uint32_t>(random())));
    values.push_back(Single(static_cast<uint32_t>(random()) & 0x807FFFFFu));
  }
  return values;
}

// Every combination of edge values, then random combinations of random values.
std::vector<Operands> Inputs(size_t arity) {
  std::mt19937 random(125);
  const std::vector<double> edges = EdgeFloats();
  const std::vector<double> randoms = RandomFloats(random, 2000);
  std::vector<Operands> inputs;
  std::vector<size_t> at(arity, 0);
  while (true) {
    Operands operands;
    for (size_t index : at) operands.push_back(edges[index]);
    inputs.push_back(operands);
    size_t digit = 0;
    while (digit < arity && ++at[digit] == edges.size()) at[digit++] = 0;
    if (digit == arity) break;
  }
  for (size_t i = 0; i < 20000; ++i) {
    Operands operands;
    for (size_t k = 0; k < arity; ++k) operands.push_back(randoms[random() % randoms.size()]);
    inputs.push_back(operands);
  }
  return inputs;
}

// The result's bit pattern in its type, every NaN the same.
uint64_t Pattern(double value, bool isFloat) {
  if (std::isnan(value)) return ~uint64_t(0);
  if (isFloat) {
    const float narrow = static_cast<float>(value);
    uint32_t bits;
    std::memcpy(&bits, &narrow, sizeof bits);
    return bits;
  }
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// An int operand takes the low 16 bits of the float's pattern.
double IntOf(double value) {
  const float narrow = static_cast<float>(value);
  uint32_t bits;
  std::memcpy(&bits, &narrow, sizeof bits);
  return static_cast<int16_t>(bits & 0xFFFFu);
}

class HostFloatRules : public FloatRewrites {
protected:
  // The operands are the variables, in order; a float variable's value is a float. A float
  // operation is done in float itself, not in double and rounded back, which would take the
  // widening rule for granted.
  double Evaluate(const GoExprCvm& node, const Operands& operands) const {
    const bool isFloat = node.Type()->Size() == 4;
    auto narrow = [&](double value) { return isFloat ? static_cast<double>(static_cast<float>(value)) : value; };
    if (const GoConstCvm* constant = node.AsConst()) {
      uint8_t bytes[8];
      constant->ValueStorage().ToTargetBytes(bytes);
      uint64_t bits = 0;
      for (size_t i = 0; i < node.Type()->Size(); ++i) bits = bits << 8 | bytes[i];
      if (isFloat) return Single(static_cast<uint32_t>(bits));
      double value;
      std::memcpy(&value, &bits, sizeof value);
      return value;
    }
    if (node.Kind() == go_load) {
      const GoVar* variable = GoAddressedVariable(node.Op1());
      for (size_t i = 0; i < variables_.size(); ++i)
        if (variables_[i] == variable) return i == kInt ? IntOf(operands[0]) : operands[i];
      ADD_FAILURE() << "a load of no operand";
      return 0;
    }
    const double a = Evaluate(*node.Op1(), operands);
    if (node.Kind() == go_convert) return narrow(a);
    if (node.Kind() == go_negate) return -a;
    const double b = Evaluate(*node.Op2(), operands);
    if (isFloat) {
      const float x = static_cast<float>(a), y = static_cast<float>(b);
      switch (node.Kind()) {
      case go_add: return x + y;
      case go_sub: return x - y;
      case go_mul: return x * y;
      case go_div: return x / y;
      }
    } else {
      switch (node.Kind()) {
      case go_add: return a + b;
      case go_sub: return a - b;
      case go_mul: return a * b;
      case go_div: return a / b;
      }
    }
    ADD_FAILURE() << "no host operation for kind " << node.Kind();
    return 0;
  }

  GoExprCvm* Operand(size_t index) { return Load(variables_.at(index)); }
  GoExprCvm* Widened(size_t index) { return maker.MakeUnary(Operand(index), wide, 1); }
  GoExprCvm* Op(int32_t kind, PaType* type, GoExprCvm* a, GoExprCvm* b) { return maker.MakeBinaryTyped(kind, type, a, b); }
  GoExprCvm* ToFloat(GoExprCvm* operand) { return maker.MakeUnary(operand, single, 1); }

  // The operands the expressions read: three floats, then an int that takes its value from the
  // first operand.
  static constexpr size_t kInt = 3;
  std::vector<GoVar*> variables_;
};

enum class Expect { kExact, kRelaxedChangesSubnormals, kRelaxedChangesRounding };

struct Rule {
  const char* what;
  size_t arity;
  std::function<GoExprCvm*()> build;
  // The expression as C writes it, over float operands.
  std::function<double(const Operands&)> host;
  bool relaxed;
  bool fires;
  Expect expect;
};

TEST_F(HostFloatRules, EveryRuleKeepsTheHostResultOrWaitsForRelaxed) {
  ASSERT_EQ(wide->Size(), 8u);
  for (int i = 0; i < 3; ++i) variables_.push_back(Variable(single));
  variables_.push_back(Variable(sint));
  auto f = [](const Operands& v, size_t i) { return static_cast<float>(v[i]); };
  auto d = [](const Operands& v, size_t i) { return static_cast<double>(static_cast<float>(v[i])); };
  auto scaled = [&](int32_t inner, const char* c1, int32_t outer, const char* c2) {
    return Op(outer, single, Op(inner, single, Operand(0), Float(c1)), Float(c2));
  };
  using E = Expect;
  const Rule rules[] = {
      // Widened arithmetic converted back.
      {"(float)((double)a + (double)b)", 2, [&] { return ToFloat(Op(go_add, wide, Widened(0), Widened(1))); },
       [&](const Operands& v) { return static_cast<float>(d(v, 0) + d(v, 1)); }, false, true, E::kExact},
      {"(float)((double)a - (double)b)", 2, [&] { return ToFloat(Op(go_sub, wide, Widened(0), Widened(1))); },
       [&](const Operands& v) { return static_cast<float>(d(v, 0) - d(v, 1)); }, false, true, E::kExact},
      {"(float)((double)a * (double)b)", 2, [&] { return ToFloat(Op(go_mul, wide, Widened(0), Widened(1))); },
       [&](const Operands& v) { return static_cast<float>(d(v, 0) * d(v, 1)); }, false, true, E::kExact},
      {"(float)((double)a / (double)b)", 2, [&] { return ToFloat(Op(go_div, wide, Widened(0), Widened(1))); },
       [&](const Operands& v) { return static_cast<float>(d(v, 0) / d(v, 1)); }, false, true, E::kExact},
      {"(float)((double)i + (double)b), i an int", 2,
       [&] { return ToFloat(Op(go_add, wide, maker.MakeUnary(Operand(kInt), wide, 1), Widened(1))); },
       [&](const Operands& v) { return static_cast<float>(static_cast<double>(IntOf(v[0])) + d(v, 1)); }, false, true,
       E::kExact},
      {"(float)((double)a * 0.5)", 1, [&] { return ToFloat(Op(go_mul, wide, Widened(0), Double("0.5"))); },
       [&](const Operands& v) { return static_cast<float>(d(v, 0) * 0.5); }, false, true, E::kExact},
      {"(float)((double)a * 0.1)", 1, [&] { return ToFloat(Op(go_mul, wide, Widened(0), Double("0.1"))); },
       [&](const Operands& v) { return static_cast<float>(d(v, 0) * 0.1); }, true, false, E::kExact},
      {"(float)((double)a * 1e300)", 1, [&] { return ToFloat(Op(go_mul, wide, Widened(0), Double("1e300"))); },
       [&](const Operands& v) { return static_cast<float>(d(v, 0) * 1e300); }, true, false, E::kExact},
      {"(float)((double)a * (double)b + (double)c)", 3,
       [&] { return ToFloat(Op(go_add, wide, Op(go_mul, wide, Widened(0), Widened(1)), Widened(2))); },
       [&](const Operands& v) { return static_cast<float>(d(v, 0) * d(v, 1) + d(v, 2)); }, false, false, E::kExact},
      {"(float)((double)a * (double)b + (double)c), relaxed", 3,
       [&] { return ToFloat(Op(go_add, wide, Op(go_mul, wide, Widened(0), Widened(1)), Widened(2))); },
       [&](const Operands& v) { return static_cast<float>(d(v, 0) * d(v, 1) + d(v, 2)); }, true, true,
       E::kRelaxedChangesRounding},
      // A negation moved inside a widening.
      {"-(double)a", 1, [&] { return maker.MakeBinary(go_negate, Widened(0), nullptr); },
       [&](const Operands& v) { return -d(v, 0); }, false, true, E::kExact},
      // Division by a power of two.
      {"x / 4.0", 1, [&] { return Op(go_div, single, Operand(0), Float("4.0")); },
       [&](const Operands& v) { return f(v, 0) / 4.0f; }, false, true, E::kExact},
      {"x / -0.5", 1, [&] { return Op(go_div, single, Operand(0), Float("-0.5")); },
       [&](const Operands& v) { return f(v, 0) / -0.5f; }, false, true, E::kExact},
      {"x / 2^-127, a subnormal power", 1, [&] { return Op(go_div, single, Operand(0), Float("5.877471754e-39")); },
       [&](const Operands& v) { return f(v, 0) / Single(0x00400000); }, false, true, E::kExact},
      {"x / 2^127", 1, [&] { return Op(go_div, single, Operand(0), Float("1.7014118346e38")); },
       [&](const Operands& v) { return f(v, 0) / Single(0x7F000000); }, false, true, E::kExact},
      {"x / 2^-130, whose reciprocal overflows", 1,
       [&] { return Op(go_div, single, Operand(0), Float("7.346839692e-40")); },
       [&](const Operands& v) { return f(v, 0) / Single(0x00080000); }, true, false, E::kExact},
      {"x / 3.0", 1, [&] { return Op(go_div, single, Operand(0), Float("3.0")); },
       [&](const Operands& v) { return f(v, 0) / 3.0f; }, true, false, E::kExact},
      {"x / 0.0", 1, [&] { return Op(go_div, single, Operand(0), Float("0.0")); },
       [&](const Operands& v) { return f(v, 0) / 0.0f; }, true, false, E::kExact},
      {"x / 2.5", 1, [&] { return Op(go_div, single, Operand(0), Float("2.5")); },
       [&](const Operands& v) { return f(v, 0) / 2.5f; }, true, false, E::kExact},
      {"double x / 4.0", 1, [&] { return Op(go_div, wide, Widened(0), Double("4.0")); },
       [&](const Operands& v) { return d(v, 0) / 4.0; }, false, true, E::kExact},
      // Two scalings by constants.
      {"(x * 4.0) * 2.0", 1, [&] { return scaled(go_mul, "4.0", go_mul, "2.0"); },
       [&](const Operands& v) { return f(v, 0) * 4.0f * 2.0f; }, false, true, E::kExact},
      {"(x * -4.0) * 2.0", 1, [&] { return scaled(go_mul, "-4.0", go_mul, "2.0"); },
       [&](const Operands& v) { return f(v, 0) * -4.0f * 2.0f; }, false, true, E::kExact},
      {"(x * 4.0) * 0.5", 1, [&] { return scaled(go_mul, "4.0", go_mul, "0.5"); },
       [&](const Operands& v) { return f(v, 0) * 4.0f * 0.5f; }, true, false, E::kExact},
      {"(x * 3.0) / 2.0", 1, [&] { return scaled(go_mul, "3.0", go_div, "2.0"); },
       [&](const Operands& v) { return f(v, 0) * 3.0f / 2.0f; }, true, true, E::kExact},
      {"(x / 3.0) * 2.0", 1, [&] { return scaled(go_div, "3.0", go_mul, "2.0"); },
       [&](const Operands& v) { return f(v, 0) / 3.0f * 2.0f; }, true, false, E::kExact},
      {"(x / 2.0) / 4.0", 1, [&] { return scaled(go_div, "2.0", go_div, "4.0"); },
       [&](const Operands& v) { return f(v, 0) / 2.0f / 4.0f; }, false, true, E::kExact},
      {"(x / 2.0) / 4.0, relaxed", 1, [&] { return scaled(go_div, "2.0", go_div, "4.0"); },
       [&](const Operands& v) { return f(v, 0) / 2.0f / 4.0f; }, true, true, E::kRelaxedChangesSubnormals},
      {"(x / 3.0) * 0.5, relaxed", 1, [&] { return scaled(go_div, "3.0", go_mul, "0.5"); },
       [&](const Operands& v) { return f(v, 0) / 3.0f * 0.5f; }, true, true, E::kRelaxedChangesSubnormals},
      {"(x * 0.5) / 3.0, relaxed", 1, [&] { return scaled(go_mul, "0.5", go_div, "3.0"); },
       [&](const Operands& v) { return f(v, 0) * 0.5f / 3.0f; }, true, true, E::kRelaxedChangesSubnormals},
      {"(x * 3.0) * 2.0, relaxed", 1, [&] { return scaled(go_mul, "3.0", go_mul, "2.0"); },
       [&](const Operands& v) { return f(v, 0) * 3.0f * 2.0f; }, true, true, E::kExact},
      {"(x * 1.5) * 2.0, relaxed", 1, [&] { return scaled(go_mul, "1.5", go_mul, "2.0"); },
       [&](const Operands& v) { return f(v, 0) * 1.5f * 2.0f; }, true, true, E::kRelaxedChangesSubnormals},
  };
  for (const Rule& rule : rules) {
    Returned(rule.build());
    GoRewritePass pass(maker, rule.relaxed);
    EXPECT_EQ(pass.RewriteTree(ReturnedNow()), rule.fires) << rule.what;
    const GoExprCvm& now = *ReturnedNow();
    const bool isFloat = now.Type()->Size() == 4;
    size_t differing = 0, differingAboveSubnormals = 0;
    std::string first;
    for (const Operands& input : Inputs(rule.arity)) {
      if (Pattern(rule.host(input), isFloat) == Pattern(Evaluate(now, input), isFloat)) continue;
      ++differing;
      // A subnormal operand, or a result that is one (or rounds to zero).
      const double magnitude = std::fabs(rule.host(input));
      bool belowNormal = magnitude < std::numeric_limits<float>::min();
      for (double operand : input) belowNormal = belowNormal || std::fpclassify(operand) == FP_SUBNORMAL ||
                                                 std::fpclassify(static_cast<float>(operand)) == FP_SUBNORMAL;
      if (!belowNormal) ++differingAboveSubnormals;
      if (first.empty()) {
        std::ostringstream text;
        text.precision(9);
        for (double operand : input) text << operand << ' ';
        text << "-> host " << rule.host(input) << ", rewritten " << Evaluate(now, input);
        first = text.str();
      }
    }
    switch (rule.expect) {
    case E::kExact: EXPECT_EQ(differing, 0u) << rule.what << ": " << first; break;
    case E::kRelaxedChangesSubnormals:
      EXPECT_GT(differing, 0u) << rule.what;
      EXPECT_EQ(differingAboveSubnormals, 0u) << rule.what << ": " << first;
      break;
    case E::kRelaxedChangesRounding: EXPECT_GT(differing, 0u) << rule.what; break;
    }
  }
}

// What the widening rules leave: the operation in float over the operands themselves, and the
// negation of the float widened; a marked operand waits for relaxed floating point.
TEST_F(HostFloatRules, WidenedArithmeticIsDoneInTheNarrowType) {
  for (int i = 0; i < 2; ++i) variables_.push_back(Variable(single));
  Returned(ToFloat(Op(go_mul, wide, Widened(0), Op(go_mul, wide, Widened(1), Double("0.5")))));
  ASSERT_TRUE(GoRewritePass(maker, true).RewriteTree(ReturnedNow()));
  const GoExprCvm* product = ReturnedNow();
  EXPECT_EQ(product->Kind(), go_mul);
  EXPECT_TRUE(product->Type()->IsSame(single));
  EXPECT_EQ(product->Op1()->Kind(), go_load);
  EXPECT_EQ(product->Op2()->Kind(), go_mul);
  EXPECT_TRUE(product->Op2()->Op2()->Type()->IsSame(single));
  // A marked operand of the widened operation narrows only under relaxed floating point.
  for (bool relaxed : {false, true}) {
    GoExprCvm* marked = Widened(0);
    marked->SetMark();
    Returned(ToFloat(Op(go_add, wide, marked, Widened(1))));
    EXPECT_EQ(GoRewritePass(maker, relaxed).RewriteTree(ReturnedNow()), relaxed);
    EXPECT_EQ(ReturnedNow()->Kind(), relaxed ? go_add : go_convert);
  }
  Returned(maker.MakeBinary(go_negate, Widened(0), nullptr));
  ASSERT_TRUE(GoRewritePass(maker, false).RewriteTree(ReturnedNow()));
  EXPECT_EQ(ReturnedNow()->Kind(), go_convert);
  EXPECT_TRUE(ReturnedNow()->Type()->IsSame(wide));
  EXPECT_EQ(ReturnedNow()->Op1()->Kind(), go_negate);
  EXPECT_TRUE(ReturnedNow()->Op1()->Type()->IsSame(single));
}

}  // namespace
