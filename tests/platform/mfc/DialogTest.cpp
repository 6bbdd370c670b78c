// Scripted modal dialogs: the script runs through the dialog's own handlers, a button
// without a handler leaves the dialog open, and a script that runs out cancels it.
#include "platform/mfc/CDialog.h"

#include "platform/win32/Win32Menu.h"

#include <gtest/gtest.h>

namespace {

using platform::mfc::PressButton;
using platform::mfc::TypeText;

// A dialog with one edit, control 10, and three ways a button press can go: OnOK ends the dialog
// once the edit holds text, button 20 is taken by OnCommand and empties the edit, and another id
// is handed back as not handled.
class NameDialog : public CDialog {
public:
  NameDialog() : CDialog("IDD_NAME") {}
  std::string name;

protected:
  BOOL OnInitDialog() override {
    SetDlgItemText(10, "initial");
    return TRUE;
  }
  void OnOK() override {
    name = GetDlgItemText(10);
    // An empty name is refused: the dialog stays open.
    if (!name.empty()) EndDialog(IDOK);
  }
  bool OnCommand(int id) override {
    // The false return is what puts button 30 into the history's unhandled list; true for button
    // 20 keeps that press out of it.
    if (id != 20) return false;
    SetDlgItemText(10, "");
    return true;
  }
};

// Traced: button 20 empties the edit, so the first IDOK is refused and the dialog stays open;
// button 30 has no handler; typing "x" lets the second IDOK end the dialog. That makes five
// actions played, and the trailing IDCANCEL is left over.
TEST(CDialogTest, ScriptsPlayThroughTheHandlersUntilTheDialogEnds) {
  // Scripts and history are shared by the tests of this program, so they are cleared first;
  // otherwise the history size checked below would count dialogs shown by other tests.
  platform::mfc::ClearDialogs();
  platform::mfc::ScriptDialog({PressButton(20), PressButton(IDOK), PressButton(30), TypeText(10, "x"),
                               PressButton(IDOK), PressButton(IDCANCEL)});
  // An empty script still belongs to one dialog, the second. The third dialog finds no script at
  // all, and both answer IDCANCEL.
  platform::mfc::ScriptDialog({});
  NameDialog first;
  EXPECT_EQ(first.DoModal(), IDOK);
  EXPECT_EQ(first.name, "x");
  NameDialog second;
  EXPECT_EQ(second.DoModal(), IDCANCEL);
  NameDialog unscripted;
  EXPECT_EQ(unscripted.DoModal(), IDCANCEL);

  const auto& history = platform::mfc::DialogHistory();
  ASSERT_EQ(history.size(), 3u);
  EXPECT_EQ(history[0].templateName, "IDD_NAME");
  EXPECT_EQ(history[0].actionsPlayed, 5u) << "the press after the end is never played";
  EXPECT_TRUE(history[0].endedByScript);
  EXPECT_EQ(history[0].unhandled, std::vector<int>{30});
  EXPECT_EQ(history[0].texts.at(10), "x");
  EXPECT_FALSE(history[1].endedByScript);
  // The edit's text shows that OnInitDialog ran before the empty script cancelled the dialog.
  EXPECT_EQ(history[1].texts.at(10), "initial");
}

class ListDialog : public CDialog {
public:
  ListDialog() : CDialog("IDD_LIST") {}
  CListCtrl rows;
  int opened = -1;

protected:
  BOOL OnInitDialog() override {
    // Ties control 5 to the member, so that script actions naming control 5 work on rows and the
    // test can read the result from the same object.
    BindList(5, rows);
    rows.InsertColumn(0, "Name", 60);
    rows.InsertItem(0, "first");
    rows.InsertItem(1, "second");
    // Column 1 was not inserted, yet its text is kept for row 1; the test reads it back, and reads
    // an empty text for row 0, where nothing was set.
    rows.SetItemText(1, 1, "x");
    EnableControl(7, false);
    return TRUE;
  }
  // Keeps the row for the test; opened stays -1 if no double click arrives.
  bool OnListDoubleClick(int, int row) override {
    opened = row;
    return true;
  }
  bool OnCommand(int id) override {
    if (id != 6) return false;
    // Button 7 follows the check box. OnCommand itself does not take id 7, so once enabled its
    // press is reported as unhandled instead of refused.
    EnableControl(7, IsDlgButtonChecked(6) != 0);
    return true;
  }
};

// Traced: button 7 is disabled and refused; checking box 6 enables it; its second press reaches
// OnCommand and is unhandled; row 2 is refused, since the rows are 0 and 1; the double click on
// row 1 sets opened and the selection; IDOK then ends the dialog through the inherited handler.
TEST(CDialogTest, ChecksEnableControlsAndListRowsArePickedOnlyWhenTheyExist) {
  platform::mfc::ClearDialogs();
  platform::mfc::ScriptDialog({PressButton(7), platform::mfc::CheckButton(6), PressButton(7),
                               platform::mfc::SelectRow(5, 2), platform::mfc::DoubleClickRow(5, 1),
                               PressButton(IDOK)});
  ListDialog dialog;
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.opened, 1);
  EXPECT_EQ(dialog.rows.GetSelection(), 1);
  EXPECT_EQ(dialog.rows.GetItemText(1, 1), "x");
  EXPECT_EQ(dialog.rows.GetItemText(0, 1), "");
  const auto& shown = platform::mfc::DialogHistory().back();
  EXPECT_EQ(shown.refused, (std::vector<int>{7, 5})) << "a disabled button and a row that does not exist";
  EXPECT_EQ(shown.unhandled, std::vector<int>{7}) << "enabled by the check box, but nobody handles it";
  // The dialog has already ended here, but its control states can still be set and read. Checking
  // 12 clears 11 because both lie in the group from 10 to 12.
  dialog.CheckRadioButton(10, 12, 11);
  EXPECT_EQ(dialog.GetCheckedRadioButton(10, 12), 11);
  dialog.CheckRadioButton(10, 12, 12);
  EXPECT_EQ(dialog.IsDlgButtonChecked(11), 0u);
}

