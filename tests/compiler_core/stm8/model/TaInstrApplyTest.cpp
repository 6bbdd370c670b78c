// The values instructions compute for the tracker, over the edges of each class: carries
// and overflows, flags kept and flags left unknown, memory through the stack, and the
// division by zero.
#include "compiler_core/stm8/model/TaInstr.h"

#include "compiler_core/lowlevel/EbkLabel.h"

#include "tests/compiler_core/stm8/model/TaModelFixtures.h"
#include "tests/compiler_core/stm8/model/TaTestContexts.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Instr = std::unique_ptr<TaInstr>;
const TaOp kA = Reg(TaReg::kA), kX = Reg(TaReg::kX), kY = Reg(TaReg::kY), kSp = Reg(TaReg::kSP);
constexpr uint32_t C = TaReg::kFlagC, Z = TaReg::kFlagZ, N = TaReg::kFlagN, H = TaReg::kFlagH, V = TaReg::kFlagV;
constexpr uint64_t kUnknown = TaTestContext::kUnknown;

// A state from registers given whole (X, SP...) or as flags.
TaTestState State(std::initializer_list<std::pair<uint32_t, uint64_t>> values) {
  TaTestState state;
  for (auto [reg, value] : values) {
    TaTestContext context(state);
    context.SetValue(reg, EctValueNumberRef::FromConstant(value));
  }
  return state;
}

uint64_t Get(TaTestState& state, uint32_t reg) {
  TaTestContext context(state);
  const EctValueNumberRef value = context.GetValue(reg);
  return value.IsConstant() ? value.GetValue64(64, false) : kUnknown;
}

struct Case {
  const char* text;
  TaInstr* instruction;
  TaTestState before;
  std::vector<std::pair<uint32_t, uint64_t>> after;
};

