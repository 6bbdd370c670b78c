// MFC's modal dialog, headless. Nobody sits in front of it: before DoModal the owner
// scripts what the user does (type into a control, click a button or check box, pick or
// double-click a list row, choose an item of a drop-down list), DoModal plays the script through the dialog's own handlers,
// and every dialog shown is recorded with its control texts and how it ended. A dialog
// whose script runs out while it is still open is closed as with Escape (Cancel). The
// user can only act on enabled controls: an action on a disabled one is recorded and
// has no effect. In a list the user may click a cell, open its context menu and choose
// from the popup menu the list shows, and type into the list's label editor; in a tree,
// click a row. The dialog has a window rectangle in screen pixels (the stand-in's windows
// have no frame, so the client area is as large), which the user may resize, and a close
// box.
#pragma once

#include "platform/mfc/CListCtrl.h"
#include "platform/mfc/CTreeCtrl.h"
#include "platform/win32/Win32Types.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace platform::mfc {
struct DialogAction;

struct ComboItem {
  std::string text;
  int64_t data;
};
struct ComboState {
  std::vector<ComboItem> items;
  int selected = CB_ERR;
};
}  // namespace platform::mfc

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
  void ShowControl(int id, bool show);
  bool IsControlShown(int id) const;
  // A drop-down list's items in the order added, each with its data; nothing is selected
  // until the dialog or the user selects an item.
  int AddComboItem(int id, const std::string& text, int64_t data);
  // CB_ERR, or an index past the items, leaves nothing selected.
  void SetComboSelection(int id, int index);
  int GetComboSelection(int id) const;
  std::string GetComboItemText(int id, int index) const;
  // CB_ERR for an index past the items.
  int64_t GetComboItemData(int id, int index) const;
  // The first item from the top that starts with `prefix`, ignoring case; CB_ERR when none does.
  int FindComboPrefix(int id, const std::string& prefix) const;
  // The edit's text as an unsigned decimal number. When it is not one: the platform's box,
  // the focus on the edit, and false.
  bool GetDlgItemUnsigned(int id, UINT& value);
  // The control that has the input focus; 0 before any was given it.
  void GotoDlgCtrl(int id) { focus_ = id; }
  int FocusedControl() const { return focus_; }
  const std::string& TemplateName() const { return templateName_; }
  void GetWindowRect(RECT* rect) const { *rect = rect_; }
  void GetClientRect(RECT* rect) const { *rect = {0, 0, rect_.right - rect_.left, rect_.bottom - rect_.top}; }
  // Sends OnSize when the size changes.
  void MoveWindow(const RECT& rect);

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
  // The template's size in dialog units: the window takes it in pixels (a dialog unit is a
  // quarter of the 6-pixel average character width across, an eighth of its 13-pixel height
  // down), centred on the primary monitor, as the dialog opens.
  void SetTemplateSize(int width, int height);
  // The close box (WM_CLOSE); by default as Cancel.
  virtual void OnClose() { OnCancel(); }
  virtual void OnSize(UINT, int, int) {}
  // WM_GETMINMAXINFO: the smallest size the user may drag the window to.
  virtual void OnGetMinMaxInfo(MINMAXINFO*) {}
  // Lets scripts reach a list control of the dialog by its id.
  void BindList(int id, CListCtrl& list) { lists_[id] = &list; }
  void BindTree(int id, CTreeCtrl& tree) { trees_[id] = &tree; }

private:
  // False when the action is refused.
  bool PlayListAction(const platform::mfc::DialogAction& action);

  std::string templateName_;
  std::map<int, std::string> texts_;
  std::map<int, UINT> checks_;
  std::map<int, bool> disabled_;
  std::map<int, bool> hidden_;
  std::map<int, platform::mfc::ComboState> combos_;
  std::map<int, CListCtrl*> lists_;
  std::map<int, CTreeCtrl*> trees_;
  RECT rect_{};
  int focus_ = 0;
  bool ended_ = false;
  int result_ = IDCANCEL;
};

namespace platform::mfc {

struct DialogAction {
  enum Kind {
    Press, Type, Check, Uncheck, SelectRow, DoubleClickRow, CheckRow, UncheckRow, Help,
    ClickCell, RightClickCell, TypeLabel, EscapeLabel, ClickTreeRow, Resize, Close, Choose
  } kind;
  int id;
  std::string text;
  int row = -1;
  int column = 0;
  // When not empty, the cell actions' row is the first whose column 0 reads this, found
  // when the action is played.
  std::string rowLabel{};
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
// A left click in the middle of a cell; the row may lie past the last one (empty space).
inline DialogAction ClickCell(int list, int row, int column) {
  return {DialogAction::ClickCell, list, {}, row, column};
}
// A right click in the middle of a cell, then the popup menu item with the text chosen
// (an empty text closes the menu). A choice no menu took is recorded as refused.
inline DialogAction RightClickCell(int list, int row, int column, std::string choice) {
  return {DialogAction::RightClickCell, list, std::move(choice), row, column};
}
// The same actions on the row labelled `label` in column 0.
inline DialogAction OnLabelledRow(DialogAction action, std::string label) {
  action.rowLabel = std::move(label);
  return action;
}
// Replaces the text in the list's label editor and presses Enter; refused when the list
// is not editing a label.
inline DialogAction TypeLabel(int list, std::string text) { return {DialogAction::TypeLabel, list, std::move(text)}; }
inline DialogAction EscapeLabel(int list) { return {DialogAction::EscapeLabel, list, {}}; }
// A left click in the middle of a tree's row of visible items; past the last one it hits
// no item.
inline DialogAction ClickTreeRow(int tree, int row) { return {DialogAction::ClickTreeRow, tree, {}, row}; }
// The user drags the window's frame to that size (no smaller than the dialog allows).
inline DialogAction ResizeTo(int width, int height) { return {DialogAction::Resize, 0, {}, width, height}; }
// Opens the drop-down list and chooses the item with that text; refused when it has none.
inline DialogAction ChooseItem(int combo, std::string text) { return {DialogAction::Choose, combo, std::move(text)}; }
// A click on the close box.
inline DialogAction CloseBox() { return {DialogAction::Close, 0, {}}; }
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
  // The items of each tree when the dialog ended, a line each in the order shown when
  // every item is expanded, two blanks more per level.
  std::map<int, std::vector<std::string>> trees;
  // The drop-down lists' items and selections when the dialog ended.
  std::map<int, ComboState> combos;
  // The controls hidden when the dialog ended, in id order.
  std::vector<int> hidden;
};
const std::vector<ShownDialog>& DialogHistory();
void ClearDialogs();

}  // namespace platform::mfc
