// The instruction handlers: one per row of isa/Stm8Instructions.def (mnemonic, operand kinds,
// length and cycles), generated from the table in its row order, each the executor's
// frame around its instruction's body with every constant folded in.
#include "driver/sim/core/TdControlInstructions.h"
#include "driver/sim/core/TdDataInstructions.h"

#include <cassert>
#include <iterator>

namespace {

// Dispatch sends these mnemonics to RelativeJump, and ChoosesCycles builds on the same list. A new
// jump mnemonic left out of it matches no branch in Dispatch and stops the build there. CALLR is
// absent because it goes through Call.
constexpr bool IsRelativeJump(Stm8Mnemonic m) {
  using M = Stm8Mnemonic;
  switch (m) {
  case M::JRA:
  case M::JRC:
  case M::JREQ:
  case M::JRF:
  case M::JRH:
  case M::JRIH:
  case M::JRIL:
  case M::JRM:
  case M::JRMI:
  case M::JRNC:
  case M::JRNE:
  case M::JRNH:
  case M::JRNM:
  case M::JRNV:
  case M::JRPL:
  case M::JRSGE:
  case M::JRSGT:
  case M::JRSLE:
  case M::JRSLT:
  case M::JRT:
  case M::JRUGE:
  case M::JRUGT:
  case M::JRULE:
  case M::JRULT:
  case M::JRV: return true;
  default: return false;
  }
}

// The conditional relative jumps and the bit-test branches, whose table count holds one
// count for not taken (tens) and one for taken (units).
constexpr bool ChoosesCycles(Stm8Mnemonic m) {
  using M = Stm8Mnemonic;
  // JRA, JRT and JRF have a fixed outcome, so their table count is added as it stands. For the
  // others a count of 12 means 1 cycle when not taken and 2 when taken.
  return (IsRelativeJump(m) && m != M::JRA && m != M::JRT && m != M::JRF) || m == M::BTJT || m == M::BTJF;
}

}  // namespace

template <Stm8Mnemonic M, Stm8OperandKind K1, Stm8OperandKind K2, uint16_t Length, uint16_t Cycles>
void TdInstr::Form(TdInstr& self, const TdDecodedInstr& instruction) {
  // In low power the instruction at PC is the one that entered it: nothing happens until an
  // interrupt entry moves PC away. Any other instruction finds the core awake (WakeFor).
  if constexpr (M == Stm8Mnemonic::HALT || M == Stm8Mnemonic::WFE || M == Stm8Mnemonic::WFI) {
    // Neither PC nor the cycle count moves, so a sleeping core can be executed repeatedly without
    // adding time to the record. The length is still written because the run loop passes it to the
    // observer after each instruction.
    if (self.lowPower_) {
      self.record_->length = Length;
      return;
    }
  }
  // Operand1 and Operand2 read through this pointer, so it has to be set before Dispatch.
  self.instruction_ = &instruction;
  // Conditional branches choose one of the table's two counts.
  constexpr bool chooses = ChoosesCycles(M);
  if constexpr (chooses)
    self.cycles_ = Cycles;
  // The body runs before the frame touches cycles or PC, so ordered memory accesses carry the
  // cycle count from before this instruction's cost is added, and the body starts with PC on the
  // instruction's own address.
  const PcUpdate update = self.Dispatch<M, K1, K2, Length>();
  self.record_->length = Length;
  // Only a choosing branch sets cycles_; for any other instruction it may still hold an earlier
  // branch's count, so the constant is added instead.
  self.record_->cycles += chooses ? self.cycles_ : Cycles;
  // A 2-byte instruction at 0x8000 advances to 0x8002. A taken 5-byte bit-test branch there with
  // displacement -3 has an advance of 2 and also lands on 0x8002. With Set the body has already
  // settled PC, and adding the length would skip code.
  if (update == PcUpdate::Advance)
    self.SetPc(self.state_->GetPcValue() + Length);
  else if (update == PcUpdate::Branch)
    self.SetPc(self.state_->GetPcValue() + self.branchAdvance_);
}


