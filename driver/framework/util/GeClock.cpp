// The clock over the system's monotonic clock, read as a counter of ticks.
#include "driver/framework/util/GeClock.h"

#include <time.h>

#include <atomic>
#include <limits>

namespace {

// Turns the monotonic clock's ticks into nano-, micro- and milliseconds through one conversion by
// frequency. An installed time source replaces the millisecond reading only; the finer readings
// stay on the real clock.
constexpr uint64_t kNotAsked = ~uint64_t{0};
std::atomic<uint64_t> cachedFrequency{kNotAsked};
std::atomic<GeTimeSource*> timeSource{nullptr};

// The monotonic clock ticks in nanoseconds.
uint64_t QueryFrequency() { return 1000000000; }

uint64_t QueryCounter() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint64_t>(now.tv_sec) * 1000000000 + static_cast<uint64_t>(now.tv_nsec);
}

}  // namespace

uint64_t GeClockFrequency() {
  // Relaxed order is enough: threads that race here all store the same value.
  uint64_t frequency = cachedFrequency.load(std::memory_order_relaxed);
  if (frequency == kNotAsked) {
    frequency = QueryFrequency();
    cachedFrequency.store(frequency, std::memory_order_relaxed);
  }
  return frequency;
}

uint64_t GeCounterToNanoSec(uint64_t counter, uint64_t frequency) {
  if (frequency == 0) return 0;
  // Multiplying before dividing keeps the fraction of a second: 3 ticks at frequency 2 give
  // 1500000000, not 1000000000.
  const unsigned __int128 nanoseconds = static_cast<unsigned __int128>(counter) * 1000000000u / frequency;
  if (nanoseconds > std::numeric_limits<uint64_t>::max()) return std::numeric_limits<uint64_t>::max();
  return static_cast<uint64_t>(nanoseconds);
}

uint64_t GeClockNanoSec() { return GeCounterToNanoSec(QueryCounter(), GeClockFrequency()); }
uint64_t GeClockMicroSec() { return GeClockNanoSec() / 1000; }
uint64_t GeClockMilliSec() {
  // Loaded once, so the pointer tested is the pointer called even if another thread changes the
  // source in between.
  if (GeTimeSource* source = timeSource.load())
    return source->MilliSec();
  return GeClockNanoSec() / 1000000;
}

void GeSetTimeSource(GeTimeSource* source) { timeSource = source; }
GeTimeSource* GeCurrentTimeSource() { return timeSource.load(); }
