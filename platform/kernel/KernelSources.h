// What the kernel lends of its source mapping: source ranges, their
// information and the lists a query answers, each standing for rows of the
// program's line tables.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace platform::kernel {

class SourceHandles {
public:
  // Each row index is a row of ProgramTables::Lines().
  std::map<int32_t, std::size_t> ranges;
  std::map<int32_t, std::size_t> infos;
  std::map<int32_t, std::vector<std::size_t>> lists;

  void Clear() {
    ranges.clear();
    infos.clear();
    lists.clear();
  }
};

// Whether a line table's file is the one a user names: by its whole name, or by its last
// names (a name without its folder matches in any folder).
bool NamesSourceFile(const std::string& tableFile, const std::string& name);

// The rows of the program's line tables at a source position; a file named
// without its folder matches the row's file in any folder, and a column of 0 or
// 1 takes every column of the line.
std::vector<std::size_t> RowsAtPosition(const std::string& file, uint32_t line, uint32_t column);

// The source file's lines, looked for beside the program when the name is relative; false
// when it cannot be read.
bool ReadSourceLines(const std::string& name, std::vector<std::string>& lines);

}  // namespace platform::kernel
