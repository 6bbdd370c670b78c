// Every class move the grammar makes, for every pair of registers of its width, emitted by the
// move's routine, expanded to real instructions and run on the simulator core: the destination
// ends equal to the source and every other register and virtual register is unchanged. A wide
// move that calls its runtime routine is left to the routine's own runs.
#include "compiler_core/codegen/CgSelectionRecord.h"
#include "compiler_core/stm8/data/TaModel.h"
#include "compiler_core/stm8/select/TCgTable_P01.h"
#include "tests/compiler_core/stm8/emit/TaEmitFixture.h"
#include "tests/compiler_core/stm8/select/TaRecordingRegal.h"
#include "tools/stm8/emitprobe/TaExpandingSink.h"
#include "tools/stm8/emitprobe/TaProbeRun.h"
#include "tools/stm8/emitprobe/TaTextSink.h"

#include <gtest/gtest.h>

#include <random>

namespace {

struct Width {
  int32_t action;  // a move into any register of the width
  std::vector<uint32_t> registers;
};

std::vector<uint32_t> Range(uint32_t first, uint32_t last) {
  std::vector<uint32_t> out;
  for (uint32_t n = first; n <= last; ++n) out.push_back(n);
  return out;
}

class TaMoveRunTest : public TaEmitFixture {
protected:
  // The run's value of a register: A, X, Y from the core, a virtual register from RAM.
  static uint64_t ValueOf(const TaProbeOutcome& run, uint32_t reg) {
    if (reg == TaReg::kA) return run.a;
    if (reg == TaReg::kX) return run.x;
    if (reg == TaReg::kY) return run.y;
    if (reg == TaReg::kXL || reg == TaReg::kXH) return run.x >> (reg == TaReg::kXH ? 8 : 0) & 0xFF;
    if (reg == TaReg::kYL || reg == TaReg::kYH) return run.y >> (reg == TaReg::kYH ? 8 : 0) & 0xFF;
    TaReg first(reg);
    while (first.SizeInBits() > 8) first = first.High();
    uint64_t value = 0;
    for (uint32_t i = 0; i < TaReg(reg).SizeInBits() / 8; ++i)
      value = value << 8 | run.Byte(first.Number() - TaReg::kB0 + i);
    return value;
  }

  // The code of one move, as the assembler reads it; "call" when it calls a runtime routine.
  std::string MoveText(int32_t action, uint32_t destination, uint32_t source) {
    TaRecordingRegal regal;
    regal.registers = {int32_t(TaReg(destination).RegalNumber())};
    TaOp operand = TaOp::FromRegisterIndex(source);
    CgSelectionRecord in{nullptr, nullptr, &operand}, out{nullptr, nullptr, nullptr};
    const size_t before = sink.nodes.size();
    TCgTable_P01::Instance().RunCodeAction(action, &in, &out);
    EXPECT_EQ(regal.taken, 1u);
    TaTextSink text;
    for (size_t i = before; i < sink.nodes.size(); ++i) {
      TaExpandingSink real;
      if (!TaPseudo::ExpandPseudo(sink.At(i), real, ~0u)) sink.At(i).Assemble(text);
      for (const auto& instruction : real.Instructions()) {
        if (instruction->IsLibcall()) return "call";
        instruction->Assemble(text);
      }
    }
    return text.Text();
  }
};

TEST_F(TaMoveRunTest, EveryMoveLeavesTheSourceInTheDestinationAndTheRestAlone) {
  TaSetCodeModel(0);
  const Width widths[] = {
      {25, Range(TaReg::kB0, TaReg::kB15)},     // with A and XL below
      {33, Range(TaReg::kW0, TaReg::kW0 + 7)},  // with X and Y below
      {230, Range(TaReg::kE0, TaReg::kE0 + 3)},
      {44, Range(TaReg::kL0, TaReg::kL3)},
  };
  std::vector<Width> all(std::begin(widths), std::end(widths));
  all[0].registers.push_back(TaReg::kA);
  all[0].registers.push_back(TaReg::kXL);
  all[1].registers.push_back(TaReg::kX);
  all[1].registers.push_back(TaReg::kY);
  std::mt19937 random(103);
  int runs = 0, calls = 0;
  for (bool speed : {false, true}) {
    TaFunctionTraits traits;
    traits.goal = speed ? 2 : 0;
    Function(traits);
    for (const Width& width : all) {
      for (uint32_t destination : width.registers) {
        for (uint32_t source : width.registers) {
          const std::string text = MoveText(width.action, destination, source);
          if (destination == source) {
            EXPECT_EQ(text, "") << TaReg(source).Name();
            continue;
          }
          if (text == "call") {
            EXPECT_FALSE(speed) << "a speed function moves inline: " << TaReg(destination).Name() << " <- "
                                << TaReg(source).Name();
            ++calls;
            continue;
          }
          ++runs;
          TaProbeMachine start;
          start.registers = {{"A", random() & 0xFF}, {"X", random() & 0xFFFF}, {"Y", random() & 0xFFFF}};
          for (uint32_t address = 0; address < 16; ++address) start.memory[address] = uint8_t(random());
          const TaProbeOutcome before = TaProbeRun("", start);
          const TaProbeOutcome after = TaProbeRun(text, start);
          const std::string what = std::string(speed ? "speed " : "") + TaReg(destination).Name() + " <- " +
                                   TaReg(source).Name() + ":\n" + text;
          ASSERT_EQ(after.error, "") << what;
          EXPECT_EQ(ValueOf(after, destination), ValueOf(before, source)) << what;
          // Every byte of the register file outside the destination keeps its value.
          SmallBitSet parts;
          parts.Insert(destination);
          TaReg::AddParts(parts, TaReg(destination), false);
          std::vector<uint32_t> bytes = {TaReg::kA, TaReg::kXL, TaReg::kXH, TaReg::kYL, TaReg::kYH};
          for (uint32_t b = TaReg::kB0; b <= TaReg::kB15; ++b) bytes.push_back(b);
          for (uint32_t b : bytes) {
            if (parts.Contains(b)) continue;
            EXPECT_EQ(ValueOf(after, b), ValueOf(before, b)) << what << "\n" << TaReg(b).Name();
          }
        }
      }
    }
  }
  TaSetCodeModel(1);
  // Every pair of a width but the wide virtual ones of a size function runs here.
  EXPECT_EQ(runs + calls, 2 * (18 * 17 + 10 * 9 + 4 * 3 + 4 * 3));
  EXPECT_LE(calls, 8 * 7 + 2 * 4 * 3);
}

}  // namespace
