// The memory access setup dialog and its range editor, driven by scripts over the real
// memory map and the test kernel's zones ("Memory" 0-0xFFFFFF, "Register" 0-0xFF): the
// editor's field checks, ranges the map refuses when applied, the lists and their columns.
#include "driver/sim/driver/DbuMemoryAccessConfigDlg.h"
#include "driver/sim/driver/DbuMemoryRangeSettingsDlg.h"
#include "driver/sim/driver/TduMemoryMap.h"
#include "tests/driver/framework/FrameworkTestKernel.h"
#include "tests/driver/sim/driver/SimDriverFakes.h"

#include "driver/framework/DkLocation.h"
#include "platform/win32/CallJournal.h"

#include <gmock/gmock.h>

namespace {

using platform::mfc::AskForHelp;
using platform::mfc::CheckButton;
using platform::mfc::DoubleClickRow;
using platform::mfc::PressButton;
using platform::mfc::SelectRow;
using platform::mfc::TypeText;
using platform::mfc::UncheckButton;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Editor = DbuMemoryRangeSettingsDlg;
using SetupDlg = DbuMemoryAccessConfigDlg;

TduMemoryRange Range(const std::string& zone, uint64_t start, uint64_t end) {
  TduMemoryRange range;
  range.zoneName = zone;
  range.zone = zone == "Register" ? 1 : 0;
  range.start = start;
  range.end = end;
  return range;
}

class MemoryAccessDialogsTest : public FrameworkTest {
protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    Bind();
    ASSERT_EQ(0, BindZones());
    platform::mfc::ClearDialogs();
    platform::JournalTake();
    memoryMap.SetFirstZone(0);
    memoryMap.SetLastZone(2);
  }
  // The message boxes shown since the last call.
  std::vector<std::string> Messages() {
    std::vector<std::string> boxes;
    for (const std::string& line : platform::JournalTake())
      if (line.rfind("MessageBoxA", 0) == 0)
        boxes.push_back(line);
    return boxes;
  }

  FakeDriver driver;
  TduMemoryMapSim memoryMap{driver};
};

TEST_F(MemoryAccessDialogsTest, TheEditorRefusesBadFieldsAndRangesAndStaysOpen) {
  const struct {
    std::vector<platform::mfc::DialogAction> actions;
    int variant;
    const char* message;  // nullptr: none; "": accepted
    int focus;
  } cases[] = {
      {{TypeText(Editor::kStart, "1F"), TypeText(Editor::kEnd, "0x2f")}, 0, "", 0},
      {{TypeText(Editor::kStart, "zz")}, 0, nullptr, Editor::kStart},
      {{TypeText(Editor::kStart, "40"), TypeText(Editor::kEnd, "3F")}, 0, "Invalid address range!", Editor::kStart},
      {{TypeText(Editor::kStart, "0x150"), TypeText(Editor::kEnd, "0x250")},
       0,
       "Start address and/or end address overlaps another range!",
       0},
      {{TypeText(Editor::kZone, "Nowhere")}, 0, "Not a valid zone!", 0},
      {{TypeText(Editor::kZone, "Register"), TypeText(Editor::kEnd, "0x100")},
       0,
       "Address is outside zone boundaries (0x0-0xFF)",
       0},
      {{TypeText(Editor::kEnd, "100000000")}, 0, "Address is outside zone boundaries (0x0-0xFFFFFFFF)", Editor::kEnd},
      {{TypeText(Editor::kReadCost, "0")}, 1, "Enter an integer between 1 and 2147483647.", Editor::kReadCost},
      {{TypeText(Editor::kNonSequentialWrite, "2147483648")},
       2,
       "Enter an integer between 1 and 2147483647.",
       Editor::kNonSequentialWrite},
  };
  for (const auto& c : cases) {
    Editor editor(c.variant, Range("Memory", 0x10, 0x20), "IDD_MEMORY_RANGE_SETTINGS_V1_DLG", {"Memory", "Register"});
    editor.otherRanges = {Range("Memory", 0x100, 0x1FF), Range("Register", 0x80, 0x90)};
    auto actions = c.actions;
    actions.push_back(PressButton(IDOK));
    platform::mfc::ScriptDialog(actions);
    const bool accepted = editor.DoModal() == IDOK;
    const std::string label = c.message ? c.message : "(no message)";
    EXPECT_EQ(accepted, c.message && !*c.message) << label;
    const auto boxes = Messages();
    if (c.message && *c.message) {
      ASSERT_EQ(1u, boxes.size()) << label;
      EXPECT_THAT(boxes[0], HasSubstr(c.message));
      EXPECT_THAT(boxes[0], HasSubstr("(0x30)")) << "an exclamation box";
    } else {
      EXPECT_THAT(boxes, IsEmpty()) << label;
    }
    EXPECT_EQ(c.focus, editor.FocusedControl()) << label;
  }
  Editor read(0, Range("Memory", 0, 0), "T", {"Memory"});
  platform::mfc::ScriptDialog({TypeText(Editor::kStart, "1F"), TypeText(Editor::kEnd, "0X2F"),
                               CheckButton(Editor::kWriteOnly), PressButton(IDOK)});
  ASSERT_EQ(IDOK, read.DoModal());
  EXPECT_EQ(0x1Fu, read.Range().start);
  EXPECT_EQ(0x2Fu, read.Range().end);
  EXPECT_EQ(uint32_t{TduWriteOnly}, read.Range().accessType);
}

