// Every constant load the size oracle checks, run on the simulator core: all 8-bit values into
// A and ?b0, all 16-bit values into X and ?w0 under every scratch combination, and 100,000
// random 32-bit values into ?l0. The default run samples these (TaExpansionRunTest).
#include "tests/tools/stm8/emitprobe/TaRunFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

namespace {

const bool kCleared = unsetenv("KVCSTM8_NO_CONSTANT_SUPER_OPTIMIZER") == 0;

using TaConstantSweepTest = TaRunFixture;

TEST_F(TaConstantSweepTest, EveryLoadLeavesTheConstantAndSparesWhatItMayNotTouch) {
  ASSERT_TRUE(kCleared);
  const TaProbeOutcome before = Before();
  const auto check = [&](const TaOp& dst, uint64_t value, bool scratchA, bool scratchX) {
    const std::string code = Code([&] {
      return TaInstrFactory::P_LDC(dst, TaOp::MakeImm(dst.SizeInBits(), int64_t(value)), scratchA, scratchX);
    });
    ExpectLoaded(before, dst, value, scratchA, scratchX, Run(code), code);
  };
  for (int flags = 0; flags < 4; ++flags) {
    for (uint32_t v = 0; v < 256; ++v)
      for (uint32_t reg : {TaReg::kA, TaReg::kB0}) check(R(reg), v, flags & 1, flags & 2);
    for (uint32_t v = 0; v < 65536; ++v)
      for (uint32_t reg : {TaReg::kX, TaReg::kW0}) {
        check(R(reg), v, flags & 1, flags & 2);
        if (HasFatalFailure()) return;
      }
  }
  std::mt19937 random(97);
  for (int i = 0; i < 100000; ++i) {
    uint32_t v = uint32_t(random());
    if (i % 2) v = (v & 0xFFFF) | uint32_t(uint16_t((v & 0xFFFF) + (i % 5) - 2) << 16);
    check(R(TaReg::kL0), v, i & 4, i & 8);
    if (HasFatalFailure()) return;
  }
}

}  // namespace
