// MFC's modal dialog, headless. Nobody sits in front of it: before DoModal the owner
// scripts what the user does (type into a control, press a button), DoModal plays the
// script through the dialog's own handlers, and every dialog shown is recorded with
// its control texts and how it ended. A dialog whose script runs out while it is
// still open is closed as with Escape (Cancel).
#pragma once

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
  const std::string& TemplateName() const { return templateName_; }

protected:
  virtual BOOL OnInitDialog() { return TRUE; }
  virtual void OnOK() { EndDialog(IDOK); }
  virtual void OnCancel() { EndDialog(IDCANCEL); }
  // A button other than OK and Cancel; false when the dialog has no handler for it.
  virtual bool OnCommand(int) { return false; }

private:
  std::string templateName_;
  std::map<int, std::string> texts_;
  bool ended_ = false;
  int result_ = IDCANCEL;
};

namespace platform::mfc {

struct DialogAction {
  enum Kind { Press, Type } kind;
  int id;
  std::string text;
};
inline DialogAction PressButton(int id) { return {DialogAction::Press, id, {}}; }
inline DialogAction TypeText(int id, std::string text) { return {DialogAction::Type, id, std::move(text)}; }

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
  // Buttons pressed that the dialog has no handler for.
  std::vector<int> unhandled;
};
const std::vector<ShownDialog>& DialogHistory();
void ClearDialogs();

}  // namespace platform::mfc
