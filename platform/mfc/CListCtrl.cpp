// The headless list control.
#include "platform/mfc/CListCtrl.h"

#include "platform/mfc/CWnd.h"

#include <algorithm>

int CListCtrl::InsertColumn(int position, const std::string& heading, int width, int format) {
  position = std::clamp(position, 0, static_cast<int>(columns_.size()));
  columns_.insert(columns_.begin() + position, Column{heading, width, format});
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

int CListCtrl::InsertItem(int row, const std::string& text, int image) {
  row = std::clamp(row, 0, GetItemCount());
  std::vector<std::string> cells(std::max<size_t>(columns_.size(), 1));
  cells[0] = text;
  rows_.insert(rows_.begin() + row, Row{std::move(cells), 0, image, 0});
  return row;
}

int CListCtrl::GetItemImage(int row) const {
  return row >= 0 && row < GetItemCount() ? rows_[static_cast<size_t>(row)].image : 0;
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
  selectionMark_ = -1;
  top_ = 0;
  return true;
}

bool CListCtrl::DeleteItem(int row) {
  if (row < 0 || row >= GetItemCount()) return false;
  rows_.erase(rows_.begin() + row);
  top_ = std::min(top_, std::max(GetItemCount() - 1, 0));
  return true;
}

int CListCtrl::GetColumnWidth(int column) const {
  return column >= 0 && column < static_cast<int>(columns_.size()) ? columns_[static_cast<size_t>(column)].width : -1;
}

bool CListCtrl::SetColumnWidth(int column, int width) {
  if (column < 0 || column >= static_cast<int>(columns_.size())) return false;
  if (width == LVSCW_AUTOSIZE || width == LVSCW_AUTOSIZE_USEHEADER) {
    size_t longest = width == LVSCW_AUTOSIZE_USEHEADER ? columns_[static_cast<size_t>(column)].heading.size() : 0;
    for (int row = 0; row < GetItemCount(); ++row) longest = std::max(longest, GetItemText(row, column).size());
    width = static_cast<int>(longest) * kCharWidth + kCellMargins;
  }
  columns_[static_cast<size_t>(column)].width = width;
  return true;
}

void CListCtrl::Scroll(int dx, int dy) {
  scrollX_ = std::max(scrollX_ + dx, 0);
  top_ = std::clamp(top_ + dy / rowHeight_, 0, std::max(GetItemCount() - 1, 0));
}

void CListCtrl::EnsureVisible(int row) {
  if (row < 0 || row >= GetItemCount()) return;
  const int page = std::max(GetCountPerPage(), 1);
  if (row < top_) top_ = row;
  if (row >= top_ + page) top_ = row - page + 1;
}

bool CListCtrl::GetItemRect(int row, RECT* rect) const {
  if (row < 0 || row >= GetItemCount()) return false;
  int width = 0;
  for (const Column& column : columns_) width += std::max(column.width, 0);
  const LONG top = (row - top_) * rowHeight_;
  *rect = {-scrollX_, top, width - scrollX_, top + rowHeight_};
  return true;
}

bool CListCtrl::GetSubItemRect(int row, int column, RECT* rect) const {
  if (column < 0 || column >= static_cast<int>(columns_.size()) || !GetItemRect(row, rect)) return false;
  for (int c = 0; c < column; ++c) rect->left += std::max(columns_[static_cast<size_t>(c)].width, 0);
  rect->right = rect->left + std::max(columns_[static_cast<size_t>(column)].width, 0);
  return true;
}

int CListCtrl::HitTest(POINT point) const {
  int column = -1;
  const int row = SubItemHitTest(point, &column);
  return column >= 0 ? row : -1;
}

int CListCtrl::SubItemHitTest(POINT point, int* column) const {
  *column = -1;
  for (int row = top_; row < GetItemCount(); ++row) {
    RECT rect;
    GetItemRect(row, &rect);
    if (point.y < rect.top || point.y >= rect.bottom) continue;
    for (int c = 0; c < static_cast<int>(columns_.size()); ++c)
      if (GetSubItemRect(row, c, &rect) && point.x >= rect.left && point.x < rect.right) *column = c;
    return *column >= 0 ? row : -1;
  }
  return -1;
}

bool CListCtrl::EditLabel(int row) {
  if (row < 0 || row >= GetItemCount()) return false;
  if (IsEditingLabel()) EndLabelEdit(false);
  editText_ = GetItemText(row, 0);
  editRow_ = row;
  if (OnBeginLabelEdit(row)) return true;
  editRow_ = -1;
  editText_.clear();
  return false;
}

bool CListCtrl::EndLabelEdit(bool cancelled) {
  if (!IsEditingLabel()) return false;
  const int row = editRow_;
  const std::string text = editText_;
  editRow_ = -1;
  editText_.clear();
  if (OnEndLabelEdit(row, cancelled ? nullptr : &text) && !cancelled) SetItemText(row, 0, text);
  return true;
}

void CListCtrl::OnLButtonDown(UINT, POINT point) {
  if (IsEditingLabel()) EndLabelEdit(false);
  SetSelection(HitTest(point));
}

void CListCtrl::OnContextMenu(POINT) {}

void CListCtrl::SetSelection(int row) {
  for (int other = 0; other < GetItemCount(); ++other)
    if (other != row) ChangeState(other, 0, LVIS_SELECTED);
  if (row >= 0 && row < GetItemCount()) ChangeState(row, LVIS_SELECTED, LVIS_SELECTED);
}

bool CListCtrl::SetItemState(int row, UINT state, UINT mask) {
  if (row < -1 || row >= GetItemCount()) return false;
  if ((state & mask & LVIS_FOCUSED) != 0)
    for (int other = 0; other < GetItemCount(); ++other)
      if (other != row) ChangeState(other, 0, LVIS_FOCUSED);
  if (row >= 0) {
    ChangeState(row, state, mask);
    return true;
  }
  for (int each = 0; each < GetItemCount(); ++each) ChangeState(each, state, mask);
  return true;
}

void CListCtrl::ChangeState(int row, UINT state, UINT mask) {
  Row& item = rows_[static_cast<size_t>(row)];
  const UINT old = item.state;
  item.state = (old & ~mask) | (state & mask);
  const UINT changed = old ^ item.state;
  if (changed == 0 || !notifyWindow_) return;
  NMLISTVIEW change{row, item.state & changed, old & changed, LVIF_STATE};
  notifyWindow_->SendMessage(WM_REFLECT_BASE + WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&change));
}

