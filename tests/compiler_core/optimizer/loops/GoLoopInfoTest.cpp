// Loop information built for loops of the IR text form: which exits count, where the trip
// count comes from, the bound, and the value ranges of starts and limits.
#include "compiler_core/optimizer/loops/GoLoopCounter.h"
#include "compiler_core/optimizer/loops/GoLoopInfoImpl.h"
#include "tests/compiler_core/optimizer/loops/LoopFixture.h"

namespace {

using namespace loop_text;

class LoopInfoTest : public LoopFixture {
protected:
  ~LoopInfoTest() override { GoDetachLoopInformation(Shared().ControlFlow() ? Shared().ControlFlow()->LoopTree() : nullptr); }
  // The information of the function's first loop.
  GoLoopInfoImpl& Info(const std::string& text) {
    Analyse(text);
    GoLoop* root = Shared().ControlFlow()->LoopTree();
    GoAttachLoopInformation(root, analysis.get(), Shared(), nullptr);
    EXPECT_NE(root->FirstChild(), nullptr);
    return *static_cast<GoLoopInfoImpl*>(root->FirstChild()->Attachment());
  }
  static int64_t Int(const SsValue& value) { return static_cast<int16_t>(value.ToValue(0)); }
  static int64_t Unsigned(const SsValue& value) { return static_cast<uint16_t>(value.ToValue(0)); }
};

const std::string kStep = Store(1, Op("add", Load(1), Const(1)));

TEST_F(LoopInfoTest, ALoopWithoutExitArcsHasNoTripCount) {
  GoLoopInfoImpl& info = Info("enter\n" + Store(1, Const(0)) + "jump L1\nlabel L1\n" + kStep + "jump L1\n");
  EXPECT_EQ(info.ExitCount(), 0);
  EXPECT_EQ(info.TripCountNode(), nullptr);
}

TEST_F(LoopInfoTest, AnExitThatDoesNotDominateTheBackArcGivesNoCount) {
  // The counter test sits in an arm that the latch can be reached around.
  const std::string text = "enter\n" + Store(1, Const(0)) + "jump L1\nlabel L1\njumpt L2 " + Op("lt", Load(2), Const(5)) +
                           "\njump L3\nlabel L2\njumpt L9 " + Op("ge", Load(1), Const(10)) +
                           "\njump L3\nlabel L3\n" + kStep + "jump L1\nlabel L9\nleave 2\n";
  GoLoopInfoImpl& info = Info(text);
  EXPECT_EQ(info.ExitCount(), 1);
  EXPECT_EQ(info.TripCountNode(), nullptr);
}

TEST_F(LoopInfoTest, TheHeaderTestGivesTheCountWhenTheLoopHasMoreExits) {
  const auto loop = [](const std::string& secondExit) {
    return "enter\n" + Store(1, Const(0)) + "jump L1\nlabel L1\njumpt L9 " + Op("ge", Load(1), Const(10)) +
           "\njump L2\nlabel L2\njumpt " + secondExit + " " + Op("ne", Load(2), Const(0)) + "\njump L3\nlabel L3\n" +
           kStep + "jump L1\nlabel L8 flag=1\nleave 2\nlabel L9\nleave 2\n";
  };
  GoLoopInfoImpl& two = Info(loop("L9"));
  EXPECT_EQ(two.ExitCount(), 2);
  EXPECT_TRUE(two.HasTripCount());
  EXPECT_EQ(two.ConstantTripCount(), 10u);
  EXPECT_TRUE(two.IsEntered());
  GoDetachLoopInformation(Shared().ControlFlow()->LoopTree());

  // The second exit goes to a flagged label: one counted exit, the count only for TripCount.
  GoLoopInfoImpl& flagged = Info(loop("L8"));
  EXPECT_EQ(flagged.ExitCount(), 1);
  EXPECT_EQ(flagged.FlaggedExitCount(), 1);
  std::unique_ptr<GoExprCvm> count(flagged.TripCount());
  EXPECT_NE(count, nullptr);
  EXPECT_EQ(flagged.SingleExitTripCount(), nullptr);
}

TEST_F(LoopInfoTest, TheSmallerBoundStays) {
  GoLoopInfoImpl& info = Info("enter\n" + Store(1, Const(0)) + "jump L1\nlabel L1\n" + kStep + "jump L1\n");
  EXPECT_FALSE(info.HasTripBound());
  info.NoteTripBound(3);
  info.NoteTripBound(5);
  EXPECT_EQ(info.TripBound(), 3u);
}

// A loop over v1 entered through a test of v3 against a constant before it; the load of v3
// in the loop, stored into v4, is asked for its range. Unsigned, v9 and v10 take their places:
// a serial keeps its type from case to case.
int Tested(const std::string& type) { return type == "uint" ? 9 : 3; }
int Stored(const std::string& type) { return type == "uint" ? 10 : 4; }
std::string Guarded(const std::string& test, bool onTrue, const std::string& type = "int") {
  const std::string enter = onTrue ? "jumpt L7 " + test + "\njump L9\n" : "jumpt L9 " + test + "\njump L7\n";
  return "enter\n" + enter + "label L7\n" + Store(1, Const(0)) + "jump L1\nlabel L1\njumpt L9 " +
         Op("ge", Load(1), Const(10)) + "\njump L2\nlabel L2\n" + Store(Stored(type), Load(Tested(type), type), type) + kStep +
         "jump L1\nlabel L9\nleave 2\n";
}

TEST_F(LoopInfoTest, ATestBeforeTheLoopNarrowsTheRange) {
  struct Case {
    std::string test;
    bool onTrue;
    std::string type;
    int64_t minimum, maximum;
  };
  const std::vector<Case> cases = {
      {Op("lt", Load(3), Const(10)), true, "int", -32768, 9},
      {Op("lt", Load(3), Const(10)), false, "int", 10, 32767},
      {Op("ne", Load(9, "uint"), Const(0, "uint"), "uint"), true, "uint", 1, 65535},
      {Op("ne", Load(3), Const(0)), true, "int", -32768, 32767},
      {Op("eq", Load(3), Const(4)), true, "int", 4, 4},
  };
  for (const Case& c : cases) {
    GoLoopInfoImpl& info = Info(Guarded(c.test, c.onTrue, c.type));
    PaType* type = Universe().TypeNamed(c.type);
    SsValue minimum = SsValue::Zero(*type->SsType()), maximum = minimum;
    info.Range(Find(go_store, 0, Stored(c.type))->Op2(), minimum, maximum, type, true);
    const bool isSigned = type->IsSigned();
    EXPECT_EQ(isSigned ? Int(minimum) : Unsigned(minimum), c.minimum) << c.test << " " << c.onTrue;
    EXPECT_EQ(isSigned ? Int(maximum) : Unsigned(maximum), c.maximum) << c.test << " " << c.onTrue;
    GoDetachLoopInformation(Shared().ControlFlow()->LoopTree());
  }
}

TEST_F(LoopInfoTest, RangesOfArithmeticAndConversions) {
  // Each case is stored into v4 in the loop's body; its range is asked in int (or uint).
  struct Case {
    std::string value;
    std::string type;
    int64_t minimum, maximum;
  };
  const std::string byte = "(conv int " + Load(5, "uchar") + " _)";
  const std::vector<Case> cases = {
      {Op("add", Load(3), Load(6)), "int", -32768, 32767},
      {byte, "int", 0, 255},
      {Op("and", byte, Const(15)), "int", 0, 15},
      {Op("sub", byte, Const(5)), "int", -5, 250},
      {"(conv uint " + Op("sub", Op("and", byte, Const(10)), Const(5)) + " _)", "uint", 0, 65535},
      {"(conv int " + Op("and", Load(5, "uchar"), Const(7, "uchar"), "uchar") + " _)", "int", 0, 7},
  };
  std::string body;
  for (const Case& c : cases) body += Store(4, c.value, c.type);
  GoLoopInfoImpl& info = Info("enter\n" + Store(1, Const(0)) + "jump L1\nlabel L1\njumpt L9 " +
                              Op("ge", Load(1), Const(10)) + "\njump L2\nlabel L2\n" + body + kStep +
                              "jump L1\nlabel L9\nleave 2\n");
  for (size_t n = 0; n < cases.size(); ++n) {
    const Case& c = cases[n];
    PaType* type = Universe().TypeNamed(c.type);
    SsValue minimum = SsValue::Zero(*type->SsType()), maximum = minimum;
    info.Range(Find(go_store, static_cast<int>(n), 4)->Op2(), minimum, maximum, type, false);
    const bool isSigned = type->IsSigned();
    EXPECT_EQ(isSigned ? Int(minimum) : Unsigned(minimum), c.minimum) << c.value;
    EXPECT_EQ(isSigned ? Int(maximum) : Unsigned(maximum), c.maximum) << c.value;
  }
}

TEST_F(LoopInfoTest, TheBoundCountsFromTheTestedValue) {
  // v1 starts at 1 and the test reads v1 plus an offset against v2 & 1 (0 or 1).
  struct Case {
    int offset;
    bool bounded;
    uint32_t bound;
    bool entered;
  };
  const std::vector<Case> cases = {
      {-1, true, 1, false},  // goes on once when v2 is odd
      {0, true, 0, false},   // never goes on
      {-2, true, 2, true},   // the first test always goes on
  };
  for (const Case& c : cases) {
    const std::string tested = c.offset ? Op("add", Load(1), Const(c.offset)) : Load(1);
    GoLoopInfoImpl& info = Info(HeadTestedLoop(Store(1, Const(1)), Op("ge", tested, Op("and", Load(2), Const(1))), "",
                                               kStep));
    EXPECT_EQ(info.HasTripBound(), c.bounded) << c.offset;
    if (c.bounded) {
      EXPECT_EQ(info.TripBound(), c.bound) << c.offset;
    }
    EXPECT_EQ(info.IsEntered(), c.entered) << c.offset;
    GoDetachLoopInformation(Shared().ControlFlow()->LoopTree());
  }
}

TEST_F(LoopInfoTest, TheCounterReachesItsStartAndOneStepPastTheTestBeforeIt) {
  // v1 from a start to a limit; the largest value the loop's code sees. A test first in the
  // header bounds the counter by the last value passing it; code before the test sees the start
  // and the value one step past that.
  const std::string use = Store(2, Load(1));
  const auto codeFirst = [&](int start, const std::string& exitTest) {
    return "enter\n" + Store(1, Const(start)) + "jump L1\nlabel L1\n" + use + "jumpt L3 " + exitTest +
           "\njump L2\nlabel L2\n" + kStep + "jump L1\nlabel L3\nleave 2\n";
  };
  const auto bottom = [&](int start, const std::string& goOn) {
    return "enter\n" + Store(1, Const(start)) + "jump L1\nlabel L1\n" + use + kStep + "jumpt L1 " + goOn +
           "\njump L3\nlabel L3\nleave 2\n";
  };
  const std::string limit = Op("add", Op("and", Load(3), Const(7)), Const(1));
  struct Case {
    const char* what;
    std::string text;
    int64_t reached;  // the counter's largest value in the loop
    bool exact;       // the range's maximum is that value
  };
  const std::vector<Case> cases = {
      {"head test", HeadTestedLoop(Store(1, Const(0)), Op("ge", Load(1), Const(10)), use, kStep), 9, true},
      {"code before the test", codeFirst(0, Op("ge", Load(1), Const(5))), 5, false},
      {"code before a test that never goes on", codeFirst(300, Op("ge", Load(1), limit)), 300, false},
      {"bottom test, a count of none", bottom(0, Op("lt", Load(1), Const(1))), 0, false},
      {"bottom test, a limit of 1 ... 8", bottom(0, Op("lt", Load(1), limit)), 7, false},
  };
  for (const Case& c : cases) {
    GoLoopInfoImpl& info = Info(c.text);
    ASSERT_NE(info.TripCounter(), nullptr) << c.what;
    const int64_t maximum = Int(info.TripCounter()->MaxValue());
    EXPECT_GE(maximum, c.reached) << c.what;
    if (c.exact) {
      EXPECT_EQ(maximum, c.reached) << c.what;
    }
    GoDetachLoopInformation(Shared().ControlFlow()->LoopTree());
  }
}

TEST_F(LoopInfoTest, ATestOfTheCounterNarrowedToAByteGivesNoCount) {
  // v1 from 130 tested as a byte: 130 is -126 as a signed char, so the loop runs 226 times,
  // not the none its start says; widened, the same test counts.
  const auto loop = [](const std::string& tested, const std::string& type) {
    return HeadTestedLoop(Store(1, Const(130)), Op("ge", tested, Const(100, type), type), "", kStep);
  };
  GoLoopInfoImpl& narrowed = Info(loop("(conv int (conv schar " + Load(1) + " _) _)", "int"));
  EXPECT_EQ(narrowed.TripCountNode(), nullptr);
  EXPECT_FALSE(narrowed.HasTripBound());
  GoDetachLoopInformation(Shared().ControlFlow()->LoopTree());
  GoLoopInfoImpl& widened = Info(loop("(conv long " + Load(1) + " _)", "long"));
  EXPECT_NE(widened.TripCountNode(), nullptr);
  GoDetachLoopInformation(Shared().ControlFlow()->LoopTree());
}

TEST_F(LoopInfoTest, ACounterBelongsToTheLoopAtWhoseHeadItsPhiStands) {
  // A step by a constant makes a counter; a doubling does not.
  EXPECT_TRUE(Info(HeadTestedLoop(Store(1, Const(0)), Op("ge", Load(1), Const(10)), "", kStep)).HasCounter());
  GoDetachLoopInformation(Shared().ControlFlow()->LoopTree());
  const std::string doubling = Store(1, Op("mul", Load(1), Const(2)));
  EXPECT_FALSE(Info(HeadTestedLoop(Store(1, Const(1)), Op("ge", Load(1), Const(100)), "", doubling)).HasCounter());
  GoDetachLoopInformation(Shared().ControlFlow()->LoopTree());

  // v1 steps in the inner loop and again in the outer latch: a counter of the inner loop only;
  // v3 starts afresh in every outer iteration and counts the inner loop alone.
  const std::string nest = "enter\n" + Store(1, Const(0)) + "jump L1\nlabel L1\njumpt L9 " +
                           Op("ge", Load(1), Const(100)) + "\njump L2\nlabel L2\n" + Store(3, Const(0)) +
                           "jump L4\nlabel L4\njumpt L6 " + Op("ge", Load(3), Const(5)) + "\njump L5\nlabel L5\n" +
                           Store(3, Op("add", Load(3), Const(1))) + kStep + "jump L4\nlabel L6\n" +
                           Store(1, Op("add", Load(1), Const(2))) + "jump L1\nlabel L9\nleave 2\n";
  GoLoopInfoImpl& outer = Info(nest);
  ASSERT_NE(outer.Loop()->FirstChild(), nullptr);
  const auto& inner = *static_cast<GoLoopInfoImpl*>(outer.Loop()->FirstChild()->Attachment());
  EXPECT_FALSE(outer.HasCounter());
  EXPECT_TRUE(inner.HasCounter());
  GoDetachLoopInformation(Shared().ControlFlow()->LoopTree());
}

// Three counted loops over v1, v3 and v5, one inside the other; the innermost body stores
// what the case gives into v7. A form over a counter reaches an inner loop, and every loop
// between, only where a load in it is one.
TEST_F(LoopInfoTest, CounterFormsReachTheInnerLoopsThatLoadThem) {
  const auto nest = [](const std::string& innermost) {
    return "enter\n" + Store(1, Const(0)) + "jump L1\nlabel L1\njumpt L9 " + Op("ge", Load(1), Const(100)) +
           "\njump L2\nlabel L2\n" + Store(3, Const(0)) + "jump L3\nlabel L3\njumpt L8 " +
           Op("ge", Load(3), Const(5)) + "\njump L4\nlabel L4\n" + Store(5, Const(0)) +
           "jump L5\nlabel L5\njumpt L7 " + Op("ge", Load(5), Const(4)) + "\njump L6\nlabel L6\n" +
           Store(7, innermost) + Store(5, Op("add", Load(5), Const(1))) + "jump L5\nlabel L7\n" +
           Store(3, Op("add", Load(3), Const(1))) + "jump L3\nlabel L8\n" + kStep +
           "jump L1\nlabel L9\nleave 2\n";
  };
  const struct {
    const char* name;
    std::string innermost;
    bool outerReachesMiddle, outerReachesInnermost, middleReachesInnermost;
  } cases[] = {
      {"own counter only", Op("add", Load(5), Const(2)), false, false, false},
      {"the outer counter", Op("add", Load(1), Const(2)), true, true, false},
      {"the middle counter", Op("mul", Load(3), Const(4)), false, false, true},
      {"a variable no loop counts", Load(2), false, false, false},
  };
  for (const auto& c : cases) {
    GoLoopInfoImpl& outer = Info(nest(c.innermost));
    const GoLoop* middle = outer.Loop()->FirstChild();
    ASSERT_NE(middle, nullptr) << c.name;
    const GoLoop* innermost = middle->FirstChild();
    ASSERT_NE(innermost, nullptr) << c.name;
    const auto& middleInfo = *static_cast<GoLoopInfoImpl*>(middle->Attachment());
    ASSERT_TRUE(outer.HasCounter() && middleInfo.HasCounter()) << c.name;
    EXPECT_EQ(outer.CounterFormsReach(middle), c.outerReachesMiddle) << c.name;
    EXPECT_EQ(outer.CounterFormsReach(innermost), c.outerReachesInnermost) << c.name;
    EXPECT_EQ(middleInfo.CounterFormsReach(innermost), c.middleReachesInnermost) << c.name;
    GoDetachLoopInformation(Shared().ControlFlow()->LoopTree());
  }
}

TEST_F(LoopInfoTest, TheAndOfTwoRanges) {
  const SsAbstractType& type = *Universe().TypeNamed("int")->SsType();
  const auto value = [&](int32_t v) { return SsValue::FromInt(type, v); };
  SsValue low = value(0), high = value(0);
  ASSERT_TRUE(GoAndRange(value(0), value(1000), value(15), value(15), low, high));
  EXPECT_EQ(Int(low), 0);
  EXPECT_EQ(Int(high), 15);
  ASSERT_TRUE(GoAndRange(value(-4), value(4), value(0), value(6), low, high));
  EXPECT_EQ(Int(low), 0);
  EXPECT_EQ(Int(high), 6);
  EXPECT_FALSE(GoAndRange(value(-4), value(4), value(-1), value(6), low, high));
}

}  // namespace
