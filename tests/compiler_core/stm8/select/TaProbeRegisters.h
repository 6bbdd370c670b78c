// Registers of a simulator-core run by operand: the start's value of A, X (or XL), Y, a virtual
// byte, word, triple or long, and the value a run leaves in one.
#pragma once

#include "compiler_core/stm8/model/TaOp.h"
#include "compiler_core/stm8/model/TaReg.h"
#include "tools/stm8/emitprobe/TaProbeRun.h"

#include <cstdint>

// Where a virtual triple or long lies in the run's memory, its most significant byte first.
inline uint32_t TaWideRegisterAddress(const TaOp& reg) {
  const uint32_t n = reg.RegisterIndex();
  return n >= TaReg::kL0 ? 4 * (n - TaReg::kL0) : 4 * (n - TaReg::kE0) + 1;
}

inline void TaPutRegister(TaProbeMachine& start, const TaOp& reg, uint32_t value) {
  if (reg.IsRegister(TaReg::kA)) return void(start.registers["A"] = value);
  if (reg.IsRegister(TaReg::kX) || reg.IsRegister(TaReg::kXL)) return void(start.registers["X"] = value);
  if (reg.IsRegister(TaReg::kY) || reg.IsRegister(TaReg::kYL)) return void(start.registers["Y"] = value);
  if (reg.SizeInBits() > 16) {
    const uint32_t bytes = reg.SizeInBits() / 8, at = TaWideRegisterAddress(reg);
    for (uint32_t i = 0; i < bytes; ++i) start.memory[at + i] = uint8_t(value >> (8 * (bytes - 1 - i)));
    return;
  }
  if (reg.SizeInBits() == 16) {
    const uint32_t at = 2 * (reg.RegisterIndex() - TaReg::kW0);
    start.memory[at] = uint8_t(value >> 8);
    start.memory[at + 1] = uint8_t(value);
    return;
  }
  start.memory[reg.RegisterIndex() - TaReg::kB0] = uint8_t(value);
}

inline uint32_t TaReadRegister(const TaProbeOutcome& run, const TaOp& reg) {
  if (reg.IsRegister(TaReg::kA)) return run.a;
  if (reg.IsRegister(TaReg::kX)) return run.x;
  if (reg.IsRegister(TaReg::kY)) return run.y;
  if (reg.SizeInBits() > 16) {
    uint32_t value = 0;
    for (uint32_t i = 0; i < reg.SizeInBits() / 8; ++i) value = value << 8 | run.Byte(TaWideRegisterAddress(reg) + i);
    return value;
  }
  if (reg.SizeInBits() == 16) {
    const uint32_t at = 2 * (reg.RegisterIndex() - TaReg::kW0);
    return uint32_t(run.Byte(at)) << 8 | run.Byte(at + 1);
  }
  return run.Byte(reg.RegisterIndex() - TaReg::kB0);
}
