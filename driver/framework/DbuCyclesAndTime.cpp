// Conversions of cycle counts. The product of a count and the unit is formed in
// 128 bits, so that no count wraps before it is divided by the clock.
#include "driver/framework/DbuCyclesAndTime.h"

#include <cmath>
#include <mutex>

namespace DbuCyclesAndTime {

namespace {

struct Clock {
  std::mutex lock;
  std::function<uint64_t()> source;
  bool known = false;
  uint64_t cyclesPerSecond = 0;
};

Clock& TheClock() {
  static Clock clock;
  return clock;
}

uint64_t CyclesPerSecond() {
  Clock& clock = TheClock();
  std::lock_guard<std::mutex> guard(clock.lock);
  if (!clock.known) {
    clock.cyclesPerSecond = clock.source ? clock.source() : 0;
    clock.known = true;
  }
  return clock.cyclesPerSecond;
}

double Scaled(uint64_t cycles, uint64_t unitsPerSecond) {
  uint64_t clock = CyclesPerSecond();
  if (clock == 0) return 0.0;
  unsigned __int128 product = static_cast<unsigned __int128>(cycles) * unitsPerSecond;
  auto whole = static_cast<double>(product / clock);
  auto part = static_cast<double>(static_cast<uint64_t>(product % clock)) / static_cast<double>(clock);
  return whole + part;
}

}  // namespace

void SetClockSource(std::function<uint64_t()> source) {
  Clock& clock = TheClock();
  std::lock_guard<std::mutex> guard(clock.lock);
  clock.source = std::move(source);
  clock.known = false;
}

void ClockChanged() {
  Clock& clock = TheClock();
  std::lock_guard<std::mutex> guard(clock.lock);
  clock.known = false;
}

double DbuCyclesToMicroSec(uint64_t cycles) { return Scaled(cycles, 1000000); }
double DbuCyclesToMilliSec(uint64_t cycles) { return Scaled(cycles, 1000); }

int64_t DbuCyclesToNanoSec(uint64_t cycles) {
  uint64_t clock = CyclesPerSecond();
  if (clock == 0) return 0;
  return static_cast<int64_t>(std::floor(static_cast<double>(cycles) * 1e9 / static_cast<double>(clock) + 0.5));
}

}  // namespace DbuCyclesAndTime
