// Conversions of cycle counts. The product of a count and the unit is formed in
// 128 bits, so that no count wraps before it is divided by the clock. The cached
// clock is atomic: worker threads convert while the command thread tells of a change.
#include "driver/framework/DbuCyclesAndTime.h"

#include "driver/framework/DbuDriverLink.h"

#include <atomic>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <limits>
#include <mutex>

namespace {

struct CpuClock {
  std::mutex sourceLock;
  std::function<uint64_t()> source;
  std::atomic<bool> known{false};
  std::atomic<uint64_t> cyclesPerSecond{0};
};

CpuClock& TheCpuClock() {
  static CpuClock clock;
  return clock;
}

uint64_t AskCpuClock() {
  CpuClock& clock = TheCpuClock();
  std::lock_guard<std::mutex> guard(clock.sourceLock);
  const uint64_t hz = clock.source ? clock.source() : GetCpuClock();
  clock.cyclesPerSecond.store(hz);
  clock.known.store(true);
  return hz;
}

uint64_t CpuCyclesPerSecond() {
  CpuClock& clock = TheCpuClock();
  if (clock.known.load())
    return clock.cyclesPerSecond.load();
  return AskCpuClock();
}

double ScaledCycles(uint64_t cycles, uint64_t unitsPerSecond) {
  const uint64_t hz = CpuCyclesPerSecond();
  if (hz == 0)
    return 0.0;
  const unsigned __int128 product = static_cast<unsigned __int128>(cycles) * unitsPerSecond;
  const auto whole = static_cast<double>(product / hz);
  const auto part = static_cast<double>(static_cast<uint64_t>(product % hz)) / static_cast<double>(hz);
  return whole + part;
}

}  // namespace

namespace DbuCyclesAndTime {

void SetClockSource(std::function<uint64_t()> source) {
  CpuClock& clock = TheCpuClock();
  std::lock_guard<std::mutex> guard(clock.sourceLock);
  clock.source = std::move(source);
  clock.known.store(false);
}

void ClockChanged() { TheCpuClock().known.store(false); }

uint64_t DbuCpuClock() { return CpuCyclesPerSecond(); }

double DbuCyclesToMicroSec(uint64_t cycles) { return ScaledCycles(cycles, 1000000); }
double DbuCyclesToMilliSec(uint64_t cycles) { return ScaledCycles(cycles, 1000); }

int64_t DbuCyclesToNanoSec(uint64_t cycles) {
  const uint64_t hz = CpuCyclesPerSecond();
  if (hz == 0)
    return 0;
  const unsigned __int128 rounded = (static_cast<unsigned __int128>(cycles) * 1000000000u + hz / 2) / hz;
  constexpr auto kLargest = static_cast<unsigned __int128>(std::numeric_limits<int64_t>::max());
  return static_cast<int64_t>(rounded > kLargest ? kLargest : rounded);
}

}  // namespace DbuCyclesAndTime

void CacheCpuClock() { AskCpuClock(); }

int64_t NanosecondsToCycles(int64_t nanoseconds) {
  const uint64_t hz = CpuCyclesPerSecond();
  if (hz == 0)
    return 0;
  // Rounded half up, towards plus infinity, for negative counts as well.
  const __int128 scaled = static_cast<__int128>(nanoseconds) * static_cast<__int128>(hz) + 500000000;
  __int128 cycles = scaled / 1000000000;
  if (scaled % 1000000000 < 0)
    --cycles;
  constexpr auto kLargest = static_cast<__int128>(std::numeric_limits<int64_t>::max());
  constexpr auto kSmallest = static_cast<__int128>(std::numeric_limits<int64_t>::min());
  return static_cast<int64_t>(cycles > kLargest ? kLargest : cycles < kSmallest ? kSmallest : cycles);
}

std::string FormatCyclesAsTime(uint64_t cycles, bool align) {
  const uint64_t hz = CpuCyclesPerSecond();
  if (cycles == std::numeric_limits<uint64_t>::max() || hz == 0)
    return "-";
  // Whole minutes and seconds in integers, so that a long run keeps its fraction.
  uint64_t seconds = cycles / hz;
  const double fraction = static_cast<double>(cycles % hz) / static_cast<double>(hz);
  char text[64];
  std::string minutesText;
  if (seconds >= 60) {
    std::snprintf(text, sizeof text, "%" PRIu64 "m", seconds / 60);
    minutesText = text;
    seconds %= 60;
  }
  std::string secondsText;
  if (seconds >= 1) {
    std::snprintf(text, sizeof text, "%ds", static_cast<int>(seconds));
    secondsText = text;
  }
  std::snprintf(text, sizeof text, "%.3fus", fraction * 1000000.0);
  const std::string microText = text;
  std::string out;
  if (!align) {
    if (!minutesText.empty())
      out += minutesText + " ";
    if (!secondsText.empty())
      out += secondsText + " ";
    return out + microText;
  }
  if (!minutesText.empty())
    out += minutesText + " " + std::string(secondsText.size() > 3 ? 1 : 3 - secondsText.size(), ' ');
  if (!secondsText.empty() || !out.empty())
    out += secondsText + " " + std::string(microText.size() > 12 ? 1 : 12 - microText.size(), ' ');
  return out + microText;
}
