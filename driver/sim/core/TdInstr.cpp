// The executor's frame (decode, low-power check, handler, cycles and PC advance), the
// mnemonic dispatch, and operand fetch and store through the memory access object.
#include "driver/sim/core/TdInstr.h"

#include "driver/sim/core/TdFastAccess.h"
#include "driver/sim/core/TdState.h"
#include "driver/sim/core/TduSimReadWrite.h"

TduSimReadWrite* TdInstr::current_ = nullptr;

int16_t TdInstr::Execute(TduSimReadWrite& readWrite, TdCycleRecord& record) {
  const uint64_t stamp = record.cycles;
  readWrite_ = &readWrite;
  current_ = &readWrite;
  state_ = readWrite.State();
  fastAccess_ = readWrite.ActiveFeatures() == 0;
  opcode_.Decode();

  const TdMnemonic mnemonic = opcode_.mnemonic;
  const bool lowPowerInstruction =
      mnemonic == TdMnemonic::HALT || mnemonic == TdMnemonic::WFE || mnemonic == TdMnemonic::WFI;
  // In low power the instruction at PC is the one that entered it: nothing happens until an
  // interrupt entry moves PC away.
  if (lowPower_ && lowPowerInstruction) {
    record.length = opcode_.length;
    return 0;
  }
  lowPower_ = false;
  if (mnemonic == TdMnemonic::Unknown)
    return -1;

  const PcUpdate update = Dispatch(stamp);
  record.length = opcode_.length;
  record.cycles += opcode_.cycles;
  if (update == PcUpdate::Advance)
    SetPc(state_->GetPcValue() + opcode_.length);
  else if (update == PcUpdate::Branch)
    SetPc(state_->GetPcValue() + branchAdvance_);
  return 0;
}

int16_t TdInstr::Run(TduSimReadWrite& readWrite, TdCycleRecord& record, uint64_t limit, const std::atomic<bool>& stop,
                     uint64_t& executed) {
  readWrite.RefreshActiveFeatures();
  TdState& state = *readWrite.State();
  TdOpCode fetched;
  for (executed = 0; executed < limit && !stop.load(std::memory_order_relaxed); ++executed) {
    TdLocation pc;
    state.GetPcLocation(pc);
    state.FetchInstruction(pc, fetched);
    LoadRecord(fetched);
    if (int16_t result = Execute(readWrite, record); result != 0)
      return result;
  }
  return 0;
}

