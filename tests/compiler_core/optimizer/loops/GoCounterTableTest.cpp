// The loop scan's counters and recorded loads, and the counter table's forms of expressions
// over a counting loop written in the IR text form.
#include "tests/compiler_core/optimizer/loops/LoopFixture.h"

namespace {

using namespace loop_text;

// v1 counts from 0 while below 10; v3 is a value set before the loop (invariant).
std::string CountingLoop(const std::string& body, const std::string& step = Store(1, Op("add", Load(1), Const(1)))) {
  return HeadTestedLoop(Store(1, Const(0)) + Store(3, Const(7)), Op("ge", Load(1), Const(10)), body, step);
}

class CounterTableTest : public LoopFixture {
protected:
  static int64_t Int(const SsValue* value) {
    EXPECT_NE(value, nullptr);
    return value ? static_cast<int64_t>(value->ToValue(0)) : 0;
  }
};

TEST_F(CounterTableTest, TheCounterOfACountingLoopAddsOne) {
  Analyse(CountingLoop(""));
  GoLoopCounter* i = CounterOf(1);
  ASSERT_NE(i, nullptr);
  EXPECT_TRUE(i->IsValid());
  EXPECT_TRUE(i->HasStep());
  EXPECT_EQ(static_cast<int16_t>(i->Step().ToValue(0)), 1);
  // The start value reaches the loop from one place.
  EXPECT_NE(i->Definition(), nullptr);
  EXPECT_EQ(CounterOf(3), nullptr);
}

TEST_F(CounterTableTest, ANonLinearUpdateKeepsTheCounterButMarksItUnusable) {
  Analyse(CountingLoop("", Store(1, Op("mul", Load(1), Load(1)))));
  GoLoopCounter* i = CounterOf(1);
  ASSERT_NE(i, nullptr);
  EXPECT_FALSE(i->IsValid());
}

TEST_F(CounterTableTest, APhiAtAJoinInsideTheLoopMakesNoCounter) {
  // The body stores v2 on both arms of a branch, so v2 merges at the join, not at the header.
  const std::string body = "jumpt L4 " + Op("lt", Load(1), Const(5)) + "\njump L5\nlabel L4\n" +
                           Store(2, Const(1)) + "jump L6\nlabel L5\n" + Store(2, Const(2)) + "jump L6\nlabel L6\n" +
                           Store(4, Load(2));
  Analyse(CountingLoop(body));
  EXPECT_NE(CounterOf(1), nullptr);
  EXPECT_EQ(CounterOf(2), nullptr);
}

TEST_F(CounterTableTest, FormsOfExpressionsOverTheCounter) {
  // Each body statement stores one expression over i into v4; the table answers for the
  // stored value. 0 in `factor` means the analysis must fail.
  struct Case {
    std::string value;
    bool symbolic;
    int factor;
    uint8_t flags;
  };
  const std::string i = Load(1);
  const std::vector<Case> cases = {
      {Op("mul", i, Const(4)), false, 4, 0},
      {Op("mul", Const(4), i), false, 0, 0},
      {Op("mul", Const(4), i), true, -2, GoLinearForm::kSymbolic | GoLinearForm::kNotLinear},
      {Op("shl", i, Const(2)), false, 4, 0},
      {Op("sub", Load(3), i), false, -1, GoLinearForm::kNotLinear},
      {Op("add", i, Const(3)), false, 1, 0},
      {Op("mul", i, Const(0)), false, 0, 0},
      {"(neg int " + i + " _)", false, -1, 0},
      {"(conv int " + i + " _)", false, 0, 0},
      {Load(3), false, 0, 0},
  };
  std::string body;
  for (const Case& c : cases) body += Store(4, c.value);
  Analyse(CountingLoop(body));
  for (size_t n = 0; n < cases.size(); ++n) {
    const Case& c = cases[n];
    const GoExprCvm* value = Find(go_store, static_cast<int>(n), 4)->Op2();
    GoLinearForm form;
    const bool found = FormOf(value, form, c.symbolic);
    EXPECT_EQ(found, c.factor != 0) << c.value;
    if (!found) continue;
    EXPECT_EQ(form.Counter(), CounterOf(1)) << c.value;
    EXPECT_EQ(form.Flags() & (GoLinearForm::kSymbolic | GoLinearForm::kNotLinear), c.flags) << c.value;
    if (c.factor > 1 || c.factor == -1) {
      EXPECT_EQ(static_cast<int16_t>(Int(form.Factor())), c.factor) << c.value;
    }
  }
}

TEST_F(CounterTableTest, AWideningConversionNarrowsTheBoundsToTheOperandsType) {
  Analyse(CountingLoop(Store(4, "(conv long " + Load(1) + " _)", "long")));
  GoLinearForm form;
  ASSERT_TRUE(FormOf(Find(go_store, 0, 4)->Op2(), form));
  ASSERT_TRUE(form.HasBounds());
  EXPECT_EQ(static_cast<int32_t>(form.MaxValue()->ToValue(0)), 32767);
  EXPECT_EQ(static_cast<int32_t>(form.MinValue()->ToValue(0)), -32768);
  EXPECT_TRUE(form.IsConverted());
}

TEST_F(CounterTableTest, AShiftUnderAConversionShiftsTheBoundsBack) {
  // The operand of (long)(i << 2) must stay within a quarter of int's range to be exact.
  Analyse(CountingLoop(Store(4, "(conv long " + Op("shl", Load(1), Const(2)) + " _)", "long")));
  GoLinearForm form;
  ASSERT_TRUE(FormOf(Find(go_store, 0, 4)->Op2(), form));
  EXPECT_EQ(Int(form.Factor()), 4);
  ASSERT_TRUE(form.HasBounds());
  EXPECT_EQ(static_cast<int32_t>(form.MaxValue()->ToValue(0)), 8191);
  EXPECT_EQ(static_cast<int32_t>(form.MinValue()->ToValue(0)), -8192);
}

TEST_F(CounterTableTest, BoundsUnderAConversionFollowOnlyAKnownOffset) {
  // Under a conversion that must stay exact the bounds are those of the counter beneath:
  // (long)(i - 3) holds while i - 3 is an int, so they move up by 3, and through v5 = i + 1
  // down by 1. A negated counter, a run-time offset or a copy with a factor they cannot
  // follow. A byte's 253 is -3 to the bounds but 253 once widened: no form; a byte's 3 is.
  struct Case {
    std::string value;
    std::string type;
    bool found;
    int32_t minimum;
    int32_t maximum;
  };
  const std::string i = Load(1);
  const std::string byteOfI = "(conv uchar " + i + " _)";
  const std::vector<Case> cases = {
      {"(conv long " + Op("sub", i, Const(3)) + " _)", "long", true, -32765, 32767},
      {"(conv long " + Op("sub", Load(3), i) + " _)", "long", false, 0, 0},
      {"(conv long " + Op("add", i, Load(3)) + " _)", "long", false, 0, 0},
      {"(conv long " + Load(5) + " _)", "long", true, -32768, 32766},
      {"(conv long " + Load(6) + " _)", "long", false, 0, 0},
      {"(conv int " + Op("add", byteOfI, Const(253, "uchar"), "uchar") + " _)", "int", false, 0, 0},
      {"(conv int " + Op("add", byteOfI, Const(3, "uchar"), "uchar") + " _)", "int", true, 0, 252},
  };
  std::string body = Store(5, Op("add", i, Const(1))) + Store(6, Op("mul", i, Const(2)));
  for (const Case& c : cases) body += Store(4, c.value, c.type);
  Analyse(CountingLoop(body));
  for (size_t n = 0; n < cases.size(); ++n) {
    const Case& c = cases[n];
    GoLinearForm form;
    const bool found = FormOf(Find(go_store, static_cast<int>(n), 4)->Op2(), form);
    EXPECT_EQ(found, c.found) << c.value;
    if (!found || !c.found) continue;
    ASSERT_TRUE(form.HasBounds()) << c.value;
    EXPECT_EQ(static_cast<int32_t>(form.MinValue()->ToValue(0)), c.minimum) << c.value;
    EXPECT_EQ(static_cast<int32_t>(form.MaxValue()->ToValue(0)), c.maximum) << c.value;
  }
}

TEST_F(CounterTableTest, LoadsOutsideTheVariableAreNotRegistered) {
  const std::string body = Store(4, Load(3, "int", 0)) + Store(4, Load(3, "int", -2)) + Store(4, Load(3, "int", 2));
  GoLoopAnalysis& loops = Analyse(CountingLoop(body));
  EXPECT_NE(loops.Lookup(Find(go_load, 0, 3)), nullptr);
  EXPECT_EQ(loops.Expressions()->Recorded(Find(go_load, 1, 3)), nullptr);
  EXPECT_EQ(loops.Expressions()->Recorded(Find(go_load, 2, 3)), nullptr);
  // A load of the invariant is recorded with a loop that holds the whole counting loop.
  GoLoop* region = loops.Lookup(Find(go_load, 0, 3));
  EXPECT_EQ(region, Shared().ControlFlow()->LoopTree());
  EXPECT_NE(loops.LoadInfo(Find(go_load, 0, 3)), nullptr);
}

TEST_F(CounterTableTest, LoadInfoAnswersOnlyForLoads) {
  GoLoopAnalysis& loops = Analyse(CountingLoop(Store(4, Op("add", Load(3), Const(1)))));
  const GoExprCvm* sum = Find(go_store, 0, 4)->Op2();
  EXPECT_EQ(loops.LoadInfo(sum), nullptr);
  EXPECT_EQ(loops.LoadInfo(Find(go_const, 0)), nullptr);
  EXPECT_NE(loops.LoadInfo(sum->Op1()), nullptr);
}

}  // namespace
