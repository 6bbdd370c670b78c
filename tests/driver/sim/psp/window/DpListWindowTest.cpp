// The list window in a frame: rows, records and cell formats, highlight colours, saved state,
// text export, check boxes, and cells edited in place through an edit field or a drop-down list.
#include "driver/sim/psp/window/DpListWindow.h"
#include "platform/mfc/CDC.h"
#include "platform/orvikcore/IfContentStorage.h"
#include "platform/win32/CallJournal.h"
#include "tests/support/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

using platform::mfc::ClickAt;
using testing::ElementsAre;

class OwnedList : public DpListWindow {
public:
  bool accept = true;
  std::vector<std::string> choices;
  std::vector<std::string> edits;
  bool OnCellEdited(int row, int column, const std::string& text) override {
    edits.push_back(std::to_string(row) + "," + std::to_string(column) + "=" + text);
    return accept;
  }
  void GetCellChoices(int, int, std::vector<std::string>& out) override { out = choices; }
  std::vector<int> selected, doubleClicked, contextRows;
  bool handleContextMenu = false;
  void OnSelect(int row) override { selected.push_back(row); }
  void OnDoubleClick(int row) override { doubleClicked.push_back(row); }
  bool OnContextMenu(int row, POINT) override {
    contextRows.push_back(row);
    return handleContextMenu;
  }
};

class ListWindowTest : public ::testing::Test {
protected:
  ListWindowTest() {
    EXPECT_TRUE(frame.Create("Frame", "", 0, {0, 0, 400, 300}, nullptr, 0));
    EXPECT_TRUE(list.CreateView(&frame, {0, 0, 400, 300}));
    list.OnInitialUpdate();
    list.AddColumn("Name", 100, 0);
    list.AddColumn("Value", 80, 2);
    for (const char* name : {"a", "c"})
      list.InsertRow(name, 1);
    list.SetItemText(0, 1, "b");
    list.SetItemText(1, 1, "d");
    platform::JournalTake();
  }
  ~ListWindowTest() override { platform::mfc::Focus(nullptr); }
  void ClickCell(int row, int column) {
    RECT cell;
    ASSERT_TRUE(list.CellRect(row, column, cell));
    ClickAt(list, {cell.left + 30, cell.top + 2});
  }
  std::string Text(int row, int column) {
    std::string text;
    list.GetItemText(row, column, text);
    return text;
  }
  CFrameWnd frame;
  OwnedList list;
};

TEST_F(ListWindowTest, RowsKeepTheirFormatInARecordOnlyWhenTheyNeedOne) {
  EXPECT_TRUE(list.GetStyle() & LVS_OWNERDRAWFIXED);
  EXPECT_TRUE(list.GetListCtrl().GetExtendedStyle() & LVS_EX_FULLROWSELECT);
  EXPECT_EQ(2, list.InsertRowAt("end", 2));
  EXPECT_EQ(-1, list.InsertRowAt("past", 4));
  EXPECT_EQ(-1, list.InsertRowAt("before", -1));
  EXPECT_EQ(0, list.InsertRow("top", 0, RGB(255, 0, 0), 2));

  std::vector<std::string> texts;
  std::vector<CellFormat> formats;
  ASSERT_TRUE(list.GetRow(0, texts, &formats));
  EXPECT_EQ(RGB(255, 0, 0), formats[1].textColour);
  EXPECT_EQ(2, formats[1].fontStyle);
  ASSERT_TRUE(list.GetRow(1, texts, &formats));
  EXPECT_EQ((std::vector<std::string>{"a", "b"}), texts);
  EXPECT_EQ(1, formats[0].fontStyle) << "a row without a record draws in the default format";
  EXPECT_EQ(static_cast<COLORREF>(-1), formats[0].textColour);
  EXPECT_FALSE(list.IsCellEditable(1, 0));
  EXPECT_FALSE(list.GetRow(4, texts, &formats));

  // A bitmap cell takes no editor until its text replaces the bitmap.
  ASSERT_TRUE(list.SetCellBitmap(1, 1, 300, RGB(0, 255, 0)));
  EXPECT_EQ("", Text(1, 1));
  EXPECT_FALSE(list.SetCellEditable(1, 1, true));
  list.GetRow(1, texts, &formats);
  EXPECT_EQ(300, formats[1].bitmapId);
  list.SetItemText(1, 1, "back");
  EXPECT_TRUE(list.SetCellEditable(1, 1, true));
  EXPECT_TRUE(list.IsCellEditable(1, 1));
  list.GetRow(1, texts, &formats);
  EXPECT_EQ(0, formats[1].bitmapId);
  EXPECT_TRUE(formats[1].editable);

  list.SetCellBackColour(2, 40, RGB(1, 2, 3));
  list.SetRowBackColour(9, RGB(1, 2, 3));
  EXPECT_FALSE(list.SetItemText(9, 0, "x"));
  EXPECT_TRUE(list.DeleteRow(0));
  EXPECT_EQ("a", Text(0, 0));
  EXPECT_TRUE(list.DeleteAllRows());
  EXPECT_EQ(0, list.GetItemCount());
}