TdInstr::PcUpdate TdInstr::Dispatch(uint64_t stamp) {
  using M = TdMnemonic;
  using Op = TdAluOp;
  switch (opcode_.mnemonic) {
  case M::ADC: Binary(stamp, Op::AddWithCarry, false); break;
  case M::ADD:
    if (opcode_.operand1.kind == TdOperandKind::SP)
      AddToSp(stamp, Op::Add);
    else
      Binary(stamp, Op::Add, false);
    break;
  case M::ADDW: Binary(stamp, Op::Add, true); break;
  case M::AND: Binary(stamp, Op::And, false); break;
  case M::BCP: Compare(stamp, Op::And, false); break;
  case M::CLR: Unary(stamp, Op::Clear, false, 0); break;
  case M::CLRW: Unary(stamp, Op::Clear, true, 0); break;
  case M::CP: Compare(stamp, Op::Compare, false); break;
  case M::CPW: Compare(stamp, Op::Compare, true); break;
  case M::CPL: Unary(stamp, Op::XorSetCarry, false, 0xFF); break;
  case M::CPLW: Unary(stamp, Op::XorSetCarry, true, 0xFFFF); break;
  case M::DEC: Unary(stamp, Op::Decrement, false, 1); break;
  case M::DECW: Unary(stamp, Op::Decrement, true, 1); break;
  case M::DIV: Divide(stamp, false); break;
  case M::DIVW: Divide(stamp, true); break;
  case M::EXG: Exchange(stamp, false); break;
  case M::EXGW: Exchange(stamp, true); break;
  case M::INC: Unary(stamp, Op::Increment, false, 1); break;
  case M::INCW: Unary(stamp, Op::Increment, true, 1); break;
  case M::LD: Load(stamp, false, false); break;
  case M::LDF: Load(stamp, false, true); break;
  case M::LDW: Load(stamp, true, false); break;
  case M::MOV: StoreOperand(stamp, false, opcode_.operand1, FetchOperand(stamp, false, opcode_.operand2, false)); break;
  case M::MUL: Multiply(stamp); break;
  case M::NEG: Unary(stamp, Op::Negate, false, 0); break;
  case M::NEGW: Unary(stamp, Op::Negate, true, 0); break;
  case M::NOP: break;
  case M::OR: Binary(stamp, Op::Or, false); break;
  case M::RLC: Unary(stamp, Op::RotateLeftCarry, false, 0); break;
  case M::RLCW: Unary(stamp, Op::RotateLeftCarry, true, 0); break;
  case M::RLWA: RotateWord(stamp, Op::RotateWordLeftA); break;
  case M::RRC: Unary(stamp, Op::RotateRightCarry, false, 0); break;
  case M::RRCW: Unary(stamp, Op::RotateRightCarry, true, 0); break;
  case M::RRWA: RotateWord(stamp, Op::RotateWordRightA); break;
  case M::SBC: Binary(stamp, Op::SubtractWithBorrow, false); break;
  case M::SLA:
  case M::SLL: Unary(stamp, Op::ShiftLeft, false, 0); break;
  case M::SLAW:
  case M::SLLW: Unary(stamp, Op::ShiftLeft, true, 0); break;
  case M::SRA: Unary(stamp, Op::ShiftRightArithmetic, false, 0); break;
  case M::SRAW: Unary(stamp, Op::ShiftRightArithmetic, true, 0); break;
  case M::SRL: Unary(stamp, Op::ShiftRightLogical, false, 0); break;
  case M::SRLW: Unary(stamp, Op::ShiftRightLogical, true, 0); break;
  case M::SUB:
    if (opcode_.operand1.kind == TdOperandKind::SP)
      AddToSp(stamp, Op::Subtract);
    else
      Binary(stamp, Op::Subtract, false);
    break;
  case M::SUBW: Binary(stamp, Op::Subtract, true); break;
  case M::SWAP: Unary(stamp, Op::Swap, false, 0); break;
  case M::SWAPW: Unary(stamp, Op::Swap, true, 0); break;
  case M::TNZ: Alu(false, Op::Test, FetchOperand(stamp, false, opcode_.operand1, false), 0, true); break;
  case M::TNZW: Alu(true, Op::Test, FetchOperand(stamp, true, opcode_.operand1, false), 0, true); break;
  case M::XOR: Binary(stamp, Op::Xor, false); break;

  case M::BSET:
  case M::BRES:
  case M::BCPL:
  case M::BCCM: ChangeBit(stamp); break;
  case M::CCF: state_->SetRegister(TdRegCC, state_->CC() ^ TdCc::C, 8); break;
  case M::RCF: ChangeFlags(TdCc::C, 0); break;
  case M::SCF: ChangeFlags(0, TdCc::C); break;
  case M::RVF: ChangeFlags(TdCc::V, 0); break;
  case M::RIM: ChangeFlags(TdCc::I0, TdCc::I1); break;
  case M::SIM: ChangeFlags(0, TdCc::I1 | TdCc::I0); break;

  case M::BTJT:
  case M::BTJF: return BitTestBranch(stamp);
  case M::PUSH:
  case M::PUSHW:
  case M::POP:
  case M::POPW: StackOperation(stamp); break;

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
  case M::JRV: RelativeJump(); return PcUpdate::Set;
  case M::JP: Jump(stamp); return PcUpdate::Set;
  case M::JPF: JumpFar(stamp); return PcUpdate::Set;
  case M::CALL:
  case M::CALLF:
  case M::CALLR: Call(stamp); return PcUpdate::Set;
  case M::TRAP: Trap(stamp); return PcUpdate::Set;
  case M::RET:
  case M::RETF:
  case M::IRET: Return(stamp); return PcUpdate::Set;
  case M::HALT:
  case M::WFE:
  case M::WFI: EnterLowPower(); return PcUpdate::Set;
  case M::Unknown: break;
  }
  return PcUpdate::Advance;
}