TEST_F(MemoryAccessDialogsTest, AnEnclosingRangePassesTheEditorButTheMapRefusesItAndTheDialogStaysOpen) {
  memoryMap.SetManualRanges({Range("Memory", 0x100, 0x1FF)});
  memoryMap.SetUseManualRanges(1);
  ASSERT_EQ(0, memoryMap.Apply());
  platform::mfc::ScriptDialog({PressButton(SetupDlg::kNew), PressButton(IDOK), PressButton(SetupDlg::kNew),
                               PressButton(IDCANCEL)});
  platform::mfc::ScriptDialog({TypeText(Editor::kStart, "0x80"), TypeText(Editor::kEnd, "0x2FF"), PressButton(IDOK)});
  SetupDlg setup(0, memoryMap);
  EXPECT_EQ(IDCANCEL, setup.DoModal());

  const auto& shown = platform::mfc::DialogHistory();
  ASSERT_EQ(2u, shown.size());
  EXPECT_EQ("IDD_MEMORY_RANGE_SETTINGS_V1_DLG", shown[0].templateName);
  EXPECT_EQ(IDOK, shown[0].result);
  EXPECT_EQ("IDD_MEMORY_ACCESS_CONFIG_DLG", shown[1].templateName);
  EXPECT_EQ(4u, shown[1].actionsPlayed) << "OK failed, so the dialog was still open for the next clicks";
  EXPECT_THAT(shown[1].refused, ElementsAre(SetupDlg::kNew)) << "manual ranges are off after the refusal";
  EXPECT_THAT(driver.warnings, ElementsAre("The defined manual ranges are overlapping each other.\n"
                                           "The manual ranges will be disabled."));
  EXPECT_EQ(0u, setup.IsDlgButtonChecked(SetupDlg::kUseManual));
  EXPECT_FALSE(setup.IsControlEnabled(SetupDlg::kManualList));
  EXPECT_EQ(2, setup.manualList.GetItemCount());
}

TEST_F(MemoryAccessDialogsTest, F1LooksUpEachDialogsHelpTopicAndLeavesItOpen) {
  memoryMap.SetUseManualRanges(1);
  platform::mfc::ScriptDialog({AskForHelp(), PressButton(SetupDlg::kNew), PressButton(IDCANCEL)});
  platform::mfc::ScriptDialog({AskForHelp(), PressButton(IDCANCEL)});
  SetupDlg setup(0, memoryMap);
  setup.DoModal();

  EXPECT_THAT(platform::JournalTake(), testing::IsSupersetOf({"IfHelpLauncher::ContextHelpLookup "
                                                              "HelpTag_Dbu_MemoryAccessSetup",
                                                              "IfHelpLauncher::ContextHelpLookup "
                                                              "HelpTag_Dbu_EditMemoryAcces"}));
  const auto& shown = platform::mfc::DialogHistory();
  ASSERT_EQ(2u, shown.size()) << "the editor opened after help in the setup dialog";
  for (const auto& dialog : shown) {
    EXPECT_THAT(dialog.unhandled, IsEmpty()) << dialog.templateName;
    EXPECT_EQ(IDCANCEL, dialog.result) << dialog.templateName << " was left by Cancel, not by help";
  }
}

