// The interrupt stripe: the execution under a time across nesting, its tooltip with exact
// and approximate times, the jump to a record, the short menu, and the registration of the
// cycle timeline's kinds.
#include "driver/framework/DkHostBinding.h"
#include "driver/ui/logs/DbuInterruptLogWindow.h"
#include "driver/ui/timeline/DbuTimelineWindow.h"
#include "driver/ui/timeline/stripes/DbuInterruptStripe.h"
#include "driver/ui/timeline/stripes/DbuStripeFactory.h"
#include "tests/driver/ui/logs/InterruptLogFixture.h"
#include "tests/driver/ui/timeline/stripes/StripeFixture.h"

#include "platform/kernel/Kernel.h"
#include "platform/orvikcore/IfListWindows.h"
#include "platform/orvikcore/IfRunMode.h"
#include "platform/win32/CallJournal.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class InterruptStripeTest : public InterruptLogFixture {
protected:
  void SetUp() override {
    InterruptLogFixture::SetUp();
    // At one million cycles a second a cycle lasts one microsecond, so the tooltips show the same
    // number as time and as cycles.
    DbuCyclesAndTime::SetClockSource([] { return uint64_t{1'000'000}; });
    axis.left = 100;
    axis.right = 899;
    axis.OnMenuCommand(0, 0, 2);
    // This zoom level gives 10 cycles a column. With the origin at 0 and the left edge at 100,
    // cycle t lies in column 100 + t / 10, and the column numbers in the tests follow from that.
    axis.SetZoomLevel(6);
    axis.SetOrigin(0);
    Keeper().SetGraphEnabled(true);
    SetInterruptName(IdText{5, 0, "TIM4 update"});
  }
  // The window is told the keeper's time range after the merge, because its GetDataRange reports
  // nothing until hasData is set.
  void MergeAndSpan(const std::vector<DbuInterruptLog>& records) {
    Merge(records);
    window.hasData = true;
    window.dataFirst = {0, Keeper().GetFirstTime()};
    window.dataLast = {0, Keeper().GetLastTime()};
  }
  // The hit over the time's column in the first row: false, or the rectangle's ends.
  static std::optional<std::pair<LONG, LONG>> Hit(DbuStripe& stripe, int32_t x) {
    RECT rect{};
    // The first look over an item is refused and just remembered, so its answer is dropped here
    // and the second call gives the real one. With a single call a test would find nothing at a
    // column it looks at for the first time.
    stripe.HitTest(x, 1, rect);
    if (!stripe.HitTest(x, 1, rect))
      return std::nullopt;
    return std::make_pair(rect.left, rect.right);
  }

  // Declared before the axis, which is given its address, so that it is built first and destroyed
  // last.
  FakeTimelineWindow window;
  TimeAxisStandard axis{&window, 6};
};

// Enter and leave records are paired by nesting, so the innermost open run wins. Column 125 is
// cycle 250, inside the run from 200 to 300; column 135 is cycle 350, where the inner run is over
// and the outer one from 100 to 400 answers.
TEST_F(InterruptStripeTest, TheExecutionUnderATimeAcrossNesting) {
  // TIM4 enters at level 1, again at level 2 and leaves both; then runs once more, still at
  // the data end (a later trigger).
  MergeAndSpan({InterruptRecord(100, 5, kInterruptEnter), InterruptRecord(200, 5, kInterruptEnter),
                InterruptRecord(300, 5, kInterruptLeave), InterruptRecord(400, 5, kInterruptLeave),
                InterruptRecord(600, 5, kInterruptEnter), InterruptRecord(900, 5, kInterruptTriggered)});
  DbuInterruptStripe stripe(&window, &axis);
  stripe.labelWidth = 100;
  CDC dc;
  stripe.Draw(&dc, RECT{0, 0, 900, stripe.GetHeight()});
  using Span = std::pair<LONG, LONG>;
  EXPECT_EQ(Span(120, 130), Hit(stripe, 125));  // inside the level-2 run
  EXPECT_EQ(Span(110, 140), Hit(stripe, 135));  // after it, inside level 1
  EXPECT_EQ(std::nullopt, Hit(stripe, 145));    // after the level-1 exit
  EXPECT_EQ(Span(160, 190), Hit(stripe, 170));  // still running at the data end
  std::string text;
  // A run without a leave record has no t2 and no duration, so the tooltip ends with "Executing".
  // Its rectangle reaches to the last record at 900, column 190.
  stripe.GetTooltip(170, 1, text);
  EXPECT_EQ("TIM4 update at level 1\r\n\r\nt1:  600.000us (600 cycles)\r\nExecuting", text);
}

