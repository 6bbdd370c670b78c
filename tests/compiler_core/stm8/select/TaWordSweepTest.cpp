// Every value of the first operand for each 16-bit rule with a constant second, run on the
// simulator core against the host: the emitted code is wrapped in a loop that walks a window
// of 1,024 values and stores each result, and the windows cover all 65,536 values. The
// constants are a table of edges and the powers of two; the first operand in X, Y or a virtual
// word. In the slow set.
#include "compiler_core/codegen/CgSelectionRecord.h"
#include "compiler_core/stm8/select/TCgTable_P01.h"
#include "tests/compiler_core/stm8/select/TaActionFixture.h"
#include "tests/compiler_core/stm8/select/TaRecordingRegal.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The loop's own places: the end value in ?w5, the store pointer in ?w6, the value in ?w7; the
// results from 0x0200 on.
constexpr uint32_t kWindow = 1024, kResults = 0x0200;

std::string WordName(const TaOp& reg) {
  if (reg.IsRegister(TaReg::kX)) return "X";
  if (reg.IsRegister(TaReg::kY)) return "Y";
  return "S:?w" + std::to_string(reg.RegisterIndex() - TaReg::kW0);
}

std::string SweepText(const std::string& body, const TaOp& first, const TaOp& result) {
  std::string text = "lbsweep:\n\tLDW X, S:?w7\n";
  if (!first.IsRegister(TaReg::kX)) text += "\tLDW " + WordName(first) + ", X\n";
  text += body;
  if (!result.IsRegister(TaReg::kX)) text += "\tLDW X, " + WordName(result) + "\n";
  return text +
         "\tLDW Y, S:?w6\n\tLDW (Y), X\n\tINCW Y\n\tINCW Y\n\tLDW S:?w6, Y\n\tLDW X, S:?w7\n\tINCW X\n"
         "\tLDW S:?w7, X\n\tCPW X, S:?w5\n\tJRNE lbsweep\n";
}

class TaWordSweepTest : public TaActionFixture {
protected:
  // Runs `action` of a node of `kind` with the constant over every first operand.
  // `into` is the result register the allocator gives (TaReg::kNone: the rule works in place).
  void Sweep(int32_t action, int32_t kind, uint16_t constant, const TaOp& first, uint32_t into,
             const std::function<uint32_t(uint32_t)>& host) {
    Forget();
    regal.registers.clear();
    if (into != TaReg::kNone) regal.registers.push_back(Regal(into));
    TaOp f = first, k = TaOp::MakeImm(16, constant);
    CgSelectionRecord a{nullptr, nullptr, &f}, b{nullptr, nullptr, &k};
    CgSelectionRecord in{&a, &b, Op(kind, Int(), Const(Int(), 7), Const(Int(), constant))}, out{nullptr, nullptr, nullptr};
    table.RunCodeAction(action, &in, &out);
    ASSERT_NE(out.value, nullptr);
    const TaOp result = *static_cast<TaOp*>(out.value);
    ASSERT_TRUE(regal.registers.empty()) << action;
    const TaProbeProgram program(SweepText(RunText(), first, result));
    ASSERT_EQ(program.Error(), "") << RunText();
    for (uint32_t start = 0; start < 0x10000; start += kWindow) {
      TaProbeMachine machine;
      machine.registers = {{"SP", 0x1000}, {"A", 0x5C}};
      const uint32_t end = (start + kWindow) & 0xFFFF;
      machine.memory = {{0x0A, uint8_t(end >> 8)},        {0x0B, uint8_t(end)},
                        {0x0C, uint8_t(kResults >> 8)},   {0x0D, uint8_t(kResults)},
                        {0x0E, uint8_t(start >> 8)},      {0x0F, uint8_t(start)}};
      const TaProbeOutcome run = program.Run(machine);
      ASSERT_EQ(run.error, "") << RunText();
      for (uint32_t i = 0; i < kWindow; ++i) {
        const uint32_t got = uint32_t(run.Byte(kResults + 2 * i)) << 8 | run.Byte(kResults + 2 * i + 1);
        ASSERT_EQ(got, host(start + i) & 0xFFFF)
            << action << " " << constant << " first " << WordName(first) << " = " << start + i << "\n" << RunText();
      }
    }
  }

  TaRecordingRegal regal;
  const TCgTable_P01& table = TCgTable_P01::Instance();
};

const uint16_t kConstants[] = {0x0001, 0x00FF, 0x0100, 0x1234, 0x8000, 0xFFFF, 320, 255, 0xFFFC, 0xFFF8,
                               2,      4,      8,      16,     32,     64,     128, 512, 1024,   2048,
                               4096,   8192,   16384};
const TaOp kFirsts[] = {R(TaReg::kX), R(TaReg::kY), R(TaReg::kW0 + 3)};

TEST_F(TaWordSweepTest, SumsDifferencesAndLogicWithEveryFirstOperand) {
  const struct {
    int32_t action, kind;
    std::function<uint32_t(uint32_t, uint32_t)> host;
  } operations[] = {
      {418, 14, [](uint32_t a, uint32_t k) { return a + k; }}, {419, 15, [](uint32_t a, uint32_t k) { return a - k; }},
      {451, 28, [](uint32_t a, uint32_t k) { return a & k; }}, {452, 29, [](uint32_t a, uint32_t k) { return a | k; }},
      {453, 30, [](uint32_t a, uint32_t k) { return a ^ k; }},
  };
  for (const auto& op : operations)
    for (const uint16_t k : kConstants)
      for (const TaOp& first : kFirsts) {
        const uint32_t into = first.IsRegister(TaReg::kY) ? TaReg::kY : TaReg::kX;
        Sweep(op.action, op.kind, k, first, into, [&](uint32_t a) { return op.host(a, k); });
        if (HasFatalFailure()) return;
      }
}

TEST_F(TaWordSweepTest, StepsDoublingAndDivisionByPowersOfTwoWithEveryFirstOperand) {
  for (const TaOp& first : {R(TaReg::kX), R(TaReg::kY)}) {
    Sweep(410, 14, 1, first, TaReg::kNone, [](uint32_t a) { return a + 1; });
    Sweep(411, 14, 2, first, TaReg::kNone, [](uint32_t a) { return a + 2; });
    Sweep(412, 14, 0xFFFF, first, TaReg::kNone, [](uint32_t a) { return a - 1; });
    Sweep(413, 14, 0xFFFE, first, TaReg::kNone, [](uint32_t a) { return a - 2; });
  }
  for (const TaOp& first : kFirsts) {
    const uint32_t into = first.IsRegister(TaReg::kY) ? TaReg::kY : TaReg::kX;
    Sweep(430, 16, 2, first, into, [](uint32_t a) { return a * 2; });
    for (const int32_t divisor : {1, 2, 4, 8, -1, -2, -4, -8})
      Sweep(438, 17, uint16_t(divisor), first, into,
            [divisor](uint32_t a) { return uint32_t(int32_t(int16_t(a)) / divisor); });
  }
}

}  // namespace
