// A fuzz target for the data coverage session file reader: the input is a session file.
// A file the reader accepts is written again, read into fresh coverage and written once
// more: both texts must be equal, so nothing read is lost or changed by a save.
#include "driver/sim/driver/TduDataCoverage.h"
#include "tests/driver/sim/driver/SimDriverFakes.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

std::string Written(const TduDataCoverage& coverage) {
  std::ostringstream out;
  coverage.WriteSession(out);
  return out.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FakeDriver driver;
  TduDataCoverage coverage(driver);
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  if (coverage.ReadSession(in) != 0)
    return 0;
  const std::string first = Written(coverage);
  TduDataCoverage again(driver);
  std::istringstream saved(first);
  if (again.ReadSession(saved) != 0 || Written(again) != first)
    std::abort();
  return 0;
}
