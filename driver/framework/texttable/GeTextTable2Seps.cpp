// Column separators by index.
#include "driver/framework/texttable/GeTextTable2Seps.h"

namespace GeTextTable2 {

// Picks a boundary's string: with two strings, index 5 gets the second. kNone is static because a
// reference is returned.
const std::string& HSeps::Separator(std::size_t index) const {
  static const std::string kNone;
  if (separators_.empty()) return kNone;
  return index < separators_.size() ? separators_[index] : separators_.back();
}

}  // namespace GeTextTable2
