// The library-routine framework and the virtual-register moves: one target per routine and
// flavour, calls with inline data, the value effects of modelled and unmodelled routines, and
// one move routine per register pair.
#include "compiler_core/stm8/libfun/TaLibfun.h"

#include "compiler_core/diag/cmdline/ClGroupParser.h"
#include "compiler_core/output/generator/OgOutputConcrete.h"
#include "compiler_core/output/writers/OgCompilerObjectWriters.h"
#include "compiler_core/stm8/data/TaModel.h"
#include "compiler_core/stm8/libfun/TaLibfunImpl.h"
#include "compiler_core/stm8/model/TaInstr.h"
#include "compiler_core/stm8/model/TaOgOutput.h"
#include "tests/compiler_core/stm8/libfun/TaLibfunChecks.h"
#include "tests/compiler_core/stm8/model/TaTestContexts.h"
#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Instr = std::unique_ptr<TaInstr>;

// A routine that is not modelled: a 32-bit constant follows the call, and it writes memory.
class WithData final : public ta_libfun::Impl {
public:
  std::string RoutineName() const override { return "?and32_l0_l0_dl"; }
  uint32_t InlineDataBits() const override { return 32; }
  int32_t StackDelta() const override { return 0; }
  bool WritesMemory() const override { return true; }
};

class TaLibfunTest : public testing::Test {
protected:
  TaLibfunTest() {
    output.BeginModule(nullptr);
    TaOutput::Connect(&model);
  }
  ~TaLibfunTest() override { TaOutput::Connect(nullptr); }

  ClAny hook, kobin, elf, both;
  OgSettingsConcrete settings{hook, kobin, elf, both};
  OgOutputConcrete output{settings, OgCompilerObjectWriters()};
  TaOgOutput model{output, nullptr};
};

std::string TextOf(const TaInstr& instruction) { return instruction.Text(); }

TEST_F(TaLibfunTest, OneInstanceAndOneTargetPerRoutine) {
  const TaLibfun::Base& move = TaLibfun::MoveVreg32(kL2, TaReg::kL0);
  EXPECT_EQ(move.RoutineName(), "?mov_l2_l0");
  EXPECT_EQ(&TaLibfun::MoveVreg32(kL2, TaReg::kL0), &move);
  const TaLibfun::Base& back = TaLibfun::MoveVreg32(TaReg::kL0, kL2);
  EXPECT_NE(&back, &move);
  EXPECT_EQ(back.RoutineName(), "?mov_l0_l2");
  EXPECT_EQ(TaLibfun::MoveVreg16(TaReg::kW0 + 5, TaReg::kW0 + 2).RoutineName(), "?mov_w5_w2");

  const Instr first(TaInstr::CreateLibcall(kLibcall, &move, {}));
  const Instr second(TaInstr::CreateLibcall(kLibcall, &move, {}));
  EXPECT_EQ(move.Target(false).Get(), move.Target(false).Get()) << "one operand, copied";
  EXPECT_EQ(TextOf(*first), TextOf(*second));
  EXPECT_EQ(TextOf(*first), "CALL      L:?mov_l2_l0");
  EXPECT_EQ(output.ExternLabel("?mov_l2_l0", false), output.ExternLabel("?mov_l2_l0", false));
  EXPECT_EQ(move.StackDelta(), 0);
  EXPECT_EQ(move.InlineDataBits(), 0u);
}

// Records the lines an instruction writes.
class Lines final : public TaLineSink {
public:
  void EmitLine(const std::string& text, uint32_t bytes) override { lines.push_back(text + " /" + std::to_string(bytes)); }
  void SetMode(int32_t mode) override { lines.push_back("mode " + std::to_string(mode)); }
  void DefineLabel(OgAsmLabelConcrete&) override {}
  void EmitInlineAsm(const BeSourceMappedText&) override {}
  std::vector<std::string> lines;
};

