// The standalone core's wiring and step.
#include "driver/sim/core/TdStandaloneCore.h"

#include <stdexcept>

TdStandaloneCore::TdStandaloneCore(TdInterruptApi* interrupts, TdDataLogApi* dataLog,
                                   TdBreakpointChecks* breakpoints) {
  // A null breakpoint or data-log argument is replaced by the core's own member, while a null
  // `interrupts` is passed on as it is.
  TdSimComponents components;
  components.state = &state_;
  components.breakpoints = breakpoints ? breakpoints : &breakpoints_;
  components.memoryMap = &memoryMap_;
  components.dataCoverage = &dataCoverage_;
  components.dataLog = dataLog ? dataLog : &dataLog_;
  components.interrupts = interrupts;
  if (readWrite_.Init(components) != 0)
    throw std::logic_error("TdStandaloneCore: incomplete memory access components");
  readWrite_.Start(32);
}

// Writes straight to the memory image, past the read-write object, so a load does not go through
// its access features.
void TdStandaloneCore::Load(uint32_t address, std::span<const uint8_t> bytes) {
  state_.Memory().Write(address, static_cast<uint32_t>(bytes.size()), bytes.data());
}

// A run with a limit of one; the count is discarded and only the result is returned.
int16_t TdStandaloneCore::Step() {
  // Step requests no stop and leaves a pending one to the next run.
  static const std::atomic<bool> kNoStop{false};
  uint64_t executed = 0;
  return executor_.Run(readWrite_, record_, 1, kNoStop, executed);
}

int16_t TdStandaloneCore::Run(uint64_t limit, uint64_t& executed) {
  stopRequest_.store(false, std::memory_order_relaxed);
  const int16_t result = executor_.Run(readWrite_, record_, limit, stopRequest_, executed);
  // Cleared again so that a request that ended this run, or came too late for it, does not linger.
  stopRequest_.store(false, std::memory_order_relaxed);
  return result;
}
