// The profiling manager as drivers reach it: instruction profiling behind a driver's data
// channel, the settings a session starts with, the refreshes after a download and of its
// window. The profiler itself (its counters, results, window and the function profiling
// output of batch runs) is not in this library: the manager offers no instruction
// profiling, and every operation that needs the profiler stops loudly.
#pragma once

#include "driver/framework/TdLocation.h"

#include <cstdint>

class DbuProfilingManager {
public:
  // The values of the three settings a driver makes at session start, in their order.
  struct Settings {
    uint32_t first = 0;
    uint32_t mode = 0;
    uint32_t second = 0;
  };

  static DbuProfilingManager& Instance();

  // Without a profiler there is no instruction profiling to offer.
  bool OffersInstructionProfiling() const { return false; }
  int16_t SwitchInstructionProfiling(bool on);
  uint8_t InstructionProfilingState();
  void Clear();
  int16_t Read(const TdLocation& location, uint32_t count, uint8_t* buffer);
  // Nothing is profiled, so a download leaves nothing to bring up to date.
  void RefreshAfterDownload() {}

  void SetFirstSetting(uint32_t value) { settings_.first = value; }
  void SelectMode(uint32_t mode) { settings_.mode = mode; }
  void SetSecondSetting(uint32_t value) { settings_.second = value; }
  const Settings& CurrentSettings() const { return settings_; }
  // The profiling window does not exist, so there is nothing to redraw.
  void RefreshWindow() {}

private:
  Settings settings_;
};
