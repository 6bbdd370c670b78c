// Fragments of made-up rows for the trace tests: each row an address, its cycles
// and whether it has a code location; cells are the absolute row number and the
// address in decimal.
#pragma once

#include "driver/ui/trace/DbuTraceFragment.h"

#include <string>
#include <vector>

namespace trace_test {

constexpr int32_t kZone = 1;

struct Row {
  uint32_t address;
  uint32_t cycles = 1;
  bool located = true;
};

class TestFragment final : public DbuTraceDataProviderFragment {
public:
  TestFragment(const std::vector<Row>& rows, int32_t continues, uint64_t start) {
    continuation = continues;
    startCycles = start;
    for (const Row& row : rows)
      steps.push_back({row.address, row.cycles | (row.located ? 0 : DbuTraceStep::kNoLocation)});
  }
  uint64_t GetRowCount() const override { return steps.size(); }
  bool GetRow(uint64_t row, DkLocation& location, std::vector<std::string>* cells, bool* noLocation) const override {
    const DbuTraceStep& step = steps.at(row);
    location = DkLocation(kZone, step.address);
    if (noLocation)
      *noLocation = !step.HasLocation();
    if (cells)
      *cells = {std::to_string(firstRow + row), std::to_string(step.address)};
    return true;
  }
};

}  // namespace trace_test
