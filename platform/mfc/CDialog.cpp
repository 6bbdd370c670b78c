// Scripted modal dialogs of the MFC stand-in.
#include "platform/mfc/CDialog.h"

#include "platform/win32/CallJournal.h"

#include <deque>

namespace {

std::deque<std::vector<platform::mfc::DialogAction>>& Scripts() {
  static std::deque<std::vector<platform::mfc::DialogAction>> scripts;
  return scripts;
}

std::vector<platform::mfc::ShownDialog>& History() {
  static std::vector<platform::mfc::ShownDialog> history;
  return history;
}

}  // namespace

CDialog::CDialog(std::string templateName) : templateName_(std::move(templateName)) {}

int CDialog::DoModal() {
  std::vector<platform::mfc::DialogAction> script;
  if (!Scripts().empty()) {
    script = std::move(Scripts().front());
    Scripts().pop_front();
  }
  ended_ = false;
  result_ = IDCANCEL;
  platform::JournalRecord("CDialog " + templateName_ + " shown");
  platform::mfc::ShownDialog shown{templateName_, {}, IDCANCEL, 0, false, {}};
  OnInitDialog();
  for (const auto& action : script) {
    if (ended_) break;
    ++shown.actionsPlayed;
    if (action.kind == platform::mfc::DialogAction::Type) {
      SetDlgItemText(action.id, action.text);
    } else if (action.id == IDOK) {
      OnOK();
    } else if (action.id == IDCANCEL) {
      OnCancel();
    } else if (!OnCommand(action.id)) {
      shown.unhandled.push_back(action.id);
    }
  }
  shown.endedByScript = ended_;
  if (!ended_) OnCancel();
  shown.texts = texts_;
  shown.result = result_;
  History().push_back(shown);
  return result_;
}

void CDialog::EndDialog(int result) {
  ended_ = true;
  result_ = result;
}

void CDialog::SetDlgItemText(int id, const std::string& text) { texts_[id] = text; }

std::string CDialog::GetDlgItemText(int id) const {
  auto found = texts_.find(id);
  return found == texts_.end() ? std::string() : found->second;
}

namespace platform::mfc {

void ScriptDialog(std::vector<DialogAction> actions) { Scripts().push_back(std::move(actions)); }

const std::vector<ShownDialog>& DialogHistory() { return History(); }

void ClearDialogs() {
  Scripts().clear();
  History().clear();
}

}  // namespace platform::mfc
