// The standalone core's wiring and step.
#include "driver/sim/core/TdStandaloneCore.h"

#include <stdexcept>

TdStandaloneCore::TdStandaloneCore(TdInterruptApi* interrupts) {
  TdSimComponents components;
  components.state = &state_;
  components.breakpoints = &breakpoints_;
  components.memoryMap = &memoryMap_;
  components.dataCoverage = &dataCoverage_;
  components.dataLog = &dataLog_;
  components.interrupts = interrupts;
  if (readWrite_.Init(components) != 0)
    throw std::logic_error("TdStandaloneCore: incomplete memory access components");
  readWrite_.Start(32);
}

void TdStandaloneCore::Load(uint32_t address, std::span<const uint8_t> bytes) {
  state_.Memory().Write(address, static_cast<uint32_t>(bytes.size()), bytes.data());
}

int16_t TdStandaloneCore::Step() {
  TdLocation pc;
  state_.GetPcLocation(pc);
  state_.FetchInstruction(pc, fetched_);
  executor_.LoadRecord(fetched_);
  return executor_.Execute(readWrite_, record_);
}
