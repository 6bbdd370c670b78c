// Cycle counts as times, at the CPU clock that the driver reports. The clock is
// asked on first use and kept until the driver says that it changed. Any thread
// may convert.
#pragma once

#include <cstdint>
#include <functional>

namespace DbuCyclesAndTime {

// Where the clock (cycles per second) comes from; 0 while the driver has none.
void SetClockSource(std::function<uint64_t()> source);
// The clock changed: the next conversion asks again.
void ClockChanged();

// With a clock of 0 every conversion answers 0.
double DbuCyclesToMicroSec(uint64_t cycles);
double DbuCyclesToMilliSec(uint64_t cycles);
int64_t DbuCyclesToNanoSec(uint64_t cycles);

}  // namespace DbuCyclesAndTime
