// The simulated memory contents: a sparse image of an address space in fixed-size pages
// created on first write. Unwritten bytes read as the fill byte, so a large space costs
// memory only for the pages written. A current page, the one last used by a write or a
// plain read, spares the map lookup for runs of accesses within one page, and a small
// direct-mapped cache of existing pages spares it when accesses alternate between a few
// pages (the CPU register block, the stack and the data). Each page counts the writes into
// it, so that what was decoded from a page can tell whether it is still what the page holds.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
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
  int Read(uint64_t address, uint32_t length, uint8_t* out, bool keepCurrent) {
    // Almost every access lies within one existing page.
    address &= mask_;
    const uint32_t offset = static_cast<uint32_t>(address & offsetMask_);
    Page* page = offset + length <= pageSize_ ? Find(PageNumber(address)) : nullptr;
    if (!page)
      return ReadPages(address, length, out, keepCurrent);
    Copy(out, page->bytes.data() + offset, length);
    if (!keepCurrent)
      MakeCurrent(PageNumber(address), page);
    return 0;
  }
  // Stores `length` bytes, creating every missing page it touches. Returns 0.
  int Write(uint64_t address, uint32_t length, const uint8_t* data) {
    address &= mask_;
    const uint32_t offset = static_cast<uint32_t>(address & offsetMask_);
    Page* page = offset + length <= pageSize_ ? Find(PageNumber(address)) : nullptr;
    if (!page)
      return WritePages(address, length, data);
    Copy(page->bytes.data() + offset, data, length);
    ++page->writes;
    MakeCurrent(PageNumber(address), page);
    return 0;
  }

  size_t PageCount() const { return pages_.size(); }

  struct Page {
    std::vector<uint8_t> bytes;
    // Grows with every write into the page; whoever writes `bytes` directly counts too.
    uint32_t writes = 0;
  };
  // An existing page by number (masked address shifted by the page size), or null. Pages
  // are never removed, so a page stays where it is.
  Page* Find(uint32_t number) {
    if (number == currentNumber_)
      return current_;
    CacheSlot& slot = cache_[CacheIndex(number)];
    if (slot.page && slot.number == number)
      return slot.page;
    return FindInMap(number);
  }

private:
  uint32_t PageNumber(uint64_t address) const { return static_cast<uint32_t>(address >> shift_); }
  Page* FindInMap(uint32_t number);
  // Folds the upper page bits in, so that code pages (0x80 and up) and data pages (0x00
  // and up) of a program do not evict each other.
  static size_t CacheIndex(uint32_t number) { return (number ^ (number >> 6)) % kCacheSlots; }
  Page* FindOrCreate(uint32_t number);
  void MakeCurrent(uint32_t number, Page* page) {
    currentNumber_ = number;
    current_ = page;
  }
  // The general accesses: runs over several pages, missing pages.
  int ReadPages(uint64_t address, uint32_t length, uint8_t* out, bool keepCurrent);
  int WritePages(uint64_t address, uint32_t length, const uint8_t* data);
  // Accesses are a few bytes long; copies of a known small size need no library call.
  static void Copy(uint8_t* to, const uint8_t* from, uint32_t length) {
    switch (length) {
    case 1: to[0] = from[0]; return;
    case 2: std::memcpy(to, from, 2); return;
    case 3: std::memcpy(to, from, 3); return;
    case 4: std::memcpy(to, from, 4); return;
    case 5: std::memcpy(to, from, 5); return;
    default: std::memcpy(to, from, length); return;
    }
  }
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
  // Pages are never removed, so a cached page stays valid.
  struct CacheSlot {
    uint32_t number = 0;
    Page* page = nullptr;
  };
  static constexpr size_t kCacheSlots = 64;
  std::array<CacheSlot, kCacheSlots> cache_;
};
