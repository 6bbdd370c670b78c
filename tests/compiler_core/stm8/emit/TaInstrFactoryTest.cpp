// The instruction factory: makers into the current sink, the exit-jump mark, the call-frame
// records of instructions that move SP and the checks of the pseudo and library makers.
#include "compiler_core/stm8/emit/TaInstrFactory.h"

#include "compiler_core/lowlevel/EbkLabel.h"

#include "compiler_core/stm8/function/TaCallFrameNames.h"
#include "compiler_core/stm8/model/EbkByteCountingCodeTransceiver.h"
#include "compiler_core/stm8/libfun/TaLibfun.h"
#include "compiler_core/stm8/model/TaCondition.h"
#include "tests/compiler_core/stm8/emit/TaEmitFixture.h"
#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using F = TaInstrFactory;

class TaInstrFactoryTest : public TaEmitFixture {
protected:
  // Reads the frame change recorded on a node: positive for growth, 0 both when nothing was
  // recorded and when the record changes nothing. Tests that must tell these apart also check the
  // number of records.
  int32_t FrameChange(size_t node) const { return sink.FrameChangeAt(node, TaCallFrameNames::Instance().StackFrame()); }
  // A 16-bit address, or a 24-bit one for the far forms.
  TaOp Target(uint32_t bits = 16) {
    // The label gets its symbol first, because the operand prints under that name.
    label.EnsureSymbol("callee", output);
    return TaOp::MakeInd(0, TaOp::LabelImm(bits, &label, 0), false);
  }

  // A member and not a local of Target, since operands are built from its address and are still
  // printed after Target has returned.
  EbkLabel label{0};
};

TEST_F(TaInstrFactoryTest, MakersBuildTheirInstructionIntoTheCurrentSink) {
  EXPECT_EQ(Line(*F::LD(kA, Imm8(0x12))), "LD A, #0x12");
  EXPECT_EQ(Line(*F::BTJT(Target(), Imm8(3), Target())), "BTJT L:callee, #0x3, L:callee");
  EXPECT_EQ(Line(*F::SWAPW(kX)), "SWAPW X");
  EXPECT_EQ(Line(*F::RETF()), "RETF");
  EXPECT_EQ(Line(*F::JRcc(TaCondition::kEq, Target())), "JREQ L:callee");
  // The far call takes a 24-bit target, while the near forms above take 16 bits.
  EXPECT_EQ(Line(*F::CALLF(Target(24))), "CALLF callee");
  ASSERT_EQ(sink.nodes.size(), 6u);
  EXPECT_EQ(&sink.At(2), sink.nodes[2]->Instruction()) << "the node owns what the maker returned";
  // None of these makers was asked to record, and none of them moves SP.
  EXPECT_TRUE(sink.transfers.empty());
}

TEST_F(TaInstrFactoryTest, WithoutACurrentSinkAMakerStops) {
  // Hides the fixture's sink until the end of the test, so the makers find no place to insert.
  const TaTransceiver::Scope none(nullptr);
  EXPECT_STOP(F::NOP(), "TaInstrFactory::Insert: No current transceiver.");
  // Unlike an instruction maker, Label answers null without a sink, and CallPointSync returns
  // quietly as well.
  EXPECT_EQ(F::Label(&label), nullptr);
  F::CallPointSync(nullptr);
}

