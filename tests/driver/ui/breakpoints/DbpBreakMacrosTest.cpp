// The set-break macros and the clear-break macro on the test program, with every category
// present: what each call answers, what it places in the target, and what clearing does.
#include "driver/framework/DkMacros.h"
#include "driver/ui/breakpoints/DbpBreakMacros.h"
#include "driver/ui/breakpoints/DbpCategories.h"
#include "driver/ui/breakpoints/DbpMacroBreakpoints.h"
#include "tests/driver/ui/breakpoints/ArmedProgramTest.h"
#include "tests/driver/ui/breakpoints/MacroCall.h"

#include <gmock/gmock.h>

#include <memory>
#include <vector>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// The categories the simulator makes; they need the bound kernel.
struct MacroCategories {
  Dbp::CodeWithSizeCategory code;
  Dbp::DataWithSizeCategory data;
  Dbp::LogCategory log;
  Dbp::TraceStartCategory traceStart;
  Dbp::TraceStopCategory traceStop;
  Dbp::DataImmCategory immediate;
  Dbp::DataLogCategory dataLog;
};

// Fixture for the macro tests. The categories are made only after the base fixture has set up and
// go before it is torn down, because they need the kernel to be bound for as long as they live.
class BreakMacrosTest : public ArmedProgramTest {
protected:
  void SetUp() override {
    ArmedProgramTest::SetUp();
    categories = std::make_unique<MacroCategories>();
  }
  void TearDown() override {
    // The order matters. Breakpoints set by macros go first, then whatever a test made by hand is
    // deleted through its own category. Both steps need live categories, so these are released
    // only afterwards.
    Dbp::ClearAllMacroBreakpoints();
    for (DkUserBreakpointBase* breakpoint : ListAllBreakpoints())
      breakpoint->GetCategory()->DeleteBreakpoint(breakpoint);
    categories.reset();
    ArmedProgramTest::TearDown();
  }

  std::unique_ptr<MacroCategories> categories;
};

