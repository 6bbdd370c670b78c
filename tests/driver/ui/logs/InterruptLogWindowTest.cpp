// The interrupt log window through the framework's stand-in desktop (the IDE mode, where
// list windows are registered): rows and their cell styles, the leave's duration, the
// context menu and its commands, the selection while records are dropped, the updates
// the keeper asks for, and what the window is known by.
#include "driver/framework/DbuResources.h"
#include "driver/framework/DkHostBinding.h"
#include "driver/ui/logs/DbuInterruptLogWindow.h"
#include "driver/ui/logs/DbuTimelineJump.h"
#include "platform/kernel/Kernel.h"
#include "platform/orvikcore/IfGlobalCmdTarget.h"
#include "platform/orvikcore/IfIdleChore.h"
#include "platform/orvikcore/IfListWindows.h"
#include "platform/orvikcore/IfRunMode.h"
#include "platform/orvikcore/IfTextEditor.h"
#include "platform/win32/CallJournal.h"
#include "tests/driver/ui/logs/InterruptLogFixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>

namespace {

using platform::orvikcore::UsingMode;

// Opens one window per test over the fixture's keeper, with interrupt 3 named and the log still
// disabled.
class InterruptLogWindowTest : public InterruptLogFixture {
protected:
  void SetUp() override {
    platform::orvikcore::SetUsingMode(UsingMode::Ide);
    InterruptLogFixture::SetUp();
    SetInterruptName(IdText{3, 0, "TIM3"});
    ASSERT_NE(nullptr, IfDesktop::Instance().CreateWnd("DRIVER_INTERRUPT_LOG", true));
    window = GetInterruptLogWindow();
    ASSERT_NE(nullptr, window);
  }
  void TearDown() override {
    // The window goes before the base class destroys the keeper, and closing it must also clear
    // the global pointer to it.
    IfDesktop::Instance().CloseAll();
    EXPECT_EQ(nullptr, GetInterruptLogWindow());
    InterruptLogFixture::TearDown();
    platform::orvikcore::SetUsingMode(UsingMode::Batch);
  }
  // What the window that shows the provider was asked to re-read, in order.
  const std::vector<std::string>& Updates() { return window->GetWindow()->Updates(); }
  // The cell styles of the row land in `styles`, so a test must check them before it asks for the
  // texts of another row.
  std::vector<std::wstring> Texts(int64_t row) {
    std::vector<std::wstring> texts;
    EXPECT_TRUE(window->GetRowTexts(row, texts, styles));
    return texts;
  }
  // Uses the menu command, which toggles: a second call would switch the log off and fail the
  // assertion.
  void Enable() {
    window->HandleContextMenu(0);
    ASSERT_TRUE(Keeper().IsLogEnabled());
  }

