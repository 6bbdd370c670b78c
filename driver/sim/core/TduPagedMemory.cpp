// The paged memory image: page lookup and creation, and the chunked copy of accesses that
// span pages or meet a missing one.
#include "driver/sim/core/TduPagedMemory.h"

#include <bit>
#include <cstring>
#include <stdexcept>

// Serves the accesses that the inline paths in the header cannot finish with one copy inside an
// existing page. Both loops cut a run at page borders and go on from the masked address. A read
// hands out the fill byte for a missing page, whereas a write creates the page. Pages found in the
// map or created are entered in the slot cache, which later lookups try before the map.
TduPagedMemory::TduPagedMemory(uint64_t mask, uint32_t pageSize, uint8_t fill)
    : mask_(mask), pageSize_(pageSize), offsetMask_(pageSize - 1),
      shift_(static_cast<uint32_t>(std::countr_zero(pageSize))), fill_(fill) {
  // A size that is not a power of two has no page shift; paging would be meaningless.
  if (!std::has_single_bit(pageSize))
    throw std::invalid_argument("TduPagedMemory: the page size must be a power of two");
  // Find sees number 0 with a null current_ here, so page 0 is created; from then on current_ is
  // never null.
  current_ = FindOrCreate(0);
  currentNumber_ = 0;
}

TduPagedMemory::Page* TduPagedMemory::FindInMap(uint32_t number) {
  auto it = pages_.find(number);
  if (it == pages_.end())
    return nullptr;
  cache_[CacheIndex(number)] = {number, &it->second};
  return &it->second;
}

TduPagedMemory::Page* TduPagedMemory::FindOrCreate(uint32_t number) {
  if (Page* page = Find(number))
    return page;
  auto [it, added] = pages_.try_emplace(number);
  if (added)
    it->second.bytes.assign(pageSize_, fill_);
  cache_[CacheIndex(number)] = {number, &it->second};
  return &it->second;
}

uint32_t TduPagedMemory::ChunkLength(uint64_t address, uint32_t remaining) const {
  uint64_t last = address + remaining - 1;
  if (PageNumber(last) == PageNumber(address))
    return remaining;
  // With 256-byte pages, 4 bytes at 0x1FE end at 0x201 in the next page, so this chunk is 256 -
  // 0xFE = 2 bytes.
  return pageSize_ - static_cast<uint32_t>(address & offsetMask_);
}

int TduPagedMemory::ReadPages(uint64_t address, uint32_t length, uint8_t* out, bool keepCurrent) {
  while (length > 0) {
    uint32_t number = PageNumber(address);
    Page* page = Find(number);
    uint32_t chunk = ChunkLength(address, length);
    if (page) {
      std::memcpy(out, page->bytes.data() + (address & offsetMask_), chunk);
      if (!keepCurrent)
        MakeCurrent(number, page);
    } else {
      std::memset(out, fill_, chunk);
    }
    out += chunk;
    length -= chunk;
    address = (address + chunk) & mask_;
  }
  return 0;
}

int TduPagedMemory::WritePages(uint64_t address, uint32_t length, const uint8_t* data) {
  while (length > 0) {
    uint32_t number = PageNumber(address);
    Page* page = FindOrCreate(number);
    MakeCurrent(number, page);
    uint32_t chunk = ChunkLength(address, length);
    std::memcpy(page->bytes.data() + (address & offsetMask_), data, chunk);
    // Counted once per chunk, so a run over two pages raises the count of both.
    ++page->writes;
    data += chunk;
    length -= chunk;
    address = (address + chunk) & mask_;
  }
  return 0;
}
