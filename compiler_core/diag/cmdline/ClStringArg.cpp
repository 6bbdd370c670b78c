// Splitting the value of a string-set option; reading a command file whole.
#include "compiler_core/diag/cmdline/ClStringArg.h"

// Items cuts the stored value at each separator, and ReadAll gathers a stream block by block under
// a size limit.
void ClStringSetArg::Items(std::vector<std::string>& items) const {
  std::string value = Value();
  size_t start = 0;
  while (start <= value.size()) {
    size_t end = value.find(separator_, start);
    if (end == std::string::npos) end = value.size();
    // With ',' as separator, "a,,b" appends "a" and "b".
    if (end > start) items.push_back(value.substr(start, end - start));
    start = end + 1;
  }
}

std::string ClCommandFileArg::ReadAll(std::istream& stream) {
  std::string text;
  char buffer[65536];
  // A short last block makes read fail but leaves gcount() above 0, so it is still appended.
  while (stream.read(buffer, sizeof buffer) || stream.gcount() > 0) {
    if (text.size() + size_t(stream.gcount()) > kMaxFileSize) throw TooLarge{};
    text.append(buffer, size_t(stream.gcount()));
  }
  return text;
}
