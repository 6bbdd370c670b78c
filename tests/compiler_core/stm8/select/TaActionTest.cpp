// The code-emission operations the rule routines share: frozen frame offsets, pushes and pops
// with the stack model, jumps by the function's kind, compare conditions, the word
// multiplication and division by constants (run on the simulator core against the host's
// arithmetic), the byte shapes and the library-routine choices, and the entry and exit.
#include "compiler_core/stm8/model/TaLibfunBase.h"
#include "compiler_core/stm8/emit/TaGen.h"
#include "compiler_core/stm8/model/TaCondition.h"
#include "compiler_core/stm8/select/TaAction.h"
#include "tests/compiler_core/stm8/select/TaActionFixture.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

class TaActionTest : public TaActionFixture {
protected:
  // `n` bytes pushed since the frame base.
  void Pushed(uint32_t n) { settings->Stack().Push(TaTargetSettings::kBytes, n); }
  std::string Label(size_t n) const { return sink.labels.at(n)->Symbol()->OutputName(); }
};

TEST_F(TaActionTest, FrameAddressesFreezeAgainstTheBytesAboveTheFrameBase) {
  Pushed(3);
  struct Case {
    int64_t offset;
    uint32_t extra;
    int64_t expected;  // -1: no 8-bit offset
  } cases[] = {{250, 0, 254}, {250, 2, -1}, {249, 2, 253}, {251, 0, 255}, {252, 0, -1}, {-4, 0, -1}, {-3, 0, 1}};
  for (const Case& c : cases) {
    const TaOp frozen = TaAction::FreezeSpToImm8(Frame(c.offset), c.extra);
    if (c.expected < 0) {
      EXPECT_TRUE(frozen.IsEmpty()) << c.offset << "+" << c.extra << " gave " << frozen.ToText();
      EXPECT_TRUE(TaAction::StackOperand8(Frame(c.offset), false, c.extra).IsEmpty());
    } else {
      EXPECT_EQ(frozen, TaOp::MakeImm(8, c.expected)) << c.offset << "+" << c.extra;
    }
  }
  EXPECT_EQ(TaAction::FreezeSpToImm16(Frame(300)), TaOp::MakeImm(16, 304));
  EXPECT_EQ(TaAction::StackOperand8(Frame(0), false, 0).ToText(), "(0x4,SP)");
  EXPECT_EQ(TaAction::StackOperand16(Frame(300), kX, false).ToText(), "(L:0x130,X)");
  EXPECT_STOP(TaAction::FreezeSpToImm8(TaOp::MakeImm(16, 1), 0), "TaAction::FreezeSpToImm8: not Plus");
  EXPECT_STOP(TaAction::FreezeSpToImm16(TaOp::MakePlus(16, 16, TaOp::MakeImm(16, 1), kX)),
              "TaAction::FreezeSpToImm16: not Fp");
  EXPECT_STOP(TaAction::FreezeSpToImm16(Frame(0xFFFE)), "TaAction::FreezeSpToImm16:bad offset");
}

TEST_F(TaActionTest, WideValuesLieOnTheStackMostSignificantByteFirst) {
  Speed();
  const TaOp l0 = R(TaReg::kL0);
  TaAction::Push(l0, true);
  EXPECT_EQ(settings->Stack().Total(), 4);
  TaAction::Pop(l0, true);
  TaAction::Push(TaOp::MakeImm(24, 0x123456), true);
  TaAction::AdjustStack(3);
  EXPECT_EQ(Emitted(), (Lines{"PUSH S:?b3", "PUSH S:?b2", "PUSH S:?b1", "PUSH S:?b0", "POP S:?b0", "POP S:?b1",
                            "POP S:?b2", "POP S:?b3", "PUSH #0x56", "PUSH #0x34", "PUSH #0x12", "ADD SP, #0x3"}));
  EXPECT_EQ(settings->Stack().Total(), 0);
  // Outside speed a wide virtual register goes through its library routine.
  Function();
  Forget();
  TaAction::Push(l0, true);
  ASSERT_EQ(sink.nodes.size(), 1u);
  EXPECT_TRUE(sink.At(0).IsLibcall()) << Line(sink.At(0));
  EXPECT_EQ(sink.At(0).Libfun()->RoutineName(), "?push_l0");
  EXPECT_EQ(settings->Stack().Total(), 4) << "the routine's four bytes";
  EXPECT_STOP(TaAction::Push(TaOp::MakeInd(8, TaOp::MakeImm(16, 0x100), false), false), "Unimplemented");
  EXPECT_STOP(TaAction::Pop(TaOp::MakeImm(8, 1), false), "Unimplemented");
}