// The chain is resolved at compile time and the unselected branches are not instantiated, so a
// handler contains one body and each body template is built only for the operand kinds its table
// rows use.
template <Stm8Mnemonic M, Stm8OperandKind K1, Stm8OperandKind K2, uint16_t Length>
[[gnu::always_inline]] inline TdInstr::PcUpdate TdInstr::Dispatch() {
  using Mn = Stm8Mnemonic;
  using Op = TdAluOp;
  // ADD and SUB on SP take AddToSp, so their tests must stand before the general ADD and SUB
  // tests, which would otherwise catch them.
  constexpr bool toSp = K1 == Stm8OperandKind::SP;
  // The bool arguments select 16 bits over 8, except LDF's second one, which is alwaysFlags.
  // Unary's last argument is the operation's second input: CPL passes 0xFF, so 0x5A becomes 0xA5.
  // TNZ and TNZW call Alu directly and drop the result, so only flags can change.
  if constexpr (M == Mn::ADC) Binary<K1, K2>(Op::AddWithCarry, false);
  else if constexpr (M == Mn::ADD && toSp) AddToSp<K1, K2>(Op::Add);
  else if constexpr (M == Mn::ADD) Binary<K1, K2>(Op::Add, false);
  else if constexpr (M == Mn::ADDW) Binary<K1, K2>(Op::Add, true);
  else if constexpr (M == Mn::AND) Binary<K1, K2>(Op::And, false);
  else if constexpr (M == Mn::BCP) Compare<K1, K2>(Op::And, false);
  else if constexpr (M == Mn::CLR) Unary<K1>(Op::Clear, false, 0);
  else if constexpr (M == Mn::CLRW) Unary<K1>(Op::Clear, true, 0);
  else if constexpr (M == Mn::CP) Compare<K1, K2>(Op::Compare, false);
  else if constexpr (M == Mn::CPW) Compare<K1, K2>(Op::Compare, true);
  else if constexpr (M == Mn::CPL) Unary<K1>(Op::XorSetCarry, false, 0xFF);
  else if constexpr (M == Mn::CPLW) Unary<K1>(Op::XorSetCarry, true, 0xFFFF);
  else if constexpr (M == Mn::DEC) Unary<K1>(Op::Decrement, false, 1);
  else if constexpr (M == Mn::DECW) Unary<K1>(Op::Decrement, true, 1);
  else if constexpr (M == Mn::DIV) Divide<K1, K2>(false);
  else if constexpr (M == Mn::DIVW) Divide<K1, K2>(true);
  else if constexpr (M == Mn::EXG) Exchange<K1, K2>(false);
  else if constexpr (M == Mn::EXGW) Exchange<K1, K2>(true);
  else if constexpr (M == Mn::INC) Unary<K1>(Op::Increment, false, 1);
  else if constexpr (M == Mn::INCW) Unary<K1>(Op::Increment, true, 1);
  else if constexpr (M == Mn::LD) Load<K1, K2>(false, false);
  else if constexpr (M == Mn::LDF) Load<K1, K2>(false, true);
  else if constexpr (M == Mn::LDW) Load<K1, K2>(true, false);
  else if constexpr (M == Mn::MOV) Store<K1>(false, Operand1(), Fetch<K2>(false, Operand2()));
  else if constexpr (M == Mn::MUL) Multiply<K1, K2>();
  else if constexpr (M == Mn::NEG) Unary<K1>(Op::Negate, false, 0);
  else if constexpr (M == Mn::NEGW) Unary<K1>(Op::Negate, true, 0);
  else if constexpr (M == Mn::NOP) {}
  else if constexpr (M == Mn::OR) Binary<K1, K2>(Op::Or, false);
  else if constexpr (M == Mn::RLC) Unary<K1>(Op::RotateLeftCarry, false, 0);
  else if constexpr (M == Mn::RLCW) Unary<K1>(Op::RotateLeftCarry, true, 0);
  else if constexpr (M == Mn::RLWA) RotateWord<K1>(Op::RotateWordLeftA);
  else if constexpr (M == Mn::RRC) Unary<K1>(Op::RotateRightCarry, false, 0);
  else if constexpr (M == Mn::RRCW) Unary<K1>(Op::RotateRightCarry, true, 0);
  else if constexpr (M == Mn::RRWA) RotateWord<K1>(Op::RotateWordRightA);
  else if constexpr (M == Mn::SBC) Binary<K1, K2>(Op::SubtractWithBorrow, false);
  else if constexpr (M == Mn::SLA || M == Mn::SLL) Unary<K1>(Op::ShiftLeft, false, 0);
  else if constexpr (M == Mn::SLAW || M == Mn::SLLW) Unary<K1>(Op::ShiftLeft, true, 0);
  else if constexpr (M == Mn::SRA) Unary<K1>(Op::ShiftRightArithmetic, false, 0);
  else if constexpr (M == Mn::SRAW) Unary<K1>(Op::ShiftRightArithmetic, true, 0);
  else if constexpr (M == Mn::SRL) Unary<K1>(Op::ShiftRightLogical, false, 0);
  else if constexpr (M == Mn::SRLW) Unary<K1>(Op::ShiftRightLogical, true, 0);
  else if constexpr (M == Mn::SUB && toSp) AddToSp<K1, K2>(Op::Subtract);
  else if constexpr (M == Mn::SUB) Binary<K1, K2>(Op::Subtract, false);
  else if constexpr (M == Mn::SUBW) Binary<K1, K2>(Op::Subtract, true);
  else if constexpr (M == Mn::SWAP) Unary<K1>(Op::Swap, false, 0);
  else if constexpr (M == Mn::SWAPW) Unary<K1>(Op::Swap, true, 0);
  else if constexpr (M == Mn::TNZ) Alu(false, Op::Test, Fetch<K1>(false, Operand1()), 0, true);
  else if constexpr (M == Mn::TNZW) Alu(true, Op::Test, Fetch<K1>(true, Operand1()), 0, true);
  else if constexpr (M == Mn::XOR) Binary<K1, K2>(Op::Xor, false);
  else if constexpr (M == Mn::BSET || M == Mn::BRES || M == Mn::BCPL || M == Mn::BCCM) ChangeBit<M, K1>();
  else if constexpr (M == Mn::CCF) state_->SetRegister(TdRegCC, state_->CC() ^ TdCc::C, 8);
  else if constexpr (M == Mn::RCF) ChangeFlags(TdCc::C, 0);
  else if constexpr (M == Mn::SCF) ChangeFlags(0, TdCc::C);
  else if constexpr (M == Mn::RVF) ChangeFlags(TdCc::V, 0);
  else if constexpr (M == Mn::RIM) ChangeFlags(TdCc::I0, TdCc::I1);
  else if constexpr (M == Mn::SIM) ChangeFlags(0, TdCc::I1 | TdCc::I0);
  else if constexpr (M == Mn::BTJT || M == Mn::BTJF) return BitTestBranch<M, K1, Length>();
  else if constexpr (M == Mn::PUSH || M == Mn::PUSHW || M == Mn::POP || M == Mn::POPW) StackOperation<M, K1>();
  else if constexpr (IsRelativeJump(M)) {
    // Set is returned whether or not the jump is taken, so RelativeJump must also move PC past the
    // instruction itself when the condition fails; Length is passed for that.
    RelativeJump<M, Length>();
    return PcUpdate::Set;
  } else if constexpr (M == Mn::JP) {
    Jump<K1>();
    return PcUpdate::Set;
  } else if constexpr (M == Mn::JPF) {
    JumpFar<K1>();
    return PcUpdate::Set;
  } else if constexpr (M == Mn::CALL || M == Mn::CALLF || M == Mn::CALLR) {
    // PC still stands on the call here, so the return address needs Length: a 3-byte CALL at
    // 0x8000 returns to 0x8003.
    Call<M, K1, Length>();
    return PcUpdate::Set;
  } else if constexpr (M == Mn::TRAP) {
    Trap<Length>();
    return PcUpdate::Set;
  } else if constexpr (M == Mn::RET || M == Mn::RETF || M == Mn::IRET) {
    Return<M>();
    return PcUpdate::Set;
  } else if constexpr (M == Mn::HALT || M == Mn::WFE || M == Mn::WFI) {
    // Set keeps the frame from advancing PC. The next execution must find this same instruction,
    // since any other one clears the low-power flag in WakeFor.
    EnterLowPower<M>();
    return PcUpdate::Set;
  } else {
    // NOP was matched above, so this condition is false for every mnemonic that gets here, and a
    // table row without a body fails to compile.
    static_assert(M == Mn::NOP, "a mnemonic of the decode table has no body");
  }
  return PcUpdate::Advance;
}

namespace {

// Parallel to the decode rows.
constexpr TdFormHandler kHandlers[] = {
#define STM8_INSTRUCTION(prefix, opcode, mnemonic, kind1, kind2, length, cycles) \
  &TdInstr::Form<Stm8Mnemonic::mnemonic, Stm8OperandKind::kind1, Stm8OperandKind::kind2, length, cycles>,
#include "isa/Stm8Instructions.def"
};

}  // namespace

// The row must point into kStm8Instructions, because its position there selects the handler. A
// null row gives a null handler, which ExecuteDecoded answers with -1.
TdFormHandler TdHandlerForRow(const Stm8Instruction* row) {
  if (!row)
    return nullptr;
  const size_t index = static_cast<size_t>(row - kStm8Instructions);
  // The cast turns a negative distance into a huge index, so this one bound covers both ends of
  // the table.
  assert(index < std::size(kHandlers) && "a row outside the decode table");
  return kHandlers[index];
}