// The first record has 0 in place of its flags, so its time is not exact. The mark goes on t1 and
// on the duration derived from it, 350 - 100 = 250, but not on the exact t2. The second run lies
// between exact times and shows no mark.
TEST_F(InterruptStripeTest, ApproximateTimesAreMarkedWhereTheyCount) {
  MergeAndSpan({InterruptRecord(100, 5, kInterruptEnter, 0), InterruptRecord(350, 5, kInterruptLeave),
                InterruptRecord(500, 5, kInterruptEnter), InterruptRecord(700, 5, kInterruptLeave)});
  DbuInterruptStripe stripe(&window, &axis);
  stripe.labelWidth = 100;
  ASSERT_TRUE(Hit(stripe, 120));
  std::string text;
  stripe.GetTooltip(120, 1, text);
  EXPECT_EQ("TIM4 update at level 1\r\n\r\nt1:  ~100.000us (~100 cycles)\r\n"
            "t2:  350.000us (350 cycles)\r\n\r\nT (t2 - t1):  ~250.000us (~250 cycles)",
            text);
  ASSERT_TRUE(Hit(stripe, 160));
  stripe.GetTooltip(160, 1, text);
  EXPECT_EQ("TIM4 update at level 1\r\n\r\nt1:  500.000us (500 cycles)\r\n"
            "t2:  700.000us (700 cycles)\r\n\r\nT (t2 - t1):  200.000us (200 cycles)",
            text);
}

// A double click goes to the latest record at or before the time, not to the execution around it.
// Column 125 is cycle 250 and leads to the record at 100. Column 135 is cycle 350, later than the
// last record, and still leads to the one at 300.
TEST_F(InterruptStripeTest, GoingToARecordShowsItsTimeAndItsCodeWhenItHasAnAddress) {
  MergeAndSpan({InterruptRecord(100, 5, kInterruptEnter, kInterruptExactTime),
                InterruptRecord(300, 5, kInterruptLeave, kExactWithAddress, 0x80ab)});
  // The code is shown through the kernel: without a program, as disassembly (flag 1).
  BindKernelTable(platform::kernel::TheKernel().Table());
  DbuInterruptStripe stripe(&window, &axis);
  stripe.labelWidth = 100;
  // Empties the journal, so that the next take holds what the double click wrote and nothing from
  // the set-up.
  platform::JournalTake();
  stripe.OnDoubleClick(125, 1);
  // Without an address the code position shown before is taken away.
  EXPECT_THAT(platform::JournalTake(), testing::Contains(HasSubstr("$DISASM_NAVIGATE_UNSHOW$")));
  stripe.OnDoubleClick(135, 1);
  EXPECT_THAT(platform::JournalTake(), testing::Contains(HasSubstr("$DISASM_NAVIGATE_1_0_80ab$")));
  // The time is shown in both cases, with or without an address, and under the stripe's id.
  EXPECT_THAT(window.shown, ElementsAre(std::make_pair(uint64_t{100}, std::string("Interrupt")),
                                        std::make_pair(uint64_t{300}, std::string("Interrupt"))));
}

