// Stream manipulator: `stream << GeTabTo(n)` moves a column-tracking stream to column n
// (on a new line when it is already beyond n). Streams without a GeFreshBuf are untouched.
#pragma once

#include <cstdint>
#include <iosfwd>

struct GeTabTo {
  explicit GeTabTo(uint32_t column) : column(column) {}
  uint32_t column;
};

std::ostream& operator<<(std::ostream& stream, GeTabTo tab);