TEST_F(TaInstrFactoryTest, PushesPopsAndStackAdjustmentsRecordTheirMoveOfTheFrame) {
  struct Case {
    const char* what;
    std::function<TaInstr*()> make;
    int32_t frameChange;
  };
  // The sign is that of the frame, not of the operand: adding 4 to SP gives four bytes back and
  // reads -4, and adjusting SP by -600 reserves space and reads +600. Adding to X or A leaves the
  // frame alone, even when a record is requested.
  const Case cases[] = {
      {"PUSH A rec", [] { return F::PUSH(kA, true); }, +1},
      {"PUSHW Y rec", [] { return F::PUSHW(kY, true); }, +2},
      {"POPW X rec", [] { return F::POPW(kX, true); }, -2},
      {"POP A rec", [] { return F::POP(kA, true); }, -1},
      {"PUSH A norec", [] { return F::PUSH(kA); }, 0},
      {"ADD SP,#4 rec", [] { return F::ADD(kSp, Imm8(4), true); }, -4},
      {"SUB SP,#4 rec", [] { return F::SUB(kSp, Imm8(4), true); }, +4},
      {"ADD X,#4 rec", [] { return F::ADDW(kX, Imm16(4)); }, 0},
      {"ADD A,#4 rec", [] { return F::ADD(kA, Imm8(4), true); }, 0},
      {"P_ADJUST_SP -600 rec", [] { return F::P_ADJUST_SP(kSp, Imm16(-600), true); }, +600},
      {"P_ADJUST_SP 0 rec", [] { return F::P_ADJUST_SP(kSp, Imm16(0), true); }, 0},
  };
  // Each maker adds exactly one node, so case i is node i; P_ADJUST_SP counts as one because it is
  // not expanded here.
  for (size_t i = 0; i < std::size(cases); ++i) {
    cases[i].make();
    EXPECT_EQ(FrameChange(i), cases[i].frameChange) << cases[i].what;
  }
  // The seven rows with a nonzero change are the ones that record. A change of 0 alone would not
  // show that the other four left no record.
  EXPECT_EQ(sink.transfers.size(), 7u) << "one record per move; none without";
}

TEST_F(TaInstrFactoryTest, RecordsGoOnlyWithCodeThatIsKept) {
  EbkByteCountingCodeTransceiver counting;
  {
    // The counting sink takes the push, a one-byte instruction, without storing a node, so a
    // record would have nothing to belong to.
    const TaTransceiver::Scope measuring(&counting);
    F::PUSH(kA, true);
  }
  EXPECT_EQ(counting.ByteCount(), 1u);
  EXPECT_TRUE(sink.transfers.empty()) << "a sink that keeps no code keeps no records";
  F::PUSH(kA, true);
  ASSERT_EQ(sink.transfers.size(), 1u);
  EXPECT_EQ(sink.transfers[0].node, 0u);
}

TEST_F(TaInstrFactoryTest, StackChecksComeAfterTheInstructionAndOnlyWhenRecording) {
  label.EnsureSymbol("callee", output);
  // A label's address is not a number known here, so the frame change cannot be computed. Without
  // recording, the same operand is accepted further down.
  EXPECT_STOP(F::SUB(kSp, TaOp::LabelImm(8, &label, 0), true), "TaInstrFactory::SUB: src not constant");
  EXPECT_EQ(sink.nodes.size(), 1u) << "the instruction reached the sink before the check";
  EXPECT_STOP(F::P_ADJUST_SP(kSp, TaOp::MakeImm(16, int64_t(1) << 32), true),
              "TaInstrFactory::P_ADJUST_SP: value out of range");
  F::SUB(kSp, TaOp::LabelImm(8, &label, 0));
  // Three nodes: the two instructions that stopped after insertion and the SUB that asked for no
  // record.
  EXPECT_EQ(sink.nodes.size(), 3u);
  EXPECT_TRUE(sink.transfers.empty());
  // The destination check is made before the instruction is built, unlike the value checks above.
  EXPECT_STOP(F::P_ADJUST_SP(kX, Imm16(2), true), "TaInstrFactory::P_ADJUST_SP: dst not SP");
  EXPECT_EQ(sink.nodes.size(), 3u) << "a wrong destination stops before anything is made";
}

