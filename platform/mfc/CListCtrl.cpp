// The headless list control.
#include "platform/mfc/CListCtrl.h"

#include <algorithm>

int CListCtrl::InsertColumn(int position, const std::string& heading, int width) {
  position = std::clamp(position, 0, static_cast<int>(columns_.size()));
  columns_.insert(columns_.begin() + position, Column{heading, width});
  for (auto& row : rows_)
    row.cells.insert(row.cells.begin() + std::min(position, static_cast<int>(row.cells.size())), std::string());
  return position;
}

bool CListCtrl::DeleteColumn(int position) {
  if (position < 0 || position >= static_cast<int>(columns_.size())) return false;
  columns_.erase(columns_.begin() + position);
  for (auto& row : rows_)
    if (position < static_cast<int>(row.cells.size())) row.cells.erase(row.cells.begin() + position);
  return true;
}

int CListCtrl::InsertItem(int row, const std::string& text) {
  row = std::clamp(row, 0, GetItemCount());
  std::vector<std::string> cells(std::max<size_t>(columns_.size(), 1));
  cells[0] = text;
  rows_.insert(rows_.begin() + row, Row{std::move(cells)});
  if (selected_ >= row) ++selected_;
  return row;
}

bool CListCtrl::SetItemText(int row, int column, const std::string& text) {
  if (row < 0 || row >= GetItemCount() || column < 0) return false;
  auto& cells = rows_[static_cast<size_t>(row)].cells;
  if (column >= static_cast<int>(cells.size())) cells.resize(static_cast<size_t>(column) + 1);
  cells[static_cast<size_t>(column)] = text;
  return true;
}

std::string CListCtrl::GetItemText(int row, int column) const {
  if (row < 0 || row >= GetItemCount() || column < 0) return {};
  const auto& cells = rows_[static_cast<size_t>(row)].cells;
  return column < static_cast<int>(cells.size()) ? cells[static_cast<size_t>(column)] : std::string();
}

bool CListCtrl::DeleteAllItems() {
  rows_.clear();
  selected_ = -1;
  return true;
}

void CListCtrl::SetSelection(int row) { selected_ = row >= 0 && row < GetItemCount() ? row : -1; }

void CListCtrl::SetCheck(int row, bool checked) {
  if (row >= 0 && row < GetItemCount()) rows_[static_cast<size_t>(row)].checked = checked;
}

bool CListCtrl::GetCheck(int row) const { return row >= 0 && row < GetItemCount() && rows_[static_cast<size_t>(row)].checked; }

void CListCtrl::SetItemData(int row, int64_t data) {
  if (row >= 0 && row < GetItemCount()) rows_[static_cast<size_t>(row)].data = data;
}

int64_t CListCtrl::GetItemData(int row) const {
  return row >= 0 && row < GetItemCount() ? rows_[static_cast<size_t>(row)].data : 0;
}
