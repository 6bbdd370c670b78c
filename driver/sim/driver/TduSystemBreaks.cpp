// The standard breakpoint categories' names.
#include "driver/sim/driver/TduSystemBreaks.h"

namespace {

std::vector<std::string>& Categories() {
  static std::vector<std::string> categories;
  return categories;
}

}  // namespace

void RegisterStdBreakpointCategory(const std::string& name) { Categories().push_back(name); }
void UnregisterStdBreakpointCategories() { Categories().clear(); }
const std::vector<std::string>& StdBreakpointCategories() { return Categories(); }
