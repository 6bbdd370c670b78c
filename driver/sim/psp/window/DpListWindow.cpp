// The list window's rows, cells and row records.
#include "driver/sim/psp/window/DpListWindow.h"

#include <algorithm>

DpListWindow::RowRecord::RowRecord() {
  textColour.fill(kDefaultColour);
  backColour.fill(kDefaultColour);
  fontStyle.fill(1);
}

DpListWindow::~DpListWindow() {
  // Rows still in the list when the window goes free their records here.
  for (int row = 0; row < GetItemCount(); ++row)
    FreeRecord(row);
}

void DpListWindow::AddColumn(const std::string& title, int width, int alignment) {
  const int format = alignment == 1 ? LVCFMT_CENTER : alignment == 2 ? LVCFMT_RIGHT : LVCFMT_LEFT;
  CListCtrl& list = GetListCtrl();
  list.InsertColumn(static_cast<int>(list.Columns().size()), title, width, format);
}

int DpListWindow::ColumnCount() const { return static_cast<int>(GetListCtrl().Columns().size()); }
int DpListWindow::ColumnWidth(int column) const { return GetListCtrl().GetColumnWidth(column); }
bool DpListWindow::SetColumnWidth(int column, int width) { return GetListCtrl().SetColumnWidth(column, width); }
bool DpListWindow::DeleteColumn(int column) { return GetListCtrl().DeleteColumn(column); }

DpListWindow::RowRecord* DpListWindow::Record(int row) const {
  return reinterpret_cast<RowRecord*>(GetListCtrl().GetItemData(row));
}

DpListWindow::RowRecord* DpListWindow::EnsureRecord(int row) {
  if (row < 0 || row >= GetItemCount())
    return nullptr;
  if (!Record(row))
    GetListCtrl().SetItemData(row, reinterpret_cast<int64_t>(new RowRecord));
  return Record(row);
}

void DpListWindow::FreeRecord(int row) {
  delete Record(row);
  GetListCtrl().SetItemData(row, 0);
}

bool DpListWindow::IsCell(int row, int column) const {
  return row >= 0 && row < GetItemCount() && column >= 0 && column < std::max(ColumnCount(), 1);
}

int DpListWindow::InsertAt(const std::string& text, int index, COLORREF textColour, int fontStyle) {
  const int row = GetListCtrl().InsertItem(index, text);
  if (textColour != kDefaultColour || fontStyle != 1) {
    RowRecord* record = EnsureRecord(row);
    record->textColour.fill(textColour);
    record->fontStyle.fill(fontStyle);
  }
  return row;
}

int DpListWindow::InsertRow(const std::string& text, int position, COLORREF textColour, int fontStyle) {
  return InsertAt(text, position == 1 ? GetItemCount() : 0, textColour, fontStyle);
}

int DpListWindow::InsertRowAt(const std::string& text, int index, COLORREF textColour, int fontStyle) {
  if (index < 0 || index > GetItemCount())
    return -1;
  return InsertAt(text, index, textColour, fontStyle);
}

int DpListWindow::InsertBitmapRow(uint16_t bitmapId, COLORREF maskColour, int position) {
  const int row = InsertRow("", position);
  SetCellBitmap(row, 0, bitmapId, maskColour);
  return row;
}

bool DpListWindow::DeleteRow(int row) {
  if (row < 0 || row >= GetItemCount())
    return false;
  FreeRecord(row);
  Invalidate();
  return GetListCtrl().DeleteItem(row);
}

bool DpListWindow::DeleteAllRows() {
  for (int row = 0; row < GetItemCount(); ++row)
    FreeRecord(row);
  GetListCtrl().DeleteAllItems();
  Invalidate();
  return true;
}

bool DpListWindow::SetItemText(int row, int column, const std::string& text) {
  if (!IsCell(row, column))
    return false;
  if (RowRecord* record = Record(row); record && column < kMaxColumns)
    record->bitmapMask &= ~(1u << column);
  Invalidate();
  return GetListCtrl().SetItemText(row, column, text);
}

bool DpListWindow::GetItemText(int row, int column, std::string& text) const {
  if (!IsCell(row, column))
    return false;
  text = GetListCtrl().GetItemText(row, column);
  return true;
}

bool DpListWindow::SetCellBitmap(int row, int column, uint16_t bitmapId, COLORREF maskColour) {
  if (!IsCell(row, column) || column >= kMaxColumns)
    return false;
  GetListCtrl().SetItemText(row, column, "");
  RowRecord* record = EnsureRecord(row);
  record->bitmapMask |= 1u << column;
  record->bitmapId[static_cast<size_t>(column)] = bitmapId;
  record->maskColour[static_cast<size_t>(column)] = maskColour;
  Invalidate();
  return true;
}

