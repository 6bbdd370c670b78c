// The plain-text layout of a table: the cells of each row placed in column slots
// (a cell spanning rows keeps its slot in the rows below), and the room that a
// spanning cell needs spread over the columns or rows it spans.
#pragma once

#include <cstdint>
#include <vector>

#include "driver/framework/texttable/GeTextTable2Buf.h"
#include "driver/framework/texttable/GeTextTable2Measure.h"
#include "driver/framework/texttable/GeTextTable2Seps.h"

namespace GeTextTable2 {

struct Slot {
  const Cell* cell = nullptr;  // none: free, or covered by a cell to its left
  bool covered = false;        // by a spanning cell to its left, for rowsLeft rows
  CellMeasure measure;
  uint32_t clampedWidth = 0;   // the widest line held to the column's rules
  uint32_t rowsLeft = 0;
  int64_t line = 0;            // offset of the next line; negative: blank lines first
};

class SlotLayout {
public:
  explicit SlotLayout(const Buf& buf) : buf_(buf) {}

  void PlaceRow(const Row& row);
  // After a row: cells that have used up their rows free their slots.
  void EndRow();
  std::vector<Slot>& Slots() { return slots_; }
  // True at the row where the slot's cell starts.
  static bool StartsHere(const Slot& slot) { return slot.rowsLeft == RowSpanOf(slot.cell->format); }

private:
  const Buf& buf_;
  std::vector<Slot> slots_;
};

// Grows sizes[first .. first + span - 1] so that with the boundaries between
// them they reach needed: alignment left/top to the last, right/bottom to the
// first, centre spread evenly.
void Distribute(std::vector<uint32_t>& sizes, std::size_t first, std::size_t span, uint32_t needed,
                const Seps& boundaries, uint32_t alignment);

// The width of a span of columns with the separators inside it.
int64_t SpanWidth(const std::vector<uint32_t>& widths, std::size_t first, std::size_t span, const Seps& separators);

}  // namespace GeTextTable2