  DbuInterruptLogWindowProvider* window = nullptr;
  std::vector<ListCellStyle> styles;
};

TEST_F(InterruptLogWindowTest, ADisabledLogIsOneRow) {
  // A disabled log reports one row and not zero, so that there is a place for the notice.
  EXPECT_EQ(1, window->GetRowCount());
  EXPECT_EQ((std::vector<std::wstring>{L"     <Disabled>", L"", L"", L"", L""}), Texts(0));
  for (const ListCellStyle& style : styles) {
    EXPECT_EQ(0u, style.format1);
    EXPECT_EQ(4u, style.format2);
  }
  EXPECT_EQ(L"     <Disabled>", window->GetCellText(0, 0)) << "as a plain flat model reads it";
}

TEST_F(InterruptLogWindowTest, RowsAndTheirCells) {
  Enable();
  Keeper().SetShowTimeLog(false);
  window->HandleContextMenu(5);
  // The levels are 1, 2 and 3 for the enters and 3, 2 and 1 for the leaves, with the overflow
  // between them. The durations that follow are 108 - 106 = 2, 110 - 105 = 5 and 150 - 100 = 50.
  Merge({InterruptRecord(100, 3, kInterruptEnter, kExactWithAddress, 0x80ab),
         InterruptRecord(105, 3, kInterruptEnter, kExactWithAddress, 0x80c0),
         InterruptRecord(106, 8, kInterruptEnter, kExactWithAddress, 0x8100), OverflowRecord(107),
         InterruptRecord(108, 8, kInterruptLeave, 0, 0), InterruptRecord(110, 3, kInterruptLeave),
         InterruptRecord(150, 3, kInterruptLeave)});
  ASSERT_EQ(7, window->GetRowCount());
  // The status is indented by two spaces for each level, so level 1 has two and level 3 below has
  // six. The window writes addresses in upper case, unlike the log file.
  EXPECT_EQ((std::vector<std::wstring>{L"100", L"TIM3", L"  Enter", L"0x80AB", L""}), Texts(0));
  EXPECT_EQ(IfListWindowProvider::kDefaultColor, styles[0].color2);
  EXPECT_EQ(1u, styles[0].format1) << "the time is a number";
  EXPECT_EQ(0u, styles[0].format2) << "and exact";
  EXPECT_EQ((std::vector<std::wstring>{L"106", L"<Unknown ID: 8>", L"      Enter", L"---", L""}), Texts(2))
      << "interrupt 8 is not defined; level 3";
  // An overflow belongs to no interrupt: its text takes the name column and the others stay empty.
  EXPECT_EQ((std::vector<std::wstring>{L"107", L"Overflow", L"", L"", L""}), Texts(3));
  EXPECT_EQ(230u, styles[1].color2);
  EXPECT_EQ(IfColor::kInterruptFamilyBg, styles[4].background);
  // A leave pairs with the enter of its interrupt at its level; its time is approximate.
  EXPECT_EQ((std::vector<std::wstring>{L"108", L"<Unknown ID: 8>", L"      Leave", L"---", L"2"}), Texts(4));
  // The leave was built with flags of 0. Its approximate time makes the duration computed from it
  // approximate too, so both cells carry the mark.
  EXPECT_EQ(2u, styles[0].format2);
  EXPECT_EQ(2u, styles[4].format2);
  EXPECT_EQ(IfColor::AltStripe(IfColor::kInterruptFamilyBg), styles[4].background);
  EXPECT_EQ(L"5", Texts(5)[4]) << "the inner leave, level 2";
  EXPECT_EQ(L"50", Texts(6)[4]) << "the outer leave skips the enter at level 2";
  EXPECT_EQ((std::vector<std::wstring>{L"", L"", L"", L"", L""}), Texts(7)) << "no record there";
}

TEST_F(InterruptLogWindowTest, ShowTimeAndShowCyclesChangeTitlesAndTexts) {
  Enable();
  // The difference is 3000150 cycles, which at 1 MHz is 3 seconds and 150 microseconds.
  Merge({InterruptRecord(100, 3, kInterruptEnter), InterruptRecord(3000250, 3, kInterruptLeave)});
  std::vector<ListCell> columns;
  ASSERT_EQ(5, window->GetColumns(columns));
  EXPECT_EQ(L"Time", columns[0].text);
  EXPECT_EQ(180, columns[0].word0);
  EXPECT_EQ(L"Program Counter", columns[3].text);
  EXPECT_EQ(L"Execution Time", columns[4].text);
  EXPECT_EQ(L"100.000us ", Texts(0)[0]);
  EXPECT_EQ(L"3s    250.000us ", Texts(1)[0]);
  EXPECT_EQ(L"3s    150.000us ", Texts(1)[4]);
  // Opening and enabling may already have asked for updates, so the checks count from here.
  const size_t before = Updates().size();
  // The unit is part of the column titles as well as of the cells, so re-reading the rows alone
  // wouldn't be enough.
  window->HandleContextMenu(5);
  ASSERT_EQ(before + 1, Updates().size());
  EXPECT_EQ("full", Updates().back());
  EXPECT_FALSE(Keeper().ShowTimeLog());
  window->GetColumns(columns);
  EXPECT_EQ(L"Cycles", columns[0].text);
  EXPECT_EQ(L"Execution Cycles", columns[4].text);
  EXPECT_EQ(L"3000150", Texts(1)[4]);
  window->HandleContextMenu(5);
  EXPECT_EQ(before + 1, Updates().size()) << "no change, no update";
}

TEST_F(InterruptLogWindowTest, TheContextMenu) {
  std::vector<IfListModel2::MenuItem> items;
  window->GetContextMenu(items);
  // Reads `items` when it is called, so the same lambda serves the second menu further down.
  auto flags = [&] {
    std::vector<std::tuple<std::wstring, int32_t, bool, bool>> out;
    for (const IfListModel2::MenuItem& item : items)
      out.emplace_back(item.text, item.id, item.enabled, item.checked);
    return out;
  };
  using Row = std::tuple<std::wstring, int32_t, bool, bool>;
  // While the log is disabled only Enable can be chosen. The entry without text is the separator;
  // it shares id 0 with Enable but is never enabled.
  EXPECT_EQ((std::vector<Row>{{L"Enable", 0, true, false},
                              {L"Clear", 1, false, false},
                              {L"Save to Log File...", 2, false, false},
                              {L"", 0, false, false},
                              {L"Show Time", 4, false, true},
                              {L"Show Cycles", 5, false, false}}),
            flags());
  Enable();
  // The program now counts as running, which greys Enable, while clearing, saving and the choice
  // of unit stay available.
  Keeper().Notify(1);
  items.clear();
  window->GetContextMenu(items);
  EXPECT_EQ((std::vector<Row>{{L"Enable", 0, false, true},
                              {L"Clear", 1, true, false},
                              {L"Save to Log File...", 2, true, false},
                              {L"", 0, false, false},
                              {L"Show Time", 4, true, true},
                              {L"Show Cycles", 5, true, false}}),
            flags());
  Merge({InterruptRecord(1, 3, kInterruptEnter)});
  window->HandleContextMenu(1);
  // An enabled log without records has no rows at all; only the disabled one shows its notice.
  EXPECT_EQ(0, window->GetRowCount());
  window->HandleContextMenu(0);
  EXPECT_FALSE(Keeper().IsLogEnabled());
  EXPECT_EQ("normal 0", Updates().back()) << "the one disabled row";
  // An id that no menu entry has must pass without effect.
  window->HandleContextMenu(99);
}

TEST_F(InterruptLogWindowTest, TheSelectionStaysOnItsRecordUntilItIsDropped) {
  Enable();
  // 100000 records, the holder's limit: the enter, a trigger, many more and the leave.
  Merge({InterruptRecord(1, 3, kInterruptEnter)});
  // Each of these calls makes a fragment of its own. That matters because the holder drops whole
  // fragments: the enter and the trigger can leave one at a time.
  Merge({InterruptRecord(2, 3, kInterruptTriggered)});
  Merge(std::vector<DbuInterruptLog>(99997, InterruptRecord(3, 9, kInterruptTriggered)));
  Merge({InterruptRecord(5, 3, kInterruptLeave)});
  ASSERT_EQ(100000u, Keeper().GetRecordCount());
  // The leave at 5 finds its enter at 1 in the very first row, 99999 rows up.
  EXPECT_EQ(L"4.000us ", Texts(99999)[4]);
  // Row 1 is the trigger. As it isn't the last row, the view stops following new records.
  window->SetSelection(1);
  EXPECT_EQ("selection 1", Updates().back());
  EXPECT_EQ(1, window->GetSelection());
  // Record 100001 exceeds the limit, so the oldest fragment, the single enter, is dropped and
  // every row moves up by one.
  Merge({InterruptRecord(6, 9, kInterruptTriggered)});
  EXPECT_EQ(1u, Keeper().GetDroppedCount());
  EXPECT_EQ(0, window->GetSelection()) << "the selected record moved up a row";
  window->UpdateRows();
  EXPECT_EQ("normal 0", Updates().back()) << "not following: positioned on the selection";
  // The leave's enter is gone: no duration.
  EXPECT_EQ(L"", Texts(99998)[4]);
  // Now the trigger's fragment is the oldest and goes, and the selection goes with it. It must not
  // slip to the record that takes over the row.
  Merge({InterruptRecord(7, 9, kInterruptTriggered)});
  EXPECT_EQ(-1, window->GetSelection()) << "the selected record was dropped";
  window->UpdateRows();
  EXPECT_EQ("normal 99999", Updates().back()) << "and the view follows again";
  // Selecting the last row follows the newest record, also when the many go at once.
  window->SetSelection(99999);
  // The oldest fragment is now the one of 99997 records, and it leaves as a whole. What remains is
  // the leave and the records at 6, 7 and 8.
  Merge({InterruptRecord(8, 9, kInterruptTriggered)});
  ASSERT_EQ(4u, Keeper().GetRecordCount());
  window->UpdateRows();
  EXPECT_EQ("normal 3", Updates().back());
  // The record that was selected is still held, but choosing the last row means following and
  // keeps no selection.
  EXPECT_EQ(-1, window->GetSelection());
}

TEST_F(InterruptLogWindowTest, AResetTheClockAskedForWaitsForTheWindow) {
  Enable();
  Keeper().SetSumEnabled(true);
  Merge({InterruptRecord(1, 3, kInterruptEnter)});
  // The reset is only noted here. The idle run asks the window for a full update, and the records
  // stay until the window confirms that one, so it never shows rows that vanished under it.
  Keeper().OnClockChanged();
  EXPECT_EQ(1u, Keeper().GetRecordCount());
  IfRunIdleChores();
  ASSERT_EQ("full", Updates().back());
  // An answer to an older update must not set off the reset.
  window->AcknowledgeUpdate(window->LatestIssuedUpdate() - 1);
  EXPECT_EQ(1u, Keeper().GetRecordCount()) << "not the latest update";
  window->AcknowledgeUpdate(window->LatestIssuedUpdate());
  EXPECT_EQ(0u, Keeper().GetRecordCount());
  // The reset that was waiting empties the summary too, which a clear wouldn't do.
  EXPECT_EQ(0u, Keeper().GetSummary(3).enterCount);
}

// A session's end destroys the keeper while the window stays open; the next session's
// keeper is the one it shows.
TEST_F(InterruptLogWindowTest, TheWindowOutlivesItsKeeper) {
  Enable();
  Merge({InterruptRecord(1, 3, kInterruptEnter)});
  DestroyInterruptLogKeeper();
  // Without a keeper there is not even the disabled notice: no rows, and blank cells for whatever
  // row is asked for.
  EXPECT_EQ(0, window->GetRowCount());
  EXPECT_EQ((std::vector<std::wstring>{L"", L"", L"", L"", L""}), Texts(0));
  // Neither an update nor a menu command may touch the keeper that is gone.
  window->UpdateRows();
  window->HandleContextMenu(1);
  CreateInterruptLogKeeper();
  Keeper().SetLogEnabled(true);
  Keeper().SetShowTimeLog(false);
  Merge({InterruptRecord(7, 3, kInterruptTriggered), InterruptRecord(8, 3, kInterruptTriggered)});
  EXPECT_EQ(2, window->GetRowCount());
  // The name given in SetUp belonged to the old keeper, so the new one shows its default.
  EXPECT_EQ(L"<Unknown ID: 3>", Texts(1)[1]);
}

// A double-click shows the record's code, or takes the navigation away from a record
// without an address or a row without a record. The source is asked first: without a
// program there is none, so the editor's mark goes and the disassembly is shown in its
// place (flag 1). The timeline, when one is open, shows the record's time in its interrupt
// stripe.
TEST_F(InterruptLogWindowTest, ADoubleClickNavigatesTheEditorAndTheDisassembly) {
  // Stands in for an open timeline and notes the time and the stripe of each jump.
  struct Timeline final : DbuTimelineJumpTarget {
    bool ShowTimeFor(uint64_t time, const std::string& id) override {
      shown.push_back(std::to_string(time) + " " + id);
      return true;
    }
    std::vector<std::string> shown;
  } timeline;
  SetCurrentTimeline(false, &timeline);
  BindKernelTable(platform::kernel::TheKernel().Table());
  Enable();
  // The first record has an address, the second has flags of 0 and therefore none.
  Merge({InterruptRecord(100, 3, kInterruptEnter, kExactWithAddress, 0x80ab), InterruptRecord(110, 3, kInterruptLeave, 0)});
  const std::string file = std::filesystem::path(TEST_PROGRAM_ELF).replace_filename("places.c").string();
  IfEditorDocument* document = IfTextEditor::Instance().OpenDocument(file);
  ASSERT_NE(document, nullptr);
  // Row 5 lies beyond the two records. Like row 1 it must take the navigation mark away, not leave
  // the one of an earlier double-click standing.
  for (int64_t row : {0, 1, 5}) {
    // Set anew in each round because every double-click removes it.
    document->GetView().SetNavigationMark(7, 1);
    // Empties the journal, so that the check below sees only what this double-click caused.
    platform::JournalTake();
    window->DoubleClick(row, 2);
    const std::vector<std::string> disassembly = {row == 0 ? "IfExpandSingleArgVars $DISASM_NAVIGATE_1_0_80ab$: unknown"
                                                           : "IfExpandSingleArgVars $DISASM_NAVIGATE_UNSHOW$: unknown"};
    EXPECT_THAT(platform::JournalTake(), testing::ElementsAre("TextEditor unmark " + file, disassembly[0])) << row;
    EXPECT_FALSE(document->GetView().HasNavigationMark()) << row;
  }
  // Row 1 has no address but does have a time, so it still moves the timeline; row 5 has neither.
  EXPECT_THAT(timeline.shown, testing::ElementsAre("100 Interrupt", "110 Interrupt"));
  // The timeline is a local object, so its registration has to end before the test returns.
  ForgetTimeline(&timeline);
  IfTextEditor::Instance().CloseAll();
}

TEST_F(InterruptLogWindowTest, WhatTheWindowIsKnownBy) {
  std::string tag;
  EXPECT_TRUE(window->GetHelpTag(tag));
  EXPECT_EQ("PXW_DBU_WND_INTERRUPT_LOG", tag);
  IfListModel2::ListSpec spec;
  // Set beforehand to show that the window fills in only its own flags and leaves this one alone.
  spec.flags[3] = true;
  window->GetListSpec(spec);
  EXPECT_FALSE(spec.flags[0]);
  EXPECT_TRUE(spec.flags[2]);
  EXPECT_TRUE(spec.flags[3]) << "left as handed in";
  EXPECT_EQ(IfColor::kInterruptFamilyBg, spec.background);
  IfListWinFactorySpec* command = IfDesktop::Instance().SpecOf(37437);
  ASSERT_NE(nullptr, command);
  EXPECT_EQ("DRIVER_INTERRUPT_LOG", command->WindowName());
  EXPECT_EQ("Open the Interrupt Log window\nInterrupt Log", LoadResourceString(command->CommandResource()));
  // The summary window is not built: its command is greyed out and nothing makes it.
  EXPECT_EQ(nullptr, IfDesktop::Instance().SpecOf(37438));
  // Starts as true, so the check accepts either a command that nobody handles or one that is
  // handled and switched off.
  bool enabled = true;
  EXPECT_FALSE(IfUpdateGlobalCommand(37438, enabled) && enabled);
  EXPECT_EQ(nullptr, IfDesktop::Instance().CreateWnd("DRIVER_INTERRUPT_STAT", true));
  EXPECT_EQ(nullptr, GetInterruptSumWindow());
}

}  // namespace
