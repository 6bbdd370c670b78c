// The records of a text table: cells (offsets into one shared text store and a flag word),
// rows of cells, and the width rules of a column.
#pragma once

#include <cstdint>
#include <vector>

namespace GeTextTable2 {

// Flag word layout: bits 0-2 horizontal alignment, 3-5 vertical alignment, 6-8 kind,
// 9-19 column span, 20-31 row span.
enum : std::uint32_t {
  kDefaultCellFlags = 0x100200,  // left, top, plain, spans 1
  kColumnSpanMask = 0x7FF,
  kRowSpanMask = 0xFFF,
};

enum Align : std::uint32_t { AlignLeft = 0, AlignRight = 1, AlignCentre = 2 };      // also top, bottom, middle
enum CellKind : std::uint32_t { KindPlain = 0, KindHeader = 1, KindHeaderRuledAbove = 2, KindFill = 3 };

struct Cell {
  std::uint32_t start = 0;
  std::uint32_t length = 0;
  std::uint32_t flags = kDefaultCellFlags;

  std::uint32_t HAlign() const { return flags & 7; }
  std::uint32_t VAlign() const { return (flags >> 3) & 7; }
  std::uint32_t Kind() const { return (flags >> 6) & 7; }
  std::uint32_t ColumnSpan() const { return (flags >> 9) & kColumnSpanMask; }
  std::uint32_t RowSpan() const { return (flags >> 20) & kRowSpanMask; }
  bool IsHeader() const { return Kind() == KindHeader || Kind() == KindHeaderRuledAbove; }

  void SetHAlign(std::uint32_t a) { flags = (flags & ~7u) | (a & 7); }
  void SetVAlign(std::uint32_t a) { flags = (flags & ~(7u << 3)) | ((a & 7) << 3); }
  void SetKind(std::uint32_t k) { flags = (flags & ~(7u << 6)) | ((k & 7) << 6); }
  void SetColumnSpan(std::uint32_t n) { flags = (flags & ~(kColumnSpanMask << 9)) | ((n & kColumnSpanMask) << 9); }
  void SetRowSpan(std::uint32_t n) { flags = (flags & ~(kRowSpanMask << 20)) | ((n & kRowSpanMask) << 20); }
};

struct Row {
  std::vector<Cell> cells;
  std::uint32_t columns = 0;  // the sum of the cells' column spans
};

enum ColumnMode : std::uint32_t {
  ModeStandard = 0,
  ModeMoveOnOverflow = 1,           // judged by the cell's widest line
  ModeMoveOnFirstLineOverflow = 2,  // judged by its first line
  ModeBreak = 3,                    // a line reaching the maximum continues on a new line
};

struct Column {
  std::uint32_t minimum = 0;
  std::uint32_t maximum = 0xFFFFFFFF;
  std::uint32_t mode = ModeStandard;
};

}  // namespace GeTextTable2
