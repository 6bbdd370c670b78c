// What the kernel lends of its source mapping: source ranges, their
// information and the lists a query answers, each standing for rows of the
// program's line tables.
#pragma once

#include <cstdint>
#include <map>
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

}  // namespace platform::kernel
