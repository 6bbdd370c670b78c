// Copies of the target's program memory in units (1,024 bytes in the drivers), so that
// repeated reads of code reach neither the emulator nor the probe. A unit is defined once,
// cached (kind 1: read once, written through) or not (kind 3: every access goes below);
// addresses without a defined unit answer status 1. Units sit in blocks of 64 KB, made when
// a unit in them is defined. No lock: the driver's target lock guards the bottom only.
#pragma once

#include "driver/hardware/memory/DbuRealMemory.h"

#include <cstdint>
#include <memory>
#include <vector>

class TdMemoryCache {
public:
  static constexpr uint8_t kCached = 1;
  static constexpr uint8_t kNotCached = 3;

  // Requests that start at or above `end` are refused.
  TdMemoryCache(uint32_t zone, uint64_t end, DbuRealMemory& lower, uint32_t unitSize);
  TdMemoryCache(const TdMemoryCache&) = delete;
  TdMemoryCache& operator=(const TdMemoryCache&) = delete;

  // While disabled every access passes straight below.
  void SetEnabled(bool on) { enabled_ = on; }
  bool IsEnabled() const { return enabled_; }
  // 0, or -1 for an address or size that is not on a unit boundary, an address at or above
  // the end, or a unit that already holds a copy (units before it stay defined).
  int16_t DefineUnits(uint64_t address, uint64_t size, uint8_t kind);
  // 0 when at least one status byte of the request is 0, else -1; a request that runs past
  // the last block is refused (-1) with nothing touched.
  int16_t Read(uint64_t address, uint32_t count, uint8_t* buffer, uint8_t* status);
  int16_t Write(uint64_t address, uint32_t count, const uint8_t* buffer, uint8_t* status);
  // Forgets every copy, so that each unit is read again on its next use (after a download
  // that did not reach the target as written).
  void DropLoaded();
  bool IsLoaded(uint64_t address) const;

private:
  static constexpr uint32_t kBlockSize = 0x10000;
  static constexpr uint8_t kKindBits = 0x03;
  static constexpr uint8_t kLoaded = 0x10;

  struct Block {
    std::vector<std::unique_ptr<uint8_t[]>> data;
    std::vector<std::unique_ptr<uint8_t[]>> status;
    std::vector<uint8_t> attributes;
  };
  // The part of a request inside one unit.
  struct Part {
    Block* block;
    uint32_t unit;       // within the block
    uint64_t address;    // of the part
    uint32_t offset;     // within the request
    uint32_t inUnit;     // offset within the unit
    uint32_t length;
  };

  bool Refused(uint64_t address, uint32_t count) const;
  template <typename Visit>
  void ForEachPart(uint64_t address, uint32_t count, Visit visit);
  // Reads the whole unit below; marks it loaded only when the read succeeded.
  void LoadUnit(Block& block, uint32_t unit, uint64_t unitStart);
  DkKernelLocation At(uint64_t address) const { return {static_cast<int32_t>(zone_), 0, address}; }
  static int16_t Answer(const uint8_t* status, uint32_t count);

  uint32_t zone_;
  DbuRealMemory& lower_;
  uint32_t unitSize_;
  uint64_t start_ = 0;
  uint64_t end_;
  uint32_t unitsPerBlock_;
  std::vector<std::unique_ptr<Block>> blocks_;
  bool enabled_ = false;
};
