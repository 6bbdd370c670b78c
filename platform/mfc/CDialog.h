// MFC's modal dialog, headless. Nobody sits in front of it: before DoModal the owner
// scripts what the user does (type into a control, click a button or check box, pick or
// double-click a list row), DoModal plays the script through the dialog's own handlers,
// and every dialog shown is recorded with its control texts and how it ended. A dialog
// whose script runs out while it is still open is closed as with Escape (Cancel). The
// user can only act on enabled controls: an action on a disabled one is recorded and
// has no effect.
#pragma once

#include "platform/mfc/CListCtrl.h"
#include "platform/win32/Win32Types.h"

#include <map>
#include <string>
#include <vector>

class CDialog {
public:
  explicit CDialog(std::string templateName);
  virtual ~CDialog() = default;
  CDialog(const CDialog&) = delete;
  CDialog& operator=(const CDialog&) = delete;

  int DoModal();
  void EndDialog(int result);
  void SetDlgItemText(int id, const std::string& text);
  std::string GetDlgItemText(int id) const;
  void CheckDlgButton(int id, UINT check);
  UINT IsDlgButtonChecked(int id) const;
  // Checks `id` and clears the other radio buttons from `first` to `last`.
  void CheckRadioButton(int first, int last, int id);
  // The checked radio button from `first` to `last`; 0 when none is.
  int GetCheckedRadioButton(int first, int last) const;
  void EnableControl(int id, bool enable);
  bool IsControlEnabled(int id) const;
  // The control that has the input focus; 0 before any was given it.
  void GotoDlgCtrl(int id) { focus_ = id; }
  int FocusedControl() const { return focus_; }
  const std::string& TemplateName() const { return templateName_; }

protected:
  virtual BOOL OnInitDialog() { return TRUE; }
  virtual void OnOK() { EndDialog(IDOK); }
  virtual void OnCancel() { EndDialog(IDCANCEL); }
  // A button other than OK and Cancel, or a check box or radio button the user clicked
  // (its new state is set before); false when the dialog has no handler for it.
  virtual bool OnCommand(int) { return false; }
  // The user typed into an edit control or a combo box's edit field.
  virtual void OnEditChange(int) {}
  // The user picked a row of a list (also before a double click on it) or clicked its check box.
  virtual void OnListItemChanged(int, int) {}
  // A double click on a row of a list; false when the dialog has no handler for it.
  virtual bool OnListDoubleClick(int, int) { return false; }
  // The user asked for help (F1); false when the dialog has no handler for it.
  virtual bool OnHelpInfo() { return false; }
  // Lets scripts reach a list control of the dialog by its id.
  void BindList(int id, CListCtrl& list) { lists_[id] = &list; }

private:
  std::string templateName_;
  std::map<int, std::string> texts_;
  std::map<int, UINT> checks_;
  std::map<int, bool> disabled_;
  std::map<int, CListCtrl*> lists_;
  int focus_ = 0;
  bool ended_ = false;
  int result_ = IDCANCEL;
};

namespace platform::mfc {

struct DialogAction {
  enum Kind { Press, Type, Check, Uncheck, SelectRow, DoubleClickRow, CheckRow, UncheckRow, Help } kind;
  int id;
  std::string text;
  int row = -1;
};
inline DialogAction PressButton(int id) { return {DialogAction::Press, id, {}}; }
inline DialogAction TypeText(int id, std::string text) { return {DialogAction::Type, id, std::move(text)}; }
// A click on a check box that leaves it checked or unchecked; for a radio button, Check.
inline DialogAction CheckButton(int id) { return {DialogAction::Check, id, {}}; }
inline DialogAction UncheckButton(int id) { return {DialogAction::Uncheck, id, {}}; }
inline DialogAction SelectRow(int list, int row) { return {DialogAction::SelectRow, list, {}, row}; }
inline DialogAction DoubleClickRow(int list, int row) { return {DialogAction::DoubleClickRow, list, {}, row}; }
// A click on a row's check box.
inline DialogAction CheckRow(int list, int row) { return {DialogAction::CheckRow, list, {}, row}; }
inline DialogAction UncheckRow(int list, int row) { return {DialogAction::UncheckRow, list, {}, row}; }
// F1 with the focus on the dialog; an unhandled request is recorded under id 0.
inline DialogAction AskForHelp() { return {DialogAction::Help, 0, {}}; }

// The script of the next dialog shown; scripts are used in the order given.
void ScriptDialog(std::vector<DialogAction> actions);

struct ShownDialog {
  std::string templateName;
  // The control texts when the dialog ended.
  std::map<int, std::string> texts;
  int result;
  // How many actions were played; the dialog stayed open through all but the last
  // (all of them when the script ran out).
  size_t actionsPlayed;
  bool endedByScript;
  // Buttons pressed (and help requests, as 0) that the dialog has no handler for.
  std::vector<int> unhandled;
  // Controls the script tried to use while they were disabled (or lists it does not know).
  std::vector<int> refused;
};
const std::vector<ShownDialog>& DialogHistory();
void ClearDialogs();

}  // namespace platform::mfc
