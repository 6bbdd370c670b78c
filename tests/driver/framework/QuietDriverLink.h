// A linked driver for tests that answers every question with 0, false or nothing; a
// test overrides what it looks at.
#pragma once

#include "driver/framework/DbuDriverLink.h"

struct QuietDriverLink : DbuDriverLink {
  uint64_t GetClockFrequency() override { return 0; }
  uint64_t GetCycleCounter() override { return 0; }
  bool IsVectorAddress(uint64_t) override { return false; }
  void GetAllInterrupts(std::vector<IdText>&) override {}
  void SendInterruptLogs(bool) override {}
  void SendDataLogs(bool) override {}
  void SendEventLogs(bool) override {}
};
