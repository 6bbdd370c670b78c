// What the log windows share: cell styles painted for a row, time cells, and the selection
// that stays on its record while old records are dropped and follows the newest record
// when the last row is selected.
#pragma once

#include "platform/orvikcore/IfFlatListWindowProvider.h"

#include <cstdint>
#include <string>

// An overflow row's text colour (red) and the templates' text colour, which every row
// replaces.
constexpr IfListModel2::Color kOverflowTextColor = 230;
constexpr IfListModel2::Color kTemplateTextColor = 0x1000000;

ListCellStyle Painted(const ListCellStyle& pattern, IfListModel2::Color background);
ListCellStyle Painted(const ListCellStyle& pattern, IfListModel2::Color textColor, IfListModel2::Color background);
std::wstring Widened(const std::string& text);
// The time text aligned and followed by a blank, or the cycle count.
std::wstring CyclesCell(uint64_t cycles, bool asTime);

// Rows are visible indexes; the dropped count turns them into absolute ones.
class DbuLogRowSelection {
public:
  // Remembers the row and its base; following when it is the last row.
  void Select(int64_t row, uint64_t dropped, int64_t rowCount);
  // The selected record's current row; -1 (and following again) once it was dropped.
  int64_t Current(uint64_t dropped);
  // The row a normal update goes to: the newest one while following.
  int64_t UpdateRow(uint64_t dropped, int64_t rowCount);

private:
  bool follow_ = true;
  int64_t selection_ = -1;
  int64_t selectionBase_ = -1;
};
