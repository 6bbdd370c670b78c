// The hardware family's breakpoint objects on the test program through the hardware break
// registry and a recording target: placing before and after the session starts, partial and
// failed placement, re-arming, the data and immediate kinds' breaks, hits with conditions,
// the log kind's lines and the detailed text.
#include "driver/ui/breakpoints/DbuBreakFamily.h"
#include "driver/ui/breakpoints/DbuBreakpoints.h"
#include "driver/ui/breakpoints/DbuCategories.h"
#include "platform/win32/CallJournal.h"
#include "tests/driver/framework/FrameworkTestKernel.h"
#include "tests/driver/ui/breakpoints/BreakTargetFake.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// places.c's variable x.
constexpr size_t kFamilyX = 0x10;

// Each test makes categories by number, asks one for a breakpoint through Make, and then checks
// either the fake's log or the verdict of a break played back with Hit. A log entry reads as the
// action, the low-level kind and the address in hexadecimal, so "add 1@10" is a read break on x at
// 0x10. The kinds met here are 0 for code, 1 read, 2 write, 3 both, 5 immediate write, 6 trace
// start and 7 trace stop.
class DbuBreakpointsTest : public FrameworkTest {
protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    BindWithProgram();
    LowLevelBreakRegistry().SetTarget(&fake);
    // Drops the calls recorded during set-up, so a test that reads the journal finds only its own.
    platform::JournalTake();
  }
  void TearDown() override {
    DestroyAllDbuCategories();
    kernel.Notify(12);
    LowLevelBreakRegistry().SetTarget(nullptr);
    FrameworkTest::TearDown();
  }
  void StartSession() { kernel.Notify(7); }
  // A new attached breakpoint of the category, as the kernel asks for one.
  template <typename Kind>
  Kind* Make(DkUserBreakCategoryProvider* category, const std::string& location, int32_t breakType) {
    // Any type but code has its location parsed as data. The cast gives null when the category
    // hands out another kind of breakpoint, which some tests assert on.
    const bool data = breakType != kBreakCode;
    return dynamic_cast<Kind*>(category->CreateBreakpoint(MakeUle(location, data, 1), breakType));
  }
  // The verdict of one met break at the address.
  int Hit(uint64_t address, uint32_t kind) {
    // Clears the verdict of the hit before, so the answer belongs to this event alone: 0 lets the
    // program run on, 2 stops it.
    LowLevelBreakRegistry().ResetForStop();
    TduBreakEvent event;
    event.location = {0, address};
    event.kind = kind;
    LowLevelBreakRegistry().DispatchBreak(event);
    return LowLevelBreakRegistry().GetVerdict();
  }
  // Matches the text anywhere in a log line, not just at its start, and keeps the log's order, so
  // back() is the latest match.
  std::vector<std::string> Messages(const std::string& start) const {
    std::vector<std::string> found;
    for (const std::string& line : log)
      if (line.find(start) != std::string::npos)
        found.push_back(line);
    return found;
  }

  BreakTargetFake fake;
};

TEST_F(DbuBreakpointsTest, NothingIsPlacedBeforeTheSessionStartsAndEnablingTwicePlacesOnce) {
  ASSERT_TRUE(CreateDbuCategory(0, 0, 0));
  auto* code = Make<Dbu::CodeBreakpoint>(Dbu::CodeBpCategory::Instance(), "bump", kBreakCode);
  ASSERT_NE(code, nullptr);
  EXPECT_TRUE(code->SetEnabled(true));
  EXPECT_TRUE(code->IsEnabled());
  // Enabling before the session only records the wish: the breakpoint already answers that it is
  // enabled, yet nothing has reached the target.
  EXPECT_TRUE(fake.log.empty());
  StartSession();
  ASSERT_EQ(fake.log.size(), 1u) << "the session start placed it";
  EXPECT_TRUE(code->SetEnabled(true));
  EXPECT_EQ(fake.log.size(), 1u);
  // Re-arming takes the break out and puts it back even though nothing changed, so the log grows
  // from one entry to three and the last equals the first.
  EXPECT_TRUE(code->Rearm(true));
  ASSERT_EQ(fake.log.size(), 3u);
  EXPECT_THAT(fake.log[1], testing::StartsWith("remove 0@"));
  EXPECT_EQ(fake.log[2], fake.log[0]);
}

