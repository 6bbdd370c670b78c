// Register use, flags, memory access, side effects and control flow of the instruction
// classes, as the tracker and the graph passes ask them.
#include "compiler_core/stm8/model/TaInstr.h"

#include "compiler_core/lowlevel/EbkLabel.h"
#include "compiler_core/stm8/model/TaCondition.h"
#include "compiler_core/stm8/model/TaReg.h"
#include "tests/compiler_core/stm8/model/TaModelFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Instr = std::unique_ptr<TaInstr>;
// These operands are shared by the tests below. The expected register lists write the member
// number of A as a plain 0, so a row that uses A shows 0 and not a name.
const TaOp kA = Reg(TaReg::kA), kX = Reg(TaReg::kX), kSp = Reg(TaReg::kSP);
constexpr uint32_t C = TaReg::kFlagC, Z = TaReg::kFlagZ, N = TaReg::kFlagN, H = TaReg::kFlagH, V = TaReg::kFlagV;

// Copies the set into a vector in the set's own iteration order, and an empty set gives an empty
// vector. The comparison is element by element, so an expected list must name its members in that
// order: {0, C, Z} passes where {C, 0, Z} would fail.
std::vector<uint32_t> Members(const SmallBitSet& set) {
  std::vector<uint32_t> members;
  for (uint32_t member : set) members.push_back(member);
  return members;
}

// The row holds a plain pointer because the table is const and a unique_ptr could not be moved out
// of it. Ownership passes to the loop, which deletes the instruction, so a row can be consumed
// only once.
struct UseCase {
  const char* text;
  TaInstr* instruction;
  std::vector<uint32_t> used, defined;
};