TEST_F(MemoryAccessDialogsTest, ListsShowTheModelsColumnsAndDeletingMovesTheSelection) {
  TduMemoryRange costly = Range("Register", 0x10, 0x1F);
  costly.accessType = TduReadOnly;
  costly.sequentialReadCost = 2;
  costly.sequentialWriteCost = 3;
  costly.nonSequentialReadCost = 4;
  costly.nonSequentialWriteCost = 5;
  costly.busWidth = 1;
  TduMemoryRange unnamed = Range("", 0x0, 0xF);
  unnamed.zone = 7;
  memoryMap.SetManualRanges({Range("Memory", 0x100, 0x1FF), costly, unnamed});
  memoryMap.SetUseManualRanges(1);
  platform::mfc::ScriptDialog({PressButton(SetupDlg::kEdit), SelectRow(SetupDlg::kManualList, 2), PressButton(SetupDlg::kDelete),
                               PressButton(SetupDlg::kDelete), PressButton(SetupDlg::kDelete), CheckButton(SetupDlg::kSegmentSource),
                               PressButton(IDCANCEL)});
  SetupDlg setup(2, memoryMap);
  EXPECT_EQ(IDCANCEL, setup.DoModal());
  const auto& shown = platform::mfc::DialogHistory().back();
  EXPECT_THAT(shown.refused, ElementsAre(SetupDlg::kEdit, SetupDlg::kSegmentSource))
      << "no row selected for Edit, and automatic ranges are off";
  EXPECT_FALSE(setup.IsControlEnabled(SetupDlg::kDelete)) << "nothing left to delete";
  EXPECT_FALSE(setup.IsControlEnabled(SetupDlg::kDeleteAll));
  EXPECT_EQ(0, setup.manualList.GetItemCount());
  EXPECT_EQ(-1, setup.manualList.GetSelection());

  std::vector<std::string> headings;
  for (const auto& column : setup.automaticList.Columns())
    headings.push_back(column.heading);
  EXPECT_THAT(headings, ElementsAre("Zone", "Start Addr", "End Addr", "Access Type", "Sequential costs (R/W)",
                                    "Non-sequential Costs (R/W)", "Bus Width"));

  // The rows as shown before the deletes.
  SetupDlg fresh(2, memoryMap);
  platform::mfc::ScriptDialog({SelectRow(SetupDlg::kManualList, 2), PressButton(SetupDlg::kDelete), PressButton(IDCANCEL)});
  fresh.DoModal();
  EXPECT_EQ(1, fresh.manualList.GetSelection()) << "deleting the last row selects the new last row";
  std::vector<std::string> row;
  for (int column = 0; column < 7; ++column)
    row.push_back(fresh.manualList.GetItemText(1, column));
  EXPECT_THAT(row, ElementsAre("Register", "0x10", "0x1F", "R", "2/3", "4/5", "16 bits"));
  EXPECT_EQ("Memory", fresh.manualList.GetItemText(0, 0));
  EXPECT_EQ("0x1FF", fresh.manualList.GetItemText(0, 2));
}

TEST_F(MemoryAccessDialogsTest, OutsideASessionTheSegmentListIsEmptyAndOkWritesTheChoices) {
  memoryMap.SetUseAutoRanges(1);
  platform::mfc::ScriptDialog({CheckButton(SetupDlg::kSegmentSource), CheckButton(SetupDlg::kUseManual),
                               CheckButton(SetupDlg::kCheckUnspecified), CheckButton(SetupDlg::kLogAndStop),
                               PressButton(SetupDlg::kNew), PressButton(IDOK)});
  platform::mfc::ScriptDialog({TypeText(Editor::kZone, "Register"), TypeText(Editor::kEnd, "0x7F"), PressButton(IDOK)});
  SetupDlg setup(1, memoryMap);
  ASSERT_EQ(IDOK, setup.DoModal());
  EXPECT_EQ(0, setup.automaticList.GetItemCount());
  EXPECT_EQ(1u, memoryMap.GetAutoSource());
  EXPECT_EQ(1u, memoryMap.GetUseManualRanges());
  EXPECT_EQ(1u, memoryMap.GetCheckUnspecified());
  EXPECT_EQ(1u, memoryMap.GetAction());
  std::vector<TduMemoryRange> ranges;
  memoryMap.GetManualRanges(ranges);
  ASSERT_EQ(1u, ranges.size());
  EXPECT_EQ(1u, ranges[0].zone) << "the zone found by its name";
  EXPECT_EQ(0x7Fu, ranges[0].end);
  EXPECT_EQ(0u, ranges[0].busWidth);
  EXPECT_EQ("IDD_MEMORY_RANGE_SETTINGS_V2_DLG", platform::mfc::DialogHistory()[0].templateName);
  EXPECT_EQ("1", platform::mfc::DialogHistory()[0].texts.at(Editor::kReadCost));
}

}  // namespace