// A list that edits the label of the row clicked in its second column, except row 0, and
// offers a menu of one item on a right click.
class EditingList : public CListCtrl {
public:
  // One entry for each edit that ends, whether or not its text is accepted; an edit refused at its
  // start leaves none.
  std::vector<std::string> ended;
  std::vector<int> menuRows;

  void OnLButtonDown(UINT flags, POINT point) override {
    // The base class handles the click first, which selects the row; without this call the
    // selection checked at the end of the test would not follow the clicks.
    CListCtrl::OnLButtonDown(flags, point);
    int column = -1;
    const int row = SubItemHitTest(point, &column);
    if (column == 1) EditLabel(row);
  }
  void OnContextMenu(POINT point) override {
    int column = -1;
    const int row = SubItemHitTest(point, &column);
    // Recorded before the early return, so a right click that hits no row shows up as -1 while no
    // menu is opened for it.
    menuRows.push_back(row);
    if (row < 0) return;
    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, 1, "Rename");
    // With TPM_RETURNCMD the call returns the id of the chosen item, here 1, or 0 when nothing is
    // chosen, so the label changes only for a real choice.
    if (TrackPopupMenu(menu, TPM_RETURNCMD, point.x, point.y, 0, nullptr, nullptr) == 1) SetItemText(row, 0, "renamed");
    // The menu belongs to this handler and is destroyed whether or not an item was chosen.
    DestroyMenu(menu);
  }

protected:
  // False stops the editor from opening, so OnEndLabelEdit is not called for row 0.
  bool OnBeginLabelEdit(int row) override { return row != 0; }
  // A null text means that the edit was cancelled, so it is tested before it is read. The return
  // value decides whether the text becomes the label; after "kept out" the row still reads
  // "first".
  bool OnEndLabelEdit(int, const std::string* text) override {
    ended.push_back(text ? *text : "(cancelled)");
    return text && *text != "kept out";
  }
};

class EditingDialog : public CDialog {
public:
  EditingDialog() : CDialog("IDD_EDITING") {}
  EditingList rows;

protected:
  BOOL OnInitDialog() override {
    BindList(5, rows);
    rows.InsertColumn(0, "Name", 40);
    rows.InsertColumn(1, "Value", 40);
    // Inserting at the current count appends, so "zero", "one" and "two" become rows 0, 1 and 2.
    for (const char* name : {"zero", "one", "two"}) rows.InsertItem(rows.GetItemCount(), name);
    return TRUE;
  }
};

// Three edits end: row 1 takes "first", row 2 is escaped, and row 1 turns down "kept out". Four
// right clicks reach the list, and the one on row 7 hits nothing because there are three rows.
TEST(CDialogTest, ListCellsTakeClicksContextMenusAndLabelEdits) {
  using namespace platform::mfc;
  ClearDialogs();
  // Popup choices are kept by the menu code, apart from the dialog scripts, and have to be cleared
  // on their own.
  platform::win32::ClearPopupChoices();
  ScriptDialog({TypeLabel(5, "no editor"), ClickCell(5, 0, 1), ClickCell(5, 1, 1), TypeLabel(5, "first"),
                ClickCell(5, 2, 1), EscapeLabel(5), ClickCell(5, 1, 1), TypeLabel(5, "kept out"),
                RightClickCell(5, 2, 0, "Rename"), RightClickCell(5, 7, 0, "Rename"), RightClickCell(5, 0, 1, "Other"),
                RightClickCell(5, 0, 0, ""), PressButton(IDOK)});
  EditingDialog dialog;
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.rows.ended, (std::vector<std::string>{"first", "(cancelled)", "kept out"}))
      << "row 0 refused its edit";
  EXPECT_EQ(dialog.rows.GetItemText(1, 0), "first") << "an accepted text is the label";
  EXPECT_EQ(dialog.rows.GetItemText(2, 0), "renamed");
  EXPECT_EQ(dialog.rows.menuRows, (std::vector<int>{2, -1, 0, 0})) << "the cells' middles hit their rows";
  // That click was on row 1; the later right clicks on rows 2 and 0 do not move the selection.
  EXPECT_EQ(dialog.rows.GetSelection(), 1) << "the last left click selected its row";
  EXPECT_FALSE(dialog.rows.IsEditingLabel());
  const auto& shown = DialogHistory().back();
  EXPECT_EQ(shown.refused, (std::vector<int>{5, 5})) << "typing with no editor open, and a choice no menu took";
}