TEST_F(TaLibfunTest, InlineDataFollowsTheCallAndFarCallsOfTheSmallModelReachTheFarFlavour) {
  TaSetCodeModel(0);
  const WithData routine;
  const TaOp data = TaOp::MakeImm(32, 0x12345678);
  const Instr near(TaInstr::CreateLibcall(kLibcall, &routine, data));
  const Instr far(TaInstr::CreateLibcall(kLibcallf, &routine, data));
  EXPECT_EQ(near->ByteSize(), 7u);
  EXPECT_EQ(far->ByteSize(), 8u);
  EXPECT_EQ(TextOf(*near), "CALL      L:?and32_l0_l0_dl, DC32 #0x12345678");
  Lines lines;
  far->GenerateAt(lines, far->ByteSize());
  EXPECT_EQ(lines.lines, (std::vector<std::string>{"CALLF     ?and32_l0_l0_dl_f /4", "mode 9", "DC32      0x12345678 /4",
                                                   "mode 1"}));
  EXPECT_EQ(TextOf(*Instr(TaInstr::CreateLibcall(kLibcallf, &TaLibfun::MoveVreg32(TaReg::kL0 + 1, TaReg::kL0), {}))),
            "CALLF     ?mov_l1_l0_f");
  TaSetCodeModel(1);
}

TEST_F(TaLibfunTest, AnUnmodelledRoutineLeavesWhatItDefinesUnknown) {
  const WithData routine;
  const Instr call(TaInstr::CreateLibcall(kLibcall, &routine, TaOp::MakeImm(32, 1)));
  TaTestState before;
  for (uint32_t reg = TaReg::kA; reg <= TaReg::kB15; ++reg) before.registers[reg] = 1;
  bool known = true;
  const TaTestState after = ApplyTo(*call, before, &known);
  EXPECT_FALSE(known) << "the tracker then applies the memory effects";
  EXPECT_TRUE(call->WritesMemory());
  EXPECT_FALSE(call->ReadsMemory());
  for (uint32_t reg = TaReg::kA; reg <= TaReg::kB15; ++reg)
    EXPECT_EQ(after.registers.at(reg), TaTestContext::kUnknown) << TaReg(reg).Name();
}

TEST_F(TaLibfunTest, AMoveChangesItsDestinationOnly) {
  const Instr move(TaInstr::CreateLibcall(kLibcall, &TaLibfun::MoveVreg16(kW3, kW1), {}));
  SmallBitSet used, defined;
  EXPECT_TRUE(move->UseDef(used, defined));
  EXPECT_EQ(used.Count(), 1u);
  EXPECT_TRUE(used.Contains(kW1));
  EXPECT_EQ(defined.Count(), 1u);
  EXPECT_TRUE(defined.Contains(kW3));
  EXPECT_FALSE(move->NeedsDivWorkaround() || move->HasTargetSideEffect() || move->ReadsMemory() || move->WritesMemory());

  TaTestState before;
  for (uint32_t reg = TaReg::kA; reg <= TaReg::kB15; ++reg) before.registers[reg] = reg;
  bool known = false;
  const TaTestState after = ApplyTo(*move, before, &known);
  EXPECT_TRUE(known);
  for (uint32_t reg = TaReg::kA; reg <= TaReg::kB15; ++reg) {
    // ?w3 is ?b6 and ?b7, ?w1 is ?b2 and ?b3.
    const uint64_t expected = reg == TaReg::kB0 + 6 ? TaReg::kB0 + 2 : reg == TaReg::kB0 + 7 ? TaReg::kB0 + 3 : reg;
    EXPECT_EQ(after.registers.at(reg), expected) << TaReg(reg).Name();
  }
}

TEST_F(TaLibfunTest, MovesAreBetweenDifferentRegistersOfTheirWidth) {
  EXPECT_NE(StopReport([] { TaLibfun::MoveVreg24(kE1, kE1); })
                .find("`anonymous-namespace'::ImplMoveVreg::ImplMoveVreg: degenerate vreg move."),
            std::string::npos);
  EXPECT_NE(StopReport([] { TaLibfun::MoveVreg16(TaReg::kW0, TaReg::kE0); }).find("TaLibfun::MoveVreg16: bad src size."),
            std::string::npos);
  EXPECT_NE(StopReport([] { TaLibfun::MoveVreg32(TaReg::kE0, TaReg::kL0); }).find("TaLibfun::MoveVreg32: bad dst size."),
            std::string::npos);
}

TEST(TaLibfunWithoutOutput, TheTargetNeedsTheOutputGenerator) {
  TaOutput::Connect(nullptr);
  EXPECT_NE(StopReport([] { TaLibfun::MoveVreg16(TaReg::kW0 + 7, TaReg::kW0 + 6).Target(false); })
                .find("Trying to access output generator before installing it."),
            std::string::npos);
}

}  // namespace
