// The records of a text table: a cell is a piece of the table's one text buffer
// with a format word; rows hold cells; columns hold width rules.
#pragma once

#include <cstdint>
#include <vector>

namespace GeTextTable2 {

// Format word: bits 0-2 horizontal alignment, 3-5 vertical alignment, 6-8 kind,
// 9-19 column span, 20-31 row span.
constexpr uint32_t kDefaultFormat = 0x100200;  // left, top, normal, spans 1
constexpr uint32_t kMaxColumnSpan = 0x7FF;
constexpr uint32_t kMaxRowSpan = 0xFFF;

// As stored in a format word: left/top 0, right/bottom 1, centre/middle 2.
enum StoredAlign : uint32_t { StoredFirst = 0, StoredLast = 1, StoredCentre = 2 };
enum Kind : uint32_t { KindNormal = 0, KindHeader = 1, KindFooter = 2, KindFill = 3 };

inline uint32_t HAlignOf(uint32_t format) { return format & 7; }
inline uint32_t VAlignOf(uint32_t format) { return (format >> 3) & 7; }
inline uint32_t KindOf(uint32_t format) { return (format >> 6) & 7; }
inline uint32_t ColumnSpanOf(uint32_t format) { return (format >> 9) & kMaxColumnSpan; }
inline uint32_t RowSpanOf(uint32_t format) { return format >> 20; }

inline void SetHAlign(uint32_t& format, uint32_t a) { format = (format & ~7u) | (a & 7); }
inline void SetVAlign(uint32_t& format, uint32_t a) { format = (format & ~(7u << 3)) | ((a & 7) << 3); }
inline void SetKind(uint32_t& format, uint32_t kind) { format = (format & ~(7u << 6)) | ((kind & 7) << 6); }
void SetColumnSpan(uint32_t& format, uint32_t span);
void SetRowSpan(uint32_t& format, uint32_t span);

// true sets the kind; false clears it, but only when the word holds that kind.
void SetHeader(uint32_t& format, bool flag);
void SetFooter(uint32_t& format, bool flag);
void SetFill(uint32_t& format, bool flag);

struct Cell {
  uint32_t start = 0;   // in the text buffer
  uint32_t length = 0;  // in bytes
  uint32_t format = kDefaultFormat;
};

struct Row {
  std::vector<Cell> cells;
  uint32_t position = 0;  // the sum of the cells' column spans
};

enum ColumnMode : uint32_t {
  ModePlain = 0,           // a wider cell sticks out
  ModeOverflowWidest = 1,  // a cell wider than the maximum sends the next cell to a new row
  ModeOverflowFirst = 2,   // the same, judged by the byte length of its first line
  ModeBreak = 3,           // lines break at the maximum while text is written
};

struct Column {
  uint32_t minimum = 0;
  uint32_t maximum = 0xFFFFFFFF;  // unlimited
  uint32_t mode = ModePlain;
};

}  // namespace GeTextTable2
