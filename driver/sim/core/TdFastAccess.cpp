// The fast access path's table without pages, and its rare cases: accesses that span
// pages, meet a page not in the table or reach the CPU register block, through the memory
// image's general routines.
#include "driver/sim/core/TdFastAccess.h"

namespace TdFastAccess {

namespace {

// Never written; not const, so that it is zero-filled at load instead of taking room in
// the binary.
TduPagedMemory::Page* emptyTable[TdState::kAddressMask / TdState::kPageSize + 1];

}  // namespace

const PageTable kNoPages = emptyTable;

uint32_t ReadElsewhere(TdState& state, uint32_t address, uint32_t bytes) {
  if (TdState::TouchesRegisterBlock(address, bytes))
    state.SyncRegisterBlock();
  uint8_t buffer[8];  // the image copies up to 5 bytes at once
  state.MemoryAsIs().Read(address, bytes, buffer, false);
  state.NoteFastPage((address & TdState::kAddressMask) / TdState::kPageSize);
  uint32_t value = 0;
  for (uint32_t i = 0; i < bytes; ++i)
    value = (value << 8) | buffer[i];
  return value;
}

void WriteElsewhere(TdState& state, uint32_t address, uint32_t bytes, uint32_t value) {
  if (TdState::TouchesRegisterBlock(address, bytes))
    state.SyncRegisterBlock();
  uint8_t buffer[8];  // the image copies up to 5 bytes at once
  for (uint32_t i = 0; i < bytes; ++i)
    buffer[i] = static_cast<uint8_t>(value >> (8 * (bytes - 1 - i)));
  state.MemoryAsIs().Write(address, bytes, buffer);
  state.NoteFastPage((address & TdState::kAddressMask) / TdState::kPageSize);
}

}  // namespace TdFastAccess