TEST(TaInstrApply, EdgesOfEachClass) {
  const Case cases[] = {
      {"ADD A,#1 on 0x7F", TaInstr::Create(kAdd, kA, TaOp::MakeImm(8, 1)), State({{0, 0x7F}}),
       {{0, 0x80}, {V, 1}, {N, 1}, {Z, 0}, {C, 0}, {H, 1}}},
      {"SUB A,#1 on 0 keeps H", TaInstr::Create(kSub, kA, TaOp::MakeImm(8, 1)), State({{0, 0}, {H, 1}}),
       {{0, 0xFF}, {C, 1}, {N, 1}, {V, 0}, {H, 1}}},
      {"CP A,#5 on 5", TaInstr::Create(kCp, kA, TaOp::MakeImm(8, 5)), State({{0, 5}}), {{0, 5}, {Z, 1}, {C, 0}}},
      {"ADDW X,#0x0100 on 0x0F80", TaInstr::Create(kAddw, kX, TaOp::MakeImm(16, 0x100)), State({{TaReg::kX, 0x0F80}}),
       {{TaReg::kX, 0x1080}, {H, 0}, {C, 0}}},
      {"ADDW X,#0x0080 on 0x0F80: H from bit 7", TaInstr::Create(kAddw, kX, TaOp::MakeImm(16, 0x80)),
       State({{TaReg::kX, 0x0F80}}), {{TaReg::kX, 0x1000}, {H, 1}, {C, 0}, {Z, 0}}},
      {"ADD SP,#0xF0", TaInstr::Create(kAdd, kSp, TaOp::MakeImm(8, 0xF0)), State({{TaReg::kSP, 0x1000}, {C, 1}}),
       {{TaReg::kSP, 0x10F0}, {C, 1}}},
      {"ADC A,#0 with C", TaInstr::Create(kAdc, kA, TaOp::MakeImm(8, 0)), State({{0, 0xFF}, {C, 1}}),
       {{0, 0}, {C, 1}, {Z, 1}, {H, 1}}},
      {"INC A on 0xFF leaves C", TaInstr::Create(kInc, kA), State({{0, 0xFF}, {C, 1}}),
       {{0, 0}, {Z, 1}, {V, 0}, {C, 1}}},
      {"DEC A on 0x80", TaInstr::Create(kDec, kA), State({{0, 0x80}}), {{0, 0x7F}, {V, 1}, {N, 0}}},
      {"NEG A on 0x80", TaInstr::Create(kNeg, kA), State({{0, 0x80}}), {{0, 0x80}, {V, 1}, {C, 1}}},
      {"NEG A on 0", TaInstr::Create(kNeg, kA), State({{0, 0}}), {{0, 0}, {V, 0}, {C, 0}, {Z, 1}}},
      {"CPLW Y", TaInstr::Create(kCplw, kY), State({{TaReg::kY, 0x00FF}}), {{TaReg::kY, 0xFF00}, {C, 1}, {N, 1}}},
      {"DIV X,A by 0", TaInstr::Create(kDiv, kX, kA), State({{TaReg::kX, 0x1234}, {0, 0}}),
       {{C, 1}, {TaReg::kX, 0x1234}, {0, 0}}},
      {"DIV X,A", TaInstr::Create(kDiv, kX, kA), State({{TaReg::kX, 0x1234}, {0, 0x10}}),
       {{C, 0}, {TaReg::kX, 0x123}, {0, 4}, {Z, 0}, {H, 0}, {V, 0}, {N, 0}}},
      {"DIVW X,Y by 0", TaInstr::Create(kDivw, kX, kY), State({{TaReg::kX, 0x1234}, {TaReg::kY, 0}}),
       {{C, 1}, {TaReg::kX, kUnknown}, {TaReg::kY, kUnknown}}},
      {"MUL X,A", TaInstr::Create(kMul, kX, kA), State({{TaReg::kX, 0x7712}, {0, 0x10}}),
       {{TaReg::kX, 0x120}, {C, 0}, {H, 0}}},
      {"RRWA X,A", TaInstr::Create(kRrwa, kX, kA), State({{TaReg::kX, 0x1234}, {0, 0x56}}),
       {{TaReg::kX, 0x5612}, {0, 0x34}}},
      {"RLWA X,A", TaInstr::Create(kRlwa, kX, kA), State({{TaReg::kX, 0x1234}, {0, 0x56}}),
       {{TaReg::kX, 0x3456}, {0, 0x12}}},
      {"SLL A: V unknown", TaInstr::Create(kSll, kA), State({{0, 0xC0}, {V, 1}}), {{0, 0x80}, {C, 1}, {V, kUnknown}}},
      {"RLC A: V unknown", TaInstr::Create(kRlc, kA), State({{0, 0xC0}, {C, 1}, {V, 1}}),
       {{0, 0x81}, {C, 1}, {V, kUnknown}}},
      {"SRA A: V unknown", TaInstr::Create(kSra, kA), State({{0, 0x81}, {V, 1}}),
       {{0, 0xC0}, {C, 1}, {N, 1}, {V, kUnknown}}},
      {"SRL A leaves V", TaInstr::Create(kSrl, kA), State({{0, 0x01}, {V, 1}}), {{0, 0}, {C, 1}, {Z, 1}, {V, 1}}},
      {"RRC A", TaInstr::Create(kRrc, kA), State({{0, 0x02}, {C, 1}}), {{0, 0x81}, {C, 0}}},
      {"SWAP A", TaInstr::Create(kSwap, kA), State({{0, 0x1E}}), {{0, 0xE1}, {N, 1}}},
      {"BCP A,#1 only Z and N", TaInstr::Create(kBcp, kA, TaOp::MakeImm(8, 1)), State({{0, 0x02}, {C, 1}, {V, 1}}),
       {{0, 0x02}, {Z, 1}, {N, 0}, {C, 1}, {V, 1}}},
      {"BSET S:?b0,#3", TaInstr::Create(kBset, TaOp::MakeVirtualRegister(13), TaOp::MakeImm(8, 3)), State({{13, 1}}),
       {{13, 9}}},
      {"BCCM S:?b0,#7", TaInstr::Create(kBccm, TaOp::MakeVirtualRegister(13), TaOp::MakeImm(8, 7)),
       State({{13, 1}, {C, 1}}), {{13, 0x81}}},
      {"LD A,XL sets no flag", TaInstr::Create(kLd, kA, Reg(TaReg::kXL)), State({{TaReg::kX, 0x80}, {Z, 1}}),
       {{0, 0x80}, {Z, 1}}},
      {"LDW S:?w0,X", TaInstr::Create(kLdw, TaOp::MakeVirtualRegister(32), kX), State({{TaReg::kX, 0x8000}}),
       {{13, 0x80}, {14, 0}, {N, 1}, {Z, 0}}},
      {"EXGW X,Y", TaInstr::Create(kExgw, kX, kY), State({{TaReg::kX, 1}, {TaReg::kY, 2}}),
       {{TaReg::kX, 2}, {TaReg::kY, 1}}},
      {"RIM", TaInstr::Create(kRim), State({}), {{TaReg::kFlagI1, 1}, {TaReg::kFlagI0, 0}}},
      {"CCF", TaInstr::Create(kCcf), State({{C, 1}}), {{C, 0}}},
      {"TRAP", TaInstr::Create(kTrap), State({}), {{TaReg::kFlagI1, 1}, {TaReg::kFlagI0, 1}}},
  };
  for (const Case& c : cases) {
    const Instr instruction(c.instruction);
    bool known = false;
    TaTestState after = ApplyTo(*instruction, c.before, &known);
    EXPECT_TRUE(known) << c.text;
    for (auto [reg, value] : c.after) EXPECT_EQ(Get(after, reg), value) << c.text << ": " << TaReg(reg).Name();
  }
}

