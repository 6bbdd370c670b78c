// Measuring, slot placement and span distribution of the plain-text layout.
#include "compiler_core/util/texttable/GeTextTable2Layout.h"

#include <algorithm>

#include "compiler_core/util/FatalGeneralError.h"

namespace GeTextTable2 {

CellMeasure Measure(const std::string& text, const Cell& cell) {
  CellMeasure m;
  std::uint32_t lineLength = 0;
  bool firstDone = false;
  for (std::uint32_t i = 0; i < cell.length; ++i) {
    if (text[cell.start + i] == '\n') {
      ++m.lines;
      m.widest = std::max(m.widest, lineLength);
      if (!firstDone) m.firstLine = lineLength;
      firstDone = true;
      lineLength = 0;
      continue;
    }
    ++lineLength;
  }
  // A line feed at the very end starts no further line.
  if (lineLength > 0) {
    ++m.lines;
    m.widest = std::max(m.widest, lineLength);
    if (!firstDone) m.firstLine = lineLength;
  }
  if (cell.IsHeader()) ++m.lines;
  return m;
}

void SlotLayout::PlaceRow(const Row& row) {
  static const Cell kEmptyCell;
  std::size_t cursor = 0;
  auto reach = [&](std::size_t size) {
    if (slots_.size() < size) slots_.resize(size);
  };
  for (const Cell& cell : row.cells) {
    while (cursor < slots_.size() && slots_[cursor].cell) ++cursor;
    reach(cursor + 1);
    const CellMeasure m = Measure(text_, cell);
    const Column column = cursor < columns_.size() ? columns_[cursor] : Column();
    Slot& slot = slots_[cursor];
    slot.cell = &cell;
    slot.lines = m.lines;
    slot.widest = m.widest;
    slot.width = std::min(std::max(m.widest, column.minimum), column.maximum);
    slot.rowsLeft = cell.RowSpan();
    slot.position = 0;
    ++cursor;
    const std::size_t covered = cell.ColumnSpan() > 1 ? cell.ColumnSpan() - 1 : 0;
    reach(cursor + covered);
    for (std::size_t i = 0; i < covered; ++i) slots_[cursor++] = Slot();
  }
  for (; cursor < slots_.size(); ++cursor) {
    Slot& slot = slots_[cursor];
    if (slot.cell) continue;
    slot = Slot();
    slot.cell = &kEmptyCell;
    slot.rowsLeft = 1;
  }
}

void SlotLayout::CountDown() {
  for (Slot& slot : slots_) {
    if (!slot.cell) continue;
    if (slot.rowsLeft > 0) --slot.rowsLeft;
    if (slot.rowsLeft == 0) slot = Slot();
  }
}

void DistributeSpan(std::vector<std::uint32_t>& sizes, std::size_t index, std::size_t span, std::uint32_t needed,
                    const Seps& seps, std::uint32_t alignment) {
  if (span <= 1) return;
  std::uint32_t have = 0;
  for (std::size_t j = 0; j < span; ++j) have += sizes[index + j];
  for (std::size_t j = 0; j + 1 < span; ++j) have += static_cast<std::uint32_t>(seps.Width(index + j));
  if (have >= needed) return;
  const std::uint64_t extra = needed - have;
  switch (alignment) {
    case AlignLeft: sizes[index + span - 1] += static_cast<std::uint32_t>(extra); return;
    case AlignRight: sizes[index] += static_cast<std::uint32_t>(extra); return;
    case AlignCentre:
      for (std::size_t j = 0; j < span; ++j)
        sizes[index + j] += static_cast<std::uint32_t>((j + 1) * extra / span - j * extra / span);
      return;
    default: FatalGeneralError("GeTextTable - unknown alignment");
  }
}

}  // namespace GeTextTable2