bool DpListWindow::ShowsBitmap(int row, int column) const {
  const RowRecord* record = Record(row);
  return record && column < kMaxColumns && (record->bitmapMask >> column) & 1;
}

template <typename Change>
void DpListWindow::ChangeRecord(int row, int column, Change change) {
  if (column < 0 || column >= kMaxColumns)
    return;
  if (RowRecord* record = EnsureRecord(row)) {
    change(*record, static_cast<size_t>(column));
    Invalidate();
  }
}

// A row setting fills all columns: column 0 stands for the row.
void DpListWindow::SetRowTextColour(int row, COLORREF colour) {
  ChangeRecord(row, 0, [&](RowRecord& record, size_t) { record.textColour.fill(colour); });
}

void DpListWindow::SetCellTextColour(int row, int column, COLORREF colour) {
  ChangeRecord(row, column, [&](RowRecord& record, size_t at) { record.textColour[at] = colour; });
}

void DpListWindow::SetRowBackColour(int row, COLORREF colour) {
  ChangeRecord(row, 0, [&](RowRecord& record, size_t) { record.backColour.fill(colour); });
}

void DpListWindow::SetCellBackColour(int row, int column, COLORREF colour) {
  ChangeRecord(row, column, [&](RowRecord& record, size_t at) { record.backColour[at] = colour; });
}

void DpListWindow::SetRowFontStyle(int row, int style) {
  ChangeRecord(row, 0, [&](RowRecord& record, size_t) { record.fontStyle.fill(style); });
}

void DpListWindow::SetCellFontStyle(int row, int column, int style) {
  ChangeRecord(row, column, [&](RowRecord& record, size_t at) { record.fontStyle[at] = style; });
}

bool DpListWindow::SetCellEditable(int row, int column, bool on) {
  if (!IsCell(row, column) || column >= kMaxColumns || ShowsBitmap(row, column))
    return false;
  RowRecord* record = EnsureRecord(row);
  record->editableMask = on ? record->editableMask | (1u << column) : record->editableMask & ~(1u << column);
  return true;
}

bool DpListWindow::SetCellComboEditable(int row, int column, bool on) {
  if (!IsCell(row, column) || column >= kMaxColumns || ShowsBitmap(row, column))
    return false;
  RowRecord* record = EnsureRecord(row);
  record->comboMask = on ? record->comboMask | (1u << column) : record->comboMask & ~(1u << column);
  return true;
}

bool DpListWindow::IsCellEditable(int row, int column) const {
  const RowRecord* record = IsCell(row, column) ? Record(row) : nullptr;
  return record && column < kMaxColumns && (record->editableMask >> column) & 1;
}

bool DpListWindow::IsCellComboEditable(int row, int column) const {
  const RowRecord* record = IsCell(row, column) ? Record(row) : nullptr;
  return record && column < kMaxColumns && (record->comboMask >> column) & 1;
}

void DpListWindow::SetCheckBoxes(bool on) {
  CListCtrl& list = GetListCtrl();
  list.SetExtendedStyle(on ? list.GetExtendedStyle() | LVS_EX_CHECKBOXES : list.GetExtendedStyle() & ~LVS_EX_CHECKBOXES);
}

bool DpListWindow::HasCheckBoxes() const { return (GetListCtrl().GetExtendedStyle() & LVS_EX_CHECKBOXES) != 0; }

void DpListWindow::SetCheck(int row, bool on) {
  GetListCtrl().SetCheck(row, on);
  Invalidate();
}

bool DpListWindow::GetCheck(int row) const {
  return row >= 0 && row < GetItemCount() && GetListCtrl().GetStateImage(row) != 1;
}

bool DpListWindow::GetRow(int row, std::vector<std::string>& texts, std::vector<CellFormat>* formats) const {
  if (row < 0 || row >= GetItemCount())
    return false;
  const int columns = ColumnCount();
  texts.clear();
  for (int c = 0; c < columns; ++c)
    texts.push_back(GetListCtrl().GetItemText(row, c));
  if (!formats)
    return true;
  formats->clear();
  const RowRecord* record = Record(row);
  for (int c = 0; c < columns; ++c) {
    CellFormat format;
    if (record && c < kMaxColumns) {
      const auto at = static_cast<size_t>(c);
      format.fontStyle = record->fontStyle[at];
      format.textColour = record->textColour[at];
      format.backColour = record->backColour[at];
      format.editable = (record->editableMask >> c) & 1;
      if ((record->bitmapMask >> c) & 1) {
        format.bitmapId = static_cast<uint16_t>(record->bitmapId[at]);
        format.maskColour = record->maskColour[at];
      }
    }
    formats->push_back(format);
  }
  return true;
}
