// Recording and clearing code coverage. The session file belongs to the coverage window's
// sessions, which do not exist yet.
#include "driver/ui/coverage/DbuCodeCoverage.h"

#include <stdexcept>

int DbuCodeCoverage::Record(uint64_t address, uint64_t length) {
  if (enabled_)
    executed_.Add(address, length);
  return 0;
}

int DbuCodeCoverage::Clear() {
  if (enabled_)
    executed_.Clear();
  return 0;
}

int DbuCodeCoverage::SaveSession() { throw std::logic_error("DbuCodeCoverage::SaveSession: not built yet"); }

int DbuCodeCoverage::RestoreSession() { throw std::logic_error("DbuCodeCoverage::RestoreSession: not built yet"); }
