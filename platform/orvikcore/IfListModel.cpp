// A model's cells by column, as the faces that read one cell at a time ask for them.
#include "platform/orvikcore/IfListModel.h"

int IfColumnCountOf(IfListModel2& model) {
  std::vector<ListCell> columns;
  return model.GetColumns(columns);
}

std::wstring IfCellTextOf(IfListModel2& model, int64_t row, int column) {
  std::vector<ListCell> cells;
  if (!model.GetRowCells(row, cells) || column < 0 || static_cast<size_t>(column) >= cells.size())
    return {};
  return cells[static_cast<size_t>(column)].text;
}
