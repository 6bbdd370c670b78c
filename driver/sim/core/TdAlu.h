// The executor's arithmetic and logic unit and bit operations, with the STM8 flag rules,
// included by the instruction bodies. At 8 bits the sign is bit 7 and the half carry comes
// out of bit 3; at 16 bits the sign is bit 15 and the half carry comes out of bit 7. Flags
// an operation does not name keep their values. The operation and width are constants
// where a handler calls in, so each handler keeps only its own operation's lines.
#pragma once

#include "driver/sim/core/TdInstr.h"
#include "driver/sim/core/TdState.h"

namespace TdFlags {

// The flag bit `flag` when `on` is not 0.
constexpr uint8_t If(uint32_t on, uint8_t flag) { return on ? flag : 0; }

// Bit `from` of `value` moved to the flag bit `to` (both single bits): a shift.
constexpr uint8_t Move(uint32_t value, uint32_t from, uint8_t to) {
  return static_cast<uint8_t>(from >= to ? (value & from) / (from / to) : (value & from) * (to / from));
}

// Sums and differences are computed 32 bits wide, so the bit above the operand width is
// the carry (borrow) out of it. The bits of a ^ b ^ r are the carries into each bit, which
// gives the half carry; V is the carry out of the sign bit exclusive-or the carry into it.
constexpr uint8_t Add(uint32_t a, uint32_t b, uint32_t r, uint32_t sign, uint32_t halfCarry) {
  return Move((a ^ r) & (b ^ r), sign, TdCc::V) | Move(a ^ b ^ r, halfCarry, TdCc::H) | Move(r, sign << 1, TdCc::C);
}
constexpr uint8_t Subtract(uint32_t a, uint32_t b, uint32_t r, uint32_t sign, uint32_t halfCarry) {
  return Move((a ^ b) & (a ^ r), sign, TdCc::V) | Move(a ^ b ^ r, halfCarry, TdCc::H) | Move(r, sign << 1, TdCc::C);
}

}  // namespace TdFlags

[[gnu::always_inline]] inline uint16_t TdInstr::Alu(bool word, TdAluOp op, uint16_t a16, uint16_t b16,
                                                    bool writeFlags) {
  using namespace TdCc;
  const uint32_t mask = word ? 0xFFFF : 0xFF;
  const uint32_t sign = word ? 0x8000 : 0x80;
  const uint32_t halfCarry = word ? 0x100 : 0x10;  // the carry into the bit above the half
  const uint32_t a = a16 & mask;
  const uint32_t b = b16 & mask;
  const uint8_t cc = state_->CC();
  const uint32_t carryIn = cc & C;
  // `named` are the flags the operation sets from `fresh`; N and Z follow the result unless
  // the operation sets them itself.
  uint8_t named = 0;
  uint8_t fresh = 0;
  bool setNZ = true;
  uint32_t r = 0;

  switch (op) {
  case TdAluOp::AddWithCarry:
  case TdAluOp::Add:
  case TdAluOp::Increment:
    r = a + b + (op == TdAluOp::AddWithCarry ? carryIn : 0);
    fresh = TdFlags::Add(a, b, r, sign, halfCarry);
    named = op == TdAluOp::Increment ? V : V | H | C;
    break;
  case TdAluOp::SubtractWithBorrow:
  case TdAluOp::Subtract:
  case TdAluOp::Compare:
  case TdAluOp::Decrement:
    r = a - b - (op == TdAluOp::SubtractWithBorrow ? carryIn : 0);
    fresh = TdFlags::Subtract(a, b, r, sign, halfCarry);
    // Only the word forms of SUB and SBC set H.
    named = op == TdAluOp::Decrement ? V : op == TdAluOp::Compare || !word ? V | C : V | H | C;
    break;
  case TdAluOp::And: r = a & b; break;
  case TdAluOp::Clear:
    named = N | Z;
    fresh = Z;
    setNZ = false;
    break;
  case TdAluOp::XorSetCarry:
    r = a ^ b;
    named = fresh = C;
    break;
  case TdAluOp::Divide:
    r = b == 0 ? 0 : a / b;
    named = V | H | N | Z | C;
    fresh = TdFlags::If(b == 0, C) | TdFlags::If((r & 0xFFFF) == 0, Z);
    setNZ = false;
    break;
  case TdAluOp::TestLoad:
  case TdAluOp::Test: r = a; break;
  case TdAluOp::Multiply:
    r = (a & 0xFF) * (b & 0xFF);
    named = H | C;
    setNZ = false;
    break;
  case TdAluOp::Negate:
    r = 0 - a;
    named = V | C;
    fresh = TdFlags::If(a != 0, C) | TdFlags::If(a == sign, V);
    break;
  case TdAluOp::Or: r = a | b; break;
  case TdAluOp::RotateLeftCarry:
    r = (a << 1) | carryIn;
    named = C;
    fresh = TdFlags::If(a & sign, C);
    break;
  case TdAluOp::RotateWordLeftA: r = ((a << 8) | b) & 0xFFFF; break;
  case TdAluOp::RotateRightCarry:
    r = (a >> 1) | (carryIn ? sign : 0);
    named = C;
    fresh = TdFlags::If(a & 1, C);
    break;
  case TdAluOp::RotateWordRightA: r = ((b << 8) | (a >> 8)) & 0xFFFF; break;
  case TdAluOp::ShiftLeft:
    r = a << 1;
    named = C;
    fresh = TdFlags::If(a & sign, C);
    break;
  case TdAluOp::ShiftRightArithmetic:
    r = (a >> 1) | (a & sign);
    named = C;
    fresh = TdFlags::If(a & 1, C);
    break;
  case TdAluOp::ShiftRightLogical:
    r = a >> 1;
    named = C;
    fresh = TdFlags::If(a & 1, C);
    break;
  case TdAluOp::Swap: r = word ? ((a << 8) | (a >> 8)) : ((a << 4) | (a >> 4)); break;
  case TdAluOp::Xor: r = a ^ b; break;
  }

  // The product is 16 bits wide whatever the operand width.
  r &= op == TdAluOp::Multiply ? 0xFFFF : mask;
  if (setNZ) {
    named |= N | Z;
    fresh |= TdFlags::Move(r, sign, N) | TdFlags::If(r == 0, Z);
  }
  if (writeFlags)
    state_->SetRegister(TdRegCC, (cc & ~named) | (fresh & named), 8);
  return static_cast<uint16_t>(r);
}

template <Stm8Mnemonic M>
[[gnu::always_inline]] inline uint8_t TdInstr::BitOperation(uint8_t byte, unsigned bit) {
  const uint8_t mask = static_cast<uint8_t>(1u << bit);
  if constexpr (M == Stm8Mnemonic::BSET) {
    return byte | mask;
  } else if constexpr (M == Stm8Mnemonic::BRES) {
    return byte & ~mask;
  } else if constexpr (M == Stm8Mnemonic::BCPL) {
    return byte ^ mask;
  } else if constexpr (M == Stm8Mnemonic::BCCM) {
    return (state_->CC() & TdCc::C) ? (byte | mask) : (byte & ~mask);
  } else if constexpr (M == Stm8Mnemonic::BTJT || M == Stm8Mnemonic::BTJF) {
    // The tested bit goes to C.
    const uint8_t cc = state_->CC();
    state_->SetRegister(TdRegCC, (byte & mask) ? (cc | TdCc::C) : (cc & ~TdCc::C), 8);
    return byte;
  } else {
    return byte;
  }
}