// Registers and flags are members of the same sets. A register that only forms an address counts
// as used, even in a store: LD (X),A uses both 0 and X and defines just Z and N. A compare such as
// CP A,#4 defines flags but not A.
TEST(TaInstrFlow, RegisterUse) {
  EbkLabel label(0);
  // The operand refers to the label by address, so the label is declared ahead of the instructions
  // that jump to it and outlives them.
  const TaOp target = Ind(TaOp::LabelImm(16, &label, 0));
  // The rows pair forms that are easy to confuse. ADD SP,#4 leaves the flags alone while ADD A,#4
  // sets five of them, and LD A,XL sets none while LD A,(X) sets Z and N. Virtual registers
  // overlap by byte: S:?b0 is member 13, a word read there uses 13 and 14, and a byte written to
  // S:?w0 defines only 13.
  const UseCase cases[] = {
      {"ADD SP,#4", TaInstr::Create(kAdd, kSp, TaOp::MakeImm(8, 4)), {TaReg::kSP}, {TaReg::kSP}},
      {"ADD A,#4", TaInstr::Create(kAdd, kA, TaOp::MakeImm(8, 4)), {0}, {0, C, Z, N, H, V}},
      {"SUB A,#4", TaInstr::Create(kSub, kA, TaOp::MakeImm(8, 4)), {0}, {0, C, Z, N, V}},
      {"ADC A,(X)", TaInstr::Create(kAdc, kA, Ind(kX)), {0, C, TaReg::kX}, {0, C, Z, N, H, V}},
      {"CP A,#4", TaInstr::Create(kCp, kA, TaOp::MakeImm(8, 4)), {0}, {C, Z, N, V}},
      {"LD A,XL", TaInstr::Create(kLd, kA, Reg(TaReg::kXL)), {TaReg::kXL}, {0}},
      {"LD A,(X)", TaInstr::Create(kLd, kA, Ind(kX)), {TaReg::kX}, {0, Z, N}},
      {"LD (X),A", TaInstr::Create(kLd, Ind(kX), kA), {0, TaReg::kX}, {Z, N}},
      {"MOV d8,#k8", TaInstr::Create(kMov, Direct(8, 1), TaOp::MakeImm(8, 1)), {}, {}},
      {"EXG A,XL", TaInstr::Create(kExg, kA, Reg(TaReg::kXL)), {0, TaReg::kXL}, {0, TaReg::kXL}},
      {"BCP A,(X)", TaInstr::Create(kBcp, kA, Ind(kX)), {0, TaReg::kX}, {Z, N}},
      {"TNZ (X)", TaInstr::Create(kTnz, Ind(kX)), {TaReg::kX}, {Z, N}},
      {"CLR A", TaInstr::Create(kClr, kA), {}, {0, Z, N}},
      {"NEG A", TaInstr::Create(kNeg, kA), {0}, {0, C, Z, N, V}},
      {"INC A", TaInstr::Create(kInc, kA), {0}, {0, Z, N, V}},
      {"RLC A", TaInstr::Create(kRlc, kA), {0, C, V}, {0, C, Z, N, V}},
      {"SRL A", TaInstr::Create(kSrl, kA), {0}, {0, C, Z, N}},
      {"RLWA X,A", TaInstr::Create(kRlwa, kX, kA), {0, TaReg::kX}, {0, Z, N, TaReg::kX}},
      {"MUL X,A", TaInstr::Create(kMul, kX, kA), {0, TaReg::kXL}, {C, H, TaReg::kX}},
      {"DIV X,A", TaInstr::Create(kDiv, kX, kA), {0, TaReg::kX}, {0, C, Z, N, H, V, TaReg::kX}},
      {"BSET S:?b0,#1", TaInstr::Create(kBset, TaOp::MakeVirtualRegister(13), TaOp::MakeImm(8, 1)), {13}, {13}},
      // Another width than the register's own: the bytes at its address, high byte first.
      {"LDW X,S:?b0", TaInstr::Create(kLdw, kX, TaOp::MakeVirtualRegister(13)), {13, 14}, {Z, N, TaReg::kX}},
      {"LD S:?w0,A", TaInstr::Create(kLd, TaOp::MakeVirtualRegister(TaReg::kW0), kA), {0}, {Z, N, 13}},
      {"INC S:?e0", TaInstr::Create(kInc, TaOp::MakeVirtualRegister(TaReg::kE0)), {14}, {Z, N, V, 14}},
      {"BCCM d8,#1", TaInstr::Create(kBccm, Direct(8, 1), TaOp::MakeImm(8, 1)), {C}, {}},
      {"PUSH A", TaInstr::Create(kPush, kA), {0, TaReg::kSP}, {TaReg::kSP}},
      {"POPW X", TaInstr::Create(kPopw, kX), {TaReg::kSP}, {TaReg::kSP, TaReg::kX}},
      {"CCF", TaInstr::Create(kCcf), {C}, {C}},
      {"SIM", TaInstr::Create(kSim), {}, {TaReg::kFlagI0, TaReg::kFlagI1}},
      {"TRAP", TaInstr::Create(kTrap), {TaReg::kSP}, {TaReg::kFlagI0, TaReg::kFlagI1}},
      {"WFE", TaInstr::Create(kWfe), {TaReg::kFlagI0, TaReg::kFlagI1}, {}},
      {"IRET", TaInstr::Create(kIret), {TaReg::kSP}, {TaReg::kCC}},
      {"JRT", TaInstr::CreateBranch(kJrcc, TaCondition::kT, target), {}, {}},
      {"JRSGT", TaInstr::CreateBranch(kJrcc, TaCondition::kSgt, target), {Z, N, V}, {}},
      {"JRUGT", TaInstr::CreateBranch(kJrcc, TaCondition::kUgt, target), {C, Z}, {}},
      {"JRM", TaInstr::CreateBranch(kJrcc, TaCondition::kM, target), {TaReg::kFlagI0, TaReg::kFlagI1}, {}},
      {"BTJT (d8),#1", TaInstr::Create(kBtjt, Direct(8, 1), TaOp::MakeImm(8, 1), target), {}, {C}},
      {"JP (X)", TaInstr::Create(kJp, Ind(kX)), {TaReg::kX}, {}},
  };
  for (const UseCase& c : cases) {
    // Takes over the row's pointer, which is deleted at the end of this pass.
    const Instr instruction(c.instruction);
    // New sets for each row, so members reported for an earlier instruction cannot slip into this
    // comparison.
    SmallBitSet used, defined;
    // The return value is part of the contract: every row here has to be answered with true as
    // well as with the right sets. The row text is printed on failure because the loop hides which
    // instruction was asked.
    EXPECT_TRUE(instruction->UseDef(used, defined)) << c.text;
    EXPECT_EQ(Members(used), c.used) << c.text;
    EXPECT_EQ(Members(defined), c.defined) << c.text;
  }
  SmallBitSet used, defined;
  const Instr call(TaInstr::CreateCall(kCall, target, {}, {}));
  // Set before the query, since it changes the answer: a call known to take no stack parameters
  // does not report SP as used. The flags still count as overwritten, through the single member
  // kCC.
  call->SetNoStackParams(true);
  call->UseDef(used, defined);
  EXPECT_FALSE(used.Contains(TaReg::kSP));
  EXPECT_TRUE(defined.Contains(TaReg::kCC));
}