TEST_F(DbuBreakpointsTest, APartlyPlacedBreakpointIsEnabledAndAnUnplacedOneIsNot) {
  CreateDbuCategory(0, 0, 0);
  StartSession();
  auto* line = Make<Dbu::CodeBreakpoint>(Dbu::CodeBpCategory::Instance(), "places.c:11:0", kBreakCode);
  // Only the second add fails. The others still go in, which is enough for the breakpoint to count
  // as enabled; with three attempts, for example, two breaks are held and one failure is reported.
  fake.failAdd = 2;
  EXPECT_TRUE(line->SetEnabled(true));
  EXPECT_GE(fake.adds, 3) << "line 11 has several places";
  EXPECT_EQ(line->LowLevelBreakCount(), static_cast<size_t>(fake.adds - 1));
  EXPECT_THAT(Messages("Failed to set breakpoint"), ElementsAre(HasSubstr("Failed to set breakpoint: Driver error.")));

  auto* nowhere = Make<Dbu::CodeBreakpoint>(Dbu::CodeBpCategory::Instance(), "places.c:2:0", kBreakCode);
  EXPECT_FALSE(nowhere->SetEnabled(true));
  EXPECT_FALSE(nowhere->IsEnabled());
}

TEST_F(DbuBreakpointsTest, ABusyTargetIsNamedInTheFailure) {
  CreateDbuCategory(0, 0, 0);
  StartSession();
  auto* code = Make<Dbu::CodeBreakpoint>(Dbu::CodeBpCategory::Instance(), "bump", kBreakCode);
  fake.failAdd = 1;
  // The target's answer picks the reason in the message: 10 reads as busy, where the fake's
  // default answer reads as a driver error.
  fake.failAddAnswer = 10;
  EXPECT_FALSE(code->SetEnabled(true));
  EXPECT_THAT(Messages("Failed to set breakpoint"), ElementsAre(HasSubstr("Failed to set breakpoint: Target busy.")));
}

TEST_F(DbuBreakpointsTest, DataBreaksFollowTheCategorysCapabilities) {
  struct Case {
    int32_t readWrite;
    int32_t breakType;
    std::vector<std::string> adds;
  };
  // A category made without combined read/write needs two breaks for a read/write breakpoint,
  // kinds 1 and 2 at the same address; one made with it needs a single break of kind 3. One-way
  // access takes one break under either setting.
  const Case cases[] = {
      {0, kBreakDataReadWrite, {"add 1@10", "add 2@10"}},
      {1, kBreakDataReadWrite, {"add 3@10"}},
      {1, kBreakDataWrite, {"add 2@10"}},
      {0, kBreakDataRead, {"add 1@10"}},
  };
  CreateDbuCategory(1, 0, 0);
  StartSession();
  for (const Case& c : cases) {
    // Made afresh in each round, because a category that already exists keeps its first
    // capabilities.
    CreateDbuCategory(2, 0, c.readWrite);
    auto* data = Make<Dbu::DataBreakpoint>(Dbu::DataBpCategory::Instance(), "x", c.breakType);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetBreakType(), c.breakType);
    EXPECT_TRUE(data->SetEnabled(true));
    EXPECT_EQ(fake.log, c.adds) << c.readWrite << " " << c.breakType;
    DestroyDbuCategory(2);
    // Cleared after the category is gone, so that removals logged on the way out do not reach the
    // next case's comparison.
    fake.log.clear();
  }
}

