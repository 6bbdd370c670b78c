// The measurement tooltip of the cycle window: inside a selected range its two ends, the
// length and the frequency of that length; anywhere else the time under the pointer.
#include "driver/ui/timeline/window/DbuGraphWindow.h"

#include "driver/framework/DbuCyclesAndTime.h"
#include "driver/framework/MessageFormat.h"

#include <sstream>

namespace {

constexpr unsigned kRangeText = 25843;
constexpr unsigned kTimeText = 25844;

}  // namespace

void DbuGraphWindow::GetMeasurementText(TimePoint time, std::string& text) {
  const uint64_t lo = SelectionBounds().first.time;
  const uint64_t hi = SelectionBounds().second.time;
  if (!hasSelection_ || !isRange_ || time.time < lo || time.time > hi) {
    text = (MessageFormat(kTimeText) % FormatCyclesAsTime(time.time, false) % std::to_string(time.time)).Str();
    return;
  }
  const uint64_t length = hi - lo;
  std::ostringstream frequency;
  frequency << 1000000.0 / DbuCyclesAndTime::DbuCyclesToMicroSec(length);
  text = (MessageFormat(kRangeText) % FormatCyclesAsTime(lo, false) % std::to_string(lo) %
          FormatCyclesAsTime(hi, false) % std::to_string(hi) % FormatCyclesAsTime(length, false) %
          std::to_string(length) % frequency.str())
             .Str();
}
