// Runs of emitted byte code over every value of its first operand in one simulator run: the
// code is wrapped in a loop on Y that puts Y's low byte into the first operand's register and
// stores the result register at 0x100 + Y, so that a start (the second operand, memory) gives
// all 256 results at once.
#pragma once

#include "compiler_core/stm8/model/TaOp.h"
#include "compiler_core/stm8/model/TaReg.h"
#include "tools/stm8/emitprobe/TaProbeRun.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

// Where the sweep's results lie.
constexpr uint32_t kTaSweepResults = 0x100;

// The probe name of a byte register: A, XL or S:?bN.
inline std::string TaByteName(const TaOp& reg) {
  if (reg.IsRegister(TaReg::kA)) return "A";
  if (reg.IsRegister(TaReg::kXL)) return "XL";
  return "S:?b" + std::to_string(reg.RegisterIndex() - TaReg::kB0);
}

// The loop around `body` (probe lines); the body must leave Y alone. `prelude` comes before
// the body, after the first operand is in place (to bring a second operand into A, say).
inline std::string TaByteSweepText(const std::string& body, const TaOp& first, const TaOp& result,
                                   const std::string& prelude = "") {
  std::string text = "\tCLRW Y\nlbsweep:\n\tLD A, YL\n";
  if (!first.IsRegister(TaReg::kA)) text += "\tLD " + TaByteName(first) + ", A\n";
  text += prelude + body;
  if (!result.IsRegister(TaReg::kA)) text += "\tLD A, " + TaByteName(result) + "\n";
  return text + "\tLD (L:0x100,Y), A\n\tINCW Y\n\tCPW Y, #0x100\n\tJRNE lbsweep\n";
}

// The 256 results of one run of the assembled sweep.
inline std::array<uint8_t, 256> TaByteSweepRun(const TaProbeProgram& program, const TaProbeMachine& start) {
  std::array<uint8_t, 256> results{};
  const TaProbeOutcome run = program.Run(start);
  EXPECT_EQ(run.error, "");
  if (!run.error.empty()) return results;
  for (uint32_t i = 0; i < 256; ++i) results[i] = run.Byte(kTaSweepResults + i);
  return results;
}