// Each row calls one macro and compares its status. A refused row must leave both the breakpoint
// list and the target's log as they were. An accepted row is cleared again at the end, so every
// row starts from the same list.
TEST_F(BreakMacrosTest, KeywordsAndCountsDecideWhetherABreakpointIsSet) {
  struct Case {
    DkMacroFunction macro;
    std::vector<MacroArgument> arguments;
    // The macro's own return value, 0 for accepted and -1 for refused. The new breakpoint's id
    // comes back separately through the last parameter of CallMacro.
    int16_t status;
    // Written as request kind, then address in hex: "add 3@11" is kind 3 at 0x11, where the
    // variable calls lives.
    const char* placed;  // the target's first placement, "" for none
  };
  const Case cases[] = {
      {Dbp::SetCodeBreakMacro, {"bump", int64_t{0}, "", "TRUE", ""}, 0, "add 0@80fb"},
      {Dbp::SetCodeBreakMacro, {"bump", int64_t{-1}, "", "TRUE", ""}, -1, ""},
      {Dbp::SetCodeBreakMacro, {"bump", int64_t{0}, "", "true", ""}, -1, ""},
      {Dbp::SetCodeBreakMacro, {"bump", "0", "", "TRUE", ""}, -1, ""},
      {Dbp::SetCodeBreakMacro, {"bump", int64_t{0}, "", int64_t{1}, ""}, -1, ""},
      {Dbp::SetDataBreakMacro, {"calls", int64_t{0}, "", "TRUE", "RW", ""}, 0, "add 3@11"},
      {Dbp::SetDataBreakMacro, {"calls", int64_t{0}, "", "TRUE", "WR", ""}, 0, "add 3@11"},
      {Dbp::SetDataBreakMacro, {"calls", int64_t{0}, "", "CHANGED", "R", ""}, 0, "add 1@11"},
      {Dbp::SetDataBreakMacro, {"calls", int64_t{0}, "", "TRUE", "W", ""}, 0, "add 2@11"},
      {Dbp::SetDataBreakMacro, {"calls", int64_t{0}, "", "TRUE", "rw", ""}, -1, ""},
      {Dbp::SetDataBreakMacro, {"calls", int64_t{-2}, "", "TRUE", "rw", ""}, -1, ""},
      {Dbp::SetLogBreakMacro, {"bump", "\"n\"", "ARGS", "calls", "CHANGED"}, 0, "add 0@80fb"},
      {Dbp::SetLogBreakMacro, {"bump", "n", "text", "", "TRUE"}, -1, ""},
      {Dbp::SetSimBreakMacro, {"calls", "R", ""}, 0, "add 4@11"},
      {Dbp::SetSimBreakMacro, {"calls", "W", ""}, 0, "add 5@11"},
      {Dbp::SetSimBreakMacro, {"calls", "RW", ""}, -1, ""},
      {Dbp::SetDataLogBreakMacro, {"calls", "W"}, 0, "add 9@11"},
      {Dbp::SetDataLogBreakMacro, {"calls", "X"}, -1, ""},
      {Dbp::SetTraceStartBreakMacro, {"main"}, 0, "add 6@810b"},
      {Dbp::SetTraceStopBreakMacro, {"main"}, 0, "add 7@810b"},
      {Dbp::SetTraceStopBreakMacro, {int64_t{0x810b}}, -1, ""},
  };
  // Ids have to rise from one accepted row to the next, although the earlier breakpoint is already
  // cleared. An id that was handed out again would fail here.
  int64_t lastId = 0;
  for (const Case& c : cases) {
    // The subtraction gives the row's index only because c is a reference into the array. With a
    // copy the two pointers would be unrelated.
    SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
    // Clearing the previous row's breakpoint logged a removal, so without this the first entry
    // would not be this row's placement.
    target.log.clear();
    const size_t before = ListAllBreakpoints().size();
    int64_t id = 0;
    ASSERT_EQ(CallMacro(c.macro, c.arguments, id), c.status);
    if (c.status != 0) {
      EXPECT_EQ(ListAllBreakpoints().size(), before) << "a refused call creates nothing";
      EXPECT_THAT(target.log, IsEmpty());
      continue;
    }
    EXPECT_GT(id, lastId);
    lastId = id;
    // Has to stop the test on failure, since front() on an empty vector is undefined.
    ASSERT_FALSE(target.log.empty());
    // Only the first entry is compared, because a data breakpoint on a two-byte variable adds a
    // line for each of its addresses.
    EXPECT_EQ(target.log.front(), c.placed);
    // New breakpoints are appended to the list. The id comparison below confirms that the last one
    // is the one this call made.
    DkUserBreakpointBase* made = ListAllBreakpoints().back();
    EXPECT_TRUE(made->IsEnabled());
    EXPECT_EQ(made->GetId(), id);
    Dbp::ClearMacroBreakpoint(made->GetId());
    EXPECT_EQ(ListAllBreakpoints().size(), before);
  }
}

// The arguments are location, message, message kind, condition and condition kind. "ARGS" must
// arrive as macroStyle true and "CHANGED" as conditionTrue false.
TEST_F(BreakMacrosTest, ALogBreakpointTakesItsKeywords) {
  int64_t id = 0;
  ASSERT_EQ(CallMacro(Dbp::SetLogBreakMacro, {"bump", "\"n\"", "ARGS", "calls", "CHANGED"}, id), 0);
  auto* made = dynamic_cast<Dbp::LogBreakpoint*>(ListAllBreakpoints().back());
  ASSERT_NE(made, nullptr);
  Dbp::LogDescriptor back;
  made->GetDescriptor(back);
  EXPECT_TRUE(back.macroStyle);
  EXPECT_FALSE(back.conditionTrue);
  EXPECT_EQ(back.condition, "calls");
  // The quotes are part of the stored message, so it is three characters long and not one.
  EXPECT_EQ(back.message, "\"n\"");
}

