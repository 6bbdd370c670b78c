// The simulated memory contents: a sparse image of an address space in fixed-size pages
// created on first write. Unwritten bytes read as the fill byte, so a large space costs
// memory only for the pages written. A current page, the one last used by a write or a
// plain read, spares the map lookup for runs of accesses within one page.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

class TduPagedMemory {
public:
  // Every address is ANDed with `mask`, so the space wraps there. `pageSize` must be a
  // power of two.
  TduPagedMemory(uint64_t mask, uint32_t pageSize, uint8_t fill);

  TduPagedMemory(const TduPagedMemory&) = delete;
  TduPagedMemory& operator=(const TduPagedMemory&) = delete;

  // Copies `length` bytes; missing pages read as the fill byte and are not created. With
  // `keepCurrent` set the current page stays as it is (the instruction fetch sets it so that
  // it does not disturb the data accesses' page). Returns 0.
  int Read(uint64_t address, uint32_t length, uint8_t* out, bool keepCurrent);
  // Stores `length` bytes, creating every missing page it touches. Returns 0.
  int Write(uint64_t address, uint32_t length, const uint8_t* data);

  size_t PageCount() const { return pages_.size(); }

private:
  using Page = std::vector<uint8_t>;

  uint32_t PageNumber(uint64_t address) const { return static_cast<uint32_t>(address >> shift_); }
  Page* Find(uint32_t number);
  Page* FindOrCreate(uint32_t number);
  // Bytes of a `remaining`-byte access at the masked `address` that lie in its page; the
  // last page of a run is judged on the unmasked end, so a run that wraps splits there.
  uint32_t ChunkLength(uint64_t address, uint32_t remaining) const;

  uint64_t mask_;
  uint32_t pageSize_;
  uint32_t offsetMask_;
  uint32_t shift_;
  uint8_t fill_;
  // Node-based, so page pointers stay valid while the map grows.
  std::unordered_map<uint32_t, Page> pages_;
  uint32_t currentNumber_ = 0;
  Page* current_ = nullptr;
};
