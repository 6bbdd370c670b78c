// Expansions run on the simulator core: every register transfer between registers of one
// width, every stack adjustment from -600 to 600, the division workaround and the constant
// loads leave what they promise, and nothing else changes.
#include "tests/tools/stm8/emitprobe/TaRunFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

namespace {

using F = TaInstrFactory;
using TaExpansionRunTest = TaRunFixture;

// Runs during static initialization, before any test body. unsetenv returns 0 also when the
// variable was not set, so false means the call itself failed.
const bool kCleared = unsetenv("KVCSTM8_NO_CONSTANT_SUPER_OPTIMIZER") == 0;

TEST_F(TaExpansionRunTest, TransfersCopyTheSourceAndKeepEverythingElse) {
  std::vector<uint32_t> registers = ByteRegisters();
  for (uint32_t reg : {TaReg::kX, TaReg::kY}) registers.push_back(reg);
  for (uint32_t reg = TaReg::kW0; reg <= TaReg::kL3; ++reg) registers.push_back(reg);
  const TaProbeOutcome before = Before();
  int runs = 0, library = 0;
  for (bool speed : {false, true})
    for (uint32_t d : registers)
      for (uint32_t s : registers) {
        // Ordered pairs count separately, since X <- Y and Y <- X are different expansions.
        if (d == s || TaReg(d).SizeInBits() != TaReg(s).SizeInBits()) continue;
        const std::string code = Code([&] { return speed ? F::P_TFR_SPEED(R(d), R(s)) : F::P_TFR(R(d), R(s)); });
        // Code returns an empty string for a library call, which cannot be run here. The totals
        // after the loops keep such skips from growing unnoticed.
        if (code.empty()) {
          ++library;
          continue;
        }
        const TaProbeOutcome after = Run(code);
        const std::vector<uint32_t> to = Bytes(d), from = Bytes(s);
        for (uint32_t reg : ByteRegisters()) {
          const auto at = std::find(to.begin(), to.end(), reg);
          // Byte i of the destination takes byte i of the source as it was before the run, lowest
          // first. For X <- Y with Y = 0x4455, XL must hold 0x55 and XH 0x44; a byte outside the
          // destination keeps its old value.
          const uint32_t expected = at == to.end() ? before.Value(reg) : before.Value(from[at - to.begin()]);
          ASSERT_EQ(after.Value(reg), expected) << TaReg(d).Name() << " <- " << TaReg(s).Name() << " speed "
                                                  << speed << ": " << TaReg(reg).Name() << "\n" << code;
        }
        ASSERT_EQ(after.sp, before.sp);
        ++runs;
      }
  // 21 byte registers, 10 words and two groups of four wider ones give 534 ordered pairs, 1068
  // over both modes.
  EXPECT_EQ(runs + library, 2 * (21 * 20 + 10 * 9 + 4 * 3 + 4 * 3));
  EXPECT_EQ(library, 8 * 7 + 4 * 3 + 4 * 3) << "wide virtual registers move by the library unless for speed";
}

TEST_F(TaExpansionRunTest, StackAdjustmentsMoveSpByTheirAmount) {
  for (int32_t n = -600; n <= 600; ++n) {
    const TaProbeOutcome after = Run(Code([&] { return F::P_ADJUST_SP(R(TaReg::kSP), Imm16(n)); }));
    // SP starts at 0x1000, so -600 must give 0xDA8 and 600 must give 0x1258.
    ASSERT_EQ(after.sp, uint32_t(0x1000 + n)) << n;
    ASSERT_EQ(after.a, 0x11u);
  }
}

TEST_F(TaExpansionRunTest, TheDivisionWorkaroundClearsBitSixOfCcOnly) {
  for (uint32_t cc : {0xFFu, 0x40u, 0x28u, 0x00u}) {
    // Each test gets its own fixture object, so changing the start state here does not reach other
    // tests.
    start.registers["CC"] = cc;
    const TaProbeOutcome after = Run(Code([] { return F::P_DIV_WORKAROUND(); }));
    EXPECT_EQ(after.cc, cc & 0xBF) << cc;
    EXPECT_EQ(after.sp, 0x1000u);
  }
}

TEST_F(TaExpansionRunTest, ConstantLoadsLeaveTheConstantAndSpareWhatTheyMayNotTouch) {
  ASSERT_TRUE(kCleared);
  const TaProbeOutcome before = Before();
  std::mt19937 random(97);
  struct Target {
    TaOp dst;
    std::vector<uint64_t> values;
  };
  std::vector<uint64_t> bytes(256), words = {0, 1, 2, 0xFF, 0x100, 0x8000, 0xFFFE, 0xFFFF, 0x1234, 0x3412}, longs;
  for (uint32_t v = 0; v < 256; ++v) bytes[v] = v;
  for (int i = 0; i < 300; ++i) words.push_back(random() & 0xFFFF);
  for (int i = 0; i < 300; ++i) {
    const uint32_t low = random() & 0xFFFF;
    // Odd rounds take any 32-bit value. Even rounds set the high half to the low half plus 0 to 4,
    // wrapping at 16 bits: low 0xFFFF with i = 2 gives 0x0001FFFF.
    longs.push_back(i % 2 ? uint64_t(random()) : uint64_t((low + (i % 5)) & 0xFFFF) << 16 | low);
  }
  const Target targets[] = {
      {R(TaReg::kA), bytes}, {R(TaReg::kB0), bytes}, {R(TaReg::kX), words}, {R(TaReg::kW0 + 2), words},
      {R(TaReg::kL0 + 1), longs},
  };
  for (const Target& target : targets)
    for (int flags = 0; flags < 4; ++flags)
      for (uint64_t value : target.values) {
        const bool scratchA = flags & 1, scratchX = flags & 2;
        const std::string code = Code([&] {
          return F::P_LDC(target.dst, TaOp::MakeImm(target.dst.SizeInBits(), int64_t(value)), scratchA, scratchX);
        });
        ExpectLoaded(before, target.dst, value, scratchA, scratchX, Run(code), code);
        // An ASSERT inside ExpectLoaded returns only from that helper, so the loop has to stop
        // itself.
        if (HasFatalFailure()) return;
      }
}

}  // namespace