// A breakpoint that is made but cannot be placed still gives status 0. The caller can tell only
// from the id, which is 0 although the breakpoint exists and has an id of its own.
TEST_F(BreakMacrosTest, AnUnplacedBreakpointAnswersZeroAndStaysDisabled) {
  target.failAdd = 1;
  // Starts at a value the macro does not answer here, so the 0 checked below must come from the
  // call.
  int64_t id = -1;
  ASSERT_EQ(CallMacro(Dbp::SetCodeBreakMacro, {"bump", int64_t{0}, "", "TRUE", ""}, id), 0);
  EXPECT_EQ(id, 0);
  ASSERT_EQ(ListAllBreakpoints().size(), 1u);
  EXPECT_FALSE(ListAllBreakpoints().front()->IsEnabled());
  // The clear macro accepts the id but finds it is not among those set by macros, so the status is
  // 0 and the list keeps its one entry.
  ASSERT_EQ(CallMacro(Dbp::ClearBreakMacro, {ListAllBreakpoints().front()->GetId()}, id), 0);
  EXPECT_EQ(ListAllBreakpoints().size(), 1u) << "it was not set by the macro";

  // Line 2 of places.c has no code: the location resolves to no address.
  target.failAdd = 0;
  id = -1;
  ASSERT_EQ(CallMacro(Dbp::SetCodeBreakMacro, {"places.c:2", int64_t{0}, "", "TRUE", ""}, id), 0);
  EXPECT_EQ(id, 0);
  ASSERT_EQ(ListAllBreakpoints().size(), 2u);
  EXPECT_FALSE(ListAllBreakpoints().back()->IsEnabled());
  EXPECT_THAT(target.log, IsEmpty());
}

// One breakpoint is set by the macro and one directly through its category. Only the first may
// disappear, and clearing it a second time must not reach the target again.
TEST_F(BreakMacrosTest, ClearingTouchesOnlyMacroSetBreakpointsAndOnlyOnce) {
  int64_t byMacro = 0;
  ASSERT_EQ(CallMacro(Dbp::SetCodeBreakMacro, {"bump", int64_t{0}, "", "TRUE", ""}, byMacro), 0);
  DkUleUserBreakpointBase* byUser = categories->code.CreateBreakpoint(MakeUle("main", DkZone(0), 0), kBreakCode);
  ASSERT_TRUE(byUser->SetEnabled(true));
  // Drops the two placement lines, so that only removals can show up in the final comparison.
  target.log.clear();

  int64_t result = -1;
  // Id 0 is refused with -1, whereas an id that is merely unknown or belongs to the user, such as
  // 999, answers 0 and changes nothing.
  EXPECT_EQ(CallMacro(Dbp::ClearBreakMacro, {int64_t{0}}, result), -1);
  EXPECT_EQ(CallMacro(Dbp::ClearBreakMacro, {int64_t{byUser->GetId()}}, result), 0);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(CallMacro(Dbp::ClearBreakMacro, {int64_t{999}}, result), 0);
  EXPECT_EQ(ListAllBreakpoints().size(), 2u);
  EXPECT_EQ(CallMacro(Dbp::ClearBreakMacro, {byMacro}, result), 0);
  // A repeated clear still answers 0. The single removal expected below shows that it did no work.
  EXPECT_EQ(CallMacro(Dbp::ClearBreakMacro, {byMacro}, result), 0);
  EXPECT_THAT(target.log, ElementsAre("remove 0@80fb"));
  EXPECT_THAT(ListAllBreakpoints(), ElementsAre(byUser));
}

using BreakMacrosWithoutCategoriesTest = ArmedProgramTest;

// Runs on the plain base fixture, so no category exists until the block below makes one. A missing
// category is not an error to the macro: the status is 0, the id is 0 and no breakpoint is
// created.
TEST_F(BreakMacrosWithoutCategoriesTest, NothingIsSetWhileTheKindsCategoryIsAbsent) {
  int64_t id = -1;
  EXPECT_EQ(CallMacro(Dbp::SetTraceStartBreakMacro, {"main"}, id), 0);
  EXPECT_EQ(id, 0);
  EXPECT_THAT(ListAllBreakpoints(), IsEmpty());

  // A category that came and went is as absent as one never made.
  {
    Dbp::TraceStartCategory category;
    ASSERT_EQ(CallMacro(Dbp::SetTraceStartBreakMacro, {"main"}, id), 0);
    EXPECT_GT(id, 0);
    // Done inside the block, while the category that owns the breakpoint is still alive.
    Dbp::ClearAllMacroBreakpoints();
  }
  id = -1;
  EXPECT_EQ(CallMacro(Dbp::SetTraceStartBreakMacro, {"main"}, id), 0);
  EXPECT_EQ(id, 0);
  EXPECT_THAT(ListAllBreakpoints(), IsEmpty());
}

}  // namespace
