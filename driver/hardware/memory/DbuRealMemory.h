// The read and write face of the target-memory chain: the cache holds its lower neighbour
// as one, the protected-address filter and the driver's bottom implement it. A request is
// a location record, a byte count, the bytes and one status byte per byte (0 done, 1 no
// memory there, 2 the target refused it, 4 protected), or no status array.
#pragma once

#include "platform/kernel/DkHostInterface.h"

#include <cstdint>

namespace TdMemoryStatus {
constexpr uint8_t kDone = 0;
constexpr uint8_t kNoMemory = 1;
constexpr uint8_t kFailed = 2;
constexpr uint8_t kProtected = 4;
}  // namespace TdMemoryStatus

class DbuRealMemory {
public:
  // 0 for success.
  virtual int16_t Read(const DkKernelLocation& at, uint32_t count, uint8_t* buffer, uint8_t* status) = 0;
  virtual int16_t Write(const DkKernelLocation& at, uint32_t count, const uint8_t* buffer, uint8_t* status) = 0;

protected:
  // Owners destroy the implementations directly, never through this face.
  ~DbuRealMemory() = default;
};
