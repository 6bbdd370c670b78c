// A fuzz target for the code coverage session file reader: the input is a session file.
// Whatever it answers, the ranges it kept must be ordered and disjoint (lookups rely on
// it) and are written; a file it accepts is read into fresh coverage from what was
// written and written once more: both texts must be equal, so nothing read is lost or
// changed by a save.
#include "driver/sim/driver/TduCodeCoverage.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

std::string Written(const TduCodeCoverage& coverage) {
  std::ostringstream out;
  coverage.WriteSession(out);
  return out.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TduCodeCoverage coverage;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  const int result = coverage.ReadSession(in);
  if (result != 0 && result != -1)
    std::abort();
  const DbuCoverageAddressSet& kept = coverage.Executed();
  bool first = true;
  uint64_t previousEnd = 0;
  for (const auto& [start, end] : kept.Ranges()) {
    if (end < start || (!first && start <= previousEnd) || !kept.Contains(start) || !kept.Contains(end))
      std::abort();
    previousEnd = end;
    first = false;
  }
  const std::string written = Written(coverage);
  if (result != 0)
    return 0;
  TduCodeCoverage again;
  std::istringstream saved(written);
  if (again.ReadSession(saved) != 0 || Written(again) != written)
    std::abort();
  return 0;
}
