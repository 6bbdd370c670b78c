// Conditional breakpoints on the test program's variables: skip counts, conditions that
// are true or changed, conditions that do not compile, task restrictions, actions, and
// the description fragments.
#include "driver/framework/SourcePosition.h"
#include "driver/ui/breakpoints/DbpCondUleBreakpoint.h"
#include "driver/ui/breakpoints/DbpDescriptors.h"
#include "tests/driver/framework/FrameworkTestKernel.h"

#include <gmock/gmock.h>

namespace {

// places.c's variables.
constexpr size_t kX = 0x10;
// An index into the target's memory: writing there changes what the expression "calls" evaluates
// to.
constexpr size_t kCalls = 0x11;

// The smallest concrete kind. The descriptor methods stay empty because the tests set condition,
// action and task directly on the breakpoint.
class CondCodeBreakpoint final : public Dbp::CondUleBreakpoint<Dbp::LocEtcWithSizeDescriptor> {
public:
  void FillRequest(const DkLocation&, BpRequest& request, uint32_t&) override { request.kind = TduBreakFetch; }
  int32_t GetBreakType() override { return kBreakCode; }
  void SetDescriptor(const Dbp::LocEtcWithSizeDescriptor&) override {}
  void GetDescriptor(Dbp::LocEtcWithSizeDescriptor&) override {}
};

// Its display name is the "Code" that the descriptions and the hit report start with.
class CondCategory final : public DkUserBreakCategoryProvider {
public:
  std::string GetName() override { return "TEST_CODE"; }
  std::string GetDisplayName() override { return "Code"; }
  bool SupportsBreakType(int32_t) override { return true; }
  bool DeleteBreakpoint(DkUserBreakpointBase*) override { return false; }
};

class CondBreakpointTest : public FrameworkTest {
protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    // The program has to be loaded as well, since the conditions name its variables and the
    // location names its source file.
    BindWithProgram();
    category = std::make_unique<CondCategory>();
    breakpoint = std::make_unique<CondCodeBreakpoint>();
    breakpoint->SetUle(DkSourceUle(SourcePosition("places.c", 7, 0)));
    breakpoint->Attach(*category);
  }
  // The breakpoint is attached to the category, so it goes first. Both go before the kernel is
  // taken down.
  void TearDown() override {
    breakpoint.reset();
    category.reset();
    FrameworkTest::TearDown();
  }
  // The verdicts of n hits in a row.
  std::vector<int> Hits(int n) {
    std::vector<int> verdicts;
    for (int i = 0; i < n; ++i)
      verdicts.push_back(breakpoint->OnBreak());
    return verdicts;
  }

  std::unique_ptr<CondCategory> category;
  std::unique_ptr<CondCodeBreakpoint> breakpoint;
};

// Verdict 0 goes on and 2 stops. With two skips, hits while x is 0 use up nothing. Once x is 1,
// two hits are skipped and the third and fourth stop. The reset restores both skips, so stopping
// again takes three hits.
TEST_F(CondBreakpointTest, ATrueConditionStopsAfterItsSkipsUntilTheReset) {
  breakpoint->Condition().SetCondition("x == 1", true, 2);
  EXPECT_THAT(Hits(2), testing::ElementsAre(0, 0)) << "x is 0: no hit counts";
  target[kX] = 1;
  EXPECT_THAT(Hits(4), testing::ElementsAre(0, 0, 2, 2));
  kernel.Notify(2);
  EXPECT_THAT(Hits(3), testing::ElementsAre(0, 0, 2));
  EXPECT_THAT(log, testing::Contains(testing::StartsWith("debug log message: Breakpoint hit: Code @ places.c:7.0")));
}

// The first hit only records the value. Writing 5 makes the next hit stop and the one after it go
// on, as 5 is by then the known value. After the reset 6 is recorded afresh, so it causes no stop
// although it differs from 5.
TEST_F(CondBreakpointTest, AChangedConditionNeverStopsOnTheFirstHitAfterAReset) {
  breakpoint->Condition().SetCondition("calls", false, 0);
  EXPECT_THAT(Hits(2), testing::ElementsAre(0, 0));
  target[kCalls] = 5;
  EXPECT_THAT(Hits(2), testing::ElementsAre(2, 0));
  kernel.Notify(2);
  target[kCalls] = 6;
  EXPECT_THAT(Hits(2), testing::ElementsAre(0, 0)) << "the reset forgot the value";
}

// A broken condition counts as met rather than silencing the breakpoint. The one skip is still
// honoured, which gives 0, 2, 2.
TEST_F(CondBreakpointTest, AConditionThatDoesNotCompileStopsAfterTheSkips) {
  breakpoint->Condition().SetCondition("x ==", true, 1);
  EXPECT_THAT(Hits(3), testing::ElementsAre(0, 2, 2));
}

TEST_F(CondBreakpointTest, AnotherTaskConsumesNoSkipAndRunsNoAction) {
  // Makes 4 the current task, while the breakpoint is restricted to task 3 below.
  kernel.SetTasks({}, 4);
  breakpoint->Condition().SetCondition("", true, 1);
  // Without a condition only the action evaluates anything.
  breakpoint->SetAction("calls + 1");
  breakpoint->SetTask(3, true);
  EXPECT_THAT(Hits(3), testing::ElementsAre(0, 0, 0));
  // The task is checked before anything else, so three hits in the wrong task evaluate nothing and
  // leave the skip unused.
  EXPECT_EQ(CountCalls("157 EvaluateExpression"), 0);
  kernel.SetTasks({}, 3);
  EXPECT_THAT(Hits(2), testing::ElementsAre(0, 2)) << "the skip is still there";
  // Two hits in the right task give one evaluation, because the skipped hit does not run the
  // action.
  EXPECT_EQ(CountCalls("157 EvaluateExpression"), 1) << "the action ran when it triggered";
}

// The parts come in a fixed order: location, condition, skips, action. A part without content is
// left out, and so is a skip count of 0. The number left equals the full count here because the
// breakpoint is never hit.
TEST_F(CondBreakpointTest, TheNotesFollowTheLocation) {
  struct Case {
    const char* condition;
    bool conditionTrue;
    uint32_t skips;
    const char* action;
    const char* text;
  };
  const Case cases[] = {
      {"", true, 0, "", "Code @ places.c:7.0"},
      {"", true, 1, "", "Code @ places.c:7.0 skip 1 times (1 left)"},
      {"x == 1", true, 1, "", "Code @ places.c:7.0 when \"x == 1\" is true, skip 1 times (1 left)"},
      {"calls", false, 0, "x = 2", "Code @ places.c:7.0 when \"calls\" changes execute \"x = 2\""},
  };
  for (const Case& c : cases) {
    breakpoint->Condition().SetCondition(c.condition, c.conditionTrue, c.skips);
    breakpoint->SetAction(c.action);
    EXPECT_EQ(breakpoint->GetText(false), c.text);
  }
}

}  // namespace
