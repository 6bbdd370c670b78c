// The register accesses that peripheral-simulation units intercept: after the
// simulator has read or written memory, the units covering the bytes supply the
// values read and see the values written. Per zone the lowest and highest
// intercepted addresses turn most accesses away with two comparisons.
#pragma once

#include "driver/framework/DkLocation.h"
#include "driver/framework/peripheral/PeripheralInterceptClient.h"

#include <array>
#include <cstdint>
#include <map>
#include <vector>

class InterceptRegistry {
public:
  static constexpr int32_t kZoneCount = 32;

  struct Entry {
    PeripheralInterceptClient* unit;
    uint32_t mask;  // reads only
    uint32_t byteCount;
  };
  struct Range {
    uint64_t last;  // inclusive
    std::vector<Entry> entries;
  };
  using Table = std::map<uint64_t, Range>;  // by first address

  // False, adding nothing, for a zone outside 0..31 or a byte count outside 1..4.
  bool AddRead(PeripheralInterceptClient* unit, const DkLocation& location, uint32_t byteCount, uint32_t mask);
  bool AddWrite(PeripheralInterceptClient* unit, const DkLocation& location, uint32_t byteCount);
  // The range of the zone holding bytes address .. address + byteCount - 1.
  const Range* FindRead(int32_t zone, uint64_t address, uint32_t byteCount, uint64_t* first) const;
  const Range* FindWrite(int32_t zone, uint64_t address, uint32_t byteCount, uint64_t* first) const;
  // Drops every entry of the client, and the ranges left without one. The bounds stay: they
  // only turn accesses away early.
  void Remove(const PeripheralInterceptClient* unit);
  void Clear();

private:
  struct Bounds {
    uint64_t lowest = UINT64_MAX;
    uint64_t highest = 0;
  };
  struct Side {
    std::map<int32_t, Table> tables;
    std::array<Bounds, kZoneCount> bounds;
  };

  static bool Add(Side& side, const DkLocation& location, Entry entry, bool warnOnMismatch);
  static const Range* Find(const Side& side, int32_t zone, uint64_t address, uint32_t byteCount, uint64_t* first);

  Side reads_;
  Side writes_;
};

class PeripheralInterceptor {
public:
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool IsEnabled() const { return enabled_; }

  // kind 0 read, 1 write, 2 both; sizeInBits 1..32. False when nothing was added.
  bool RegisterIntercept(PeripheralInterceptClient* unit, const DkLocation& location, int kind, uint32_t sizeInBits,
                         uint32_t mask);

  // After the simulator read length bytes at location into buffer: the units
  // replace the bytes they intercept. True when any byte was intercepted. Each
  // unit is asked only for the bytes of its range that lie inside the request.
  bool ReadThrough(bool littleEndian, uint64_t cycles, const DkLocation& location, uint32_t length, uint8_t* buffer);
  // After the simulator wrote length bytes: the units see the bytes they intercept.
  bool WriteThrough(bool littleEndian, uint64_t cycles, const DkLocation& location, uint32_t length,
                    const uint8_t* data);
  // An access of exactly one intercepted range's bytes.
  bool ReadValue(uint64_t cycles, const DkLocation& location, uint32_t byteCount, uint32_t& value);
  bool WriteValue(uint64_t cycles, const DkLocation& location, uint32_t byteCount, uint32_t value);

  // A unit that goes away takes its intercepts with it.
  void RemoveUnit(const PeripheralInterceptClient* unit) { registry_.Remove(unit); }
  void Clear() { registry_.Clear(); }

private:
  bool enabled_ = false;
  InterceptRegistry registry_;
};
