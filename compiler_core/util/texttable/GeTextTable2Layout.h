// Layout of a text table for its plain-text form: measuring cells, placing the cells of each
// row into column slots (cells spanning rows keep their slot), and spreading the size that a
// spanning cell needs over the columns or rows it spans.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "compiler_core/util/texttable/GeTextTable2Model.h"
#include "compiler_core/util/texttable/GeTextTable2Seps.h"

namespace GeTextTable2 {

struct CellMeasure {
  std::uint32_t lines = 0;  // header cells count their rule as a line
  std::uint32_t widest = 0;
  std::uint32_t firstLine = 0;
};

CellMeasure Measure(const std::string& text, const Cell& cell);

// Working record of one column position.
struct Slot {
  const Cell* cell = nullptr;  // none: free, or covered by a cell to its left
  std::uint32_t lines = 0;
  std::uint32_t width = 0;     // widest line clamped to the column's rules
  std::uint32_t widest = 0;
  std::uint32_t rowsLeft = 0;
  std::int64_t position = 0;   // next line's offset; negative: blank lines still to come
};

class SlotLayout {
 public:
  SlotLayout(const std::string& text, const std::vector<Column>& columns) : text_(text), columns_(columns) {}

  void PlaceRow(const Row& row);
  // After a row: cells that have used up their rows free their slots.
  void CountDown();
  std::vector<Slot>& Slots() { return slots_; }

 private:
  const std::string& text_;
  const std::vector<Column>& columns_;
  std::vector<Slot> slots_;
};

// Grows sizes[index .. index + span - 1] so that together with the separators between them
// they reach needed, by alignment: left/top to the last, right/bottom to the first, centre
// spread evenly.
void DistributeSpan(std::vector<std::uint32_t>& sizes, std::size_t index, std::size_t span, std::uint32_t needed,
                    const Seps& seps, std::uint32_t alignment);

}  // namespace GeTextTable2
