// Scripted modal dialogs of the MFC stand-in.
#include "platform/mfc/CDialog.h"

#include "platform/mfc/CDataExchange.h"
#include "platform/win32/CallJournal.h"
#include "platform/win32/Win32Menu.h"

#include <algorithm>
#include <cctype>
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

// The middle of a cell in the list's client coordinates, also for rows past the end.
POINT CellMiddle(const CListCtrl& list, int row, int column) {
  LONG left = -list.GetScrollX();
  const auto& columns = list.Columns();
  for (int c = 0; c < column && c < static_cast<int>(columns.size()); ++c) left += std::max(columns[c].width, 0);
  const LONG width = column < static_cast<int>(columns.size()) ? std::max(columns[column].width, 0) : 0;
  return {left + width / 2, (row - list.GetTopIndex()) * list.RowHeight() + list.RowHeight() / 2};
}

std::vector<std::string> TreeLines(const CTreeCtrl& tree) {
  std::vector<std::string> lines;
  std::vector<std::pair<HTREEITEM, size_t>> pending;
  for (HTREEITEM item = tree.GetRootItem(); item; item = tree.GetNextSiblingItem(item)) pending.emplace_back(item, 0);
  std::reverse(pending.begin(), pending.end());
  while (!pending.empty()) {
    const auto [item, depth] = pending.back();
    pending.pop_back();
    lines.push_back(std::string(2 * depth, ' ') + tree.GetItemText(item));
    std::vector<std::pair<HTREEITEM, size_t>> children;
    for (HTREEITEM child = tree.GetChildItem(item); child; child = tree.GetNextSiblingItem(child))
      children.emplace_back(child, depth + 1);
    pending.insert(pending.end(), children.rbegin(), children.rend());
  }
  return lines;
}

using Combos = std::map<int, platform::mfc::ComboState>;

// The index of the first item of the drop-down list `id` whose text `matches`; CB_ERR
// when there is none, or no such list.
template <class Match>
int FindComboItem(const Combos& combos, int id, Match matches) {
  auto found = combos.find(id);
  if (found == combos.end()) return CB_ERR;
  const auto& items = found->second.items;
  for (size_t i = 0; i < items.size(); ++i)
    if (matches(items[i].text)) return static_cast<int>(i);
  return CB_ERR;
}

