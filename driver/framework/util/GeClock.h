// The drivers' high-resolution clock: a monotonic counter, its frequency (asked
// once and cached) and the counter's time in nano-, micro- and milliseconds.
#pragma once

#include <cstdint>

uint64_t GeClockFrequency();
uint64_t GeClockNanoSec();
uint64_t GeClockMicroSec();
uint64_t GeClockMilliSec();

// counter × 10^9 / frequency without losing range: the product is taken in 128
// bits, and a result past 64 bits is cut to the largest value.
uint64_t GeCounterToNanoSec(uint64_t counter, uint64_t frequency);

// What GeClockMilliSec and GeSleep ask while one is set: tests put a source of their own
// in place of the real clock, so that periods and time-outs pass as fast as they decide.
class GeTimeSource {
public:
  virtual uint64_t MilliSec() = 0;
  virtual void Sleep(unsigned int milliseconds) = 0;

protected:
  ~GeTimeSource() = default;
};

// Null gives the real clock back. The source must outlive its use.
void GeSetTimeSource(GeTimeSource* source);
GeTimeSource* GeCurrentTimeSource();