TEST_F(ListWindowTest, SelectedRowsKeepAPalerHighlightWithContrastingText) {
  EXPECT_EQ(RGB(0, 120, 215), list.HighlightColour());
  EXPECT_EQ(RGB(255, 255, 255), list.HighlightTextColour());
  EXPECT_EQ(RGB(127, 187, 235), list.InactiveHighlightColour());
  EXPECT_EQ(RGB(0, 0, 0), list.InactiveHighlightTextColour());
  list.SetHighlightColour(RGB(200, 200, 120));
  EXPECT_EQ(RGB(0, 0, 0), list.HighlightTextColour());
  list.ResetHighlightColour();
  EXPECT_EQ(RGB(0, 120, 215), list.HighlightColour());
}

TEST_F(ListWindowTest, TheStateIsSavedAndRestoredAndTheTextExported) {
  IfContentStorage empty;
  list.SetColumnWidth(0, 70);
  list.RestoreState(&empty);
  EXPECT_EQ(70, list.ColumnWidth(0));
  EXPECT_EQ(-1, list.GetListCtrl().GetSelection());
  EXPECT_EQ(0, list.GetListCtrl().GetTopIndex());

  IfContentStorage storage;
  list.GetListCtrl().SetSelectionMark(1);
  EXPECT_TRUE(list.SaveState(&storage));
  EXPECT_EQ(70, storage.Restore("Column0", 0));
  EXPECT_EQ(3, storage.StorageClassOf("Column1"));
  EXPECT_EQ(1, storage.Restore("DpListWindow-Selection", 0));
  EXPECT_EQ(1, storage.StorageClassOf("DpListWindow-TopItem"));
  storage.Save(1, "DpListWindow-TopItem", 1);
  storage.Save(1, "DpListWindow-ScrollH", 25);
  storage.Save(3, "Column1", 55);
  list.RestoreState(&storage);
  EXPECT_EQ(55, list.ColumnWidth(1));
  EXPECT_EQ(1, list.GetListCtrl().GetSelection());
  EXPECT_EQ(1, list.GetListCtrl().GetTopIndex());
  EXPECT_EQ(25, list.GetListCtrl().GetScrollX());

  const TemporaryFolder folder("kv-list-export");
  const auto path = folder.path() / "list.txt";
  ASSERT_TRUE(list.SaveAsText(path.string()));
  std::ifstream file(path, std::ios::binary);
  EXPECT_EQ("a\tb\nc\td\n", std::string(std::istreambuf_iterator<char>(file), {}));
  std::filesystem::remove(path);
  EXPECT_FALSE(list.SaveAsText((path / "no" / "folder").string()));
}

TEST_F(ListWindowTest, SelectionsDoubleClicksAndContextMenusReachTheOwner) {
  ClickCell(1, 0);
  ClickCell(1, 1);
  EXPECT_EQ(std::vector<int>{1}, list.selected) << "once per change of selection";
  list.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(5, 20));
  list.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(5, 200));
  EXPECT_EQ(std::vector<int>{1}, list.doubleClicked) << "a double click below the rows hits none";

  auto contextDefaults = [&] {
    auto processed = platform::mfc::DefaultProcessed(list);
    return std::count(processed.begin(), processed.end(), WM_CONTEXTMENU);
  };
  list.SendMessage(WM_CONTEXTMENU);
  EXPECT_EQ(1, contextDefaults());
  list.handleContextMenu = true;
  list.SendMessage(WM_CONTEXTMENU);
  EXPECT_EQ(1, contextDefaults()) << "a menu the owner showed goes no further";
  EXPECT_EQ((std::vector<int>{1, 1}), list.contextRows);
}

TEST_F(ListWindowTest, ACheckBoxClickTogglesWithoutOpeningAnEditor) {
  EXPECT_TRUE(list.GetCheck(0)) << "a row without a state image counts as checked";
  list.SetCheckBoxes(true);
  list.SetCheck(0, false);
  list.SetCellEditable(0, 0, true);
  RECT box;
  ASSERT_TRUE(list.CheckBoxRect(0, box));
  ClickAt(list, {box.left + 1, box.top + 1});
  EXPECT_TRUE(list.GetCheck(0));
  EXPECT_EQ(nullptr, list.ActiveEdit());
  ClickCell(0, 0);
  EXPECT_NE(nullptr, list.ActiveEdit()) << "beside the box the cell opens its editor";
  EXPECT_EQ(0x81, list.SendMessage(WM_GETDLGCODE));
}

