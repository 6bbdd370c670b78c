// A time source for tests: the clock stands where the test puts it, and a sleep moves it on
// at once. A test sets it with GeSetTimeSource for its length.
#pragma once

#include "driver/framework/util/GeClock.h"

#include <cstdint>

class ManualClock final : public GeTimeSource {
public:
  explicit ManualClock(uint64_t start) : now(start) {}
  uint64_t MilliSec() override { return now; }
  void Sleep(unsigned int milliseconds) override { now += milliseconds; }

  uint64_t now;
};
