// The memory map as the memory access setup dialog and the rest of the debugger see it:
// the range choices, the check switches and the ranges of each source.
#pragma once

#include "driver/sim/driver/TduMemoryRange.h"

#include <cstdint>
#include <vector>

class DbuMemoryMapApi {
public:
  virtual ~DbuMemoryMapApi() = default;
  virtual uint32_t GetFirstZone() const = 0;
  virtual uint32_t GetLastZone() const = 0;
  virtual void SetUseManualRanges(uint8_t on) = 0;
  virtual void SetUseAutoRanges(uint8_t on) = 0;
  // 0 the device description, 1 the debug file's segments.
  virtual void SetAutoSource(uint32_t source) = 0;
  virtual void SetCheckTypeViolation(uint8_t on) = 0;
  virtual void SetCheckUnspecified(uint8_t on) = 0;
  // 0 log, 1 log and stop.
  virtual void SetAction(uint32_t action) = 0;
  virtual uint8_t GetUseManualRanges() const = 0;
  virtual uint8_t GetUseAutoRanges() const = 0;
  virtual uint32_t GetAutoSource() const = 0;
  virtual uint8_t GetCheckTypeViolation() const = 0;
  virtual uint8_t GetCheckUnspecified() const = 0;
  virtual uint32_t GetAction() const = 0;
  virtual int GetManualRanges(std::vector<TduMemoryRange>& out) const = 0;
  virtual int GetDeviceRanges(std::vector<TduMemoryRange>& out) const = 0;
  // -1 before segments were loaded.
  virtual int GetSegmentRanges(std::vector<TduMemoryRange>& out) const = 0;
  virtual int SetManualRanges(const std::vector<TduMemoryRange>& ranges) = 0;
  // Rebuilds the active ranges from the choices; -1 when a source was switched off.
  virtual int Apply() = 0;
};
