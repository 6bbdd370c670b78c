// Program counter values that a run handed to the core in blocks must not pass without the
// run loop's turn: the addresses that carry fetch breakpoints. The watch counts them per
// bucket of the address's low bits, so the core asks one array element per instruction;
// addresses that share a bucket only end a block where the run loop then finds nothing.
#pragma once

#include <array>
#include <cstdint>

class TdPcWatch {
public:
  static constexpr uint32_t kBuckets = 4096;

  void Add(uint32_t address) { ++counts_[address % kBuckets]; }
  void Remove(uint32_t address) { --counts_[address % kBuckets]; }
  bool Covers(uint32_t pc) const { return counts_[pc % kBuckets] != 0; }

private:
  std::array<uint32_t, kBuckets> counts_{};
};
