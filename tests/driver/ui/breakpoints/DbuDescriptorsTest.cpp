// The hardware family's descriptors on the test program: their one-line texts, what they
// accept before and after the session starts, and applying new, unchanged, changed and
// deleted breakpoints, with the old settings back when a change cannot be placed.
#include "driver/ui/breakpoints/DbuBreakFamily.h"
#include "driver/ui/breakpoints/DbuBreakpoints.h"
#include "driver/ui/breakpoints/DbuCategories.h"
#include "driver/ui/breakpoints/DbuDescriptors.h"
#include "tests/driver/framework/FrameworkTestKernel.h"
#include "tests/driver/ui/breakpoints/BreakTargetFake.h"

#include <gmock/gmock.h>

namespace {

// Descriptors are edited as plain fields, checked with Validate and carried out with Apply, which
// makes, changes or deletes the breakpoint behind them. SetUp makes all seven categories with the
// size capability but leaves the session unstarted, so a test chooses with event 7 when addresses
// begin to matter. NewCode supplies an existing breakpoint with known settings, and a descriptor
// built from it reads those settings back.
class DbuDescriptorsTest : public FrameworkTest {
protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    BindWithProgram();
    LowLevelBreakRegistry().SetTarget(&fake);
    for (int32_t type = 0; type < 7; ++type)
      CreateDbuCategory(type, 1, 0);
  }
  void TearDown() override {
    DestroyAllDbuCategories();
    kernel.Notify(12);
    LowLevelBreakRegistry().SetTarget(nullptr);
    FrameworkTest::TearDown();
  }
  // The one code breakpoint a new descriptor at the location made.
  Dbu::CodeBreakpoint* NewCode(const std::string& location, const std::string& condition) {
    Dbu::CodeBreakpointDescr descr;
    descr.location = location;
    descr.condition.SetExpression(condition, 0);
    descr.action.SetExpression("x = 1");
    descr.taskSpecific = true;
    descr.task = 3;
    EXPECT_TRUE(descr.Apply());
    auto breakpoints = ListCategoryBreakpoints(Dbu::CodeBpCategory::Instance());
    // Holds for the first call in a test only, since the category must have been empty before.
    EXPECT_EQ(breakpoints.size(), 1u);
    return breakpoints.empty() ? nullptr : dynamic_cast<Dbu::CodeBreakpoint*>(breakpoints.back());
  }

  BreakTargetFake fake;
};

TEST_F(DbuDescriptorsTest, TextsShowAccessSizeMessageAndTheImmediateKindsAction) {
  auto text = [](BfUserBreakpointDescr& descr) {
    // Set directly, so the texts can be checked without a location that parses.
    descr.locationDisplay = "x";
    return descr.GetText();
  };
  Dbu::DataBreakpointDescr data;
  const std::pair<int32_t, const char*> accesses[] = {{3, "Data @ [RW] x"}, {2, "Data @ [ W] x"}, {1, "Data @ [R ] x"}};
  for (const auto& [access, expected] : accesses) {
    data.access = access;
    EXPECT_EQ(text(data), expected);
  }
  Dbu::ImmBreakpointDescr immediate;
  // An immediate breakpoint exists for its action, so an empty one is spelled out, whereas the
  // code kind leaves it out.
  EXPECT_EQ(text(immediate), "Immediate @ [R ] x execute (nothing)");
  Dbu::CodeBreakpointDescr code;
  EXPECT_EQ(text(code), "Code @ x");
  // A size of 1 adds nothing to the text; from the cases here, 2 is shown.
  code.size = 1;
  EXPECT_EQ(text(code), "Code @ x");
  code.size = 2;
  code.condition.SetSkipCount(2);
  code.action.SetExpression("x = 0");
  EXPECT_EQ(text(code), "Code @ x [size 2] skip 2 times (2 left) execute \"x = 0\"");
  Dbu::TraceBreakpointDescr logged;
  EXPECT_EQ(text(logged), "Log @ x");
  logged.message = "seen";
  EXPECT_EQ(text(logged), "Log @ x <seen>");
  Dbu::TraceStopBreakpointDescr stop;
  EXPECT_EQ(text(stop), "Trace Stop @ x");
}