TEST_F(DbuBreakpointsTest, ACodeHitStopsAfterItsSkipsAndRecordsItsId) {
  CreateDbuCategory(0, 0, 0);
  StartSession();
  auto* code = Make<Dbu::CodeBreakpoint>(Dbu::CodeBpCategory::Instance(), "bump", kBreakCode);
  DbuBpStdConditionData condition;
  // With a skip count of 1 the first hit passes with verdict 0 and the second stops with 2. The
  // passed hit writes no message either, so just one "Breakpoint hit" line is expected below.
  condition.SetSkipCount(1);
  code->SetCondition(condition);
  ASSERT_TRUE(code->SetEnabled(true));
  const uint64_t at = fake.placed.at(0).location.GetAddress();
  EXPECT_EQ(Hit(at, TduBreakFetch), 0);
  EXPECT_EQ(Hit(at, TduBreakFetch), 2);
  std::vector<int32_t> ids;
  CopyDbuHitIds(ids);
  EXPECT_THAT(ids, ElementsAre(code->GetId()));
  kernel.Notify(1);
  // Event 1 empties the recorded ids, and the copy replaces what the vector held instead of adding
  // to it.
  CopyDbuHitIds(ids);
  EXPECT_TRUE(ids.empty());
  EXPECT_THAT(Messages("Breakpoint hit"), ElementsAre(HasSubstr("Breakpoint hit: Code @ bump")));

  // An unfinished expression. The first hit after the change must stop and report the error,
  // because going on silently would hide that the condition never worked.
  condition.SetExpression("x ==", 0);
  code->SetCondition(condition);
  code->Rearm(true);
  EXPECT_EQ(Hit(at, TduBreakFetch), 2) << "a condition that cannot be evaluated stops";
  EXPECT_THAT(Messages("condition error"), ElementsAre(HasSubstr("Breakpoint condition error: Code @ bump")));
  EXPECT_THAT(platform::JournalTake(), testing::Contains(HasSubstr("MessageBeep")));
}

TEST_F(DbuBreakpointsTest, AnImmediateBreakRunsItsActionButNeverStops) {
  CreateDbuCategory(3, 0, 0);
  StartSession();
  auto* immediate = Make<Dbu::ImmBreakpoint>(Dbu::ImmBpCategory::Instance(), "x", kBreakDataWrite);
  EXPECT_EQ(immediate->access, 2);
  DbuBpActionData action;
  action.SetExpression("x = 9");
  immediate->SetAction(action);
  DbuBpStdConditionData condition;
  // This same expression makes a code breakpoint stop with an error. Here no message appears and
  // the action still runs, so the immediate kind does not consult its condition.
  condition.SetExpression("x ==", 0);
  immediate->SetCondition(condition);
  ASSERT_TRUE(immediate->SetEnabled(true));
  EXPECT_THAT(fake.log, ElementsAre("add 5@10"));
  kernel.Notify(1);
  EXPECT_EQ(Hit(kFamilyX, TduBreakWriteImmediate), 0);
  // The action wrote 9 over x in the target's memory although the verdict was to go on.
  EXPECT_EQ(target[kFamilyX], 9);
  EXPECT_TRUE(Messages("Breakpoint").empty());
  std::vector<int32_t> ids;
  CopyDbuHitIds(ids);
  EXPECT_TRUE(ids.empty());
}

TEST_F(DbuBreakpointsTest, ALogBreakWritesNumberedLinesThatRestartOnEventTwo) {
  CreateDbuCategory(4, 0, 0);
  StartSession();
  auto* logBreak = Make<Dbu::TraceBreakpoint>(Dbu::TraceBpCategory::Instance(), "bump", kBreakCode);
  logBreak->SetMessage("in bump");
  ASSERT_TRUE(logBreak->SetEnabled(true));
  const uint64_t at = fake.placed.at(0).location.GetAddress();
  EXPECT_EQ(Hit(at, TduBreakFetch), 0);
  EXPECT_EQ(Hit(at, TduBreakFetch), 0);
  // Event 2 sets the line counter back, so the three hits are numbered 0, 1 and 0. Each of them
  // lets the program run on.
  kernel.Notify(2);
  EXPECT_EQ(Hit(at, TduBreakFetch), 0);
  EXPECT_THAT(Messages("in bump"), ElementsAre(HasSubstr("[bump] #0 in bump"),
                                               HasSubstr("[bump] #1 in bump"),
                                               HasSubstr("[bump] #0 in bump")));
}