TEST(CListCtrlTest, FittedColumnsHoldTheirLongestText) {
  CListCtrl list;
  list.InsertColumn(0, "Heading long", 10);
  list.InsertItem(0, "abc");
  list.InsertItem(1, "abcde");
  list.SetColumnWidth(0, LVSCW_AUTOSIZE);
  // Fitted to the items alone: "abcde" has 5 characters, and the longer heading is not counted.
  EXPECT_EQ(list.GetColumnWidth(0), 5 * CListCtrl::kCharWidth + CListCtrl::kCellMargins);
  list.SetColumnWidth(0, LVSCW_AUTOSIZE_USEHEADER);
  // With the heading counted, its 12 characters are the longest text.
  EXPECT_EQ(list.GetColumnWidth(0), 12 * CListCtrl::kCharWidth + CListCtrl::kCellMargins);
  // Starts at a value that is no answer, so the -1 below proves that a miss writes the column too.
  int column = 7;
  EXPECT_EQ(list.SubItemHitTest({list.GetColumnWidth(0) + 1, 1}, &column), -1) << "right of every column";
  EXPECT_EQ(column, -1);
}

// The row given to the right click is 0, but the label "two" sends it to row 2. The label "zero2"
// would exist only if row 0 had accepted its edit, so both the typing and the last click are
// refused.
TEST(CDialogTest, ARowNamedByItsLabelIsFoundWhenTheActionIsPlayed) {
  using namespace platform::mfc;
  ClearDialogs();
  platform::win32::ClearPopupChoices();
  ScriptDialog({ClickCell(5, 0, 1), TypeLabel(5, "zero2"), OnLabelledRow(RightClickCell(5, 0, 0, "Rename"), "two"),
                OnLabelledRow(ClickCell(5, 0, 1), "zero2"), PressButton(IDOK)});
  EditingDialog dialog;
  dialog.DoModal();
  EXPECT_EQ(dialog.rows.menuRows, std::vector<int>{2});
  EXPECT_EQ(dialog.rows.GetItemText(2, 0), "renamed");
  EXPECT_EQ(DialogHistory().back().refused, (std::vector<int>{5, 5}))
      << "row 0 refused its editor, so no row reads \"zero2\"";
}

TEST(CTreeCtrlTest, ItemsKeepTheirOrderAndOnlyExpandedChildrenTakeRows) {
  CTreeCtrl tree;
  HTREEITEM first = tree.InsertItem("first");
  HTREEITEM child = tree.InsertItem("child", first);
  HTREEITEM second = tree.InsertItem("second");
  // The address of the tree itself is not an item, so it is refused as a parent. Neither this call
  // nor the next adds to the count of 3.
  EXPECT_EQ(tree.InsertItem("nowhere", reinterpret_cast<HTREEITEM>(&tree)), nullptr);
  EXPECT_EQ(tree.InsertItem("first again", TVI_ROOT, first), nullptr) << "only the end is a place";
  EXPECT_EQ(tree.GetCount(), 3u);
  EXPECT_EQ(tree.GetRootItem(), first);
  EXPECT_EQ(tree.GetNextSiblingItem(first), second);
  EXPECT_EQ(tree.GetNextSiblingItem(child), nullptr);
  EXPECT_EQ(tree.GetParentItem(child), first);
  EXPECT_TRUE(tree.ItemHasChildren(first));
  // Turns a row number into a point one pixel below that row's top edge.
  const auto rowOf = [&](int row) { return tree.HitTest({4, row * CTreeCtrl::kRowHeight + 1}); };
  EXPECT_EQ(rowOf(1), second) << "a collapsed item hides its children";
  // Before this the rows are first, second; after it they are first, child, second, and row 3 is
  // empty.
  ASSERT_TRUE(tree.Expand(first, TVE_EXPAND));
  EXPECT_EQ(rowOf(1), child);
  EXPECT_EQ(rowOf(2), second);
  EXPECT_EQ(rowOf(3), nullptr);
  // Clicked on an empty row twice: here with nothing selected, and below with first selected,
  // which stays selected.
  tree.OnLButtonDown(0, {4, 3 * CTreeCtrl::kRowHeight + 1});
  EXPECT_EQ(tree.GetSelectedItem(), nullptr) << "the tree's own click keeps the selection where no item is";
  tree.OnLButtonDown(0, {4, 1});
  EXPECT_EQ(tree.GetSelectedItem(), first);
  tree.OnLButtonDown(0, {4, 3 * CTreeCtrl::kRowHeight + 1});
  EXPECT_EQ(tree.GetSelectedItem(), first);
  EXPECT_TRUE(tree.DeleteAllItems());
  EXPECT_EQ(tree.GetSelectedItem(), nullptr);
  // The handle outlives its item; asking for its text gives an empty string.
  EXPECT_EQ(tree.GetItemText(first), "") << "a deleted item is no item";
}

