// The executor's entries: one execution of a loaded record, and the run from PC through the
// decode cache. The instruction handlers themselves are in TdInstrForms.cpp.
#include "driver/sim/core/TdInstr.h"

#include "driver/sim/core/TdState.h"
#include "driver/sim/core/TduSimReadWrite.h"

TduSimReadWrite* TdInstr::current_ = nullptr;

void TdInstr::Begin(TduSimReadWrite& readWrite, TdCycleRecord& record) {
  readWrite_ = &readWrite;
  current_ = &readWrite;
  state_ = readWrite.State();
  record_ = &record;
  fastAccess_ = readWrite.ActiveFeatures() == 0;
}

int16_t TdInstr::Execute(TduSimReadWrite& readWrite, TdCycleRecord& record) {
  Begin(readWrite, record);
  opcode_.Decode();
  const TdDecodedInstr instruction = TdDecodedFrom(opcode_);
  return instruction.handler(*this, instruction);
}

int16_t TdInstr::Run(TduSimReadWrite& readWrite, TdCycleRecord& record, uint64_t limit, const std::atomic<bool>& stop,
                     uint64_t& executed) {
  readWrite.RefreshActiveFeatures();
  Begin(readWrite, record);
  TdState& state = *state_;
  TdDecodeCache& cache = state.DecodeCache();
  for (executed = 0; executed < limit && !stop.load(std::memory_order_relaxed); ++executed) {
    const TdDecodedInstr& instruction = cache.At(state, state.GetPcValue());
    if (int16_t result = instruction.handler(*this, instruction); result != 0)
      return result;
  }
  return 0;
}

int16_t TdInstr::UnknownForm(TdInstr& executor, const TdDecodedInstr&) {
  executor.lowPower_ = false;
  return -1;
}
