// Cycle counts as times, at the CPU clock that the driver reports. The clock is
// asked on first use and kept until the driver says that it changed. Any thread
// may convert.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace DbuCyclesAndTime {

// Where the clock (cycles per second) comes from; none asks the linked driver.
void SetClockSource(std::function<uint64_t()> source);
// The clock changed: the next conversion asks again.
void ClockChanged();

// The clock in cycles per second; 0 when the driver does not know it.
uint64_t DbuCpuClock();
// With a clock of 0 every conversion answers 0.
double DbuCyclesToMicroSec(uint64_t cycles);
double DbuCyclesToMilliSec(uint64_t cycles);
// Rounded to the nearest.
int64_t DbuCyclesToNanoSec(uint64_t cycles);

}  // namespace DbuCyclesAndTime

// Asks the clock now and keeps it.
void CacheCpuClock();
// Rounded to the nearest; negative counts give negative cycles.
int64_t NanosecondsToCycles(int64_t nanoseconds);
// "2m 5s 500000.000us": minutes and seconds only when there are any, then microseconds
// with three decimals. Aligned, the parts of a column of times line up. All bits set
// (an unknown time) and a clock of 0 give "-".
std::string FormatCyclesAsTime(uint64_t cycles, bool align);