TEST_F(TaActionTest, AdjustingByZeroEmitsNothingAndPushesAnEmptyElement) {
  TaAction::AdjustStack(0);
  EXPECT_TRUE(sink.nodes.empty());
  EXPECT_EQ(settings->Stack().Begin()->kind, TaTargetSettings::kBytes);
  EXPECT_EQ(settings->Stack().Begin()->size, 0u);
  TaAction::AdjustStack(-2);
  EXPECT_EQ(settings->Stack().Total(), 2);
  EXPECT_EQ(Emitted(), (Lines{"SUB SP, #0x2"}));
}

TEST_F(TaActionTest, ClearsAndSavesOnce) {
  TaAction::Clear(R(TaReg::kW0));
  EXPECT_STOP(TaAction::Clear(R(TaReg::kE0)), "TaAction::Clear: bad dst size");
  TaOp* slot = nullptr;
  EXPECT_TRUE(TaAction::SaveRegisterOnce(slot, TaReg::kY));
  EXPECT_FALSE(TaAction::SaveRegisterOnce(slot, TaReg::kY));
  delete slot;
  EXPECT_EQ(Emitted(), (Lines{"CLR S:?b1", "CLR S:?b0", "PUSHW Y"}));
  EXPECT_EQ(settings->Stack().Total(), 2);
}

TEST_F(TaActionTest, OnlyHugeFunctionsJumpFar) {
  EbkLabel* label = TaAction::NewLabel();
  label->EnsureSymbol("there", output);
  struct Case {
    bool far, huge;
    Lines lines;
  } cases[] = {
      {false, false, {"JP L:there", "JREQ L:there", "BTJT L:0x100, #0x2, L:there", "BTJF L:0x100, #0x2, L:there"}},
      {true, false, {"JP L:there", "JREQ L:there", "BTJT L:0x100, #0x2, L:there", "BTJF L:0x100, #0x2, L:there"}},
      {true, true, {"JPF L:there", "JRNE L:0x4", "JPF L:there", "BTJFF L:0x100, #0x2, ..."}},
  };
  const TaOp byte = TaOp::MakeInd(0, TaOp::MakeImm(16, 0x100), false);
  for (const Case& c : cases) {
    TaFunctionTraits traits;
    traits.far = c.far;
    traits.huge = c.huge;
    Function(traits);
    Forget();
    EXPECT_EQ(TaAction::LabelOperand(label).SizeInBits(), c.huge ? 24u : 16u);
    TaAction::Jump(TaAction::JumpTarget(label));
    TaAction::JumpIf(TaCondition::kEq, TaAction::JumpTarget(label));
    TaAction::BitJump(true, byte, 2, TaAction::JumpTarget(label));
    TaAction::BitJump(false, byte, 2, TaAction::JumpTarget(label));
    std::vector<int32_t> opcodes;
    for (size_t i = 0; i < sink.nodes.size(); ++i) opcodes.push_back(sink.At(i).GetOpcode());
    if (!c.huge) {
      EXPECT_EQ(Emitted(), c.lines) << c.far;
      continue;
    }
    ASSERT_EQ(opcodes.size(), 4u);
    EXPECT_EQ(Line(sink.At(0)), "JPF there");
    EXPECT_EQ(Line(sink.At(2)).substr(0, 5), "BTJTF");
    EXPECT_EQ(Line(sink.At(3)).substr(0, 5), "BTJFF");
  }
}

