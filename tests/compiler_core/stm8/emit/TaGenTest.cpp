// The composite routines: stack adjustments with the frame and argument blocks, byte pushes
// through A with the stack model, library calls and jumps by the function's call kind, and
// the saving and restoring of single registers.
#include "compiler_core/stm8/emit/TaGen.h"

#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/diag/target/MsMessageGroups.h"
#include "compiler_core/stm8/data/TaModel.h"
#include "compiler_core/stm8/emit/TaInstrFactory.h"
#include "compiler_core/stm8/function/TaCallFrameNames.h"
#include "compiler_core/stm8/function/TaFrameTransfers.h"
#include "compiler_core/stm8/libfun/TaLibfun.h"
#include "compiler_core/stm8/libfun/TaLibfunImpl.h"
#include "tests/compiler_core/stm8/emit/TaEmitFixture.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

// A routine that removes two bytes the caller pushed, with a byte of data after the call.
class PopsTwo final : public ta_libfun::Impl {
public:
  // With the default of 0 the routine takes no inline data; a width such as 8 makes a call carry a
  // matching DC operand, as popsData does below.
  explicit PopsTwo(uint32_t dataBits = 0) : dataBits_(dataBits) {}
  std::string RoutineName() const override { return "?pops_two"; }
  uint32_t InlineDataBits() const override { return dataBits_; }
  int32_t StackDelta() const override { return 2; }

private:
  uint32_t dataBits_;
};

// Starts each test in code model 0, where a near function reaches the library by CALL and a far
// one by CALLF, and leaves model 1 set afterwards. Tests that need a function must call Function()
// themselves.
class TaGenTest : public TaEmitFixture {
protected:
  TaGenTest() {
    InstallMessageGroups();
    TaSetCodeModel(0);
  }
  ~TaGenTest() override { TaSetCodeModel(1); }

  // Positive means the frame grew: a push gives +1 and a release of three bytes -3. The index
  // counts nodes, not printed lines, because a pseudo instruction is one node that may print as
  // several. A node without a record also gives 0.
  int32_t FrameChange(size_t node) const { return sink.FrameChangeAt(node, TaCallFrameNames::Instance().StackFrame()); }
  Lines Texts() const { return ExpandedLines(sink); }
};

TEST_F(TaGenTest, BytesOfXAndYGoThroughAAndTheStackModelFollows) {
  BeStack& stack = Function().Stack();
  // RLWA rotates XH into A, so PUSH A stores the right byte, and RRWA then puts both A and X back.
  // The push is therefore node 1, between the two rotations.
  TaGen::Push8(R(TaReg::kXH), true);
  EXPECT_EQ(Texts(), (Lines{"RLWA X, A", "PUSH A", "RRWA X, A"}));
  EXPECT_EQ(FrameChange(1), +1) << "the push records the frame's growth";
  EXPECT_EQ(stack.Total(), 1);
  // The stack model moves only for calls whose last argument is true. From 1, the three calls with
  // false leave it alone and the Push16 with true adds two, which gives the 3 expected below,
  // although the emitted code pops X again.
  TaGen::Pop8(R(TaReg::kYL), false);
  TaGen::Push8(R(TaReg::kB0 + 3), false);
  TaGen::Push16(R(TaReg::kY), true);
  TaGen::Pop16(R(TaReg::kX), false);
  EXPECT_EQ(Texts(), (Lines{"RLWA X, A", "PUSH A", "RRWA X, A", "EXG A, YL", "POP A", "EXG A, YL", "PUSH S:?b3",
                            "PUSHW Y", "POPW X"}));
  EXPECT_EQ(stack.Total(), 3);
  // One byte off a two-byte element leaves a byte.
  TaGen::Pop8(R(TaReg::kA), true);
  EXPECT_EQ(stack.Total(), 2);
  EXPECT_EQ(stack.SizeToElement(TaTargetSettings::kBytes), 1u);
  // SP has no byte form to push, so the request stops instead of emitting something close to it.
  EXPECT_STOP(TaGen::Push8(R(TaReg::kSP), false), "Malformed instruction.");
}

