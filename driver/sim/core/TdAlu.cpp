// The executor's arithmetic and logic unit and bit operations, with the STM8 flag rules.
// At 8 bits the sign is bit 7 and the half carry comes out of bit 3; at 16 bits the sign is
// bit 15 and the half carry comes out of bit 7. Flags an operation does not name keep
// their values.
#include "driver/sim/core/TdInstr.h"
#include "driver/sim/core/TdState.h"

namespace {

struct Flags {
  bool v, h, n, z, c;
};

}  // namespace

uint16_t TdInstr::Alu(bool word, TdAluOp op, uint16_t a16, uint16_t b16, bool writeFlags) {
  const uint32_t mask = word ? 0xFFFF : 0xFF;
  const uint32_t sign = word ? 0x8000 : 0x80;
  const uint32_t below = sign - 1;  // the bits below the sign
  const uint32_t half = word ? 0xFF : 0x0F;
  const uint32_t a = a16 & mask;
  const uint32_t b = b16 & mask;
  const uint8_t cc = state_->CC();
  Flags f{(cc & TdCc::V) != 0, (cc & TdCc::H) != 0, (cc & TdCc::N) != 0, (cc & TdCc::Z) != 0,
          (cc & TdCc::C) != 0};
  const uint32_t carryIn = f.c ? 1 : 0;
  bool setNZ = true;
  uint32_t r = 0;

  // V is the carry (borrow) out of the sign bit exclusive-or the one out of the bit below.
  auto add = [&](uint32_t in, bool writeCarry, bool writeHalf) {
    r = a + b + in;
    bool carry = r > mask;
    bool carryBelow = ((a & below) + (b & below) + in) > below;
    f.v = carry != carryBelow;
    if (writeCarry)
      f.c = carry;
    if (writeHalf)
      f.h = ((a & half) + (b & half) + in) > half;
  };
  auto subtract = [&](uint32_t in, bool writeCarry, bool writeHalf) {
    r = a - b - in;
    bool borrow = a < b + in;
    bool borrowBelow = (a & below) < (b & below) + in;
    f.v = borrow != borrowBelow;
    if (writeCarry)
      f.c = borrow;
    if (writeHalf)
      f.h = (a & half) < (b & half) + in;
  };

  switch (op) {
  case TdAluOp::AddWithCarry: add(carryIn, true, true); break;
  case TdAluOp::Add: add(0, true, true); break;
  case TdAluOp::And: r = a & b; break;
  case TdAluOp::Clear:
    r = 0;
    f.z = true;
    f.n = false;
    setNZ = false;
    break;
  case TdAluOp::Compare: subtract(0, true, false); break;
  case TdAluOp::XorSetCarry:
    r = a ^ b;
    f.c = true;
    break;
  case TdAluOp::Decrement: subtract(0, false, false); break;
  case TdAluOp::Divide:
    r = b == 0 ? 0 : a / b;
    f.c = b == 0;
    f.n = f.h = f.v = false;
    f.z = (r & 0xFFFF) == 0;
    setNZ = false;
    break;
  case TdAluOp::Increment: add(0, false, false); break;
  case TdAluOp::TestLoad:
  case TdAluOp::Test: r = a; break;
  case TdAluOp::Multiply:
    r = (a & 0xFF) * (b & 0xFF);
    f.h = f.c = false;
    setNZ = false;
    break;
  case TdAluOp::Negate:
    r = 0 - a;
    f.c = a != 0;
    f.v = a == sign;
    break;
  case TdAluOp::Or: r = a | b; break;
  case TdAluOp::RotateLeftCarry:
    r = (a << 1) | carryIn;
    f.c = (a & sign) != 0;
    break;
  case TdAluOp::RotateWordLeftA: r = ((a << 8) | b) & 0xFFFF; break;
  case TdAluOp::RotateRightCarry:
    r = (a >> 1) | (f.c ? sign : 0);
    f.c = (a & 1) != 0;
    break;
  case TdAluOp::RotateWordRightA: r = ((b << 8) | (a >> 8)) & 0xFFFF; break;
  case TdAluOp::ShiftLeft:
    r = a << 1;
    f.c = (a & sign) != 0;
    break;
  case TdAluOp::ShiftRightArithmetic:
    r = (a >> 1) | (a & sign);
    f.c = (a & 1) != 0;
    break;
  case TdAluOp::ShiftRightLogical:
    r = a >> 1;
    f.c = (a & 1) != 0;
    break;
  case TdAluOp::SubtractWithBorrow: subtract(carryIn, true, word); break;
  case TdAluOp::Subtract: subtract(0, true, word); break;
  case TdAluOp::Swap: r = word ? ((a << 8) | (a >> 8)) : ((a << 4) | (a >> 4)); break;
  case TdAluOp::Xor: r = a ^ b; break;
  }

  // The product is 16 bits wide whatever the operand width.
  r &= op == TdAluOp::Multiply ? 0xFFFF : mask;
  if (setNZ) {
    f.n = (r & sign) != 0;
    f.z = r == 0;
  }
  if (writeFlags) {
    uint8_t kept = cc & (TdCc::I1 | TdCc::I0 | TdCc::Bit6);
    uint8_t fresh = (f.v ? TdCc::V : 0) | (f.h ? TdCc::H : 0) | (f.n ? TdCc::N : 0) | (f.z ? TdCc::Z : 0) |
                    (f.c ? TdCc::C : 0);
    state_->SetRegister(TdRegCC, kept | fresh, 8);
  }
  return static_cast<uint16_t>(r);
}

uint8_t TdInstr::BitOperation(TdMnemonic mnemonic, uint8_t byte, unsigned bit) {
  const uint8_t mask = static_cast<uint8_t>(1u << bit);
  switch (mnemonic) {
  case TdMnemonic::BSET: return byte | mask;
  case TdMnemonic::BRES: return byte & ~mask;
  case TdMnemonic::BCPL: return byte ^ mask;
  case TdMnemonic::BCCM: return (state_->CC() & TdCc::C) ? (byte | mask) : (byte & ~mask);
  case TdMnemonic::BTJT:
  case TdMnemonic::BTJF: {
    // The tested bit goes to C.
    uint8_t cc = state_->CC();
    state_->SetRegister(TdRegCC, (byte & mask) ? (cc | TdCc::C) : (cc & ~TdCc::C), 8);
    return byte;
  }
  default: return byte;
  }
}
