// The flat list window's updates and its cells as a plain flat model reads them.
#include "platform/orvikcore/IfFlatListWindowProvider.h"

int IfFlatListWindowProvider::GetColumnCount() {
  std::vector<Column> columns;
  return GetColumns(columns);
}

std::wstring IfFlatListWindowProvider::GetCellText(int row, int column) {
  std::vector<std::wstring> texts;
  std::vector<ListCellStyle> styles;
  if (!GetRowTexts(row, texts, styles) || column < 0 || static_cast<size_t>(column) >= texts.size())
    return {};
  return texts[static_cast<size_t>(column)];
}

uint32_t IfFlatListWindowProvider::FullUpdate(int64_t row) { return Issue(Update::kFull, row); }
uint32_t IfFlatListWindowProvider::NormalUpdate(int64_t row) { return Issue(Update::kNormal, row); }

void IfFlatListWindowProvider::SelectionUpdate(int64_t row) { updates_.push_back({Update::kSelection, row, 0}); }

uint32_t IfFlatListWindowProvider::Issue(Update::Kind kind, int64_t row) {
  updates_.push_back({kind, row, ++latestUpdate_});
  return latestUpdate_;
}
