// Stream manipulator: `stream << GeWriteIndented(n, text)` writes text starting at column n
// with every further line of it indented to column n as well. On a stream without a
// GeFreshBuf the lines are written unaligned. The text must outlive the expression.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string_view>

struct GeWriteIndented {
  GeWriteIndented(uint32_t column, std::string_view text) : column(column), text(text) {}
  uint32_t column;
  std::string_view text;
};

std::ostream& operator<<(std::ostream& stream, const GeWriteIndented& indented);
