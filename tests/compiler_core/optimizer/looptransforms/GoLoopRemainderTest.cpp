// Loops with a trip count known only at run time, unrolled under #pragma unroll with a
// remainder loop: where the count is read, and the loops left alone.
#include "compiler_core/optimizer/settings/GoOptimizeSettings.h"
#include "tests/compiler_core/optimizer/looptransforms/UnrollFixture.h"

namespace {

using namespace loop_text;

const std::string kCount = Store(1, Op("add", Load(1), Const(1)));
const std::string kSum = "sync Expression\n" + Store(3, Op("add", Load(3), Load(1)));

class LoopRemainderTest : public UnrollFixture {
protected:
  // The function's text after the unroller has seen its first loop under the goal.
  std::string UnrolledFor(const std::string& text, int32_t goal) {
    GoOptimizeSettings settings;
    settings.Init(go_level_high, goal, settings.Flags());
    Shared().SetEntryInfo(nullptr, {}, settings, nullptr, {}, 0, {});
    const std::string result = Unrolled(text);
    GoDetachLoopInformation(Shared().ControlFlow()->LoopTree());
    GoDeleteDeferred();
    return result;
  }
};

// v1 = v4; v4 = 100; a guard v1 < v2 in front, which makes the loop entered; then the loop
// from v1 to below v2, with `header` before its test.
std::string GuardedLoop(const std::string& header) {
  return "enter\n" + Store(1, Load(4)) + Store(4, Const(100)) + "jump L5\nlabel L5\njumpt L6 " +
         Op("lt", Load(1), Load(2)) + "\njump L3\nlabel L6\njump L1\nlabel L1 unroll=4\n" + header + "jumpt L3 " +
         Op("ge", Load(1), Load(2)) + "\njump L2\nlabel L2\n" + kSum + kCount + "jump L1\nlabel L3\nleave 2\n";
}

TEST_F(LoopRemainderTest, TheCountIsTakenWhereTheLoopIsEntered) {
  struct Case {
    std::string name;
    std::string text;
    int32_t goal;
    // What the result holds, in order; empty when the loop stays as it was.
    std::vector<std::string> parts;
  };
  // From 0, tested at the bottom after the step against (v2 & 3) + 2: goes round at least once.
  const std::string bottom = "enter\n" + Store(1, Const(0)) + "jump L1\nlabel L1 unroll=2\n" + kSum + kCount +
                             "jumpt L1 " + Op("lt", Load(1), Op("add", Op("and", Load(2), Const(3)), Const(2))) +
                             "\njump L3\nlabel L3\nleave 2\n";
  // GuardedLoop's guard, aimed at the header itself.
  const std::string guardedBranch = "enter\n" + Store(1, Load(4)) + "jump L5\nlabel L5\njumpt L1 " +
                                    Op("lt", Load(1), Load(2)) + "\njump L3\nlabel L1 unroll=4\njumpt L3 " +
                                    Op("ge", Load(1), Load(2)) + "\njump L2\nlabel L2\n" + kSum + kCount +
                                    "jump L1\nlabel L3\nleave 2\n";
  // The temporaries are new variables of each case: their numbers differ.
  const std::string count = "expr (store uint var=v";
  const std::string mask = "(and uint (load uint var=v";
  const std::vector<Case> cases = {
      // The start v4 has changed since v1 took it: the count reads the counter, not v4.
      {"start changed before the entry", GuardedLoop(""), go_goal_speed,
       {count, "(conv uint (sub int (load int var=v2 off=0 (varaddr int* v2)) (load int var=v1 ",
        mask, "(const uint 3))", " unroll=1"}},
      // The count of the runs after the first, taken before the first run in front.
      {"tested at the bottom", bottom, go_goal_speed,
       {count, "jump L1\nblock 5\nlabel L1\nsync Expression", mask, "(const uint 1))"}},
      {"balanced goal", GuardedLoop(""), go_goal_balanced, {}},
      // The guard's conditional jump enters: there is no jump to put the count in front of.
      {"entered by the guard's branch", guardedBranch, go_goal_speed, {}},
      // The header's code would run once more than the body.
      {"code before the head test", GuardedLoop(kSum), go_goal_speed, {}},
  };
  for (const Case& c : cases) {
    const std::string result = UnrolledFor(c.text, c.goal);
    if (c.parts.empty()) {
      EXPECT_EQ(result.find(mask), std::string::npos) << c.name << "\n" << result;
    }
    size_t at = 0;
    for (const std::string& part : c.parts) {
      at = result.find(part, at);
      EXPECT_NE(at, std::string::npos) << c.name << ": " << part << "\n" << result;
      if (at == std::string::npos) break;
    }
  }
}

// From 0 to below v2 << shift under unroll=4 (k = 2), guarded: the count is the shift itself.
std::string ShiftedLimitLoop(int shift) {
  const std::string limit = Op("shl", Load(2), Const(shift));
  return "enter\n" + Store(1, Const(0)) + "jump L5\nlabel L5\njumpt L6 " + Op("lt", Load(1), limit) +
         "\njump L3\nlabel L6\njump L1\nlabel L1 unroll=4\njumpt L3 " + Op("ge", Load(1), limit) +
         "\njump L2\nlabel L2\n" + kSum + kCount + "jump L1\nlabel L3\nleave 2\n";
}

TEST_F(LoopRemainderTest, ACountThatAPowerOfTwoDividesLowersTheFactorOrEmptiesTheRemainder) {
  struct Case {
    int shift;
    // Whether the remainder's count (the count & 3) is taken and tested; the main loop's shift.
    bool remainder;
    std::string rounds;
    int bodies;
  };
  // 4 divides v2 << 2: the remainder code stays (its count is always 0), four bodies a round.
  // v2 << 1 is only known even: k drops to 1, two bodies a round, no remainder at all.
  const std::vector<Case> cases = {{2, true, "(const uchar 2)))", 4 + 1}, {1, false, "(const uchar 1)))", 2}};
  for (const Case& c : cases) {
    const std::string result = UnrolledFor(ShiftedLimitLoop(c.shift), go_goal_speed);
    EXPECT_EQ(result.find("(and uint (load uint var=v") != std::string::npos, c.remainder) << c.shift << "\n" << result;
    EXPECT_NE(result.find("(shr uint (load uint var=v"), std::string::npos) << c.shift << "\n" << result;
    EXPECT_NE(result.find(c.rounds), std::string::npos) << c.shift << "\n" << result;
    size_t bodies = 0;
    for (size_t at = result.find("sync Expression"); at != std::string::npos; at = result.find("sync Expression", at + 1))
      ++bodies;
    EXPECT_EQ(bodies, static_cast<size_t>(c.bodies)) << c.shift << "\n" << result;
  }
}

}  // namespace
