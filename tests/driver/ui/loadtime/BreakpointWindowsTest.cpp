// The breakpoint windows made known at the GUI start: once-made factories, the
// dockable one only in the IDE mode, and a registration on every start.
#include "driver/ui/loadtime/DbuBreakpointWindows.h"
#include "driver/protocol/frontend/DbgListWindows.h"
#include "platform/orvikcore/IfRunMode.h"
#include "platform/win32/CallJournal.h"

#include <gmock/gmock.h>

using platform::orvikcore::SetUsingMode;
using platform::orvikcore::UsingMode;
using testing::ElementsAre;

namespace {

// Runs first: the objects are made once per library load.
TEST(BreakpointWindowsTest, OutsideTheIdeEverythingButTheDockableFactoryIsMade) {
  SetUsingMode(UsingMode::Eclipse);
  RegisterBreakpointWindows();
  DbuBreakpointWindowObjects made = GetBreakpointWindowObjects();
  ASSERT_NE(made.physical, nullptr);
  ASSERT_NE(made.breakpoints, nullptr);
  ASSERT_NE(made.physicalSpec, nullptr);
  EXPECT_EQ(made.dockable, nullptr);
  EXPECT_EQ(made.physical->GetWindowName(), "PHYSBPWIN");
  EXPECT_EQ(made.physical->GetDisplayName(), L"Breakpoint Usage");
  EXPECT_EQ(made.breakpoints->GetWindowName(), "Breakpoints");
  EXPECT_EQ(made.breakpoints->GetDisplayName(), L"Breakpoints");
  EXPECT_EQ(made.physicalSpec->WindowName(), "PHYSBPWIN");
  EXPECT_EQ(made.physicalSpec->CommandResource(), 37451u);
  EXPECT_EQ(made.physicalSpec->PreferredPosition(), 3);
  // Only the usage window is registered for the front end (its model, which reads the
  // kernel, is made in PhysicalBreakpointsWindowTest).
  EXPECT_EQ(CreateListModel("Breakpoints"), nullptr);
}

TEST(BreakpointWindowsTest, AnotherGuiStartMakesNothingTwiceButRegistersAgain) {
  SetUsingMode(UsingMode::Ide);
  RegisterBreakpointWindows();
  DbuBreakpointWindowObjects first = GetBreakpointWindowObjects();
  platform::JournalTake();
  RegisterBreakpointWindows();
  DbuBreakpointWindowObjects again = GetBreakpointWindowObjects();
  EXPECT_EQ(again.physical, first.physical);
  EXPECT_EQ(again.breakpoints, first.breakpoints);
  EXPECT_EQ(again.physicalSpec, first.physicalSpec);
  ASSERT_NE(again.dockable, nullptr);
  EXPECT_EQ(again.dockable, first.dockable);
  EXPECT_EQ(again.dockable->Models(), again.breakpoints);
  EXPECT_EQ(again.dockable->CommandResource(), 37406u);
  EXPECT_EQ(again.dockable->ViewId(), "IP_VIEW_DBU_BREAKPOINTS");
  EXPECT_EQ(again.dockable->PreferredPosition(), 3);
  EXPECT_THAT(again.dockable->WindowNames(), ElementsAre("Breakpoints", "PHYSBPWIN"));
  EXPECT_THAT(platform::JournalTake(), ElementsAre("IfMakeListWindowFactory PHYSBPWIN"));
  SetUsingMode(UsingMode::Batch);
}

}  // namespace
