// Keeps the addresses that the device description file declares protected out of every
// access: a request is cut at its protected bytes, which are marked 4 and never reach the
// memory below. The protected addresses of a zone are kept as disjoint intervals, so that
// a definition of billions of bytes costs one entry.
#pragma once

#include "driver/hardware/memory/DbuRealMemory.h"

#include <array>
#include <cstdint>
#include <map>

class DbuMemoryFilter : public DbuRealMemory {
public:
  static constexpr int kZoneCount = 50;

  explicit DbuMemoryFilter(DbuRealMemory& lower) : lower_(lower) {}
  virtual ~DbuMemoryFilter() = default;
  DbuMemoryFilter(const DbuMemoryFilter&) = delete;
  DbuMemoryFilter& operator=(const DbuMemoryFilter&) = delete;

  // A zone id of 50 or more answers -1 and touches nothing.
  int16_t Read(const DkKernelLocation& at, uint32_t count, uint8_t* buffer, uint8_t* status) override;
  int16_t Write(const DkKernelLocation& at, uint32_t count, const uint8_t* buffer, uint8_t* status) override;
  // Marks the request's protected bytes 4 (when a status array is given); their number.
  virtual uint32_t CountProtected(const DkKernelLocation& at, uint32_t count, uint8_t* status) const;

  // The `count` addresses from `start` on (cut at the top of the address space); false
  // for a zone id outside 0 to 49.
  bool AddProtectedRange(int zone, uint64_t start, uint64_t count);
  // The keys "Protect0", "Protect1" ... of the section "Memory" of the loaded device
  // description file, up to the first missing one; a bad definition is a warning.
  void LoadProtectedRanges();
  bool IsProtected(int zone, uint64_t address) const;
  // The number of disjoint intervals a zone holds.
  std::size_t IntervalCount(int zone) const;

private:
  template <typename Bytes, typename Pass>
  int16_t Filtered(const DkKernelLocation& at, uint32_t count, Bytes buffer, uint8_t* status, Pass pass);

  DbuRealMemory& lower_;
  // Per zone: interval start to its last address.
  std::array<std::map<uint64_t, uint64_t>, kZoneCount> protected_;
};
