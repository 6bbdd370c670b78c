// MFC's report-style list control, headless: columns with their widths, rows of texts with
// a check box and a data word each, and one selected row, all readable by tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CListCtrl {
public:
  struct Column {
    std::string heading;
    int width;
  };

  int InsertColumn(int position, const std::string& heading, int width = -1);
  bool DeleteColumn(int position);
  int InsertItem(int row, const std::string& text);
  bool SetItemText(int row, int column, const std::string& text);
  std::string GetItemText(int row, int column) const;
  bool DeleteAllItems();
  void SetCheck(int row, bool checked);
  bool GetCheck(int row) const;
  void SetItemData(int row, int64_t data);
  int64_t GetItemData(int row) const;
  int GetItemCount() const { return static_cast<int>(rows_.size()); }
  // -1 selects nothing; a row out of range selects nothing too.
  void SetSelection(int row);
  int GetSelection() const { return selected_; }
  const std::vector<Column>& Columns() const { return columns_; }

private:
  std::vector<Column> columns_;
  struct Row {
    std::vector<std::string> cells;
    bool checked = false;
    int64_t data = 0;
  };
  std::vector<Row> rows_;
  int selected_ = -1;
};