TEST_F(TaGenTest, TheFrameAndArgumentBlocksAdjustSp) {
  TaTargetSettings& function = Function();
  // A zero adjustment emits no node at all, whereas the P_ADJUST_SP pseudo instruction with 0
  // expands to a NOP.
  TaGen::AdjustSp(0);
  EXPECT_TRUE(sink.nodes.empty());
  // One SP step covers at most 255 bytes, so 300 is taken as 255 + 45 (0x2d). The saved registers
  // then add 4 bytes for ?l0 and 1 for A, and ReleaseFrame gives back 300 + 5 = 305, as 255 + 50
  // (0x32).
  TaGen::ReserveFrame(300);
  TaGen::AddSavedBytes(TaReg::kL0);
  TaGen::AddSavedBytes(TaReg::kA);
  TaGen::OpenArgumentBlock();
  TaGen::Push16(R(TaReg::kX), true);
  TaGen::Push8(R(TaReg::kA), true);
  // The offset is 1 with nothing pushed, so the two bytes of X and the one of A make it 4.
  // CloseArgumentBlock finds the same three bytes in the model and emits ADD SP, #0x3.
  EXPECT_EQ(function.FrameMarkOffset(), 4u);
  TaGen::CloseArgumentBlock();
  TaGen::ReleaseFrame();
  // An 8-bit 255 prints as -1.
  EXPECT_EQ(Texts(), (Lines{"SUB SP, #-0x1", "SUB SP, #0x2d", "PUSHW X", "PUSH A", "ADD SP, #0x3", "ADD SP, #-0x1",
                            "ADD SP, #0x32"}));
  EXPECT_EQ(function.FrameSize(), 300u);
  EXPECT_EQ(function.SavedBytes(), 5u);
  EXPECT_EQ(function.FrameMarkOffset(), 1u) << "the block is gone from the stack model";
  // Node 0 is the whole reservation, so its single record says 300 even though it prints as two
  // SUB lines. Node 3 is the closing of the argument block, after the two pushes.
  EXPECT_EQ(FrameChange(0), 300);
  EXPECT_EQ(FrameChange(3), -3);
  // The mark went with the first close, so a second one searches the model to its end and stops.
  EXPECT_STOP(TaGen::CloseArgumentBlock(), "BeStack - PopToElement - ran out of stack before finding the elem");
}

TEST_F(TaGenTest, TheRoutinesNeedAFunction) {
  // No Function() call precedes these, so there is neither a frame nor a stack model to work on.
  EXPECT_STOP(TaGen::ReserveFrame(2), "TaGen::ReserveFrame: no function is being generated");
  EXPECT_STOP(TaGen::Push8(R(TaReg::kA), true), "no function is being generated");
}

TEST_F(TaGenTest, LibraryCallsAreFarFromFarFunctionsAndInTheLargerCodeModels) {
  const PopsTwo pops, popsData(8);
  TaGen::LibCall(pops);
  // The sink is kept when the function changes, so node 0 remains the near call and the far
  // function's code follows from node 1.
  TaTargetSettings& function = Function({.far = true});
  // The third argument asks for a jump instead of a call. The record of -2 on the node comes from
  // the routine's StackDelta of 2: bytes the routine removes shrink the caller's frame.
  TaGen::LibCallOrJump(pops, {}, true, true, false, true);
  TaGen::LibCall(popsData, Imm8(7), false, false);
  EXPECT_EQ(Texts(), (Lines{"CALL L:?pops_two", "JPF ?pops_two_f", "CALLF ?pops_two_f, DC8 #0x7"}));
  EXPECT_FALSE(sink.At(0).IsVolatile());
  EXPECT_TRUE(sink.At(1).HasOpcode(kLibjumpf));
  EXPECT_TRUE(sink.At(1).IsVolatile());
  EXPECT_EQ(FrameChange(0), 0) << "the short form records nothing";
  EXPECT_EQ(FrameChange(1), -2);
  // The two bytes stand for arguments the caller pushed. With tracking on, the call takes
  // StackDelta's 2 off the model, leaving 0.
  function.Stack().Push(TaTargetSettings::kBytes, 2);
  TaGen::LibCall(pops, false, true);
  EXPECT_EQ(function.Stack().Total(), 0) << "the routine took the caller's two bytes";
  // A run has one code model; a routine's target is made once per flavour.
  TaSetCodeModel(1);
  settings.reset();
  TaTargetSettings::Uninstall();
  // A new routine object is needed because pops already has its targets from model 0. The call
  // becomes node 4, after the tracked call at node 3, and is far although no far function is
  // installed.
  const PopsTwo medium;
  TaGen::LibCall(medium);
  EXPECT_EQ(Line(sink.At(4)), "CALLF ?pops_two") << "the medium library holds far routines under their names";
}

TEST_F(TaGenTest, LibraryJumpsTakeNeitherDataNorTracking) {
  const PopsTwo pops, popsData(8);
  Function();
  // Both refusals come before anything is emitted, which the empty sink at the end confirms.
  EXPECT_STOP(TaGen::LibCallOrJump(popsData, Imm8(1), true, false, false, false), "Libjump with DC operand not handled.");
  EXPECT_STOP(TaGen::LibCallOrJump(pops, {}, true, false, true, false), "Libjump with stack tracking not handled.");
  EXPECT_TRUE(sink.nodes.empty());
}