// A zone list in the order filled, with its items' data, and an edit that hides itself.
class ComboDialog : public CDialog {
public:
  ComboDialog() : CDialog("IDD_COMBO") {}
  int64_t chosen = 0;
  int prefixFound = 0;

protected:
  BOOL OnInitDialog() override {
    int64_t data = 98;
    // The data count up with the items: "Memory" gets 98, "MEM2" 99 and "Io" 100.
    for (const char* zone : {"Memory", "MEM2", "Io"}) AddComboItem(7, zone, data++);
    // "Memory" shares only the first three letters, so the match is item 1.
    prefixFound = FindComboPrefix(7, "mem2");
    // Starts the selection at item 2, so the 1 checked later can only come from the script's
    // choice.
    SetComboSelection(7, FindComboPrefix(7, "io"));
    ShowControl(8, false);
    return TRUE;
  }
  void OnOK() override {
    // Reads the data through the current selection: item 1 gives 99.
    chosen = GetComboItemData(7, GetComboSelection(7));
    EndDialog(IDOK);
  }
};

// "Disk" is not in the list and control 8 is hidden, so both actions are refused and the selection
// stays at "Io" until "MEM2" is chosen.
TEST(CDialogTest, DropDownItemsKeepTheirOrderAndDataAndHiddenControlsRefuseTheUser) {
  using namespace platform::mfc;
  ClearDialogs();
  ScriptDialog({ChooseItem(7, "Disk"), TypeText(8, "x"), ChooseItem(7, "MEM2"), PressButton(IDOK)});
  ComboDialog dialog;
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.prefixFound, 1) << "the prefix is matched ignoring case";
  EXPECT_EQ(dialog.chosen, 99);
  const ShownDialog& shown = DialogHistory().back();
  EXPECT_EQ(shown.refused, (std::vector<int>{7, 8}));
  EXPECT_EQ(shown.hidden, std::vector<int>{8});
  ASSERT_EQ(shown.combos.at(7).items.size(), 3u);
  EXPECT_EQ(shown.combos.at(7).items[2].text, "Io");
  EXPECT_EQ(shown.combos.at(7).selected, 1);
  // The refused typing left no text behind for the hidden edit.
  EXPECT_EQ(shown.texts.count(8), 0u);
}

TEST(CDialogTest, AnEmptyDropDownHasNoSelectionAndAnUnsignedEditRefusesOtherText) {
  CDialog dialog("IDD_EMPTY");
  // There is no item 0 to select, so the selection stays CB_ERR; even an empty prefix, which would
  // match any item, finds none.
  dialog.SetComboSelection(3, 0);
  EXPECT_EQ(dialog.GetComboSelection(3), CB_ERR);
  EXPECT_EQ(dialog.GetComboItemData(3, 0), CB_ERR);
  EXPECT_EQ(dialog.FindComboPrefix(3, ""), CB_ERR);
  UINT value = 5;
  // Empty, signed, trailing letters, and one more than 32 bits hold: each is refused and leaves
  // value at 5, so a caller keeps what it had.
  for (const char* text : {"", "-1", "1x", "4294967296"}) {
    dialog.SetDlgItemText(4, text);
    EXPECT_FALSE(dialog.GetDlgItemUnsigned(4, value)) << text;
    EXPECT_EQ(value, 5u) << text;
  }
  // Checked before the valid text is set, so it shows the focus as the refused reads left it.
  EXPECT_EQ(dialog.FocusedControl(), 4);
  // The largest value that 32 unsigned bits hold, one below the last text refused.
  dialog.SetDlgItemText(4, "4294967295");
  EXPECT_TRUE(dialog.GetDlgItemUnsigned(4, value));
  EXPECT_EQ(value, 4294967295u);
}

}  // namespace
