// The fast access path: the executor's memory accesses while the memory access object's
// word of active features is 0, so that no data breakpoint, access check, coverage or data
// log can see them. A value goes straight between a register and the memory image's page,
// most significant byte first, with no location resolution (zone-0 addresses name the
// image's bytes) and no byte buffer.
//
// Pages are found in a page table: the CPU state's (TdState::FastPages) while the path is
// open, and one without pages (kNoPages) while any feature is on, so that every access
// falls through to the executor's general access, which then takes the ordered path
// (TduSimReadWrite) with every side effect in its fixed order.
//
// What an access must not skip stays on it: a write counts in its page's write counter
// (the decode cache depends on it), and an access that the table does not serve (a page
// not entered yet or missing, the CPU register block's page, a value that spans two pages)
// takes the image's general routines here (ReadElsewhere, WriteElsewhere), which fill and
// create pages, after bringing the block up to date when it reaches it.
#pragma once

#include "driver/sim/core/TdState.h"

#include <cstdint>

namespace TdFastAccess {

using PageTable = TduPagedMemory::Page* const*;

// A table without pages, for the ordered path.
extern const PageTable kNoPages;

// `width` is 8, 16, 24 or 32 bits. False when the table does not serve the access.
[[gnu::always_inline]] inline bool TryRead(PageTable pages, uint32_t address, uint32_t width, uint32_t& value) {
  const uint32_t bytes = width / 8;
  const uint32_t masked = address & TdState::kAddressMask;
  const uint32_t offset = masked % TdState::kPageSize;
  const TduPagedMemory::Page* page = pages[masked / TdState::kPageSize];
  if (!page || offset + bytes > TdState::kPageSize)
    return false;
  const uint8_t* p = page->bytes.data() + offset;
  value = p[0];
  for (uint32_t i = 1; i < bytes; ++i)
    value = (value << 8) | p[i];
  return true;
}

[[gnu::always_inline]] inline bool TryWrite(PageTable pages, uint32_t address, uint32_t width, uint32_t value) {
  const uint32_t bytes = width / 8;
  const uint32_t masked = address & TdState::kAddressMask;
  const uint32_t offset = masked % TdState::kPageSize;
  TduPagedMemory::Page* page = pages[masked / TdState::kPageSize];
  if (!page || offset + bytes > TdState::kPageSize)
    return false;
  uint8_t* p = page->bytes.data() + offset;
  for (uint32_t i = 0; i < bytes; ++i)
    p[i] = static_cast<uint8_t>(value >> (8 * (bytes - 1 - i)));
  ++page->writes;
  return true;
}

// The fast path's accesses that its table does not serve; `bytes` is 1 to 4.
uint32_t ReadElsewhere(TdState& state, uint32_t address, uint32_t bytes);
void WriteElsewhere(TdState& state, uint32_t address, uint32_t bytes, uint32_t value);

}  // namespace TdFastAccess