TEST(TaInstrApply, PushAndPopGoThroughMemory) {
  const Instr push(TaInstr::Create(kPush, kA)), pop(TaInstr::Create(kPop, kA));
  TaTestState pushed = ApplyTo(*push, State({{0, 0x5A}, {TaReg::kSP, 0x17FF}}));
  EXPECT_EQ(Get(pushed, TaReg::kSP), 0x17FEu);
  EXPECT_EQ(pushed.memory.at(0x17FF), 0x5A);
  pushed.registers[0] = 0;
  TaTestState popped = ApplyTo(*pop, pushed);
  EXPECT_EQ(Get(popped, 0), 0x5Au);
  EXPECT_EQ(Get(popped, TaReg::kSP), 0x17FFu);
  const Instr pushw(TaInstr::Create(kPushw, kX));
  TaTestState word = ApplyTo(*pushw, State({{TaReg::kX, 0x1234}, {TaReg::kSP, 0x17FF}}));
  EXPECT_EQ(word.memory.at(0x17FE), 0x12) << "the high byte at the lower address";
  EXPECT_EQ(word.memory.at(0x17FF), 0x34);
  EXPECT_EQ(word.memory.count(0x1800), 0u) << "nothing above the stack";
  const Instr popw(TaInstr::Create(kPopw, kY));
  TaTestState back = ApplyTo(*popw, word);
  EXPECT_EQ(Get(back, TaReg::kY), 0x1234u);
  EXPECT_EQ(Get(back, TaReg::kSP), 0x17FFu);
}

