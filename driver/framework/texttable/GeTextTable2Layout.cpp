// Slot placement and span distribution.
#include "driver/framework/texttable/GeTextTable2Layout.h"

#include <algorithm>

#include "driver/framework/DbuReports.h"

namespace GeTextTable2 {

void SlotLayout::PlaceRow(const Row& row) {
  static const Cell kEmpty;
  std::size_t at = 0;
  for (const Cell& cell : row.cells) {
    while (at < slots_.size() && (slots_[at].cell || slots_[at].covered)) ++at;
    const std::size_t span = ColumnSpanOf(cell.format);
    if (slots_.size() < at + span) slots_.resize(at + span);
    Slot& slot = slots_[at];
    slot = Slot();
    slot.cell = &cell;
    slot.measure = Measure(buf_.Text(), cell, buf_.Utf8());
    const Column column = at < buf_.Columns().size() ? buf_.Columns()[at] : Column();
    slot.clampedWidth = std::min(std::max(slot.measure.width, column.minimum), column.maximum);
    slot.rowsLeft = RowSpanOf(cell.format);
    for (std::size_t k = 1; k < span; ++k) {
      slots_[at + k] = Slot();
      slots_[at + k].covered = true;
      slots_[at + k].rowsLeft = slot.rowsLeft;
    }
    at += span;
  }
  for (Slot& slot : slots_) {
    if (slot.cell || slot.covered) continue;
    slot.cell = &kEmpty;
    slot.rowsLeft = 1;
  }
}

void SlotLayout::EndRow() {
  for (Slot& slot : slots_) {
    if ((slot.cell || slot.covered) && --slot.rowsLeft == 0) slot = Slot();
  }
}

void Distribute(std::vector<uint32_t>& sizes, std::size_t first, std::size_t span, uint32_t needed,
                const Seps& boundaries, uint32_t alignment) {
  if (span < 2) return;
  int64_t have = 0;
  for (std::size_t k = 0; k < span; ++k) have += sizes[first + k];
  for (std::size_t k = 0; k + 1 < span; ++k) have += boundaries.Value(first + k);
  if (have >= needed) return;
  const auto missing = static_cast<uint64_t>(needed - have);
  switch (alignment) {
    case StoredFirst: sizes[first + span - 1] += static_cast<uint32_t>(missing); return;
    case StoredLast: sizes[first] += static_cast<uint32_t>(missing); return;
    case StoredCentre:
      for (std::size_t k = 0; k < span; ++k)
        sizes[first + k] += static_cast<uint32_t>((k + 1) * missing / span - k * missing / span);
      return;
  }
  ThrowDriverError("GeTextTable - unknown alignment");
}

int64_t SpanWidth(const std::vector<uint32_t>& widths, std::size_t first, std::size_t span, const Seps& separators) {
  int64_t width = 0;
  for (std::size_t k = 0; k < span && first + k < widths.size(); ++k) width += widths[first + k];
  for (std::size_t k = 0; k + 1 < span; ++k) width += separators.Value(first + k);
  return width;
}

}  // namespace GeTextTable2
