// The call-stack levels as text, for a host that has no timeline to draw them on.
#include "driver/ui/logs/DbuCallStackLog.h"

std::string FormatCallStacks(const std::vector<std::vector<CallStackSpan>>& levels, uint64_t lastTime) {
  std::string text = "levels " + std::to_string(levels.size()) + ", last time " + std::to_string(lastTime) + "\n";
  for (size_t level = 0; level < levels.size(); ++level) {
    text += "level " + std::to_string(level) + ":";
    const char* separator = " ";
    for (const CallStackSpan& span : levels[level]) {
      text += separator + std::to_string(span.start) + "-" + std::to_string(span.end) + " ";
      if (span.name.empty())
        text += "gap";
      else
        text += span.name + (span.isCall ? "" : " (interrupt)");
      separator = ", ";
    }
    text += "\n";
  }
  return text;
}