uint32_t TdInstr::Read(uint64_t stamp, uint32_t address, uint32_t width) {
  if (fastAccess_)
    return TdFastAccess::Read(*state_, address, width);
  // A failed access still completes the instruction; the access check has reported it.
  uint32_t value = 0;
  readWrite_->ReadMemory(stamp, address, width, value);
  return value;
}

void TdInstr::Write(uint64_t stamp, uint32_t address, uint32_t width, uint32_t value) {
  if (fastAccess_) {
    TdFastAccess::Write(*state_, address, width, value);
    return;
  }
  readWrite_->WriteMemory(stamp, address, width, value);
}

void TdInstr::SetPc(uint32_t value) { state_->SetRegister(TdRegPC, value, 24); }

uint32_t TdInstr::OperandAddress(uint64_t stamp, const TdDecodedOperand& operand) {
  // 32-bit sums without wrapping: X + 0xFFFF with X = 2 addresses 0x10001.
  const uint32_t x = state_->X();
  const uint32_t y = state_->Y();
  switch (operand.kind) {
  case TdOperandKind::ShortMem:
  case TdOperandKind::LongMem:
  case TdOperandKind::ExtMem:
  case TdOperandKind::BitLong:
  case TdOperandKind::BitLongRel: return operand.address;
  case TdOperandKind::IndX: return x;
  case TdOperandKind::IndY: return y;
  case TdOperandKind::ShortOffX:
  case TdOperandKind::LongOffX:
  case TdOperandKind::ExtOffX: return x + operand.address;
  case TdOperandKind::ShortOffY:
  case TdOperandKind::LongOffY:
  case TdOperandKind::ExtOffY: return y + operand.address;
  case TdOperandKind::ShortOffSP: return state_->SP() + operand.address;
  case TdOperandKind::ShortPtr:
  case TdOperandKind::LongPtr: return Read(stamp, operand.address, 16);
  case TdOperandKind::LongPtrE: return Read(stamp, operand.address, 24);
  case TdOperandKind::ShortPtrX:
  case TdOperandKind::LongPtrX: return Read(stamp, operand.address, 16) + x;
  case TdOperandKind::ShortPtrY: return Read(stamp, operand.address, 16) + y;
  case TdOperandKind::LongPtrEX: return Read(stamp, operand.address, 24) + x;
  case TdOperandKind::LongPtrEY: return Read(stamp, operand.address, 24) + y;
  default: return 0;
  }
}

uint16_t TdInstr::FetchOperand(uint64_t stamp, bool word, const TdDecodedOperand& operand, bool addressOnly) {
  const uint32_t width = word ? 16 : 8;
  const TdOperandKind kind = operand.kind;
  if (TdIsRegisterKind(kind))
    return static_cast<uint16_t>(state_->Register(operand.registerIndex, width));
  switch (kind) {
  case TdOperandKind::None:
  case TdOperandKind::Rel: return 0;
  case TdOperandKind::Imm8:
  case TdOperandKind::Imm16: return operand.immediate;
  default: break;
  }
  const bool indirect = kind >= TdOperandKind::IndX && kind <= TdOperandKind::LongPtrEY;
  const uint32_t address = OperandAddress(stamp, operand);
  if (addressOnly && indirect)
    return static_cast<uint16_t>(address);
  return static_cast<uint16_t>(Read(stamp, address, width));
}

uint32_t TdInstr::FetchFarPointer(uint64_t stamp, const TdDecodedOperand& operand) {
  return operand.kind == TdOperandKind::LongPtrE ? Read(stamp, operand.address, 24) : 0;
}

void TdInstr::StoreOperand(uint64_t stamp, bool word, const TdDecodedOperand& operand, uint16_t value) {
  const uint32_t width = word ? 16 : 8;
  const TdOperandKind kind = operand.kind;
  if (TdIsRegisterKind(kind)) {
    state_->SetRegister(operand.registerIndex, value, width);
    return;
  }
  switch (kind) {
  case TdOperandKind::None:
  case TdOperandKind::Imm8:
  case TdOperandKind::Imm16:
  case TdOperandKind::Rel:
  case TdOperandKind::BitLongRel: return;
  default: Write(stamp, OperandAddress(stamp, operand), width, value);
  }
}
