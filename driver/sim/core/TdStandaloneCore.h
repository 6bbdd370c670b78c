// The core assembled without a driver, for the trace runner and tests: the CPU state on
// standalone host services, a memory access object whose features are switched off, a
// step that executes the instruction at PC, and a run that stays inside the core until an
// instruction fails, a count is reached or a stop is requested.
#pragma once

#include "driver/sim/core/TdInstr.h"
#include "driver/sim/core/TdInterimAccessFeatures.h"
#include "driver/sim/core/TdStandaloneServices.h"
#include "driver/sim/core/TdState.h"
#include "driver/sim/core/TduSimReadWrite.h"

#include <atomic>
#include <cstdint>
#include <span>

class TdStandaloneCore {
public:
  // `interrupts` is told of IRET; without one an IRET fails loudly. `dataLog` keeps the
  // data-log records; without one a data-log breakpoint fails loudly. `breakpoints` sees
  // every data access while it says it has data breakpoints; without one none is checked.
  explicit TdStandaloneCore(TdInterruptApi* interrupts = nullptr, TdDataLogApi* dataLog = nullptr,
                            TdBreakpointChecks* breakpoints = nullptr);

  TdStandaloneCore(const TdStandaloneCore&) = delete;
  TdStandaloneCore& operator=(const TdStandaloneCore&) = delete;

  TdStandaloneServices& Services() { return services_; }
  TdState& State() { return state_; }
  TdSimReadWrite& ReadWrite() { return readWrite_; }
  TdInstr& Executor() { return executor_; }
  TdCycleRecord& Record() { return record_; }

  // Places bytes in the memory image, as a download does.
  void Load(uint32_t address, std::span<const uint8_t> bytes);
  // Executes the instruction at PC: 0, or -1 for an unknown instruction.
  int16_t Step();
  // Executes instructions until one fails (its result), `limit` have run or a stop is
  // requested (0); `executed` counts the ones that ran. A stop requested before the run
  // starts is dropped.
  int16_t Run(uint64_t limit, uint64_t& executed);
  // May come from another thread while Run runs; it stops after the current instruction.
  void RequestStop() { stopRequest_.store(true, std::memory_order_relaxed); }

private:
  TdStandaloneServices services_;
  TdState state_{services_};
  TdNoDataBreakpoints breakpoints_;
  TdDisabledMemoryMap memoryMap_;
  TdDisabledDataCoverage dataCoverage_;
  TdMissingDataLog dataLog_;
  TdSimReadWrite readWrite_;
  TdInstr executor_;
  TdCycleRecord record_;
  std::atomic<bool> stopRequest_{false};
};
