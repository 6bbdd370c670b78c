// Link error texts.
#include "tools/stm8link/LinkError.h"

#include "tools/stm8link/ObjectFile.h"

#include <cstdio>

namespace stm8link {
namespace {

// The newline goes in front of a message only once there is text, so the result has none at either
// end.
std::string Joined(const std::vector<std::string>& messages) {
  std::string text;
  for (const std::string& message : messages) text += (text.empty() ? "" : "\n") + message;
  return text;
}

}  // namespace

LinkError::LinkError(std::vector<std::string> messages)
    : std::runtime_error(Joined(messages)), messages_(std::move(messages)) {}

// The messages are swapped out before the throw, which leaves the collector empty: a second call
// returns quietly instead of reporting the same errors again.
void Diagnostics::Check() {
  if (messages_.empty()) return;
  std::vector<std::string> messages;
  messages.swap(messages_);
  throw LinkError(std::move(messages));
}

std::string Hex(uint64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(value));
  return text;
}

// `digits` is a minimum: 0x1d with 6 digits gives "0x00001D", and a wider value is printed in
// full.
std::string Address(uint64_t value, int digits) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%0*llX", digits, static_cast<unsigned long long>(value));
  return text;
}

// An index past the object's section table gives "?" as the name, so a message can still be built.
std::string Place(const ObjectFile& object, uint32_t section, uint32_t offset, bool withOffset) {
  const std::string name = section < object.sections.size() ? object.sections[section].name : "?";
  return object.name + "(" + name + (withOffset ? "+" + Hex(offset) : "") + ")";
}

}  // namespace stm8link
