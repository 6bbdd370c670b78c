// The list window over the texts its list control holds: rows are inserted with a colour and a
// font style, and a row that needs more than the default format gets a record (per-column
// colours, styles, bitmaps, and which cells open an edit field or a drop-down list) that the
// list owns.
#pragma once

#include "driver/sim/psp/window/DpListWindowBase.h"

#include <array>

class DpListWindow : public DpListWindowBase {
public:
  static constexpr int kMaxColumns = 32;
  static constexpr COLORREF kDefaultColour = static_cast<COLORREF>(-1);

  ~DpListWindow() override;

  // alignment: 1 centred, 2 right-aligned, otherwise left-aligned.
  void AddColumn(const std::string& title, int width, int alignment);
  int ColumnCount() const;
  int ColumnWidth(int column) const;
  bool SetColumnWidth(int column, int width);
  bool DeleteColumn(int column);

  // position 1 appends, any other value inserts at the top.
  int InsertRow(const std::string& text, int position, COLORREF textColour = kDefaultColour, int fontStyle = 1);
  // -1 when index is negative or beyond the row count.
  int InsertRowAt(const std::string& text, int index, COLORREF textColour = kDefaultColour, int fontStyle = 1);
  int InsertBitmapRow(uint16_t bitmapId, COLORREF maskColour, int position);
  bool DeleteRow(int row);
  bool DeleteAllRows();

  bool SetItemText(int row, int column, const std::string& text) override;
  bool GetItemText(int row, int column, std::string& text) const override;
  bool SetCellBitmap(int row, int column, uint16_t bitmapId, COLORREF maskColour);
  void SetRowTextColour(int row, COLORREF colour);
  void SetCellTextColour(int row, int column, COLORREF colour);
  void SetRowBackColour(int row, COLORREF colour);
  void SetCellBackColour(int row, int column, COLORREF colour);
  void SetRowFontStyle(int row, int style);
  void SetCellFontStyle(int row, int column, int style);
  // False, and no change, for a cell that shows a bitmap.
  bool SetCellEditable(int row, int column, bool on);
  bool SetCellComboEditable(int row, int column, bool on);
  bool IsCellEditable(int row, int column) const override;
  bool IsCellComboEditable(int row, int column) const override;

  void SetCheckBoxes(bool on) override;
  bool HasCheckBoxes() const override;
  void SetCheck(int row, bool on) override;
  bool GetCheck(int row) const override;
  int GetItemCount() const override { return GetListCtrl().GetItemCount(); }
  bool GetRow(int row, std::vector<std::string>& texts, std::vector<CellFormat>* formats) const override;

private:
  struct RowRecord {
    uint32_t editableMask = 0;
    uint32_t comboMask = 0;
    std::array<COLORREF, kMaxColumns> textColour;
    std::array<COLORREF, kMaxColumns> backColour;
    std::array<int, kMaxColumns> fontStyle;
    uint32_t bitmapMask = 0;
    std::array<int, kMaxColumns> bitmapId{};
    std::array<COLORREF, kMaxColumns> maskColour{};
    RowRecord();
  };
  RowRecord* Record(int row) const;
  // Made when missing; null for a row outside the list.
  RowRecord* EnsureRecord(int row);
  bool IsCell(int row, int column) const;
  bool ShowsBitmap(int row, int column) const;
  void FreeRecord(int row);
  // Applies the change to the row's record (made when missing) and repaints; a column outside
  // 0 to 31, or a row outside the list, changes nothing.
  template <typename Change>
  void ChangeRecord(int row, int column, Change change);
  int InsertAt(const std::string& text, int index, COLORREF textColour, int fontStyle);
};
