// The core assembled without a driver, for the trace runner and tests: the CPU state on
// standalone host services, a memory access object whose features are switched off, and
// a step that fetches, decodes and executes the instruction at PC.
#pragma once

#include "driver/sim/core/TdInstr.h"
#include "driver/sim/core/TdInterimAccessFeatures.h"
#include "driver/sim/core/TdStandaloneServices.h"
#include "driver/sim/core/TdState.h"
#include "driver/sim/core/TduSimReadWrite.h"

#include <cstdint>
#include <span>

class TdStandaloneCore {
public:
  // `interrupts` is told of IRET; without one an IRET fails loudly.
  explicit TdStandaloneCore(TdInterruptApi* interrupts = nullptr);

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
  TdOpCode fetched_;
};