UINT CListCtrl::GetItemState(int row, UINT mask) const {
  return row >= 0 && row < GetItemCount() ? rows_[static_cast<size_t>(row)].state & mask : 0;
}

int CListCtrl::GetNextItem(int start, UINT flags) const {
  const UINT wanted = flags & (LVNI_FOCUSED | LVNI_SELECTED);
  for (int row = std::max(start + 1, 0); row < GetItemCount(); ++row)
    if ((GetItemState(row, wanted) & wanted) == wanted) return row;
  return -1;
}

int CListCtrl::GetSelectedCount() const {
  return static_cast<int>(
      std::count_if(rows_.begin(), rows_.end(), [](const Row& row) { return (row.state & LVIS_SELECTED) != 0; }));
}

CImageList* CListCtrl::SetImageList(CImageList* images, int which) {
  if (which != LVSIL_SMALL) return nullptr;
  CImageList* old = smallImages_;
  smallImages_ = images;
  return old;
}

void CListCtrl::SetCheck(int row, bool checked) {
  if (row >= 0 && row < GetItemCount()) ChangeState(row, INDEXTOSTATEIMAGEMASK(checked ? 2 : 1), LVIS_STATEIMAGEMASK);
}

bool CListCtrl::GetCheck(int row) const { return GetStateImage(row) == 2; }

int CListCtrl::GetStateImage(int row) const { return static_cast<int>(GetItemState(row, LVIS_STATEIMAGEMASK) >> 12); }

void CListCtrl::SetItemData(int row, int64_t data) {
  if (row >= 0 && row < GetItemCount()) rows_[static_cast<size_t>(row)].data = data;
}

int64_t CListCtrl::GetItemData(int row) const {
  return row >= 0 && row < GetItemCount() ? rows_[static_cast<size_t>(row)].data : 0;
}
