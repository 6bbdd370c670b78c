// Text forms of kernel call arguments for the trace.
#include "platform/kernel/KernelTrace.h"

#include <cstdio>

namespace platform::kernel {

std::string QuoteText(const char* text) {
  if (!text) return "null";
  std::string quoted = "\"";
  for (const char* p = text; *p; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += static_cast<char>(c);
    } else if (c == '\n') {
      quoted += "\\n";
    } else if (c < 32 || c == 127) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      quoted += escaped;
    } else {
      quoted += static_cast<char>(c);
    }
  }
  return quoted + "\"";
}

std::string FormatLocation(const DkKernelLocation* location) {
  if (!location) return "null";
  char text[48];
  std::snprintf(text, sizeof text, "{%d:0x%llx}", location->zone, static_cast<unsigned long long>(location->address));
  return text;
}

std::string FormatOptions(const uint8_t* options) {
  if (!options) return "null";
  char text[24];
  std::snprintf(text, sizeof text, "[%u,%u,%u,%u]", options[0], options[1], options[2], options[3]);
  return text;
}

}  // namespace platform::kernel
