// Code navigation: the disassembly is shown through the IDE's navigation variables, and
// the source, which needs the IDE's text editor, is refused quietly outside the IDE.
#include "driver/framework/DbuNavigation.h"

#include "driver/framework/SourcePosition.h"
#include "tests/driver/framework/FrameworkTestKernel.h"

#include <gmock/gmock.h>

#include <stdexcept>

namespace {

using platform::orvikcore::UsingMode;
using testing::ElementsAre;
using testing::IsEmpty;

class NavigationTest : public FrameworkTest {};

TEST_F(NavigationTest, TheDisassemblyGoesThroughTheNavigationVariables) {
  BindWithProgram();
  platform::JournalTake();
  NavigateDisassembly(DkLocation(0, 0x8000), true);
  NavigateDisassembly(DkLocation(3, 0xabcdef0123), false);
  UnshowDisassemblyNavigation();
  EXPECT_THAT(platform::JournalTake(), ElementsAre("IfExpandSingleArgVars $DISASM_NAVIGATE_1_0_8000$: unknown",
                                                   "IfExpandSingleArgVars $DISASM_NAVIGATE_0_3_abcdef0123$: unknown",
                                                   "IfExpandSingleArgVars $DISASM_NAVIGATE_UNSHOW$: unknown"));
}

TEST_F(NavigationTest, WithoutTheIdesEditorTheSourceIsRefusedAndNothingChanges) {
  BindWithProgram();
  for (UsingMode mode : {UsingMode::Batch, UsingMode::Gui, UsingMode::Eclipse}) {
    platform::orvikcore::SetUsingMode(mode);
    platform::JournalTake();
    EXPECT_FALSE(NavigateToSource(DkLocation(0, 0x8000)));
    EXPECT_FALSE(ShowSourcePosition(SourcePosition()));
    UnshowSourceNavigation();
    EXPECT_THAT(platform::JournalTake(), IsEmpty());
  }
  platform::orvikcore::SetUsingMode(UsingMode::Ide);
  EXPECT_THROW(NavigateToSource(DkLocation(0, 0x8000)), std::logic_error) << "the IDE's editor is not built";
  EXPECT_THROW(UnshowSourceNavigation(), std::logic_error);
  platform::orvikcore::SetUsingMode(UsingMode::Batch);
}

}  // namespace