// Null for an unknown list or an index outside its items.
const platform::mfc::ComboItem* ComboItemAt(const Combos& combos, int id, int index) {
  auto found = combos.find(id);
  if (found == combos.end() || index < 0 || index >= static_cast<int>(found->second.items.size())) return nullptr;
  return &found->second.items[index];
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
  platform::mfc::ShownDialog shown{templateName_, {}, IDCANCEL, 0, false, {}, {}, {}, {}, {}};
  OnInitDialog();
  using platform::mfc::DialogAction;
  for (const auto& action : script) {
    if (ended_) break;
    ++shown.actionsPlayed;
    if (!IsControlEnabled(action.id) || !IsControlShown(action.id)) {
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
      case DialogAction::ClickCell:
      case DialogAction::RightClickCell:
      case DialogAction::TypeLabel:
      case DialogAction::EscapeLabel:
        if (!PlayListAction(action)) shown.refused.push_back(action.id);
        break;
      case DialogAction::ClickTreeRow: {
        auto tree = trees_.find(action.id);
        if (tree == trees_.end()) {
          shown.refused.push_back(action.id);
          break;
        }
        tree->second->OnLButtonDown(0, {4, action.row * CTreeCtrl::kRowHeight + CTreeCtrl::kRowHeight / 2});
        break;
      }
      case DialogAction::Resize: {
        MINMAXINFO limits{};
        OnGetMinMaxInfo(&limits);
        MoveWindow({rect_.left, rect_.top, rect_.left + std::max<LONG>(action.row, limits.ptMinTrackSize.x),
                    rect_.top + std::max<LONG>(action.column, limits.ptMinTrackSize.y)});
        break;
      }
      case DialogAction::Close:
        OnClose();
        break;
      case DialogAction::Choose: {
        const int index =
            FindComboItem(combos_, action.id, [&](const std::string& text) { return text == action.text; });
        if (index == CB_ERR)
          shown.refused.push_back(action.id);
        else
          combos_[action.id].selected = index;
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
  shown.combos = combos_;
  for (const auto& [id, hidden] : hidden_)
    if (hidden) shown.hidden.push_back(id);
  for (const auto& [id, tree] : trees_) shown.trees[id] = TreeLines(*tree);
  shown.result = result_;
  History().push_back(shown);
  return result_;
}

bool CDialog::PlayListAction(const platform::mfc::DialogAction& action) {
  using platform::mfc::DialogAction;
  auto found = lists_.find(action.id);
  if (found == lists_.end()) return false;
  CListCtrl& list = *found->second;
  int row = action.row;
  if (!action.rowLabel.empty()) {
    row = 0;
    while (row < list.GetItemCount() && list.GetItemText(row, 0) != action.rowLabel) ++row;
    if (row == list.GetItemCount()) return false;
  }
  switch (action.kind) {
    case DialogAction::ClickCell:
      list.OnLButtonDown(0, CellMiddle(list, row, action.column));
      return true;
    case DialogAction::RightClickCell: {
      platform::win32::ClearPopupChoices();
      if (!action.text.empty()) platform::win32::ScriptPopupChoice(action.text);
      list.OnContextMenu(CellMiddle(list, row, action.column));
      return platform::win32::ClearPopupChoices() == 0;
    }
    case DialogAction::TypeLabel:
      if (!list.IsEditingLabel()) return false;
      list.SetEditText(action.text);
      return list.EndLabelEdit(false);
    default:
      return list.EndLabelEdit(true);
  }
}

void CDialog::SetTemplateSize(int width, int height) {
  constexpr int kBaseX = 6, kBaseY = 13;
  const LONG pixelsX = (width * kBaseX + 2) / 4, pixelsY = (height * kBaseY + 4) / 8;
  const LONG left = (GetSystemMetrics(SM_CXSCREEN) - pixelsX) / 2, top = (GetSystemMetrics(SM_CYSCREEN) - pixelsY) / 2;
  rect_ = {left, top, left + pixelsX, top + pixelsY};
}

void CDialog::MoveWindow(const RECT& rect) {
  const bool resized = rect.right - rect.left != rect_.right - rect_.left || rect.bottom - rect.top != rect_.bottom - rect_.top;
  rect_ = rect;
  if (resized) OnSize(0, rect.right - rect.left, rect.bottom - rect.top);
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

void CDialog::ShowControl(int id, bool show) { hidden_[id] = !show; }

bool CDialog::IsControlShown(int id) const {
  auto found = hidden_.find(id);
  return found == hidden_.end() || !found->second;
}

int CDialog::AddComboItem(int id, const std::string& text, int64_t data) {
  auto& items = combos_[id].items;
  items.push_back({text, data});
  return static_cast<int>(items.size()) - 1;
}

void CDialog::SetComboSelection(int id, int index) {
  auto& combo = combos_[id];
  combo.selected = index >= 0 && index < static_cast<int>(combo.items.size()) ? index : CB_ERR;
}

int CDialog::GetComboSelection(int id) const {
  auto found = combos_.find(id);
  return found == combos_.end() ? CB_ERR : found->second.selected;
}

std::string CDialog::GetComboItemText(int id, int index) const {
  const platform::mfc::ComboItem* item = ComboItemAt(combos_, id, index);
  return item ? item->text : std::string();
}

int64_t CDialog::GetComboItemData(int id, int index) const {
  const platform::mfc::ComboItem* item = ComboItemAt(combos_, id, index);
  return item ? item->data : CB_ERR;
}

int CDialog::FindComboPrefix(int id, const std::string& prefix) const {
  auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
  return FindComboItem(combos_, id, [&](const std::string& text) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [&](char a, char b) { return lower(a) == lower(b); });
  });
}

bool CDialog::GetDlgItemUnsigned(int id, UINT& value) {
  if (platform::mfc::ReadUnsigned(nullptr, GetDlgItemText(id), value)) return true;
  GotoDlgCtrl(id);
  return false;
}

namespace platform::mfc {

void ScriptDialog(std::vector<DialogAction> actions) { Scripts().push_back(std::move(actions)); }

const std::vector<ShownDialog>& DialogHistory() { return History(); }

void ClearDialogs() {
  Scripts().clear();
  History().clear();
}

}  // namespace platform::mfc
