// The executor's control flow, stack and low-power instructions: relative and absolute
// jumps, bit-test branches, calls and returns, TRAP and IRET, PUSH and POP, HALT, WFI and
// WFE. Stack addresses are the 16-bit SP plus an offset, not wrapped: PUSH with SP = 0
// writes at 0x10000, as the core it models does.
#include "driver/sim/core/TdCoreSeams.h"
#include "driver/sim/core/TdInstr.h"
#include "driver/sim/core/TdState.h"
#include "driver/sim/core/TduSimReadWrite.h"

#include <stdexcept>

namespace {

constexpr uint32_t kTrapVector = 0x8004;
constexpr uint32_t kPcMask = 0xFFFFFF;
constexpr uint32_t kPageMask = 0xFF0000;  // PCE, which 16-bit jumps keep

bool JumpTaken(TdMnemonic mnemonic, uint8_t cc) {
  const bool c = cc & TdCc::C, z = cc & TdCc::Z, n = cc & TdCc::N, v = cc & TdCc::V, h = cc & TdCc::H;
  switch (mnemonic) {
  case TdMnemonic::JRC:
  case TdMnemonic::JRULT: return c;
  case TdMnemonic::JRNC:
  case TdMnemonic::JRUGE: return !c;
  case TdMnemonic::JREQ: return z;
  case TdMnemonic::JRNE: return !z;
  case TdMnemonic::JRMI: return n;
  case TdMnemonic::JRPL: return !n;
  case TdMnemonic::JRV: return v;
  case TdMnemonic::JRNV: return !v;
  case TdMnemonic::JRH: return h;
  case TdMnemonic::JRNH: return !h;
  case TdMnemonic::JRM: return cc & TdCc::I0;
  case TdMnemonic::JRNM: return !(cc & TdCc::I0);
  case TdMnemonic::JRSGE: return n == v;
  case TdMnemonic::JRSLT: return n != v;
  case TdMnemonic::JRSGT: return !z && n == v;
  case TdMnemonic::JRSLE: return z || n != v;
  case TdMnemonic::JRUGT: return !c && !z;
  case TdMnemonic::JRULE: return c || z;
  // The interrupt-line tests are modelled with the line low: JRIL always jumps, JRIH never.
  case TdMnemonic::JRIL: return true;
  case TdMnemonic::JRIH: return false;
  default: return false;
  }
}

int32_t Displacement(uint32_t byte) { return static_cast<int8_t>(byte & 0xFF); }

}  // namespace

void TdInstr::RelativeJump() {
  const uint32_t next = state_->GetPcValue() + opcode_.length;
  const uint32_t target = next + Displacement(opcode_.operand1.address);
  switch (opcode_.mnemonic) {
  case TdMnemonic::JRA:
  case TdMnemonic::JRT: SetPc(target); return;
  case TdMnemonic::JRF: SetPc(next); return;
  default: break;
  }
  // The table's two-digit count: not taken in the tens, taken in the units.
  const uint16_t counts = opcode_.cycles;
  const bool taken = JumpTaken(opcode_.mnemonic, state_->CC());
  SetPc(taken ? target : next);
  opcode_.cycles = taken ? counts % 10 : counts / 10;
}

void TdInstr::Jump(uint64_t stamp) {
  const TdDecodedOperand& operand = opcode_.operand1;
  const uint32_t target =
      operand.kind == TdOperandKind::LongMem ? operand.address : FetchOperand(stamp, false, operand, true);
  SetPc((state_->GetPcValue() & kPageMask) | (target & 0xFFFF));
}

void TdInstr::JumpFar(uint64_t stamp) {
  const TdDecodedOperand& operand = opcode_.operand1;
  SetPc(operand.kind == TdOperandKind::ExtMem ? operand.address : FetchFarPointer(stamp, operand));
}

TdInstr::PcUpdate TdInstr::BitTestBranch(uint64_t stamp) {
  const TdDecodedOperand& operand = opcode_.operand1;
  const uint8_t byte = static_cast<uint8_t>(FetchOperand(stamp, false, operand, false));
  BitOperation(opcode_.mnemonic, byte, operand.immediate);
  const bool set = (byte >> operand.immediate) & 1;
  const uint16_t counts = opcode_.cycles;
  if (set != (opcode_.mnemonic == TdMnemonic::BTJT)) {
    opcode_.cycles = counts / 10;
    return PcUpdate::Advance;
  }
  opcode_.cycles = counts % 10;
  // The length reported to the run loop stays the instruction's own, so that code coverage
  // and the access check of the instruction bytes see the bytes executed.
  branchAdvance_ = opcode_.length + Displacement(operand.displacement);
  return PcUpdate::Branch;
}