TEST_F(TaActionTest, ComparisonsGiveTheirConditionBySignAndKind) {
  struct Case {
    int32_t kind;
    PaType* type;
    int32_t condition;
  } cases[] = {
      {35, Int(), TaCondition::kSlt},  {36, Int(), TaCondition::kSge},
      {35, integer(ik_unsigned_int), TaCondition::kC}, {36, integer(ik_unsigned_int), TaCondition::kNc},
      {35, Float(), TaCondition::kC},  {36, Float(), TaCondition::kNc},
      {37, Long(), TaCondition::kEq},  {38, Float(), TaCondition::kNe},
      {14, Int(), TaCondition::kF},
  };
  for (const Case& c : cases) {
    CgCvm* compare = Op(c.kind, Int(), Const(c.type, 1), Const(c.type, 2));
    EXPECT_EQ(TaAction::ConditionForCompare(*compare), c.condition) << c.kind;
  }
}

TEST_F(TaActionTest, WordMultiplicationAndDivisionByConstantsFollowTheShapes) {
  TaAction::Binop16Imm(*Op(16, Int(), Const(Int(), 7), Const(Int(), 320)), kX);
  EXPECT_EQ(Emitted(), (Lines{"LD A, #-0x60", "MUL X, A", "SLLW X"}));
  Forget();
  TaAction::Binop16Imm(*Op(17, Int(), Const(Int(), 7), Const(Int(), 0xFFFC)), kY);
  const Lines division = Emitted();
  EXPECT_EQ(division, (Lines{"TNZW Y", "JRPL L:" + Label(0), "ADDW Y, #0x3", Label(0) + ":", "SRAW Y", "SRAW Y", "NEGW Y"}));
  EXPECT_STOP(TaAction::Binop16Imm(*Op(16, Int(), Const(Int(), 7), Const(Int(), 0x101)), kX),
              "TaAction::Binop16Imm: Bad constant");
  EXPECT_STOP(TaAction::Binop16Imm(*Op(14, Int(), Const(Int(), 7), Const(Int(), 2)), kX),
              "TaAction::Binop16Imm: Bad cvm");
  EXPECT_STOP(TaAction::Binop16Imm(*Op(16, Int(), Const(Int(), 7), Const(Int(), 0)), kX),
              "TaAction::Binop16Imm: Bad cvm");
}

// x op c on the core, x in X or Y, against the host.
TEST_F(TaActionTest, WordMultiplicationAndDivisionRunAsTheHostComputes) {
  const int64_t xs[] = {0, 1, 3, 255, 256, 0x1234, 0x7FFF, 0x8000, 0xFFFF, 0xFFFD, 40000};
  struct Case {
    int32_t kind;
    int64_t constant;
    bool fullWord;
  } cases[] = {{16, 320, true}, {16, 3, true}, {16, 0xFF, true}, {16, 0x8000, true}, {16, -6, true},
               {16, 320, false}, {16, 5, false}, {17, 4, false},  {17, -4, false},   {17, 1, false},
               {17, -32768, false}, {17, 256, false}};
  for (const Case& c : cases) {
    for (const uint32_t reg : {TaReg::kX, TaReg::kY}) {
      Forget();
      TaAction::Binop16Imm(*Op(c.kind, Int(), Const(Int(), 7), Const(Int(), uint64_t(c.constant) & 0xFFFF)), R(reg),
                           c.fullWord);
      const std::string text = RunText();
      for (int64_t x : xs) {
        if (!c.fullWord && c.kind == 16 && x > 0xFF) continue;  // the byte form multiplies a byte
        TaProbeMachine start;
        start.registers = {{"A", 0x5A}, {"X", 0x1111}, {"Y", 0x2222}};
        start.registers[reg == TaReg::kX ? "X" : "Y"] = uint32_t(x);
        const TaProbeOutcome run = TaProbeRun(text, start);
        ASSERT_EQ(run.error, "") << text;
        const int64_t signedX = int16_t(uint16_t(x));
        const int64_t expected =
            c.kind == 16 ? (x * c.constant) & 0xFFFF : (signedX / int64_t(int16_t(uint16_t(c.constant)))) & 0xFFFF;
        EXPECT_EQ(reg == TaReg::kX ? run.x : run.y, uint32_t(expected))
            << c.kind << " by " << c.constant << " of " << x << "\n" << text;
        EXPECT_EQ(reg == TaReg::kX ? run.y : run.x, reg == TaReg::kX ? 0x2222u : 0x1111u) << "the other index";
        EXPECT_EQ(run.sp, TaProbeRun("", start).sp) << text;
      }
    }
  }
}

