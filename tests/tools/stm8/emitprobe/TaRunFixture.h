// Expansions run on the simulator core, for the tests that check what the code the
// instruction factory makes leaves in the machine: a start with distinct values in every
// register and virtual register, the code an instruction finally stands for, the bytes of
// registers read back after a run.
#pragma once

#include "compiler_core/stm8/emit/TaInstrFactory.h"
#include "tests/compiler_core/stm8/emit/TaEmitFixture.h"
#include "tools/stm8/emitprobe/TaExpandingSink.h"
#include "tools/stm8/emitprobe/TaProbeRun.h"
#include "tools/stm8/emitprobe/TaTextSink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>


// The registers that hold bytes, which a run can read back.
inline const std::vector<uint32_t>& ByteRegisters() {
  static const std::vector<uint32_t> bytes = [] {
    std::vector<uint32_t> regs = {TaReg::kA, TaReg::kXL, TaReg::kXH, TaReg::kYL, TaReg::kYH};
    for (uint32_t b = TaReg::kB0; b <= TaReg::kB15; ++b) regs.push_back(b);
    return regs;
  }();
  return bytes;
}

// The bytes of a register, lowest first.
inline std::vector<uint32_t> Bytes(uint32_t reg) {
  if (TaReg(reg).SizeInBits() == 8) return {reg};
  std::vector<uint32_t> bytes = Bytes(TaReg(reg).Low().Number());
  for (uint32_t high : Bytes(TaReg(reg).High().Number())) bytes.push_back(high);
  return bytes;
}

class TaRunFixture : public TaEmitFixture {
protected:
  TaRunFixture() {
    start.registers = {{"A", 0x11}, {"X", 0x2233}, {"Y", 0x4455}, {"SP", 0x1000}, {"CC", 0x28}};
    for (uint32_t b = 0; b < 16; ++b) start.memory[b] = uint8_t(0xA0 + b);
  }

  // The code the instruction finally stands for, as the compiler writes it; empty when it
  // calls the library, whose routines the probe has no code for.
  static std::string Code(const std::function<TaInstr*()>& make) {
    TaExpandingSink expanded;
    {
      const TaTransceiver::Scope scope(&expanded);
      make();
    }
    TaTextSink text;
    for (const auto& instruction : expanded.Instructions()) {
      if (instruction->IsLibcall()) return {};
      instruction->GenerateAt(text, instruction->LongestSpan());
    }
    return text.Text();
  }
  TaProbeOutcome Run(const std::string& code) const {
    TaProbeOutcome outcome = TaProbeRun(code, start);
    EXPECT_EQ(outcome.error, "") << code;
    return outcome;
  }
  TaProbeOutcome Before() const { return Run(""); }

  TaProbeMachine start;
};

// Runs the load and checks the destination and what the flags protect.
inline void ExpectLoaded(const TaProbeOutcome& before, const TaOp& dst, uint64_t value, bool scratchA, bool scratchX,
                         const TaProbeOutcome& after, const std::string& code) {
  const std::vector<uint32_t> bytes = Bytes(dst.RegisterIndex());
  for (uint32_t reg : ByteRegisters()) {
    const auto at = std::find(bytes.begin(), bytes.end(), reg);
    if (at != bytes.end()) {
      ASSERT_EQ(after.Value(reg), (value >> (8 * (at - bytes.begin()))) & 0xFF) << std::hex << value << "\n" << code;
      continue;
    }
    if ((reg == TaReg::kA && scratchA) || ((reg == TaReg::kXL || reg == TaReg::kXH) && scratchX)) continue;
    ASSERT_EQ(after.Value(reg), before.Value(reg)) << TaReg(reg).Name() << " " << std::hex << value << "\n" << code;
  }
}
