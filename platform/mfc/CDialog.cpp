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
  platform::mfc::ShownDialog shown{templateName_, {}, IDCANCEL, 0, false, {}, {}};
  OnInitDialog();
  using platform::mfc::DialogAction;
  for (const auto& action : script) {
    if (ended_) break;
    ++shown.actionsPlayed;
    if (!IsControlEnabled(action.id)) {
      shown.refused.push_back(action.id);
      continue;
    }
    switch (action.kind) {
      case DialogAction::Type:
        SetDlgItemText(action.id, action.text);
        OnEditChange(action.id);
        break;
      case DialogAction::Check:
      case DialogAction::Uncheck:
        CheckDlgButton(action.id, action.kind == DialogAction::Check ? 1 : 0);
        if (!OnCommand(action.id)) shown.unhandled.push_back(action.id);
        break;
      case DialogAction::SelectRow:
      case DialogAction::DoubleClickRow:
      case DialogAction::CheckRow:
      case DialogAction::UncheckRow: {
        auto list = lists_.find(action.id);
        if (list == lists_.end() || action.row >= list->second->GetItemCount()) {
          shown.refused.push_back(action.id);
          break;
        }
        if (action.kind == DialogAction::CheckRow || action.kind == DialogAction::UncheckRow)
          list->second->SetCheck(action.row, action.kind == DialogAction::CheckRow);
        else
          list->second->SetSelection(action.row);
        OnListItemChanged(action.id, action.row);
        if (action.kind == DialogAction::DoubleClickRow && !OnListDoubleClick(action.id, action.row))
          shown.unhandled.push_back(action.id);
        break;
      }
      case DialogAction::Help:
        if (!OnHelpInfo()) shown.unhandled.push_back(action.id);
        break;
      case DialogAction::Press:
        if (action.id == IDOK)
          OnOK();
        else if (action.id == IDCANCEL)
          OnCancel();
        else if (!OnCommand(action.id))
          shown.unhandled.push_back(action.id);
        break;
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

void CDialog::CheckDlgButton(int id, UINT check) { checks_[id] = check; }

UINT CDialog::IsDlgButtonChecked(int id) const {
  auto found = checks_.find(id);
  return found == checks_.end() ? 0 : found->second;
}

void CDialog::CheckRadioButton(int first, int last, int id) {
  for (int button = first; button <= last; ++button) checks_[button] = button == id ? 1 : 0;
}

int CDialog::GetCheckedRadioButton(int first, int last) const {
  for (int button = first; button <= last; ++button)
    if (IsDlgButtonChecked(button)) return button;
  return 0;
}

void CDialog::EnableControl(int id, bool enable) { disabled_[id] = !enable; }

bool CDialog::IsControlEnabled(int id) const {
  auto found = disabled_.find(id);
  return found == disabled_.end() || !found->second;
}

namespace platform::mfc {

void ScriptDialog(std::vector<DialogAction> actions) { Scripts().push_back(std::move(actions)); }

const std::vector<ShownDialog>& DialogHistory() { return History(); }

void ClearDialogs() {
  Scripts().clear();
  History().clear();
}

}  // namespace platform::mfc
