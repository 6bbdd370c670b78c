// The log windows' shared cells and selection.
#include "driver/ui/logs/DbuLogRows.h"

#include "driver/framework/DbuCyclesAndTime.h"

ListCellStyle Painted(const ListCellStyle& pattern, IfListModel2::Color background) {
  ListCellStyle style = pattern;
  style.background = background;
  return style;
}

ListCellStyle Painted(const ListCellStyle& pattern, IfListModel2::Color textColor, IfListModel2::Color background) {
  ListCellStyle style = Painted(pattern, background);
  style.color2 = textColor;
  return style;
}

std::wstring Widened(const std::string& text) { return std::wstring(text.begin(), text.end()); }

std::wstring CyclesCell(uint64_t cycles, bool asTime) {
  if (asTime)
    return Widened(FormatCyclesAsTime(cycles, true) + " ");
  return std::to_wstring(cycles);
}

void DbuLogRowSelection::Select(int64_t row, uint64_t dropped, int64_t rowCount) {
  selection_ = row;
  selectionBase_ = static_cast<int64_t>(dropped);
  follow_ = row + 1 == rowCount && row < (int64_t{1} << 32);
}

int64_t DbuLogRowSelection::Current(uint64_t dropped) {
  if (selection_ < 0)
    return -1;
  const auto base = static_cast<int64_t>(dropped);
  const int64_t absolute = selection_ + selectionBase_;
  if (absolute >= base)
    return absolute - base;
  selection_ = selectionBase_ = -1;
  follow_ = true;
  return -1;
}

int64_t DbuLogRowSelection::UpdateRow(uint64_t dropped, int64_t rowCount) {
  if (follow_) {
    selection_ = -1;
    return rowCount == 0 ? 0 : rowCount - 1;
  }
  return selection_ + selectionBase_ - static_cast<int64_t>(dropped);
}
