// The executor's entries: one execution of a loaded record, and the run from PC through the
// decode cache. The instruction handlers themselves are in TdInstrForms.cpp.
#include "driver/sim/core/TdInstr.h"

#include "driver/sim/core/TdBlockObserver.h"
#include "driver/sim/core/TdFastAccess.h"
#include "driver/sim/core/TdPcWatch.h"
#include "driver/sim/core/TdState.h"
#include "driver/sim/core/TduSimReadWrite.h"

TduSimReadWrite* TdInstr::current_ = nullptr;

void TdInstr::Begin(TduSimReadWrite& readWrite, TdCycleRecord& record) {
  readWrite_ = &readWrite;
  current_ = &readWrite;
  state_ = readWrite.State();
  record_ = &record;
  fastAccess_ = readWrite.ActiveFeatures() == 0;
  pages_ = fastAccess_ ? state_->FastPages() : TdFastAccess::kNoPages;
}

uint32_t TdInstr::ReadElsewhere(uint32_t address, uint32_t width) {
  if (fastAccess_)
    return TdFastAccess::ReadElsewhere(*state_, address, width / 8);
  // A failed access still completes the instruction; the access check has reported it.
  uint32_t value = 0;
  readWrite_->ReadMemory(record_->cycles, address, width, value);
  return value;
}

void TdInstr::WriteElsewhere(uint32_t address, uint32_t width, uint32_t value) {
  if (fastAccess_)
    TdFastAccess::WriteElsewhere(*state_, address, width / 8, value);
  else
    readWrite_->WriteMemory(record_->cycles, address, width, value);
}

void TdInstr::WakeFor(const TdDecodedInstr& instruction) {
  // Only the instruction that entered low power (at PC until an interrupt entry moves PC)
  // keeps the core there.
  if (!instruction.lowPower)
    lowPower_ = false;
}

int16_t TdInstr::ExecuteDecoded(const TdDecodedInstr& instruction) {
  WakeFor(instruction);
  if (!instruction.handler)
    return -1;
  instruction.handler(*this, instruction);
  return 0;
}

int16_t TdInstr::Execute(TduSimReadWrite& readWrite, TdCycleRecord& record) {
  Begin(readWrite, record);
  opcode_.Decode();
  return ExecuteDecoded(TdDecodedFrom(opcode_));
}

int16_t TdInstr::ExecuteAtPc(TduSimReadWrite& readWrite, TdCycleRecord& record) {
  Begin(readWrite, record);
  TdDecodeCache& cache = state_->DecodeCache();
  const uint32_t pc = state_->GetPcValue();
  const TdDecodedInstr* instruction = cache.Find(pc);
  return ExecuteDecoded(instruction ? *instruction : cache.Decode(*state_, pc));
}

namespace {

// The plain run: nothing to do around an instruction.
struct NothingAround {
  void Before(uint32_t) {}
  bool After(uint32_t, uint32_t) { return true; }
};

// A run whose caller sees every instruction.
struct ObserverAround {
  TdBlockObserver& observer;
  void Before(uint32_t pc) { observer.Before(pc); }
  bool After(uint32_t pc, uint32_t length) { return observer.After(pc, length); }
};

}  // namespace

// Each run has a function of its own, so that its loop keeps its bounds in registers.
template <typename GoOn, typename Around>
[[gnu::noinline]] int16_t TdInstr::RunWhile(TduSimReadWrite& readWrite, TdCycleRecord& record,
                                            const std::atomic<bool>& stop, uint64_t& executed, GoOn goOn,
                                            Around around) {
  readWrite.RefreshActiveFeatures();
  Begin(readWrite, record);
  TdState& state = *state_;
  TdDecodeCache& cache = state.DecodeCache();
  uint64_t count = 0;
  // Within the run PC leaves a low-power instruction only by executing another one, so
  // only the first instruction can find the core in low power.
  if (lowPower_ && goOn(count)) {
    const TdDecodedInstr* first = cache.Find(state.GetPcValue());
    WakeFor(first ? *first : cache.Decode(state, state.GetPcValue()));
  }
  int16_t result = 0;
  for (; goOn(count) && !stop.load(std::memory_order_relaxed); ++count) {
    const uint32_t pc = state.GetPcValue();
    around.Before(pc);
    if (const TdDecodedInstr* instruction = cache.Find(pc)) {
      instruction->handler(*this, *instruction);
    } else {
      // Unknown instructions are never kept, so only a fresh decoding can meet one.
      result = ExecuteDecoded(cache.Decode(state, pc));
      if (result != 0)
        break;
    }
    if (!around.After(pc, record.length)) {
      ++count;
      break;
    }
  }
  executed = count;
  return result;
}

int16_t TdInstr::Run(TduSimReadWrite& readWrite, TdCycleRecord& record, uint64_t limit, const std::atomic<bool>& stop,
                     uint64_t& executed) {
  return RunWhile(readWrite, record, stop, executed, [limit](uint64_t count) { return count != limit; },
                  NothingAround{});
}

template <typename Around>
int16_t TdInstr::RunToCyclesAround(TduSimReadWrite& readWrite, TdCycleRecord& record, uint64_t cycleBound,
                                   const std::atomic<bool>& stop, uint64_t& executed, const TdPcWatch* watch,
                                   Around around) {
  if (!watch)
    return RunWhile(
        readWrite, record, stop, executed, [&record, cycleBound](uint64_t) { return record.cycles < cycleBound; },
        around);
  // The first instruction runs whatever is watched at its address: the run loop has had its
  // turn there, after the instruction before it or at the start of the run.
  return RunWhile(
      readWrite, record, stop, executed,
      [this, &record, cycleBound, watch](uint64_t count) {
        return record.cycles < cycleBound && (count == 0 || !watch->Covers(state_->GetPcValue()));
      },
      around);
}

int16_t TdInstr::RunToCycles(TduSimReadWrite& readWrite, TdCycleRecord& record, uint64_t cycleBound,
                             const std::atomic<bool>& stop, uint64_t& executed, const TdPcWatch* watch,
                             TdBlockObserver* observer) {
  if (observer)
    return RunToCyclesAround(readWrite, record, cycleBound, stop, executed, watch, ObserverAround{*observer});
  return RunToCyclesAround(readWrite, record, cycleBound, stop, executed, watch, NothingAround{});
}
