// The rows of the simulator's trace as the tests compare them: address and cycle
// count, read once everything handed to the worker is filed.
#pragma once

#include "driver/ui/trace/DbuSimpleTraceDataProvider.h"

#include <string>
#include <utility>
#include <vector>

namespace trace_test {

inline std::vector<std::pair<uint64_t, uint64_t>> TracedRows(DbuSimpleTraceDataProvider& provider) {
  provider.WaitUntilFiled();
  std::vector<std::pair<uint64_t, uint64_t>> rows;
  for (uint64_t i = 0; i < provider.GetRowCount(); ++i) {
    DkLocation location;
    std::vector<std::string> cells;
    provider.GetRow(i, location, &cells, nullptr);
    rows.emplace_back(location.GetAddress(), std::stoull(cells.at(1)));
  }
  return rows;
}

inline std::vector<uint64_t> TracedAddresses(DbuSimpleTraceDataProvider& provider) {
  std::vector<uint64_t> addresses;
  for (const auto& [address, cycles] : TracedRows(provider))
    addresses.push_back(address);
  return addresses;
}

}  // namespace trace_test
