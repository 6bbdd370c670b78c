// The bottom of the common driver's memory chain: every access goes to the driver's own
// target-memory operations and so to the vendor library.
#pragma once

#include "driver/hardware/memory/DbuRealMemory.h"

class TdStCommonDriver;

class TdRealMemory final : public DbuRealMemory {
public:
  explicit TdRealMemory(TdStCommonDriver& driver) : driver_(driver) {}
  // The library answers for a whole request: when it fails, no byte of it counts as moved.
  int16_t Read(const DkKernelLocation& at, uint32_t count, uint8_t* buffer, uint8_t* status) override;
  int16_t Write(const DkKernelLocation& at, uint32_t count, const uint8_t* buffer, uint8_t* status) override;

private:
  TdStCommonDriver& driver_;
};
