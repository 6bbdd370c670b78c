// Code navigation: the disassembly is shown through the IDE's navigation variables, and
// the source through the IDE's text editor, which only the IDE has.
#include "driver/framework/DbuNavigation.h"

#include "driver/framework/SourcePosition.h"
#include "platform/orvikcore/IfTextEditor.h"
#include "tests/driver/framework/FrameworkTestKernel.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace {

using platform::orvikcore::UsingMode;
using testing::ElementsAre;
using testing::IsEmpty;

// The tests ask the driver to show a code location and read from the platform journal which IDE
// actions followed. This fixture serves the cases without an editor; the derived one switches to
// IDE mode and moves to the directory of the test program so that its source can be opened. Taking
// the journal also empties it, so it is taken once before an action to drop earlier entries and
// once after it to check. Editor, position history, run mode and working directory are shared by
// the whole process, so the derived fixture puts them back.
class NavigationTest : public FrameworkTest {};

TEST_F(NavigationTest, TheDisassemblyGoesThroughTheNavigationVariables) {
  BindWithProgram();
  platform::JournalTake();
  // The variable's name is built from the flag as 1 or 0, the zone, and the address in hexadecimal
  // without a prefix: zone 3, address 0xabcdef0123 and false give 0_3_abcdef0123.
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
    // Emptied after the mode switch, so that what is found below can come from the three
    // navigation calls alone.
    platform::JournalTake();
    EXPECT_FALSE(NavigateToSource(DkLocation(0, 0x8000)));
    EXPECT_FALSE(ShowSourcePosition(SourcePosition()));
    UnshowSourceNavigation();
    EXPECT_THAT(platform::JournalTake(), IsEmpty());
  }
}

// The program's line table names "program.c" beside it.
class IdeNavigationTest : public NavigationTest {
protected:
  void SetUp() override {
    NavigationTest::SetUp();
    before_ = std::filesystem::current_path();
    // The bare name "program.c" is resolved against the working directory, which is why the old
    // one is saved first and restored in TearDown.
    std::filesystem::current_path(std::filesystem::path(TEST_PROGRAM_ELF).parent_path());
    platform::orvikcore::SetUsingMode(UsingMode::Ide);
  }
  void TearDown() override {
    // An open document or a remembered position left behind would upset a later test that counts
    // documents or expects an empty history.
    IfTextEditor::Instance().CloseAll();
    IfPositionHistoryDB::Instance().Clear();
    platform::orvikcore::SetUsingMode(UsingMode::Batch);
    std::filesystem::current_path(before_);
    NavigationTest::TearDown();
  }

private:
  std::filesystem::path before_;
};

TEST_F(IdeNavigationTest, TheSourceIsMarkedInTheEditorAndTheJumpIsRemembered) {
  BindWithProgram();
  platform::JournalTake();
  // 0x8050 lies in the statement at 18:0; the mark's column carries the editor's flag.
  EXPECT_TRUE(NavigateToSource(DkLocation(0, 0x8050)));
  EXPECT_THAT(platform::JournalTake(), ElementsAre("TextEditor open program.c", "TextEditor mark program.c 18.268435456",
                                                   "TextEditor front program.c"));
  IfEditorView* view = IfTextEditor::Instance().GetFrontView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetNavigationMark().line, 18);
  EXPECT_THAT(IfPositionHistoryDB::Instance().Entries("ZRNTextEditor"), IsEmpty()) << "nowhere to come back to yet";

  view->SetCaret(7, 3);
  EXPECT_TRUE(ShowSourcePosition(SourcePosition("program.c", 11, 3)));
  ASSERT_EQ(IfPositionHistoryDB::Instance().Entries("ZRNTextEditor").size(), 1u);
  EXPECT_EQ(IfPositionHistoryDB::Instance().Entries("ZRNTextEditor")[0].position.line, 7);
  // No document after the first means the second jump opened no further one.
  EXPECT_EQ(IfTextEditor::Instance().NextDocument(IfTextEditor::Instance().FirstDocument()), nullptr)
      << "the open file is reused";
  platform::JournalTake();

  // No code at the address: the mark goes, and the caller shows the disassembly instead.
  EXPECT_FALSE(NavigateToSource(DkLocation(0, 0x9000)));
  EXPECT_THAT(platform::JournalTake(), ElementsAre("TextEditor unmark program.c"));
  // The view may still be used here, since its document stays open when the mark is removed.
  EXPECT_FALSE(view->HasNavigationMark());

  EXPECT_FALSE(ShowSourcePosition(SourcePosition("missing.c", 1, 1)));
  EXPECT_FALSE(OpenSourceFile("missing.c"));
  EXPECT_TRUE(OpenSourceFile("program.c"));
}

}  // namespace