TEST_F(ListWindowTest, AnEditFieldCommitsChangesOnlyAndAnswersRefusals) {
  list.SetCellEditable(1, 1, true);
  ClickCell(1, 1);
  CEdit* edit = list.ActiveEdit();
  ASSERT_NE(nullptr, edit);
  EXPECT_EQ("d", edit->GetWindowText());
  EXPECT_EQ(DLGC_WANTALLKEYS, edit->SendMessage(WM_GETDLGCODE));
  platform::mfc::PressKey(VK_RETURN);
  EXPECT_EQ(nullptr, list.ActiveEdit());
  EXPECT_TRUE(list.edits.empty()) << "an unchanged text asks nobody";

  ClickCell(1, 1);
  list.ActiveEdit()->SetWindowText("e");
  platform::mfc::PressKey(VK_RETURN);
  EXPECT_EQ(std::vector<std::string>{"1,1=e"}, list.edits);
  EXPECT_EQ("e", Text(1, 1));

  list.accept = false;
  ClickCell(1, 1);
  list.ActiveEdit()->SetWindowText("f");
  platform::mfc::PressKey(VK_RETURN);
  EXPECT_EQ("e", Text(1, 1));
  EXPECT_EQ(std::vector<std::string>{"MessageBeep 48"}, platform::JournalTake());
  EXPECT_EQ("Failed to update value", frame.GetMessageText());

  // Focus moving within the frame commits; leaving the application cancels; Escape cancels.
  list.accept = true;
  CWnd sibling;
  ASSERT_TRUE(sibling.Create("Edit", "", WS_CHILD, {0, 0, 1, 1}, &frame, 9));
  ClickCell(1, 1);
  list.ActiveEdit()->SetWindowText("g");
  platform::mfc::Focus(&sibling);
  EXPECT_EQ("g", Text(1, 1));
  ClickCell(1, 1);
  list.ActiveEdit()->SetWindowText("h");
  platform::mfc::Focus(nullptr);
  EXPECT_EQ("g", Text(1, 1));
  EXPECT_EQ(nullptr, list.ActiveEdit());
  ClickCell(1, 1);
  list.ActiveEdit()->SetWindowText("i");
  platform::mfc::PressKey(VK_ESCAPE);
  EXPECT_EQ("g", Text(1, 1));
  EXPECT_EQ(nullptr, list.ActiveEdit());
}

TEST_F(ListWindowTest, ADropDownOpensOnChoicesAndAsksEvenForTheSameEntry) {
  list.SetCellComboEditable(0, 1, true);
  ClickCell(0, 1);
  EXPECT_EQ(nullptr, list.ActiveCombo()) << "no choices, no list";

  list.choices = {"x", "b", "B"};
  ClickCell(0, 1);
  CComboBox* combo = list.ActiveCombo();
  ASSERT_NE(nullptr, combo);
  EXPECT_EQ(3, combo->GetCount());
  EXPECT_EQ(1, combo->GetCurSel());
  platform::mfc::PressKey(VK_RETURN);
  platform::mfc::PumpMessages();
  EXPECT_EQ(std::vector<std::string>{"0,1=b"}, list.edits);

  list.SetItemText(0, 1, "unknown");
  ClickCell(0, 1);
  EXPECT_EQ(0, list.ActiveCombo()->GetCurSel()) << "a text among no choices selects the first";
  const size_t windows = platform::mfc::LiveWindowCount();
  platform::mfc::PressKey(VK_ESCAPE);
  platform::mfc::PumpMessages();
  EXPECT_EQ(nullptr, list.ActiveCombo());
  EXPECT_EQ(windows - 1, platform::mfc::LiveWindowCount()) << "the closed list is gone";
  EXPECT_EQ("unknown", Text(0, 1));
}

std::string FaceOf(CFont* font) {
  LOGFONT description;
  return font && font->GetLogFont(&description) ? description.lfFaceName : "none";
}

