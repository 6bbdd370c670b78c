// Scripted modal dialogs: the script runs through the dialog's own handlers, a button
// without a handler leaves the dialog open, and a script that runs out cancels it.
#include "platform/mfc/CDialog.h"

#include <gtest/gtest.h>

namespace {

using platform::mfc::PressButton;
using platform::mfc::TypeText;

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
    if (id != 20) return false;
    SetDlgItemText(10, "");
    return true;
  }
};

TEST(CDialogTest, ScriptsPlayThroughTheHandlersUntilTheDialogEnds) {
  platform::mfc::ClearDialogs();
  platform::mfc::ScriptDialog({PressButton(20), PressButton(IDOK), PressButton(30), TypeText(10, "x"),
                               PressButton(IDOK), PressButton(IDCANCEL)});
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
  EXPECT_EQ(history[1].texts.at(10), "initial");
}

class ListDialog : public CDialog {
public:
  ListDialog() : CDialog("IDD_LIST") {}
  CListCtrl rows;
  int opened = -1;

protected:
  BOOL OnInitDialog() override {
    BindList(5, rows);
    rows.InsertColumn(0, "Name", 60);
    rows.InsertItem(0, "first");
    rows.InsertItem(1, "second");
    rows.SetItemText(1, 1, "x");
    EnableControl(7, false);
    return TRUE;
  }
  bool OnListDoubleClick(int, int row) override {
    opened = row;
    return true;
  }
  bool OnCommand(int id) override {
    if (id != 6) return false;
    EnableControl(7, IsDlgButtonChecked(6) != 0);
    return true;
  }
};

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
  dialog.CheckRadioButton(10, 12, 11);
  EXPECT_EQ(dialog.GetCheckedRadioButton(10, 12), 11);
  dialog.CheckRadioButton(10, 12, 12);
  EXPECT_EQ(dialog.IsDlgButtonChecked(11), 0u);
}

}  // namespace
