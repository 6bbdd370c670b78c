// Branch and flag rewriting over functions of the IR text form: one round, the blocks after it
// compared with the text of the expected function.
#include "compiler_core/optimizer/branches/GoRewriteRound.h"
#include "compiler_core/optimizer/settings/GoOptimizeSettings.h"
#include "tests/compiler_core/optimizer/dataflow/DataFlowFixture.h"
#include "tests/compiler_core/optimizer/dataflow/FunctionLevel.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace {

using namespace ir_text;

// v1 x, v2 y, v3 t: ints; v4 p: int*; v5 a, v6 b: bools; v7 u: unsigned.
const std::string kX = Load(1);
const std::string kY = Load(2);
const std::string kA = "(load bool var=v5 off=0 (varaddr bool* v5))";
const std::string kB = "(load bool var=v6 off=0 (varaddr bool* v6))";
const std::string kU = "(load uint var=v7 off=0 (varaddr uint* v7))";
const std::string kThroughP = "(load int (load int* var=v4 off=0 (varaddr int** v4)))";

std::string C(int value) { return Const(value); }
std::string Op(const char* kind, const std::string& a, const std::string& b, const char* type = "int") {
  return std::string("(") + kind + " " + type + " " + a + " " + b + ")";
}
std::string StoreBool(int v, int value) {
  const std::string name = "v" + std::to_string(v);
  return "expr (store bool var=" + name + " off=0 (varaddr bool* " + name + ") (const bool " + std::to_string(value) +
         "))\n";
}
// if (test) goto L1; goto L2; L1: return 1; L2: return 2.
std::string Branch(const std::string& test, const std::string& taken = "L1", const std::string& other = "L2") {
  return kEnter + "jumpt " + taken + " " + test + "\njump " + other + "\nlabel L1\n" + Return(C(1)) + kLeave +
         "label L2\n" + Return(C(2)) + kLeave;
}
// Two tests in a row: the first goes to L1 or on to the second, which goes to `taken` or L3.
// The first test's targets may be given; the second block then stays as unreachable code.
std::string TwoTests(const std::string& first, const std::string& second, const std::string& taken = "L1",
                     const std::string& firstTaken = "L1", const std::string& firstOther = "L2") {
  return kEnter + "jumpt " + firstTaken + " " + first + "\njump " + firstOther + "\nlabel L2\njumpt " + taken + " " +
         second + "\njump L3\nlabel L1\n" + Return(C(1)) + kLeave + "label L3\n" + Return(C(3)) + kLeave;
}
// t = test ? 1 : 0 written with two flag blocks, then returned.
std::string Diamond(const std::string& test) {
  return kEnter + "jumpt L1 " + test + "\njump L2\nlabel L1\n" + Store(3, C(1)) + "jump L3\nlabel L2\n" +
         Store(3, C(0)) + "jump L3\nlabel L3\n" + Return(Load(3)) + kLeave;
}

class RewriteRound : public DataFlowFixture {
protected:
  RewriteRound() {
    Var(4, "int*");
    Var(5, "bool");
    Var(6, "bool");
    Var(7, "uint");
  }
  ~RewriteRound() override { Shared().AdoptDataFlow(nullptr); }
  std::string Run(const std::string& input, int32_t level = go_level_high, bool* result = nullptr) {
    GoTestSetFunctionLevel(level);
    Compute(input);
    Shared().AdoptDataFlow(flow.release());
    const bool again = GoRewriteRound::Run(Shared());
    if (result) *result = again;
    // Read again, so that the blocks no path reaches go and the labels are numbered afresh.
    const std::string text = Statements();
    Shared().AdoptDataFlow(nullptr);
    return Printed(text);
  }
  std::string Printed(const std::string& text) {
    Compute(text);
    return Statements();
  }
  // The function's statements without the block numbers, which count the blocks removed.
  static std::string Statements() {
    return std::regex_replace(GoIrPrintBlocks(Shared().Blocks().First(), GoIrNamerOf(Universe())),
                              std::regex("block [0-9]+\n"), "");
  }
};

