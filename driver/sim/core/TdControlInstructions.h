// The executor's control flow, stack and low-power instructions, included by the
// instruction handlers: relative and absolute jumps, bit-test branches, calls and returns,
// TRAP, PUSH and POP, HALT, WFI and WFE (IRET is in TdControlInstructions.cpp). Stack
// addresses are the 16-bit SP plus an offset, not wrapped: PUSH with SP = 0 writes at
// 0x10000, as the core it models does.
#pragma once

#include "driver/sim/core/TdAlu.h"
#include "driver/sim/core/TdOperands.h"

namespace TdControl {

constexpr uint32_t kTrapVector = 0x8004;
constexpr uint32_t kPcMask = 0xFFFFFF;
constexpr uint32_t kPageMask = 0xFF0000;  // PCE, which 16-bit jumps keep

template <Stm8Mnemonic M>
constexpr bool JumpTaken(uint8_t cc) {
  using Mn = Stm8Mnemonic;
  const bool c = cc & TdCc::C, z = cc & TdCc::Z, n = cc & TdCc::N, v = cc & TdCc::V, h = cc & TdCc::H;
  if constexpr (M == Mn::JRC || M == Mn::JRULT) return c;
  else if constexpr (M == Mn::JRNC || M == Mn::JRUGE) return !c;
  else if constexpr (M == Mn::JREQ) return z;
  else if constexpr (M == Mn::JRNE) return !z;
  else if constexpr (M == Mn::JRMI) return n;
  else if constexpr (M == Mn::JRPL) return !n;
  else if constexpr (M == Mn::JRV) return v;
  else if constexpr (M == Mn::JRNV) return !v;
  else if constexpr (M == Mn::JRH) return h;
  else if constexpr (M == Mn::JRNH) return !h;
  else if constexpr (M == Mn::JRM) return cc & TdCc::I0;
  else if constexpr (M == Mn::JRNM) return !(cc & TdCc::I0);
  else if constexpr (M == Mn::JRSGE) return n == v;
  else if constexpr (M == Mn::JRSLT) return n != v;
  else if constexpr (M == Mn::JRSGT) return !z && n == v;
  else if constexpr (M == Mn::JRSLE) return z || n != v;
  else if constexpr (M == Mn::JRUGT) return !c && !z;
  else if constexpr (M == Mn::JRULE) return c || z;
  // The interrupt-line tests are modelled with the line low: JRIL always jumps, JRIH never.
  else if constexpr (M == Mn::JRIL) return true;
  else return false;
}

constexpr int32_t Displacement(uint32_t byte) { return static_cast<int8_t>(byte & 0xFF); }

}  // namespace TdControl

template <Stm8Mnemonic M, uint16_t Length>
[[gnu::always_inline]] inline void TdInstr::RelativeJump() {
  const uint32_t next = state_->GetPcValue() + Length;
  const uint32_t target = next + TdControl::Displacement(Operand1().address);
  if constexpr (M == Stm8Mnemonic::JRA || M == Stm8Mnemonic::JRT) {
    SetPc(target);
  } else if constexpr (M == Stm8Mnemonic::JRF) {
    SetPc(next);
  } else {
    // The table's two-digit count: not taken in the tens, taken in the units.
    const uint16_t counts = cycles_;
    const bool taken = TdControl::JumpTaken<M>(state_->CC());
    SetPc(taken ? target : next);
    cycles_ = taken ? counts % 10 : counts / 10;
  }
}

template <Stm8OperandKind K1>
[[gnu::always_inline]] inline void TdInstr::Jump() {
  const TdDecodedOperand& operand = Operand1();
  uint32_t target = 0;
  if constexpr (K1 == Stm8OperandKind::LongMem)
    target = operand.address;
  else
    target = Fetch<K1>(false, operand, true);
  SetPc((state_->GetPcValue() & TdControl::kPageMask) | (target & 0xFFFF));
}

template <Stm8OperandKind K1>
[[gnu::always_inline]] inline void TdInstr::JumpFar() {
  if constexpr (K1 == Stm8OperandKind::ExtMem)
    SetPc(Operand1().address);
  else
    SetPc(FetchFarPointer<K1>(Operand1()));
}

template <Stm8Mnemonic M, Stm8OperandKind K1, uint16_t Length>
[[gnu::always_inline]] inline TdInstr::PcUpdate TdInstr::BitTestBranch() {
  const TdDecodedOperand& operand = Operand1();
  const uint8_t byte = static_cast<uint8_t>(Fetch<K1>(false, operand));
  BitOperation<M>(byte, operand.immediate);
  const bool set = (byte >> operand.immediate) & 1;
  const uint16_t counts = cycles_;
  if (set != (M == Stm8Mnemonic::BTJT)) {
    cycles_ = counts / 10;
    return PcUpdate::Advance;
  }
  cycles_ = counts % 10;
  // The length reported to the run loop stays the instruction's own, so that code coverage
  // and the access check of the instruction bytes see the bytes executed.
  branchAdvance_ = Length + TdControl::Displacement(operand.displacement);
  return PcUpdate::Branch;
}

