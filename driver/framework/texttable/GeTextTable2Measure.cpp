// Counting characters and lines of cells.
#include "driver/framework/texttable/GeTextTable2Measure.h"

#include <algorithm>

namespace GeTextTable2 {

bool BeginsCharacter(unsigned char byte, bool utf8) {
  if (!utf8) return true;
  return byte < 0x80 || (byte >= 0xC0 && byte <= 0xF7);
}

uint32_t LineWidth(const char* text, std::size_t length, bool utf8) {
  if (!utf8) return static_cast<uint32_t>(length);
  uint32_t count = 0;
  for (std::size_t i = 0; i < length;) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (!BeginsCharacter(byte, true)) break;
    ++count;
    const std::size_t size = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
    if (size > length - i) break;
    i += size;
  }
  return count;
}

CellMeasure Measure(const std::string& text, const Cell& cell, bool utf8) {
  CellMeasure measure;
  const char* begin = text.data() + cell.start;
  const char* end = begin + cell.length;
  for (const char* line = begin; line < end;) {
    const char* stop = std::find(line, end, '\n');
    const auto bytes = static_cast<std::size_t>(stop - line);
    if (measure.lines == 0) measure.firstLineBytes = static_cast<uint32_t>(bytes);
    measure.width = std::max(measure.width, LineWidth(line, bytes, utf8));
    ++measure.lines;
    // A final line feed opens no further line.
    line = stop == end ? end : stop + 1;
  }
  const uint32_t kind = KindOf(cell.format);
  if (kind == KindHeader || kind == KindFooter) ++measure.lines;
  return measure;
}

}  // namespace GeTextTable2