TEST_F(DbuBreakpointsTest, AMacroStyleLogLineShowsTheMessagesTextWithoutQuotes) {
  CreateDbuCategory(4, 0, 0);
  StartSession();
  auto* logBreak = Make<Dbu::TraceBreakpoint>(Dbu::TraceBpCategory::Instance(), "bump", kBreakCode);
  logBreak->SetMacroStyle(true);
  ASSERT_TRUE(logBreak->SetEnabled(true));
  const uint64_t at = fake.placed.at(0).location.GetAddress();
  // In macro style the message is evaluated as a list of arguments: quoted text appears without
  // its quotes and an expression as its value. When evaluation fails, the error text takes the
  // message's place and the line still uses up a number.
  const std::pair<const char*, const char*> lines[] = {
      {"\"in bump\"", "[bump] #0 in bump"},
      {"\"x is \", x", "[bump] #1 x is 7"},
      {"nosuch", "[bump] #2 unknown symbol 'nosuch' at column 12"},
  };
  // Set before the hits, since x is read when the line is written.
  target[kFamilyX] = 7;
  for (const auto& [message, line] : lines) {
    // A new message takes effect at the next hit without re-arming the placed break.
    logBreak->SetMessage(message);
    EXPECT_EQ(Hit(at, TduBreakFetch), 0);
    EXPECT_THAT(Messages("[bump]").back(), testing::EndsWith(line)) << message;
  }
}

TEST_F(DbuBreakpointsTest, TraceTriggersPlaceOneBreakOfTheirKindPerAddress) {
  CreateDbuCategory(5, 0, 0);
  CreateDbuCategory(6, 0, 0);
  StartSession();
  auto* start = Make<Dbu::TraceStartBreakpoint>(Dbu::TraceStartBpCategory::Instance(), "bump", kBreakCode);
  auto* stop = Make<Dbu::TraceStopBreakpoint>(Dbu::TraceStopBpCategory::Instance(), "bump", kBreakCode);
  ASSERT_TRUE(start && stop);
  ASSERT_TRUE(start->SetEnabled(true));
  ASSERT_TRUE(stop->SetEnabled(true));
  // Both triggers sit on bump, yet each has a break of its own, because the kinds 6 and 7 differ.
  ASSERT_EQ(fake.log.size(), 2u);
  EXPECT_THAT(fake.log[0], testing::StartsWith("add 6@"));
  EXPECT_THAT(fake.log[1], testing::StartsWith("add 7@"));
  EXPECT_EQ(start->GetText(false), "Trace Start @ bump");
}

TEST_F(DbuBreakpointsTest, TheDetailedTextHasOneIndentedLinePerPlacedAddress) {
  // Made without combined read/write, so x takes two breaks, one for reading and one for writing.
  CreateDbuCategory(2, 0, 0);
  StartSession();
  auto* data = Make<Dbu::DataBreakpoint>(Dbu::DataBpCategory::Instance(), "x", kBreakDataReadWrite);
  ASSERT_TRUE(data->SetEnabled(true));
  const std::string text = data->GetText(true);
  EXPECT_THAT(text, testing::StartsWith("Data @ [RW] x\n    "));
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;
}

TEST_F(DbuBreakpointsTest, ABreakpointGoneWithBreaksTheTargetKeptIsNeverCalled) {
  CreateDbuCategory(0, 0, 0);
  StartSession();
  auto* code = Make<Dbu::CodeBreakpoint>(Dbu::CodeBpCategory::Instance(), "bump", kBreakCode);
  ASSERT_TRUE(code->SetEnabled(true));
  // Noted while the break is placed, for the hit played after the breakpoint is gone.
  const uint64_t at = fake.placed.at(0).location.GetAddress();
  // The first removal fails, so the breakpoint refuses to be deleted and stays enabled. Destroying
  // the category ends it all the same, and a later hit at the old address must find nobody to call
  // and answer 0.
  fake.failRemove = 1;
  EXPECT_FALSE(code->PrepareDelete());
  EXPECT_TRUE(code->IsEnabled());
  EXPECT_THAT(Messages("Failed to clear"), ElementsAre(HasSubstr("Failed to clear breakpoint: Driver error.")));
  DestroyDbuCategory(0);
  EXPECT_EQ(Hit(at, TduBreakFetch), 0);
}

}  // namespace
