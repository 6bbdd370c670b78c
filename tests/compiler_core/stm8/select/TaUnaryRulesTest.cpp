// Widening, negation and complement through the generated table, run on the simulator core for
// every byte and a spread of words, the operand wherever the rule may find it: the result is
// the host's, and a byte works in its own register.
#include "compiler_core/codegen/CgSelectionRecord.h"
#include "compiler_core/stm8/select/TCgTable_P01.h"
#include "tests/compiler_core/stm8/select/TaActionFixture.h"
#include "tests/compiler_core/stm8/select/TaProbeRegisters.h"
#include "tests/compiler_core/stm8/select/TaRecordingRegal.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Lines = std::vector<std::string>;

class TaUnaryRulesTest : public TaActionFixture {
protected:
  TaOp Emit(int32_t action, const TaOp& operand, std::deque<int32_t> registers) {
    Forget();
    regal.registers = std::move(registers);
    TaOp held = operand;
    CgSelectionRecord child{nullptr, nullptr, &held};
    CgSelectionRecord in{&child, nullptr, nullptr}, out{nullptr, nullptr, nullptr};
    table.RunCodeAction(action, &in, &out);
    EXPECT_TRUE(regal.registers.empty()) << action;
    return out.value ? *static_cast<TaOp*>(out.value) : TaOp();
  }

  TaRecordingRegal regal;
  const TCgTable_P01& table = TCgTable_P01::Instance();
};


TEST_F(TaUnaryRulesTest, ResultsAreTheHosts) {
  const TaOp b5 = R(TaReg::kB0 + 5), w3 = R(TaReg::kW0 + 3);
  struct Case {
    int32_t action;
    TaOp operand;
    std::deque<int32_t> registers;
    uint32_t result;  // TaReg::kNone: in the operand's own register
    std::function<uint32_t(uint32_t)> host;
    bool word;
  } cases[] = {
      {363, R(TaReg::kA), {Regal(TaReg::kX)}, TaReg::kX, [](uint32_t v) { return v; }, false},
      {363, b5, {Regal(TaReg::kY)}, TaReg::kY, [](uint32_t v) { return v; }, false},
      {372, R(TaReg::kA), {}, TaReg::kNone, [](uint32_t v) { return -v & 0xFF; }, false},
      {372, b5, {}, TaReg::kNone, [](uint32_t v) { return -v & 0xFF; }, false},
      {373, b5, {}, TaReg::kNone, [](uint32_t v) { return ~v & 0xFF; }, false},
      {374, w3, {Regal(TaReg::kX)}, TaReg::kX, [](uint32_t v) { return -v & 0xFFFF; }, true},
      {374, R(TaReg::kY), {Regal(TaReg::kY)}, TaReg::kY, [](uint32_t v) { return -v & 0xFFFF; }, true},
      {375, R(TaReg::kX), {Regal(TaReg::kY)}, TaReg::kY, [](uint32_t v) { return ~v & 0xFFFF; }, true},
  };
  for (const Case& c : cases) {
    const TaOp result = Emit(c.action, c.operand, c.registers);
    EXPECT_TRUE(result.RegisterIndex() == (c.result == TaReg::kNone ? c.operand.RegisterIndex() : c.result))
        << c.action;
    const TaProbeProgram program(RunText());
    ASSERT_EQ(program.Error(), "") << RunText();
    for (uint32_t value = 0; value < (c.word ? 0x10000u : 0x100u); value += c.word ? 37 : 1) {
      TaProbeMachine start;
      start.registers = {{"SP", 0x1000}, {"X", 0xA5A5}, {"Y", 0x5A5A}};
      TaPutRegister(start, c.operand, value);
      const TaProbeOutcome run = program.Run(start);
      ASSERT_EQ(TaReadRegister(run, result), c.host(value)) << c.action << " " << value << "\n" << RunText();
    }
  }
}

TEST_F(TaUnaryRulesTest, ASignExtensionCallsTheLibraryFromA) {
  EXPECT_TRUE(Emit(368, R(TaReg::kA), {Regal(TaReg::kX)}).IsRegister(TaReg::kX));
  EXPECT_EQ(Emitted(), (Lines{"CALL L:?sext16_x_a"}));
}

}  // namespace