TEST_F(TaActionTest, BitFieldsSignExtendOnTheCore) {
  for (uint32_t width : {1u, 3u, 7u, 8u}) {
    for (bool wide : {false, true}) {
      Forget();
      TaAction::SignExtendBitfield8(width, wide ? kX : TaOp());
      const std::string text = RunText();
      for (uint32_t a = 0; a < 256; a += 5) {
        TaProbeMachine start;
        start.registers = {{"A", a}, {"X", 0x1234}};
        const TaProbeOutcome run = TaProbeRun(text, start);
        const uint32_t field = a & ((1u << width) - 1);
        const int32_t value = (field & (1u << (width - 1))) ? int32_t(field) - (1 << width) : int32_t(field);
        EXPECT_EQ(run.a, uint32_t(value) & 0xFF) << width << " " << a;
        if (wide) { EXPECT_EQ(run.x, value < 0 ? 0xFFFFu : 0u) << width << " " << a; }
      }
    }
  }
}

TEST_F(TaActionTest, ALongInMemoryGetsTheImmediateAdded) {
  // The long at 0x0040, through X from an 8-bit and Y from a 16-bit address.
  for (const auto& [index, address] : {std::pair{kX, TaOp::MakeImm(8, 0x40)}, {kY, TaOp::MakeImm(16, 0x40)}}) {
    Forget();
    TaAction::AddImmToMemory32(*Keep(maker.MakeLoad(Long(), Const(PointerInto(5), 0x40), PointerInto(5), CgAccessRef())), index, address,
                               TaOp::MakeImm(32, 0x01FF00FF));
    TaProbeMachine start;
    const uint32_t before = 0x12FF3401;
    for (uint32_t i = 0; i < 4; ++i) start.memory[0x40 + i] = uint8_t(before >> (24 - 8 * i));
    const TaProbeOutcome run = TaProbeRun(RunText(), start);
    uint32_t after = 0;
    for (uint32_t i = 0; i < 4; ++i) after = after << 8 | run.Byte(0x40 + i);
    EXPECT_EQ(after, before + 0x01FF00FFu) << RunText();
  }
}

TEST_F(TaActionTest, ByteShapesAndBytewiseConstants) {
  const TaOp b0 = R(TaReg::kB0);
  for (int32_t kind : {14, 57, 15, 28, 29, 30}) TaAction::Binop8(*Op(kind, Char(), Const(Char(), 1), Const(Char(), 2)), kA, b0);
  EXPECT_EQ(Emitted(), (Lines{"ADD A, S:?b0", "ADD A, S:?b0", "SUB A, S:?b0", "AND A, S:?b0", "OR A, S:?b0",
                            "XOR A, S:?b0"}));
  EXPECT_STOP(TaAction::Binop8(*Op(16, Char(), Const(Char(), 1), Const(Char(), 2)), kA, b0), "TaAction::Binop8: Bad cvm");
  struct Case {
    int32_t kind;
    uint64_t constant;
    bool bytewise;
  } cases[] = {{28, 0xFF12, true}, {28, 0x12FF, true}, {28, 0x1200, true}, {28, 0x1234, false},
               {29, 0xFF12, false}, {29, 0x0012, true}, {30, 0x3400, true}, {30, 0x3412, false}};
  for (const Case& c : cases)
    EXPECT_EQ(TaAction::IsBytewiseConstant(*Op(c.kind, Int(), Const(Int(), 1), Const(Int(), c.constant))), c.bytewise)
        << c.kind << " " << std::hex << c.constant;
}