// In the IDE mode, with the interrupt log window open, the jump selects the record's row.
class InterruptStripeLogTest : public InterruptStripeTest {
protected:
  // The mode is switched before the base set-up runs. The log window is then created by its
  // registered name, and the second check makes sure that this is the window the jump will find.
  void SetUp() override {
    platform::orvikcore::SetUsingMode(platform::orvikcore::UsingMode::Ide);
    InterruptStripeTest::SetUp();
    ASSERT_NE(nullptr, IfDesktop::Instance().CreateWnd("DRIVER_INTERRUPT_LOG", true));
    ASSERT_NE(nullptr, GetInterruptLogWindow());
    Keeper().SetLogEnabled(true);
  }
  // Undoes the set-up in reverse: the windows close while the keeper still exists, and the mode
  // goes back to Batch at the end so that later tests do not inherit the IDE mode.
  void TearDown() override {
    IfDesktop::Instance().CloseAll();
    InterruptStripeTest::TearDown();
    platform::orvikcore::SetUsingMode(platform::orvikcore::UsingMode::Batch);
  }
};

// Column 145 is cycle 450, between the records at 300 and 500, so the one at 300 is chosen. It is
// the second record and its row is 1, counted from zero. The selection read beforehand must differ
// from 1, or the test would pass without a jump.
TEST_F(InterruptStripeLogTest, TheJumpSelectsTheRecordInTheLogWindow) {
  MergeAndSpan({InterruptRecord(100, 5, kInterruptEnter, kInterruptExactTime),
                InterruptRecord(300, 5, kInterruptLeave, kInterruptExactTime),
                InterruptRecord(500, 5, kInterruptEnter, kInterruptExactTime)});
  DbuInterruptStripe stripe(&window, &axis);
  stripe.labelWidth = 100;
  const int64_t before = GetInterruptLogWindow()->GetSelection();
  stripe.OnDoubleClick(145, 1);
  EXPECT_NE(1, before);
  EXPECT_EQ(1, GetInterruptLogWindow()->GetSelection());
}

TEST_F(InterruptStripeTest, TheMenuOfADisabledGraphHasTheTitleAndEnable) {
  MergeAndSpan({InterruptRecord(100, 5, kInterruptEnter)});
  DbuInterruptStripe stripe(&window, &axis);
  EXPECT_THAT(StripeFixture::MenuLines(stripe, 0),
              ElementsAre("Interrupts 0 disabled", "Enable 1 checked", "Go To Source 2"));
  // Command 1 toggles. The set-up had switched the graph on, so the command switches the keeper's
  // graph off, and the menu loses both the check mark and "Go To Source".
  stripe.ExecuteMenuCommand(200, 0, 1);
  EXPECT_FALSE(Keeper().IsGraphEnabled());
  EXPECT_THAT(StripeFixture::MenuLines(stripe, 0), ElementsAre("Interrupts 0 disabled", "Enable 1"));
  CDC dc;
  stripe.labelWidth = 100;
  // A record is still in the keeper, so "OFF" shows that the disabled state takes precedence over
  // existing data.
  stripe.Draw(&dc, RECT{0, 0, 900, stripe.GetHeight()});
  EXPECT_THAT(dc.Ops(), testing::Contains(testing::HasSubstr("DrawText \"OFF\"")));
}

TEST(TimelineStripesTest, RegisteringNoKindEmptiesTheListAndMakesNoWindowFactory) {
  // A local factory whose address goes into the global list. The first registration has to drop
  // it, since the list would otherwise point to a dead object once the test returns.
  StripeFactory<DbuInterruptStripe> stale;
  AddTimelineStripeFactory(&stale);
  RegisterTimelineStripes({false, false, false, false, false});
  EXPECT_TRUE(TimelineStripeFactories().empty());
  EXPECT_FALSE(HasTimelineWindowFactory());
  // Registering twice must replace the list and not append to it, so the second round still finds
  // exactly one factory.
  for (int round = 0; round < 2; ++round) {
    RegisterTimelineStripes({true, true, true, false, false});
    ASSERT_EQ(1u, TimelineStripeFactories().size());
    EXPECT_EQ("Interrupt", TimelineStripeFactories()[0]->GetId());
    EXPECT_EQ(L"Interrupts", TimelineStripeFactories()[0]->GetTitle());
    EXPECT_TRUE(HasTimelineWindowFactory());
  }
}

}  // namespace