TEST_F(TaInstrFactoryTest, PseudoMakersCheckTheirOperandsInOrder) {
  const TaOp w0 = R(TaReg::kW0), memory = TaOp::MakeInd(0, Imm8(0x10), false);
  struct Case {
    std::function<TaInstr*()> make;
    const char* text;
  };
  // Rows that break more than one rule show the order of the checks: P_LDC_A with two immediates
  // complains about the destination first. Sizes are compared by operand width, so a 16-bit 1 does
  // not fit A although its value would. A label is an immediate, but not a constant.
  const Case cases[] = {
      {[&] { return F::P_TFR(memory, kX); }, "TaInstrFactory::P_TFR: Dst not reg."},
      {[&] { return F::P_TFRF_SPEED(kX, memory); }, "TaInstrFactory::P_TFRF_SPEED: Src not reg."},
      {[&] { return F::P_TFR(kX, kA); }, "TaInstrFactory::P_TFR: Size mismatch."},
      {[&] { return F::P_LDC_A(Imm16(1), Imm16(1)); }, "TaInstrFactory::P_LDC_A: Dst not reg."},
      {[&] { return F::P_LDC_X(w0, kX); }, "TaInstrFactory::P_LDC_X: Src not constant."},
      {[&] { return F::P_LDC(w0, TaOp::LabelImm(16, &label, 0)); }, "TaInstrFactory::P_LDC: Src not constant."},
      {[&] { return F::P_LDC(kA, Imm16(1)); }, "TaInstrFactory::P_LDC: Size mismatch."},
      {[&] { return F::P_LDC_AX(R(TaReg::kE0), TaOp::MakeImm(24, 5)); }, "TaInstrFactory::P_LDC_AX: 24-bit constant"},
  };
  for (const Case& c : cases) EXPECT_STOP(c.make(), c.text);
  // All of these checks stop before insertion, unlike the stack checks of the previous test.
  EXPECT_TRUE(sink.nodes.empty());
}

TEST_F(TaInstrFactoryTest, AJumpToAFunctionMarksItsNode) {
  // The form with one argument is an ordinary jump and stays unmarked. The form with two further
  // operands jumps to a function and ends the flow; CALL with the same operands does not, because
  // control comes back.
  F::JP(Target());
  F::JP(Target(), {}, {});
  F::JPF(Target(24), {}, {});
  F::CALL(Target(), {}, {});
  const uint32_t flags[] = {0, EbkCodeNode::kEndsFlow, EbkCodeNode::kEndsFlow, 0};
  for (size_t i = 0; i < std::size(flags); ++i) EXPECT_EQ(sink.nodes[i]->Flags(), flags[i]) << i;
}

TEST_F(TaInstrFactoryTest, UnderTheLeakingSinkTheCallerKeepsTheInstruction) {
  TaTransceiver::Leaking leaking;
  // Declared outside the scope so that the instruction outlives the sink it was made under. That
  // sink does not own it, so without the unique_ptr nobody would free it.
  std::unique_ptr<TaInstr> loose;
  {
    const TaTransceiver::Scope scope(&leaking);
    loose.reset(F::RET());
  }
  EXPECT_EQ(Line(*loose), "RET");
  EXPECT_TRUE(sink.nodes.empty());
  F::NOP();
  EXPECT_EQ(sink.nodes.size(), 1u) << "the scope gave the previous sink back";
}

TEST_F(TaInstrFactoryTest, LibraryMakersTakeTheRoutinesStackChange) {
  // A register move has no stack change, so even the call made with recording leaves no record. It
  // also has no inline data, which is why the DC operand below is refused.
  const TaLibfun::Base& move = TaLibfun::MoveVreg16(TaReg::kW0 + 1, TaReg::kW0);
  EXPECT_EQ(Line(*F::P_LIBCALL(move, true)), "CALL L:?mov_w1_w0");
  EXPECT_EQ(Line(*F::P_LIBJUMPF(move)), "JPF ?mov_w1_w0");
  EXPECT_TRUE(sink.transfers.empty()) << "the move leaves the stack alone";
  EXPECT_STOP(F::P_LIBCALL(move, Imm8(1)), "TaInstr::CreateLibcall: DC op - libfun mismatch.");
}

}  // namespace