// A side effect can come from the instruction class, from the instruction's volatile bit or from a
// volatile operand. The memory queries are separate and distinguish reading from writing.
TEST(TaInstrFlow, SideEffectsAndMemory) {
  const Instr nop(TaInstr::Create(kNop)), rcf(TaInstr::Create(kRcf)), rim(TaInstr::Create(kRim));
  // Asked before and after the bit is set, which shows that the volatile bit alone turns a NOP
  // into an instruction with a side effect.
  EXPECT_FALSE(nop->HasSideEffect());
  nop->SetVolatile(true);
  EXPECT_TRUE(nop->HasSideEffect());
  rcf->SetVolatile(true);
  EXPECT_FALSE(rcf->HasSideEffect()) << "the flag instructions do not ask the volatile bit";
  EXPECT_TRUE(rim->HasSideEffect());
  // The last argument of MakeInd marks the access as volatile. The instruction's own bit is never
  // set here, so the answer has to come from the operand.
  const Instr load(TaInstr::Create(kLd, kA, TaOp::MakeInd(0, kX, true)));
  EXPECT_TRUE(load->HasSideEffect()) << "a volatile operand";
  // Same operand, opposite directions: TNZ only reads the byte at (X), while CLR overwrites it
  // without reading it first.
  const Instr tnz(TaInstr::Create(kTnz, Ind(kX))), clr(TaInstr::Create(kClr, Ind(kX)));
  EXPECT_TRUE(tnz->ReadsMemory());
  EXPECT_FALSE(tnz->WritesMemory());
  EXPECT_FALSE(clr->ReadsMemory());
  EXPECT_TRUE(clr->WritesMemory());
  const Instr exg(TaInstr::Create(kExg, kA, Direct(8, 1)));
  EXPECT_TRUE(exg->ReadsMemory() && exg->WritesMemory());
  // A store that also reads: the destination address is fetched from the pointer at 0x40 before A
  // is written through it.
  const Instr pointer(TaInstr::Create(kLd, Ind(Direct(8, 0x40, 16)), kA));
  EXPECT_TRUE(pointer->ReadsMemory()) << "the pointer is read";
  // A virtual register is tracked as a register, so storing to it is no memory write. The register
  // use table reports such a store as a definition of the member instead.
  EXPECT_FALSE(Instr(TaInstr::Create(kLd, TaOp::MakeVirtualRegister(13), kA))->WritesMemory());
  // The stack counts as memory here, although neither instruction has a memory operand: PUSH
  // writes it and POP reads it.
  const Instr push(TaInstr::Create(kPush, kA)), pop(TaInstr::Create(kPop, kA));
  EXPECT_TRUE(push->WritesMemory() && !push->ReadsMemory());
  EXPECT_TRUE(pop->ReadsMemory() && !pop->WritesMemory());
  EXPECT_TRUE(Instr(TaInstr::Create(kDiv, kX, kA))->NeedsDivWorkaround());
  EXPECT_FALSE(Instr(TaInstr::Create(kNop))->NeedsDivWorkaround());
}

TEST(TaInstrFlow, ControlFlow) {
  EbkLabel label(0);
  const TaOp target = Ind(TaOp::LabelImm(16, &label, 0));
  // The factory decides the role of the opcode. A JP made by CreateCall is a call that does not
  // come back: it leaves the function, ends the flow and still answers IsCall.
  const Instr jump(TaInstr::CreateCall(kJp, target, {}, {}));
  EXPECT_FALSE(jump->FallsThrough());
  EXPECT_TRUE(jump->MayExitFunction());
  EXPECT_TRUE(jump->EndsFlowHere(nullptr, false));
  EXPECT_TRUE(jump->IsCall());
  // The same JP made by CreateCrossCall also does not fall through, yet it is not an ordinary
  // call. Code that treats the two alike would cut the flow at a shared subroutine.
  const Instr cross(TaInstr::CreateCrossCall(kJp, target));
  EXPECT_FALSE(cross->FallsThrough());
  EXPECT_FALSE(cross->EndsFlowHere(nullptr, false)) << "a shared subroutine does not end the flow";
  EXPECT_FALSE(cross->IsCall());
  EXPECT_TRUE(cross->IsCrossCall());
  const Instr crossCall(TaInstr::CreateCrossCall(kCall, target));
  EXPECT_TRUE(crossCall->HasSideEffect() && crossCall->NeedsDivWorkaround());
  const Instr call(TaInstr::CreateCall(kCall, target, {}, {}));
  EXPECT_TRUE(call->FallsThrough());
  // The answer changes on the same object: a call falls through until it is marked as not
  // returning.
  call->SetNoReturn(true);
  EXPECT_FALSE(call->FallsThrough());
  // The condition kT always holds, so this conditional opcode has to behave as a plain jump with a
  // single successor.
  const Instr jrt(TaInstr::CreateBranch(kJrcc, TaCondition::kT, target));
  EXPECT_FALSE(jrt->FallsThrough());
  EXPECT_TRUE(jrt->IsUnconditionalJump());
  EXPECT_EQ(jrt->BranchFlowCount(), 1);
  EXPECT_FALSE(jrt->HasSideEffect()) << "branches answer the graph's query with false";
  const Instr ret(TaInstr::Create(kRet));
  EXPECT_TRUE(ret->EndsFlowHere(nullptr, true) && ret->MayExitFunction() && !ret->FallsThrough());
  // BTJT comes from the general Create and not from CreateBranch, but it must still be recognised
  // as a conditional branch.
  EXPECT_TRUE(Instr(TaInstr::Create(kBtjt, Direct(8, 1), TaOp::MakeImm(8, 1), target))->IsConditionalBranch());
  EXPECT_FALSE(Instr(TaInstr::Create(kNop))->IsBranch());
}

}  // namespace
