// The fast access path: the executor's memory accesses while the memory access object's
// word of active features is 0, so that no data breakpoint, access check, coverage or data
// log can see them. A value goes straight between a register and the memory image's page,
// most significant byte first, with no location resolution (zone-0 addresses name the
// image's bytes) and no byte buffer.
//
// What an access must not skip stays on it: a write counts in its page's write counter
// (the decode cache depends on it), an access that reaches into the CPU register block's
// page brings the block up to date first, and an access that spans two pages or meets a
// missing page takes the image's general routines, which fill and create pages.
//
// The ordered path, with every side effect in its fixed order, is TduSimReadWrite.
#pragma once

#include "driver/sim/core/TdState.h"

#include <cstdint>

namespace TdFastAccess {

// The accesses the page lookup does not serve.
uint32_t ReadElsewhere(TdState& state, uint32_t address, uint32_t bytes);
void WriteElsewhere(TdState& state, uint32_t address, uint32_t bytes, uint32_t value);

// `width` is 8, 16, 24 or 32 bits.
[[gnu::always_inline]] inline uint32_t Read(TdState& state, uint32_t address, uint32_t width) {
  const uint32_t bytes = width / 8;
  const uint32_t masked = address & TdState::kAddressMask;
  const uint32_t number = masked / TdState::kPageSize;
  const uint32_t offset = masked % TdState::kPageSize;
  if (offset + bytes <= TdState::kPageSize && number != TdState::kRegisterBlockPage) {
    if (const TduPagedMemory::Page* page = state.MemoryAsIs().Find(number)) {
      const uint8_t* p = page->bytes.data() + offset;
      uint32_t value = p[0];
      for (uint32_t i = 1; i < bytes; ++i)
        value = (value << 8) | p[i];
      return value;
    }
  }
  return ReadElsewhere(state, address, bytes);
}

[[gnu::always_inline]] inline void Write(TdState& state, uint32_t address, uint32_t width, uint32_t value) {
  const uint32_t bytes = width / 8;
  const uint32_t masked = address & TdState::kAddressMask;
  const uint32_t number = masked / TdState::kPageSize;
  const uint32_t offset = masked % TdState::kPageSize;
  if (offset + bytes <= TdState::kPageSize && number != TdState::kRegisterBlockPage) {
    if (TduPagedMemory::Page* page = state.MemoryAsIs().Find(number)) {
      uint8_t* p = page->bytes.data() + offset;
      for (uint32_t i = 0; i < bytes; ++i)
        p[i] = static_cast<uint8_t>(value >> (8 * (bytes - 1 - i)));
      ++page->writes;
      return;
    }
  }
  WriteElsewhere(state, address, bytes, value);
}

}  // namespace TdFastAccess
