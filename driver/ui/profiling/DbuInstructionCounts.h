// Per-address execution counts of one memory zone, in pages of 4096 addresses made as
// the addresses are first executed; the page used last is kept so that straight-line
// code needs no lookup. The largest counter since the last clear is kept beside.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

class InstructionCountStore {
public:
  static constexpr uint64_t kPageSize = 4096;
  // Asked for as the start address, answers the largest counter.
  static constexpr uint64_t kMaximumQuery = ~uint64_t(0);

  InstructionCountStore();
  void Count(uint64_t address);
  void Clear();
  // Counters of [from, from + count), zeros where no page is.
  void Read(uint64_t from, int32_t count, uint32_t* out) const;
  // 1 where the counter is not zero.
  void ReadExecuted(uint64_t from, int32_t count, uint8_t* out) const;
  uint32_t MaxCount() const { return maxCount_; }
  // Pages as [start, end), in address order.
  std::vector<std::pair<uint64_t, uint64_t>> Pages() const;

private:
  struct Page {
    uint64_t start = 0;
    uint64_t end = 0;
    std::vector<uint32_t> counters;
  };
  template <class Out, class Convert>
  void Walk(uint64_t from, int32_t count, Out* out, Convert convert) const;

  // Keyed by the page's end.
  std::map<uint64_t, Page> pages_;
  Page* current_ = nullptr;
  uint32_t maxCount_ = 0;
};
