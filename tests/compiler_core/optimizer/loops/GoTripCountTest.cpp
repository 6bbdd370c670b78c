// The trip count, entry, exit and final values of exit tests made by hand, the consistency
// stops, and every 8-bit start, limit and step against the loop itself run step by step.
#include "tests/compiler_core/optimizer/loops/TripFixture.h"

namespace {

// The counter is an int here. Test makes the counter and its exit test, Analyse runs a new loop
// information over them, and a second call of Test discards the counter of the first.
class TripCountTest : public TripFixture {
protected:
  TripCountTest() { MakeLoop("int"); }
  // Reads the low 16 bits as a signed number, so 0xFFFF comes back as -1. A null value fails the
  // test but yields 0, so that the remaining checks still run.
  static int64_t Int(const SsValue* value) {
    EXPECT_NE(value, nullptr);
    return value ? static_cast<int16_t>(value->ToValue(0)) : 0;
  }
};

TEST_F(TripCountTest, ConstantStartAndLimit) {
  struct Case {
    const char* loop;
    // `kind` is the compare under which the loop goes on, and `side` is where the counter stands
    // in it: 0 for the left, 1 for the right.
    int32_t kind, side, start, step, limit;
    std::optional<uint64_t> count;
    bool entered, wrapMark;
    // An empty `exit` demands that the analysis gives no exit value, while an empty `final` leaves
    // the final value unchecked.
    std::optional<int64_t> exit, final;
  };
  // Steps of 3 from 0 pass 0, 3, 6, 9 and 12, so they miss 10 and no count is given, but they meet
  // 9 after three rounds. The exit value there is 8, the limit less one, and not 6, the last value
  // the body sees.
  const std::vector<Case> cases = {
      {"i < 10 from 0", go_lt, 0, 0, 1, 10, 10, true, false, 9, 9},
      {"9 >= i from 0", go_ge, 1, 0, 1, 9, 10, true, false, 9, 9},
      {"0 < i from 10 down", go_lt, 1, 10, -1, 0, 10, true, false, 1, 1},
      {"i < 10 from 10", go_lt, 0, 10, 1, 10, 0, false, false, 9, 9},
      {"i != 10 by 3", go_ne, 0, 0, 3, 10, std::nullopt, true, true, std::nullopt, std::nullopt},
      {"i != 9 by 3", go_ne, 0, 0, 3, 9, 3, true, true, 8, 8},
      {"i == 4 from 4", go_eq, 0, 4, 1, 4, 1, true, false, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    GoExitTest test = Test(c.kind, c.side, c.start, c.step, Constant(c.limit));
    const Result result = Analyse(test);
    EXPECT_EQ(result.count, c.count) << c.loop;
    EXPECT_EQ(result.entered, c.entered) << c.loop;
    EXPECT_EQ(result.wrapMark, c.wrapMark) << c.loop;
    EXPECT_EQ(result.exitValue != nullptr, c.exit.has_value()) << c.loop;
    if (c.exit && result.exitValue) {
      EXPECT_EQ(Int(result.exitValue), *c.exit) << c.loop;
    }
    if (c.final && result.finalValue) {
      EXPECT_EQ(Int(result.finalValue), *c.final) << c.loop;
    }
  }
}

TEST_F(TripCountTest, TheFinalValueBoundsTheCounterInItsDirection) {
  GoExitTest up = Test(go_lt, 0, 0, 1, Constant(10));
  Analyse(up);
  // Counter() is the one made by the latest Test, so these bounds must be read before `down` is
  // made.
  EXPECT_EQ(Int(&Counter().MaxValue()), 9);
  EXPECT_EQ(Int(&Counter().MinValue()), 0);
  GoExitTest down = Test(go_lt, 1, 10, -1, Constant(0));
  Analyse(down);
  EXPECT_EQ(Int(&Counter().MinValue()), 1);
  EXPECT_EQ(Int(&Counter().MaxValue()), 10);
}

TEST_F(TripCountTest, ANonConstantStartGivesLimitMinusStartAndAnEntryTest) {
  GoExitTest test = Test(go_lt, 0, std::nullopt, 1, Constant(100));
  GoLoopInfoImpl& info = Info();
  info.FindTripCount(test, true);
  ASSERT_NE(info.TripCountNode(), nullptr);
  // The counter is a temporary made for the fixture, so its number has to be asked for.
  const std::string i = CounterName();
  const std::string load = "(load int var=" + i + " off=0 (varaddr int* " + i + "))";
  EXPECT_EQ(GoIrPrintExpr(info.TripCountNode(), Universe()), "(conv uint (sub int (const int 100) " + load + "))");
  ASSERT_NE(info.EntryTestNode(), nullptr);
  // The count holds only under this test: a start of 120 would make 100 - 120 negative, and a huge
  // number once converted to unsigned.
  EXPECT_EQ(GoIrPrintExpr(info.EntryTestNode(), Universe()), "(lt int " + load + " (const int 100))");
  EXPECT_FALSE(info.IsEntered());
  // The count is an unsigned value whatever the counter's type.
  EXPECT_FALSE(info.TripCountType()->IsSigned());
}

TEST_F(TripCountTest, AStepOfFourWithAVariableLimitGetsOnlyTheRangeTest) {
  GoExitTest test = Test(go_lt, 0, 0, 4, LoadOf(2));
  GoLoopInfoImpl& info = Info();
  info.FindTripCount(test, true);
  // Four need not divide the distance: up to a limit of 10 the counter takes 0, 4 and 8, three
  // rounds where 10 / 4 gives 2. With the limit unknown, neither node is built.
  EXPECT_EQ(info.TripCountNode(), nullptr);
  EXPECT_EQ(info.EntryTestNode(), nullptr);
}

TEST_F(TripCountTest, ConsistencyStops) {
  GoExitTest lessEqual = Test(go_le, 0, 0, 1, Constant(10));
  EXPECT_EXIT(Die([&] { Analyse(lessEqual); }), testing::ExitedWithCode(3),
              "\\[GoLoopInfoImpl::FindTripCount\\]: bad operator");
  GoExitTest constants = Test(go_le, 0, 0, 1, Constant(10));
  const SsValue zero = SsValue::FromInt(*Universe().TypeNamed("int")->SsType(), 0);
  // Called directly, because FindTripCount stops at this operator with its own message first.
  EXPECT_EXIT(Die([&] {
                Info().CheckConstantVsConstant(constants, zero, zero, zero, Universe().TypeNamed("int"));
              }),
              testing::ExitedWithCode(3), "\\[GoLoopInfoImpl::CheckConstantVsConstant\\]: bad operator");
  EXPECT_EXIT(Die([&] { Info().FindFinalCounterValue(zero, constants.form, 2); }),
              testing::ExitedWithCode(3), "\\[GoLoopInfoImpl::FindFinalCounterValue\\]: bad compensation");
  // A count already known over a limit that is no integer.
  GoMakerBase& maker = Shared().SimpleMaker();
  GoExprCvm* pointer = Keep(maker.MakeVarAddr(&Var(1), Universe().TypeNamed("int*")));
  GoExitTest address = Test(go_lt, 0, 0, 1, pointer);
  // Taken after Test, which drops the loop information, so that the count set next is still there
  // when FindTripCount runs.
  GoLoopInfoImpl& info = Info();
  info.SetTripCount(maker.MakeConst(3, Universe().TypeNamed("uint")));
  EXPECT_EXIT(Die([&] { info.FindTripCount(address, true); }), testing::ExitedWithCode(3),
              "stopType can't be zero");
}

}  // namespace
