// Widths of table text: bytes, or UTF-8 characters when the table counts them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "driver/framework/texttable/GeTextTable2Cell.h"

namespace GeTextTable2 {

// In UTF-8 mode only ASCII bytes and lead bytes 0xC0 to 0xF7 begin a character.
bool BeginsCharacter(unsigned char byte, bool utf8);

// Characters of one line. In UTF-8 mode a lead byte stands for its whole
// sequence; counting stops at a byte that cannot begin a character, and a
// sequence cut off by the end counts as one.
uint32_t LineWidth(const char* text, std::size_t length, bool utf8);

struct CellMeasure {
  uint32_t lines = 0;           // a header's or footer's rule counts as a line
  uint32_t width = 0;           // of the widest line, in characters
  uint32_t firstLineBytes = 0;
};
CellMeasure Measure(const std::string& text, const Cell& cell, bool utf8);

}  // namespace GeTextTable2