TEST_F(RewriteRound, TestsAreTurnedIntoTestsAgainstZeroAndOfOneBit) {
  struct Case {
    const char* what;
    std::string before;
    std::string after;
  };
  const std::string bit = Op("and", kX, C(4));
  const std::string shifted = Op("and", kX, "(shl int (const int 1) " + kY + ")");
  const std::string top = Op("shr", kU, "(const uint 15)", "uint");
  const Case cases[] = {
      {"x == 3", Branch(Op("eq", kX, C(3))), Branch(Op("ne", kX, C(3)), "L2", "L1")},
      {"b != 1", Branch(Op("ne", kA, "(const bool 1)", "bool")),
       Branch(Op("ne", kA, "(const bool 0)", "bool"), "L2", "L1")},
      {"(x & 4) != 4", Branch(Op("ne", bit, C(4))), Branch(Op("ne", bit, C(0)), "L2", "L1")},
      {"(x & 4) == 4, both rules", Branch(Op("eq", bit, C(4))), Branch(Op("ne", bit, C(0)))},
      {"(x & (1 << y)) != 0", Branch(Op("ne", shifted, C(0))),
       Branch(Op("ne", Op("and", Op("shr", kX, kY), C(1)), C(0)))},
      {"(u >> 15) != 1 with u unsigned", Branch(Op("ne", top, "(const uint 1)", "uint")),
       Branch(Op("ne", top, "(const uint 0)", "uint"), "L2", "L1")},
      // A sum of two exact bits is nonzero when either is.
      {"((x & 1) + (y & 1)) != 0", Branch(Op("ne", Op("add", Op("and", kX, C(1)), Op("and", kY, C(1))), C(0))),
       Branch("(ne bool (or bool (conv bool flag=1 " + Op("and", kX, C(1)) + ") (conv bool flag=1 " +
              Op("and", kY, C(1)) + ")) (const bool 0))")},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.before), Printed(c.after)) << c.what;
}

// Shapes whose value is not 0 or 1, or whose truth is not that of the parts, keep their test.
TEST_F(RewriteRound, TestsOfValuesThatAreNotTruthValuesStay) {
  const std::string sign = "(const int -32768)";
  const std::string texts[] = {
      // (x & 0x8000) >> 15 of a signed x is -1 when the bit is set: != 1 holds for it.
      Branch(Op("ne", Op("shr", Op("and", kX, sign), C(15)), C(1))),
      // 0x8000 + 0x8000 wraps to zero.
      Branch(Op("ne", Op("add", Op("and", kX, sign), Op("and", kY, sign)), C(0))),
      // (x & 256) * (y & 256) wraps to zero in a 16-bit int when both bits are set.
      Branch(Op("ne", Op("mul", Op("and", kX, C(256)), Op("and", kY, C(256))), C(0))),
  };
  for (const std::string& text : texts) EXPECT_EQ(Run(text), Printed(text)) << text;
}

TEST_F(RewriteRound, AFlagDiamondBecomesOneAssignment) {
  bool again = true;
  const std::string after = kEnter + "jump L2\nlabel L2\n" + Store(3, Op("and", kX, C(1))) + "jump L3\nlabel L3\n" +
                            Return(Load(3)) + kLeave;
  EXPECT_EQ(Run(Diamond(Op("ne", Op("and", kX, C(1)), C(0))), go_level_high, &again), Printed(after));
  // The round asks for another one, to see the flag's new readers.
  EXPECT_TRUE(again);
  // A complement of an integer is nonzero for 0 and 1 alike: no truth value to store.
  const std::string complement = Diamond(Op("ne", "(not int " + kX + ")", C(0)));
  EXPECT_EQ(Run(complement), Printed(complement));
  // A store of one byte at t's address leaves the other byte: t is not set to 0 on that arm.
  const std::string whole = Store(3, C(0));
  std::string narrow = Diamond(Op("ne", Op("and", kX, C(1)), C(0)));
  narrow.replace(narrow.find(whole), whole.size(),
                 "expr (store uchar var=v3 off=0 (varaddr uchar* v3) (const uchar 0))\n");
  EXPECT_EQ(Run(narrow), Printed(narrow));
}

// A flag set from a compare of two values is the compare's truth; stored from the other arm,
// the inverse compare's. A compare that calls stays behind its branch.
TEST_F(RewriteRound, AFlagDiamondOnACompareOfTwoValuesStoresTheCompare) {
  auto stored = [](const std::string& truth) {
    return kEnter + "jump L2\nlabel L2\n" + Store(3, "(conv int (conv bool flag=1 " + truth + "))") +
           "jump L3\nlabel L3\n" + Return(Load(3)) + kLeave;
  };
  EXPECT_EQ(Run(Diamond(Op("lt", kX, kY))), Printed(stored(Op("lt", kX, kY))));
  std::string inverse = Diamond(Op("lt", kX, kY));
  const std::string one = Store(3, C(1)), zero = Store(3, C(0));
  inverse.replace(inverse.find(one), one.size(), zero);
  inverse.replace(inverse.rfind(zero), zero.size(), one);
  EXPECT_EQ(Run(inverse), Printed(stored(Op("ge", kX, kY))));
  const std::string calls = Diamond(Op("lt", "(fcall int (funcaddr int* g) (argend void))", kY));
  EXPECT_EQ(Run(calls), Printed(calls));
}