TEST(TaInstrApply, MemoryOperandsAndCalls) {
  TaTestState state = State({{TaReg::kX, 0x100}, {TaReg::kY, 0x10}});
  state.memory[0x102] = 0x42;
  const Instr load(TaInstr::Create(kLd, kA, Ind(Indexed(8, 2, kX))));
  EXPECT_EQ(Get(state = ApplyTo(*load, state), 0), 0x42u);
  EXPECT_EQ(Get(state, Z), 0u);
  state.memory[0x40] = 0x01;
  state.memory[0x41] = 0x10;
  const Instr pointer(TaInstr::Create(kLd, Ind(TaOp::MakePlus(16, 24, Direct(8, 0x40, 16), kY)), kA));
  state = ApplyTo(*pointer, state);
  EXPECT_EQ(state.memory.at(0x120), 0x42) << "through the pointer at 0x40, plus Y";
  // An index carries past 64 KB, as the machine adds it, for offsets and pointers alike.
  state.memory[0x40] = 0xFF;
  state.memory[0x41] = 0xF0;
  state.memory[0x10001] = 0x5A;
  state.memory[0x10000] = 0x6B;
  const Instr offset(TaInstr::Create(kLd, kA, Ind(Indexed(16, 0xFFF1, kY))));
  EXPECT_EQ(Get(state = ApplyTo(*offset, state), 0), 0x5Au) << "(0xFFF1,Y) with Y = 0x10";
  const Instr far(TaInstr::Create(kLd, kA, Ind(TaOp::MakePlus(16, 24, Direct(8, 0x40, 16), kY))));
  EXPECT_EQ(Get(state = ApplyTo(*far, state), 0), 0x6Bu) << "([0x40.w],Y) with 0xFFF0 at 0x40";

  TaTestState before;
  TaTestContext input(before);
  TaTestOutput output(before);
  EbkLabel label(0);
  const Instr call(TaInstr::CreateCall(kCall, Ind(TaOp::LabelImm(16, &label, 0)), {}, {}));
  EXPECT_TRUE(call->Apply(input, output));
  EXPECT_EQ(output.Bytes().aliasedUses, 1);
  EXPECT_EQ(output.Bytes().aliasedDefs, 1);
  EXPECT_FALSE(Instr(TaInstr::Create(kBtjt, Direct(8, 1), TaOp::MakeImm(8, 1), Ind(TaOp::LabelImm(16, &label, 0))))
                   ->Apply(input, output))
      << "a bit-test branch models nothing";
}

// An instruction touches the bytes at a virtual register's address, whatever width it
// reads or writes them with; past ?b15 the bytes are RAM.
TEST(TaInstrApply, VirtualRegistersAtAnotherWidthAreTheirBytes) {
  const TaOp b0 = TaOp::MakeVirtualRegister(TaReg::kB0), b15 = TaOp::MakeVirtualRegister(TaReg::kB15),
             w0 = TaOp::MakeVirtualRegister(TaReg::kW0);
  TaTestState state = State({{TaReg::kY, 0x1234}, {TaReg::kA, 0x01}});
  state = ApplyTo(*Instr(TaInstr::Create(kLdw, b0, kY)), state);
  EXPECT_EQ(Get(state, TaReg::kB0), 0x12u) << "LDW S:?b0,Y: the high byte at ?b0";
  EXPECT_EQ(Get(state, TaReg::kB0 + 1), 0x34u);
  state = ApplyTo(*Instr(TaInstr::Create(kAdd, kA, w0)), state);
  EXPECT_EQ(Get(state, TaReg::kA), 0x13u) << "ADD A,S:?w0 adds the byte at ?w0's address";
  state = ApplyTo(*Instr(TaInstr::Create(kLdw, b15, kY)), state);
  EXPECT_EQ(Get(state, TaReg::kB15), 0x12u);
  EXPECT_EQ(state.memory.at(0x10), 0x34) << "LDW S:?b15,Y: the low byte is RAM";
  state = ApplyTo(*Instr(TaInstr::Create(kLdw, kX, b15)), state);
  EXPECT_EQ(Get(state, TaReg::kX), 0x1234u);

  // A 24-bit pointer at ?w0 is ?b0 .. ?b2.
  state = State({{TaReg::kB0, 0x00}, {TaReg::kB0 + 1, 0x01}, {TaReg::kB0 + 2, 0x20}, {TaReg::kX, 0x100}});
  state.memory[0x220] = 0x77;
  state = ApplyTo(*Instr(TaInstr::Create(kLd, kA, Ind(TaOp::MakePlus(24, 24, w0, kX)))), state);
  EXPECT_EQ(Get(state, TaReg::kA), 0x77u) << "([S:?w0.e],X) with 0x000120 at ?b0 .. ?b2, X = 0x100";
}

}  // namespace