TEST_F(DbuDescriptorsTest, LocationsAreCheckedByKindAndAfterTheSessionStartsByAddress) {
  Dbu::DataBreakpointDescr data;
  Dbu::CodeBreakpointDescr code;
  // Both get the same source line, so the different answers come from the kind alone.
  data.location = code.location = "places.c:2:0";
  EXPECT_FALSE(data.Validate()) << "a source line is no data location";
  EXPECT_TRUE(code.Validate()) << "before the session starts any parsed location will do";
  kernel.Notify(7);
  EXPECT_FALSE(code.Validate()) << "line 2 has no code";
  code.location = "places.c:7:0";
  EXPECT_TRUE(code.Validate());
  data.location = "x";
  EXPECT_TRUE(data.Validate());
  // The location is good at this point, so the refusal is due to the unfinished condition.
  data.condition.SetExpression("x ==", 0);
  EXPECT_FALSE(data.Validate());
  code.location = "";
  EXPECT_FALSE(code.Validate());
}

TEST_F(DbuDescriptorsTest, AnUnchangedDescriptorAppliesNothing) {
  kernel.Notify(7);
  Dbu::CodeBreakpoint* code = NewCode("bump", "");
  ASSERT_NE(code, nullptr);
  // Drops the add made by NewCode, so an empty log afterwards shows that Apply touched no break.
  fake.log.clear();
  Dbu::CodeBreakpointDescr descr(*code);
  EXPECT_FALSE(descr.modified);
  EXPECT_EQ(descr.location, "bump");
  EXPECT_TRUE(descr.taskSpecific);
  EXPECT_EQ(descr.task, 3);
  EXPECT_EQ(descr.action.GetExpression(), "x = 1");
  EXPECT_TRUE(descr.Apply());
  EXPECT_TRUE(fake.log.empty());
}

TEST_F(DbuDescriptorsTest, AChangeThatCannotBePlacedKeepsTheOldSettingsDisabled) {
  kernel.Notify(7);
  Dbu::CodeBreakpoint* code = NewCode("bump", "x == 1");
  ASSERT_NE(code, nullptr);
  Dbu::CodeBreakpointDescr descr(*code);
  // Without this flag Apply would answer true and leave the breakpoint alone, as for an unchanged
  // descriptor.
  descr.modified = true;
  descr.location = "places.c:2:0";
  descr.condition.SetExpression("x == 2", 1);
  descr.action.SetExpression("x = 5");
  descr.taskSpecific = false;
  EXPECT_FALSE(descr.Apply());
  // Read afresh from the breakpoint, because the failed descriptor still holds the new values.
  const Dbu::CodeBreakpointDescr after(*code);
  EXPECT_EQ(after.location, "bump");
  EXPECT_EQ(after.condition.GetExpression(), "x == 1");
  EXPECT_EQ(after.condition.GetKind(), 0);
  EXPECT_EQ(after.action.GetExpression(), "x = 1");
  EXPECT_TRUE(after.taskSpecific);
  // The settings return but the break does not: the breakpoint stays off until it is enabled
  // again.
  EXPECT_FALSE(code->IsEnabled());
}

TEST_F(DbuDescriptorsTest, DeletingSucceedsOnlyWhenTheBreaksComeOutButAnswersTrue) {
  kernel.Notify(7);
  Dbu::CodeBreakpoint* code = NewCode("bump", "");
  ASSERT_NE(code, nullptr);
  Dbu::CodeBreakpointDescr descr(*code);
  descr.modified = true;
  descr.deleteRequested = true;
  // The first removal fails, so the breakpoint is still listed although Apply answers true. The
  // answer alone does not tell whether the deletion happened; applying the same descriptor again
  // completes it.
  fake.failRemove = 1;
  EXPECT_TRUE(descr.Apply());
  EXPECT_EQ(ListCategoryBreakpoints(Dbu::CodeBpCategory::Instance()).size(), 1u);
  EXPECT_TRUE(descr.Apply());
  EXPECT_TRUE(ListCategoryBreakpoints(Dbu::CodeBpCategory::Instance()).empty());

  Dbu::DataBreakpointDescr fresh;
  // Deletion wins over creation: a new descriptor marked for deletion has nothing to remove and
  // makes nothing first.
  fresh.deleteRequested = true;
  fresh.location = "x";
  EXPECT_TRUE(fresh.Apply());
  EXPECT_TRUE(ListCategoryBreakpoints(Dbu::DataBpCategory::Instance()).empty()) << "nothing was made";
}

}  // namespace
