// The line tables of DWARF versions 2 to 4 (".debug_line"): every row of every
// sequence, as the line-number program produces it. Every read is checked
// against the section.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::kernel {

struct LineRow {
  uint64_t address;
  uint32_t line;
  uint32_t column;
  std::string file;  // with its include folder when the table names one
  bool endSequence;
};

// The rows in program order, or nothing and a one-line error.
std::optional<std::vector<LineRow>> ReadDwarfLines(const std::vector<uint8_t>& section, bool bigEndian,
                                                   std::string& error);

}  // namespace platform::kernel