TEST_F(TaActionTest, ShiftsByACountChooseTheirRoutine) {
  struct Case {
    int32_t kind;
    PaType* type;
    int32_t style;
    const char* routine;
  } cases[] = {{25, Char(), 0, "?sll8_a_a_b0"}, {24, Int(), 0, "?sra16_x_x_a"},
               {24, integer(ik_unsigned_int), 0, "?srl16_x_x_a"}, {25, Long(), 1, "?sll32_l0_l0_a"},
               {24, integer(ik_unsigned_long), 2, "?srl32_0x_0x_a"}};
  for (const Case& c : cases)
    EXPECT_EQ(TaAction::ShiftLibfun(*Op(c.kind, c.type, Const(c.type, 1), Const(Char(), 2)), c.style).RoutineName(),
              c.routine);
  EXPECT_STOP(TaAction::ShiftLibfun(*Op(25, Long(), Const(Long(), 1), Const(Char(), 2)), 0),
              "TaAction::ShiftLibfun: Bad shift style.");
  EXPECT_STOP(TaAction::ShiftLibfun(*Op(14, Int(), Const(Int(), 1), Const(Char(), 2)), 0),
              "TaAction::ShiftLibfun: Bad CVM flag.");
  EXPECT_STOP(TaAction::ShiftLibfun(*Op(24, Long(), Const(Long(), 1), Const(Char(), 2)), 3),
              "TaAction::ShiftLibfun: Bad sra style.");
}

TEST_F(TaActionTest, EntriesAndExitsFollowTheFunctionKind) {
  TaFunctionTraits traits;
  traits.interrupt = true;
  Function(traits);
  EXPECT_EQ(TaAction::EntryBytes(), 9u);
  // An interrupt saves what anything in it destroys, calls' sets included, but the hardware's.
  SmallBitSet defined;
  for (uint32_t reg : {uint32_t(TaReg::kA), uint32_t(TaReg::kX), uint32_t(TaReg::kB0), uint32_t(TaReg::kL0 + 1), uint32_t(TaReg::kCC)}) defined.Insert(reg);
  SmallBitSet save = TaAction::RegistersToSave(defined);
  EXPECT_FALSE(save.Contains(TaReg::kA));
  EXPECT_FALSE(save.Contains(TaReg::kXL));
  EXPECT_TRUE(save.Contains(TaReg::kB0));
  for (uint32_t b = 4; b < 8; ++b) EXPECT_TRUE(save.Contains(TaReg::kB0 + b)) << b;
  CgCvm* ret = Keep(maker.MakeBareRoot(Void()));
  ASSERT_EQ(ret->Kind(), 11);
  TaAction::Epilogue(*ret, TaOp());
  traits = {};
  traits.far = true;
  Function(traits);
  EXPECT_EQ(TaAction::EntryBytes(), 3u);
  TaAction::Epilogue(*ret, TaOp());
  traits.monitor = true;
  traits.far = false;
  Function(traits);
  EXPECT_EQ(TaAction::EntryBytes(), 2u);
  EXPECT_TRUE(TaAction::RegistersToSave(SmallBitSet()).Contains(TaReg::kCC));
  // An ordinary function leaves the callee-destroyed registers to its callers.
  EXPECT_FALSE(TaAction::RegistersToSave(defined).Contains(TaReg::kA));
  TaAction::Epilogue(*ret, TaOp());
  EXPECT_EQ(Emitted(), (Lines{"IRET", "RETF", "RET"}));
  // What the prologue saved comes back before the return; an interrupt never leaves through the
  // library epilogue (a jump), whatever the goal.
  for (bool interrupt : {true, false}) {
    traits = {};
    traits.interrupt = interrupt;
    traits.goal = 0;
    Function(traits);
    Forget();
    SmallBitSet saved;
    for (uint32_t b = 4; b < 8; ++b) saved.Insert(TaReg::kB0 + b);
    TaGen::SaveRegisterSet(saved, int32_t(TaAction::EntryBytes()));
    Forget();
    TaAction::Epilogue(*ret, TaOp());
    const Lines lines = Emitted();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.front().find("?pop_l1"), std::string::npos) << "?l1 comes back";
    if (interrupt) {
      EXPECT_EQ(lines.back(), "IRET");
      for (const std::string& line : lines) EXPECT_NE(line.rfind("JP", 0), 0u) << line;
    } else {
      EXPECT_TRUE(lines.back() == "RET" || lines.back().rfind("JP", 0) == 0) << lines.back();
    }
  }
  EXPECT_STOP(TaAction::Epilogue(*Op(14, Int(), Const(Int(), 1), Const(Int(), 1)), TaOp()),
              "TaAction::Epilogue: Unexpected CVM.");
  EXPECT_STOP(TaAction::Epilogue(*ret, kX), "TaAction::Epilogue: Unexpected thunk target.");
}

}  // namespace
