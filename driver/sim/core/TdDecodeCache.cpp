// The decode cache's filling: fetch through the CPU state, decode, and keep the entry when
// its page's write counter covers every byte of the instruction.
#include "driver/sim/core/TdDecodeCache.h"

#include "driver/sim/core/TdState.h"

const TdDecodedInstr& TdDecodeCache::Decode(TdState& state, uint32_t pc) {
  TdOpCode record;
  state.FetchInstruction({kTdMemoryZone, pc}, record);
  record.Decode();
  uncached_ = TdDecodedFrom(record);

  const uint32_t address = pc & TdState::kAddressMask;
  const uint32_t number = address / TdState::kPageSize;
  const bool known = uncached_.handler != nullptr;
  const bool withinPage = address % TdState::kPageSize + record.length <= TdState::kPageSize;
  if (!known || !withinPage || number == TdState::kRegisterBlockPage)
    return uncached_;
  const TduPagedMemory::Page* page = state.MemoryAsIs().Find(number);
  if (!page)
    return uncached_;
  Entry& entry = entries_[pc % kEntries];
  entry = {&page->writes, page->writes, KeyOf(pc), uncached_};
  return entry.instruction;
}