TEST_F(TaGenTest, EveryLibraryCallFromARamfuncIsReportedAndStillMade) {
  Function({.ramfunc = true});
  // Both output streams are captured and joined, so the check does not depend on which one carries
  // the message.
  const std::string printed = [&] {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // Two different routines give two distinguishable messages, which shows that the report is not
    // limited to the first call.
    TaGen::LibCall(TaLibfun::MoveVreg16(TaReg::kW0, TaReg::kW0 + 2));
    TaGen::LibCall(TaLibfun::MoveVreg16(TaReg::kW0 + 2, TaReg::kW0));
    return testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
  }();
  EXPECT_NE(printed.find("Library call (?mov_w0_w2) from within a __ramfunc function"), std::string::npos) << printed;
  EXPECT_NE(printed.find("Library call (?mov_w2_w0) from within a __ramfunc function"), std::string::npos) << printed;
  EXPECT_EQ(sink.nodes.size(), 2u);
}

TEST_F(TaGenTest, VirtualRegistersAreSavedInlineForSpeedWithTheirCells) {
  // Goal 2 selects speed, which turns the saves into single pushes; the next test takes the
  // default goal and gets ?push_w0 instead.
  Function({.goal = 2});
  TaSaveTransfer records(-1);
  TaGen::SaveOneRegister(TaReg::kE0, records);
  TaGen::SaveOneRegister(TaReg::kB0 + 7, records);
  // Restores must run in the reverse order of the saves, since each pop takes whatever byte is on
  // top.
  TaGen::RestoreOneRegister(TaReg::kB0 + 7, records);
  TaGen::RestoreOneRegister(TaReg::kE0, records);
  EXPECT_EQ(Texts(), (Lines{"PUSH S:?b3", "PUSH S:?b2", "PUSH S:?b1", "PUSH S:?b7", "POP S:?b7", "POP S:?b1",
                            "POP S:?b2", "POP S:?b3"}));
  // Each push and pop moves SP by its byte: a row between two of them must see it.
  ASSERT_EQ(sink.transfers.size(), 8u) << "a record on every push and pop";
  for (uint32_t index = 0; index < 8; ++index) EXPECT_EQ(sink.transfers[index].node, index);
  // The transfer starts at -1 and every pushed byte goes one lower: ?b3 at -2, ?b2 at -3, ?b1 at
  // -4, ?b7 at -5. The pops read the same cells on the way back, so the offset ends at -1 again.
  EXPECT_EQ(sink.transfers[0].Text(), "[?b3->[-2]:8, fsize += 1]");
  EXPECT_EQ(sink.transfers[2].Text(), "[?b1->[-4]:8, fsize += 1]");
  EXPECT_EQ(sink.transfers[3].Text(), "[?b7->[-5]:8, fsize += 1]");
  EXPECT_EQ(sink.transfers[5].Text(), "[[-4]:8->?b1, fsize += -1]");
  EXPECT_EQ(sink.transfers[7].Text(), "[[-2]:8->?b3, fsize += -1]");
  EXPECT_EQ(records.Offset(), -1);
}

TEST_F(TaGenTest, OtherwiseTheLibraryRoutinesSaveAndMachineRegistersComeBackByPops) {
  Function();
  TaSaveTransfer records(-1);
  // Saving handles virtual registers only, while restoring below also accepts machine registers.
  EXPECT_STOP(TaGen::SaveOneRegister(TaReg::kX, records), "`anonymous-namespace'::SaveOneRegister: expected vreg.");
  TaGen::SaveOneRegister(TaReg::kW0, records);
  TaGen::SaveOneRegister(TaReg::kB0, records);
  // Starting at -9, X takes cells -9 and -8, A takes -7, CC -6 and Y -5 and -4, which leaves the
  // offset at -3. SP has nothing to pop and emits no code.
  TaSaveTransfer saved(-9);
  TaGen::RestoreOneRegister(TaReg::kX, saved);
  TaGen::RestoreOneRegister(TaReg::kA, saved);
  TaGen::RestoreOneRegister(TaReg::kCC, saved);
  TaGen::RestoreOneRegister(TaReg::kY, saved);
  TaGen::RestoreOneRegister(TaReg::kSP, saved);
  EXPECT_EQ(Texts(), (Lines{"CALL L:?push_w0", "PUSH S:?b0", "POPW X", "POP A", "POP CC", "POPW Y"}));
  // The library call pushes two bytes at once, so its one record names both cells and a growth of
  // 2.
  EXPECT_EQ(sink.transfers[0].Text(), "[?b1->[-2]:8, ?b0->[-3]:8, fsize += 2]");
  EXPECT_EQ(sink.transfers[2].Text(), "[[-9]:8->XH, [-8]:8->XL, fsize += -2]");
  EXPECT_EQ(sink.transfers[3].Text(), "[[-7]:8->A, fsize += -1]");
  EXPECT_EQ(saved.Offset(), -3);
}

}  // namespace