template <Stm8Mnemonic M, Stm8OperandKind K1, uint16_t Length>
[[gnu::always_inline]] inline void TdInstr::Call() {
  const TdDecodedOperand& operand = Operand1();
  const uint32_t pc = state_->GetPcValue();
  const uint32_t returnAddress = pc + Length;
  uint32_t target = 0;
  uint32_t bytes = 2;
  if constexpr (M == Stm8Mnemonic::CALL) {
    uint32_t low = 0;
    if constexpr (K1 == Stm8OperandKind::LongMem)
      low = operand.address;
    else
      low = Fetch<K1>(false, operand, true);
    target = (pc & TdControl::kPageMask) | (low & 0xFFFF);
  } else if constexpr (M == Stm8Mnemonic::CALLF) {
    if constexpr (K1 == Stm8OperandKind::ExtMem)
      target = operand.address;
    else
      target = FetchFarPointer<K1>(operand);
    bytes = 3;
  } else {  // CALLR
    target = returnAddress + TdControl::Displacement(operand.address);
  }
  const uint16_t sp = static_cast<uint16_t>(state_->SP() - bytes);
  state_->SetRegister(TdRegSP, sp, 16);
  Write(uint32_t(sp) + 1, 8 * bytes, returnAddress & (bytes == 3 ? TdControl::kPcMask : 0xFFFF));
  SetPc(target);
}

template <uint16_t Length>
inline void TdInstr::Trap() {
  const uint8_t cc = state_->CC();
  state_->SetRegister(TdRegCC, cc | TdCc::I1 | TdCc::I0, 8);
  const uint32_t vector = Read(TdControl::kTrapVector, 32);
  const uint16_t sp = static_cast<uint16_t>(state_->SP() - 9);
  state_->SetRegister(TdRegSP, sp, 16);
  const uint32_t frame = sp;
  Write(frame + 7, 24, (state_->GetPcValue() + Length) & TdControl::kPcMask);
  Write(frame + 5, 16, state_->Y());
  Write(frame + 3, 16, state_->X());
  Write(frame + 2, 8, state_->A());
  Write(frame + 1, 8, cc);
  SetPc(vector & TdControl::kPcMask);
}

template <Stm8Mnemonic M>
[[gnu::always_inline]] inline void TdInstr::Return() {
  const uint32_t frame = state_->SP();
  if constexpr (M == Stm8Mnemonic::RET) {
    const uint32_t low = Read(frame + 1, 16);
    state_->SetRegister(TdRegSP, frame + 2, 16);
    SetPc((state_->GetPcValue() & TdControl::kPageMask) | low);
  } else if constexpr (M == Stm8Mnemonic::RETF) {
    const uint32_t target = Read(frame + 1, 24);
    state_->SetRegister(TdRegSP, frame + 3, 16);
    SetPc(target);
  } else {
    ReturnFromInterrupt();
  }
}

template <Stm8Mnemonic M, Stm8OperandKind K1>
[[gnu::always_inline]] inline void TdInstr::StackOperation() {
  const TdDecodedOperand& operand = Operand1();
  constexpr bool word = M == Stm8Mnemonic::PUSHW || M == Stm8Mnemonic::POPW;
  constexpr uint32_t bytes = word ? 2 : 1;
  if constexpr (M == Stm8Mnemonic::PUSH || M == Stm8Mnemonic::PUSHW) {
    const uint16_t value = Fetch<K1>(word, operand);
    const uint16_t sp = static_cast<uint16_t>(state_->SP() - bytes);
    state_->SetRegister(TdRegSP, sp, 16);
    Write(uint32_t(sp) + 1, 8 * bytes, value);
  } else {
    const uint32_t frame = state_->SP();
    const uint32_t value = Read(frame + 1, 8 * bytes);
    state_->SetRegister(TdRegSP, frame + bytes, 16);
    Store<K1>(word, operand, static_cast<uint16_t>(value));
  }
}

template <Stm8Mnemonic M>
inline void TdInstr::EnterLowPower() {
  // HALT and WFI open interrupts at level 0 (I1 = 1, I0 = 0); WFE leaves CC alone.
  if constexpr (M != Stm8Mnemonic::WFE)
    ChangeFlags(TdCc::I0, TdCc::I1);
  lowPower_ = true;
}