TEST_F(ListWindowTest, RowsAreAsHighAsTheProportionalFontAndFollowItsChanges) {
  EXPECT_EQ("Sans", FaceOf(list.GetFont()));
  EXPECT_EQ(15, list.GetListCtrl().RowHeight());
  IfFontDb::SetFont("DefaultProportional", "Wide", 20);
  IfSendFontDbEvent(IfFontDbEvent(1));
  EXPECT_EQ("Sans", FaceOf(list.GetFont())) << "only font changes (type 0) are taken";
  IfSendFontDbEvent(IfFontDbEvent(0));
  EXPECT_EQ("Wide", FaceOf(list.GetFont()));
  EXPECT_EQ(21, list.GetListCtrl().RowHeight());
  IfFontDb::SetFont("DefaultProportional", "Sans", 14);

  // Without the database's fonts a list keeps the font it has.
  IfFontDb::SetFont("DefaultFixed", "", 0);
  OwnedList bare;
  ASSERT_TRUE(bare.CreateView(&frame, {0, 0, 100, 100}));
  bare.OnInitialUpdate();
  bare.AddColumn("c", 10, 0);
  bare.SetRowFontStyle(bare.InsertRow("x", 1), 5);
  bare.SendMessage(WM_PAINT);
  EXPECT_THAT(bare.LastPaint(), testing::Contains(testing::HasSubstr("DrawText \"x\"")));
  IfFontDb::SetFont("DefaultFixed", "Mono", 12);
}

TEST_F(ListWindowTest, ASelectedRowIsPaintedInTheHighlightPalerWithoutTheFocus) {
  list.SetCheckBoxes(true);
  list.SetCheck(0, true);
  list.SetCellFontStyle(0, 1, 5);
  list.SetCellBitmap(1, 1, 77, RGB(0, 255, 0));
  list.SetCellTextColour(0, 1, RGB(200, 0, 0));
  ClickCell(1, 0);
  list.SendMessage(WM_PAINT);
  // The text of column 0 starts right of its check box; a row without a state image counts as
  // checked and gets its tick.
  EXPECT_THAT(list.LastPaint(),
              ElementsAre("Font Sans 400", "FillSolidRect 0,0,100,15 #ffffff", "DrawText \"a\" 21,0,96,15 0x8824 #000000",
                          "Rectangle 7,3,16,12 pen #000000 brush #ffffff", "Line 8,7-11,11 width 2 #000000",
                          "Line 11,11-15,4 width 2 #000000", "Font Mono 700", "FillSolidRect 100,0,180,15 #ffffff",
                          "DrawText \"b\" 106,0,174,15 0x8826 #c80000",
                          // the selected row, with the keyboard focus
                          "Font Sans 400", "FillSolidRect 0,15,100,30 #0078d7", "DrawText \"c\" 21,15,96,30 0x8824 #ffffff",
                          "Rectangle 7,18,16,27 pen #ffffff brush #0078d7", "Line 8,22-11,26 width 2 #ffffff",
                          "Line 11,26-15,19 width 2 #ffffff", "Font Sans 400", "FillSolidRect 100,15,180,30 #0078d7",
                          "Bitmap 77 at 106,15 size 68x15 transparent #00ff00", "FocusRect 0,15,180,30"));
  platform::mfc::Focus(nullptr);
  list.SendMessage(WM_PAINT);
  EXPECT_THAT(list.LastPaint(), testing::Contains("FillSolidRect 0,15,100,30 #7fbbeb"));
  EXPECT_THAT(list.LastPaint(), testing::Contains("DrawText \"c\" 21,15,96,30 0x8824 #000000"));
  EXPECT_THAT(list.LastPaint(), testing::Not(testing::Contains(testing::HasSubstr("FocusRect"))));
}

TEST_F(ListWindowTest, ColumnsFitTheirWidestTextOnThePage) {
  list.SetItemText(0, 1, "wide text");
  list.SetCellFontStyle(1, 1, 2);
  list.AutoSizeColumn(1);
  EXPECT_EQ(9 * 7 + 16, list.ColumnWidth(1));
  list.SetItemText(1, 1, "wider text!");
  struct {
    int code;
    int item;
  } divider{-326, 1};
  list.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&divider));
  EXPECT_EQ(11 * 8 + 16, list.ColumnWidth(1)) << "bold characters are wider";
  EXPECT_EQ(&list, CWnd::GetFocus());

  list.SetCheckBoxes(true);
  list.SendMessage(WM_KEYDOWN, VK_ADD);
  EXPECT_EQ(100, list.ColumnWidth(0)) << "without Ctrl the key is the list's own";
  platform::win32::SetKeyDown(VK_CONTROL, true);
  list.SendMessage(WM_KEYDOWN, VK_ADD);
  platform::win32::SetKeyDown(VK_CONTROL, false);
  EXPECT_EQ(7 + 17 + 9, list.ColumnWidth(0));
}

}  // namespace