void TdInstr::Call(uint64_t stamp) {
  const TdDecodedOperand& operand = opcode_.operand1;
  const uint32_t pc = state_->GetPcValue();
  const uint32_t returnAddress = pc + opcode_.length;
  uint32_t target = 0;
  uint32_t bytes = 2;
  switch (opcode_.mnemonic) {
  case TdMnemonic::CALL: {
    uint32_t low = operand.kind == TdOperandKind::LongMem ? operand.address : FetchOperand(stamp, false, operand, true);
    target = (pc & kPageMask) | (low & 0xFFFF);
    break;
  }
  case TdMnemonic::CALLF:
    target = operand.kind == TdOperandKind::ExtMem ? operand.address : FetchFarPointer(stamp, operand);
    bytes = 3;
    break;
  default:  // CALLR
    target = returnAddress + Displacement(operand.address);
    break;
  }
  const uint16_t sp = static_cast<uint16_t>(state_->SP() - bytes);
  state_->SetRegister(TdRegSP, sp, 16);
  Write(stamp, uint32_t(sp) + 1, 8 * bytes, returnAddress & (bytes == 3 ? kPcMask : 0xFFFF));
  SetPc(target);
}

void TdInstr::Trap(uint64_t stamp) {
  const uint8_t cc = state_->CC();
  state_->SetRegister(TdRegCC, cc | TdCc::I1 | TdCc::I0, 8);
  const uint32_t vector = Read(stamp, kTrapVector, 32);
  const uint16_t sp = static_cast<uint16_t>(state_->SP() - 9);
  state_->SetRegister(TdRegSP, sp, 16);
  const uint32_t frame = sp;
  Write(stamp, frame + 7, 24, (state_->GetPcValue() + opcode_.length) & kPcMask);
  Write(stamp, frame + 5, 16, state_->Y());
  Write(stamp, frame + 3, 16, state_->X());
  Write(stamp, frame + 2, 8, state_->A());
  Write(stamp, frame + 1, 8, cc);
  SetPc(vector & kPcMask);
}

void TdInstr::Return(uint64_t stamp) {
  const uint32_t frame = state_->SP();
  switch (opcode_.mnemonic) {
  case TdMnemonic::RET: {
    const uint32_t low = Read(stamp, frame + 1, 16);
    state_->SetRegister(TdRegSP, frame + 2, 16);
    SetPc((state_->GetPcValue() & kPageMask) | low);
    return;
  }
  case TdMnemonic::RETF: {
    const uint32_t target = Read(stamp, frame + 1, 24);
    state_->SetRegister(TdRegSP, frame + 3, 16);
    SetPc(target);
    return;
  }
  default: break;  // IRET
  }
  TdInterruptApi* interrupts = readWrite_->Interrupts();
  if (!interrupts)
    throw std::logic_error("simulator core: IRET needs the interrupt handler, which was not given");
  state_->SetRegister(TdRegCC, Read(stamp, frame + 1, 8), 8);
  state_->SetRegister(TdRegA, Read(stamp, frame + 2, 8), 8);
  state_->SetRegister(TdRegX, Read(stamp, frame + 3, 16), 16);
  state_->SetRegister(TdRegY, Read(stamp, frame + 5, 16), 16);
  const uint32_t target = Read(stamp, frame + 7, 24);
  state_->SetRegister(TdRegSP, frame + 9, 16);
  SetPc(target);
  interrupts->ReturnFromInterrupt(stamp, true);
}

void TdInstr::StackOperation(uint64_t stamp) {
  const TdDecodedOperand& operand = opcode_.operand1;
  const bool word = opcode_.mnemonic == TdMnemonic::PUSHW || opcode_.mnemonic == TdMnemonic::POPW;
  const uint32_t bytes = word ? 2 : 1;
  if (opcode_.mnemonic == TdMnemonic::PUSH || opcode_.mnemonic == TdMnemonic::PUSHW) {
    const uint16_t value = FetchOperand(stamp, word, operand, false);
    const uint16_t sp = static_cast<uint16_t>(state_->SP() - bytes);
    state_->SetRegister(TdRegSP, sp, 16);
    Write(stamp, uint32_t(sp) + 1, 8 * bytes, value);
    return;
  }
  const uint32_t frame = state_->SP();
  const uint32_t value = Read(stamp, frame + 1, 8 * bytes);
  state_->SetRegister(TdRegSP, frame + bytes, 16);
  StoreOperand(stamp, word, operand, static_cast<uint16_t>(value));
}

void TdInstr::EnterLowPower() {
  // HALT and WFI open interrupts at level 0 (I1 = 1, I0 = 0); WFE leaves CC alone.
  if (opcode_.mnemonic != TdMnemonic::WFE)
    ChangeFlags(TdCc::I0, TdCc::I1);
  lowPower_ = true;
}
