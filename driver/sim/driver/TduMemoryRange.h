// One address range of a memory zone with its access type and cycle costs, and the order
// in which the memory map keeps ranges: by zone, then by address, never overlapping.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// An address in the map's messages: "0x%X" of its low 32 bits.
std::string TduAddressText(uint64_t address);

enum TduAccessType : uint32_t { TduReadWrite = 0, TduReadOnly = 1, TduWriteOnly = 2 };

struct TduMemoryRange {
  std::string zoneName;  // only the setup dialog fills it
  uint32_t zone = 0;
  uint64_t start = 0;
  uint64_t end = 0;  // inclusive
  uint32_t accessType = TduReadWrite;
  uint32_t sequentialReadCost = 1;
  uint32_t sequentialWriteCost = 1;
  uint32_t nonSequentialReadCost = 1;
  uint32_t nonSequentialWriteCost = 1;
  uint32_t busWidth = 3;  // 0 8 bits, 1 16 bits, 2 32 bits, 3 not given

  bool Contains(uint32_t inZone, uint64_t address) const {
    return zone == inZone && start <= address && address <= end;
  }
};

// Ranges ordered by zone and start without overlaps; ranges that only touch do not overlap.
class TduRangeList {
public:
  // False, and nothing inserted, when the range overlaps the range right behind its place.
  bool Insert(const TduMemoryRange& range);
  // The first range that does not lie before the address; null at the end.
  const TduMemoryRange* Find(uint32_t zone, uint64_t address) const;
  void Clear() { ranges_.clear(); }
  bool Empty() const { return ranges_.empty(); }
  const std::vector<TduMemoryRange>& Ranges() const { return ranges_; }

private:
  std::vector<TduMemoryRange>::const_iterator Place(uint32_t zone, uint64_t start) const;

  std::vector<TduMemoryRange> ranges_;
};
