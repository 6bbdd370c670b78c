// The call stack as a batch-mode stop prints it to the standard error stream.
#include "driver/sim/driver/TduCallStack.h"

#include <cstdio>

// Appends one line per frame, naming its place by the first that applies: ready function text,
// symbol with argument values, a question mark when there is no location, or nearest symbol plus
// distance.
std::string TduCallStackText(const std::vector<TduCallFrame>& frames) {
  if (frames.empty())
    return "";
  std::string text = "Call Stack:\n";
  char buffer[64];
  for (size_t n = 0; n < frames.size(); ++n) {
    const TduCallFrame& frame = frames[n];
    text += "  #" + std::to_string(n) + "  ";
    if (frame.pc) {
      std::snprintf(buffer, sizeof buffer, "PC: 0x%.8X", *frame.pc);
      text += buffer;
    }
    if (frame.functionText) {
      text += "  in  " + *frame.functionText;
    } else if (frame.functionSymbol) {
      text += "  in  " + *frame.functionSymbol + "(";
      // An argument without a value prints as a question mark, so values 3 and none give "(3, ?)".
      for (size_t a = 0; a < frame.arguments.size(); ++a)
        text += (a ? ", " : "") + frame.arguments[a].value_or("?");
      text += ")";
    } else if (!frame.hasLocation) {
      text += "  ?";
    } else {
      // The PC text is already copied out, so the buffer is free again; distance 18 prints as
      // 0x12.
      std::snprintf(buffer, sizeof buffer, "0x%llx", static_cast<unsigned long long>(frame.distance));
      text += "      [" + frame.nearestSymbol + " + " + buffer + "]";
    }
    if (frame.file)
      text += "   at  " + *frame.file + ":" + std::to_string(frame.line);
    text += "\n";
  }
  return text;
}