TEST_F(RewriteRound, TwoBitTestsOfOneLoadBecomeOne) {
  const std::string first = Op("ne", Op("and", kX, C(1)), C(0));
  const std::string second = Op("ne", Op("and", kX, C(2)), C(0));
  const std::string merged = Op("ne", Op("and", kX, C(3)), C(0));
  EXPECT_EQ(Run(TwoTests(first, second)), Printed(TwoTests(merged, second, "L1", "L1", "L3")));
  // Masks that overlap stay two tests.
  const std::string text = TwoTests(first, Op("ne", Op("and", kX, C(3)), C(0)));
  EXPECT_EQ(Run(text), Printed(text));
}

TEST_F(RewriteRound, TwoBoundsBecomeOneUnsignedRangeTest) {
  const std::string text = TwoTests(Op("lt", kX, C(10)), Op("ge", kX, C(20)));
  const std::string range = "(lt uint (sub uint (conv uint " + kX + ") (const uint 10)) (const uint 10))";
  EXPECT_EQ(Run(text), Printed(TwoTests(range, Op("ge", kX, C(20)), "L1", "L3", "L1")));
  // x >= 20 to L1, else x >= 10 to L3, else L1: 10 <= x < 20 is the second test's taken side.
  const std::string above = kEnter + "jumpt L1 " + Op("ge", kX, C(20)) + "\njump L2\nlabel L2\njumpt L3 " +
                            Op("ge", kX, C(10)) + "\njump L1\nlabel L1\n" + Return(C(1)) + kLeave + "label L3\n" +
                            Return(C(3)) + kLeave;
  EXPECT_EQ(Run(above), Printed(TwoTests(range, Op("ge", kX, C(10)), "L1", "L3", "L1")));
  // Range fusion and chain folding are not for the lowest level.
  EXPECT_EQ(Run(text, go_level_none), Printed(text));
  // Bounds in the wrong order leave no range between them.
  const std::string empty = TwoTests(Op("lt", kX, C(20)), Op("ge", kX, C(10)));
  EXPECT_EQ(Run(empty), Printed(empty));
}

// if (x & 1) if (y & 1) goto L1: one test of both truths; not when the second reads memory
// the first does not, or calls.
TEST_F(RewriteRound, NestedTestsMergeOnlyWhenTheSecondMayRunEarly) {
  auto nested = [](const std::string& second) {
    return kEnter + "jumpt L2 " + Op("ne", Op("and", kX, C(1)), C(0)) + "\njump L3\nlabel L2\njumpt L1 " + second +
           "\njump L3\nlabel L1\n" + Return(C(1)) + kLeave + "label L3\n" + Return(C(3)) + kLeave;
  };
  const std::string both = "(ne bool (and bool (conv bool flag=1 " + Op("and", kX, C(1)) + ") (conv bool flag=1 " +
                           Op("and", kY, C(1)) + ")) (const bool 0))";
  EXPECT_EQ(Run(nested(Op("ne", Op("and", kY, C(1)), C(0)))),
            Printed(kEnter + "jumpt L1 " + both + "\njump L3\nlabel L1\n" + Return(C(1)) + kLeave + "label L3\n" +
                    Return(C(3)) + kLeave));
  const std::string call = "(fcall int (funcaddr int* g) (argend void))";
  for (const std::string& reader : {kThroughP, call}) {
    const std::string text = nested(Op("ne", Op("and", reader, C(1)), C(0)));
    EXPECT_EQ(Run(text), Printed(text)) << reader;
  }
}

// a = x < 3; b = y < 5; if (a & b) ...: the paths that set a flag to 0 go straight to the
// false side, when neither flag is read after the test.
TEST_F(RewriteRound, AChainOfFlagsIsFolded) {
  auto chain = [](const std::string& firstOther, const std::string& secondOther, const std::string& tail) {
    return kEnter + "jumpt L1 " + Op("lt", kX, C(3)) + "\njump " + firstOther + "\nlabel L1\n" + StoreBool(5, 1) +
           "jump L3\nlabel L2\n" + StoreBool(5, 0) + "jump L3\nlabel L3\njumpt L4 " + Op("lt", kY, C(5)) +
           "\njump " + secondOther + "\nlabel L4\n" + StoreBool(6, 1) + "jump L6\nlabel L5\n" + StoreBool(6, 0) +
           "jump L6\nlabel L6\njumpt L7 (ne bool (and bool " + kA + " " + kB + ") (const bool 0))\njump L8\n" +
           "label L7\n" + Return(C(1)) + kLeave + "label L8\n" + tail + kLeave;
  };
  EXPECT_EQ(Run(chain("L2", "L5", Return(C(0)))), Printed(chain("L8", "L8", Return(C(0)))));
  // Not at the lowest level.
  const std::string unfolded = chain("L2", "L5", Return(C(0)));
  EXPECT_EQ(Run(unfolded, go_level_none), Printed(unfolded));
  // A flag read after the test must still be set on every path.
  const std::string read = chain("L2", "L5", Return("(conv int flag=1 " + kA + ")"));
  EXPECT_EQ(Run(read), Printed(read));
}

}  // namespace
