// The constant-count shifts. Inline sequences come first where they are as short as the call
// or the goal is speed; the library's constant-count routines take the rest. SWAP with a mask
// does four bit positions at once, the rotates through A move whole bytes, and a shift by the
// full width less one goes through the carry.
#include "compiler_core/stm8/emit/TaShift.h"

#include "compiler_core/stm8/emit/TaGen.h"
#include "compiler_core/stm8/emit/TaGenSettings.h"
#include "compiler_core/stm8/emit/TaInstrFactory.h"
#include "compiler_core/stm8/function/TaTargetSettings.h"
#include "compiler_core/stm8/libfun/TaLibfun.h"
#include "compiler_core/stm8/model/TaReg.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <string>

namespace {

using TaLibfun::ShiftKind;
using Maker = TaInstr* (*)(const TaOp&);

const TaOp& RegA() {
  static const TaOp a = TaOp::FromRegisterIndex(TaReg::kA);
  return a;
}

const TaOp& RegX() {
  static const TaOp x = TaOp::FromRegisterIndex(TaReg::kX);
  return x;
}

TaOp Imm8(int64_t value) { return TaOp::MakeImm(8, value); }

void Repeat(Maker maker, const TaOp& operand, int32_t times) {
  for (int32_t i = 0; i < times; ++i) maker(operand);
}

// The settings that decide, for the operation named.
struct Goal {
  bool speed;
  bool far;
};

// Checks the count and the register; false for count 0, which emits nothing.
Goal Check(const char* name, int32_t count, bool wanted) {
  if (count < 0) FatalGeneralErrorF("TaShift::%s: negative shift count", name);
  if (!wanted) FatalGeneralErrorF("TaShift::%s: unexpected register", name);
  const TaTargetSettings& settings = TaGenSettings((std::string("TaShift::") + name).c_str());
  return {settings.IsCompiledForSpeed(), settings.IsFar()};
}

// The byte instructions of one direction: the shift and the rotate through carry that
// enters from the other end.
struct Byte8 {
  ShiftKind kind;
  Maker shift;
  Maker back;     // the opposite shift, whose carry out is the bit kept by a count of 7
  Maker rotate;   // the rotate that brings that carry in
  int64_t mask;   // the bits SWAP leaves in place
};

void Shift8(const char* name, const Byte8& op, const TaOp& reg, int32_t count) {
  const Goal goal = Check(name, count, reg.IsRegister(TaReg::kA));
  if (count == 0) return;
  const TaOp& a = RegA();
  if (count >= 8) {
    if (op.kind != ShiftKind::kRightArith) {
      TaInstrFactory::CLR(a);
      return;
    }
    // The sign through C into A as 1 or 0; less one and complemented, 0xFF or 0x00.
    TaInstrFactory::SLL(a);
    TaInstrFactory::CLR(a);
    TaInstrFactory::RLC(a);
    TaInstrFactory::DEC(a);
    TaInstrFactory::CPL(a);
    return;
  }
  if (op.kind == ShiftKind::kRightArith) {
    if (goal.speed || count <= 3 || (count == 4 && goal.far)) return Repeat(op.shift, a, count);
    TaGen::LibCall(TaLibfun::ShiftConstant8(op.kind, count));
    return;
  }
  if (count <= 3) return Repeat(op.shift, a, count);
  if (count == 7) {
    op.back(a);
    TaInstrFactory::CLR(a);
    op.rotate(a);
    return;
  }
  const bool swap = count == 4 || (count == 5 && (goal.far || goal.speed)) || (count == 6 && goal.speed);
  if (!swap) {
    TaGen::LibCall(TaLibfun::ShiftConstant8(op.kind, count));
    return;
  }
  TaInstrFactory::SWAP(a);
  TaInstrFactory::AND(a, Imm8(op.mask));
  Repeat(op.shift, a, count - 4);
}

struct Word16 {
  ShiftKind kind;
  Maker shift;
  Maker back;
  Maker rotate;                                        // RRC A / RLC A for a count of 7
  Maker rotateWord;                                    // RRCW X / RLCW X for a count of 15
  TaInstr* (*byteRotate)(const TaOp&, const TaOp&);  // RLWA X,A / RRWA X,A
};

// CLR A and the byte rotate move X by 8 with zeros entering.
void ByteMove(const Word16& op) {
  TaInstrFactory::CLR(RegA());
  op.byteRotate(RegX(), RegA());
}

void Shift16(const char* name, const Word16& op, const TaOp& reg, int32_t count, const TaOp& scratch) {
  const Goal goal = Check(name, count, reg.IsRegister(TaReg::kX));
  if (count == 0) return;
  const TaOp& x = RegX();
  const bool scratchA = !scratch.IsEmpty() && scratch.IsRegister(TaReg::kA);
  const auto call = [&] { TaGen::LibCall(TaLibfun::ShiftConstant16(op.kind, count)); };
  if (op.kind == ShiftKind::kRightArith) {
    if (count >= 16) {
      TaInstrFactory::SLLW(x);
      TaInstrFactory::CLRW(x);
      TaInstrFactory::RLCW(x);
      TaInstrFactory::DECW(x);
      TaInstrFactory::CPLW(x);
    } else if (goal.speed || count <= 3 || (count == 4 && goal.far)) {
      Repeat(op.shift, x, count);
    } else {
      call();
    }
    return;
  }
  if (count >= 16) {
    TaInstrFactory::CLRW(x);
    return;
  }
  if (goal.speed && count != 7 && count != 15) return Repeat(op.shift, x, count);
  switch (count) {
    case 1: case 2: case 3: return Repeat(op.shift, x, count);
    case 4: return goal.far ? Repeat(op.shift, x, 4) : call();
    case 7:
      if (!scratchA) return call();
      op.back(x);
      TaInstrFactory::CLR(RegA());
      op.rotate(RegA());
      op.byteRotate(x, RegA());
      return;
    case 8:
      if (scratchA) return ByteMove(op);
      if (!goal.far) return call();
      TaGen::Push8(RegA(), true);
      ByteMove(op);
      TaGen::Pop8(RegA(), true);
      return;
    case 9:
      if (!scratchA) return call();
      ByteMove(op);
      op.shift(x);
      return;
    case 10:
      if (!scratchA || !goal.far) return call();
      ByteMove(op);
      Repeat(op.shift, x, 2);
      return;
    case 15:
      op.back(x);
      TaInstrFactory::CLRW(x);
      op.rotateWord(x);
      return;
    default: return call();
  }
}

// Byte i of a 32-bit register, 0 the most significant.
TaOp ByteOf(const TaOp& reg, int32_t i) {
  const TaOp half = i < 2 ? reg.High() : reg.Low();
  return i % 2 == 0 ? half.High() : half.Low();
}

bool IsLongRegister(const TaOp& reg) {
  return reg.IsVReg() && reg.RegisterIndex() >= TaReg::kL0 && reg.RegisterIndex() <= TaReg::kL3;
}

// A becomes 0xFF when bit 7 of A is set, else 0x00.
void SignOfA() {
  TaInstrFactory::SLL(RegA());
  TaInstrFactory::CLR(RegA());
  TaInstrFactory::SBC(RegA(), Imm8(0));
}

void Shift32(const char* name, ShiftKind kind, const TaOp& reg, int32_t count) {
  const Goal goal = Check(name, count, IsLongRegister(reg));
  if (count == 0) return;
  if (count >= 32) {
    // One bit out of the byte that the 31 steps would bring in leaves only zeros, or the sign.
    if (kind == ShiftKind::kLeft) TaInstrFactory::SLL(ByteOf(reg, 3));
    if (kind == ShiftKind::kRightLogic) TaInstrFactory::SRL(ByteOf(reg, 0));
    if (kind == ShiftKind::kRightArith) TaInstrFactory::SRA(ByteOf(reg, 0));
    count = 31;
  }
  if (goal.speed && count % 8 == 0) {
    // Whole bytes at speed: moves (and the sign through A).
    const int32_t n = count / 8;
    if (kind == ShiftKind::kLeft) {
      for (int32_t i = 0; i < 4; ++i)
        if (i + n < 4) TaInstrFactory::P_TFR(ByteOf(reg, i), ByteOf(reg, i + n));
        else TaInstrFactory::CLR(ByteOf(reg, i));
      return;
    }
    if (kind == ShiftKind::kRightArith) {
      TaInstrFactory::P_TFR(RegA(), ByteOf(reg, 0));
      SignOfA();
    }
    for (int32_t i = 3; i >= 0; --i)
      if (i - n >= 0) TaInstrFactory::P_TFR(ByteOf(reg, i), ByteOf(reg, i - n));
      else if (kind == ShiftKind::kRightArith) TaInstrFactory::P_TFR(ByteOf(reg, i), RegA());
      else TaInstrFactory::CLR(ByteOf(reg, i));
    return;
  }
  if (goal.speed && count <= 2) {
    // A bit or two at speed: the end byte shifted and the carry rotated through the other three,
    // in place (8 bytes and 4 cycles a bit against the routine's call and loop).
    for (int32_t step = 0; step < count; ++step) {
      if (kind == ShiftKind::kLeft) {
        TaInstrFactory::SLL(ByteOf(reg, 3));
        for (int32_t i = 2; i >= 0; --i) TaInstrFactory::RLC(ByteOf(reg, i));
        continue;
      }
      kind == ShiftKind::kRightLogic ? TaInstrFactory::SRL(ByteOf(reg, 0)) : TaInstrFactory::SRA(ByteOf(reg, 0));
      for (int32_t i = 1; i < 4; ++i) TaInstrFactory::RRC(ByteOf(reg, i));
    }
    return;
  }
  if (reg.RegisterIndex() != TaReg::kL0) FatalGeneralErrorF("TaShift::%s: unexpected register", name);
  if (goal.far) {
    TaInstrFactory::LD(RegA(), Imm8(count));
    TaGen::LibCall(TaLibfun::ShiftL0ByA(kind));
    return;
  }
  TaGen::LibCall(TaLibfun::ShiftL0ByByte(kind), Imm8(count), false, false);
}

TaOp MemoryByte(const TaOp& base, int64_t offset) {
  // (0,X) is (X), one byte shorter.
  if (offset == 0) return TaOp::MakeInd(0, base, false);
  const uint32_t bits = offset >= 0 && offset < 256 ? 8 : 16;
  return TaOp::MakeInd(0, TaOp::MakePlus(16, 24, TaOp::MakeImm(bits, offset), base), false);
}

void Shift32FromMemory(const char* name, ShiftKind kind, const TaOp& dst, const TaOp& base, int64_t offset,
                       int32_t count) {
  if (count < 0) FatalGeneralErrorF("TaShift::%s: negative shift count", name);
  // Count 0 would leave dst unloaded: only whole bytes short of the width are a move.
  if (count != 8 && count != 16 && count != 24) FatalGeneralError("Bad shift count");
  const int32_t n = count / 8;
  const auto move = [&](int32_t to, int32_t from) {
    TaInstrFactory::LD(RegA(), MemoryByte(base, offset + from));
    TaInstrFactory::LD(ByteOf(dst, to), RegA());
  };
  if (kind == ShiftKind::kLeft) {
    for (int32_t i = 0; i + n < 4; ++i) move(i, i + n);
    for (int32_t i = 4 - n; i < 4; ++i) TaInstrFactory::CLR(ByteOf(dst, i));
    return;
  }
  // The last byte moved is the source's byte 0, still in A for the sign.
  for (int32_t i = 3; i >= n; --i) move(i, i - n);
  if (kind == ShiftKind::kRightArith) SignOfA();
  for (int32_t i = n - 1; i >= 0; --i)
    if (kind == ShiftKind::kRightArith) TaInstrFactory::LD(ByteOf(dst, i), RegA());
    else TaInstrFactory::CLR(ByteOf(dst, i));
}

const Byte8 kSll8{ShiftKind::kLeft, TaInstrFactory::SLL, TaInstrFactory::SRL, TaInstrFactory::RRC, 0xF0};
const Byte8 kSrl8{ShiftKind::kRightLogic, TaInstrFactory::SRL, TaInstrFactory::SLL, TaInstrFactory::RLC, 0x0F};
const Byte8 kSra8{ShiftKind::kRightArith, TaInstrFactory::SRA, nullptr, nullptr, 0};
const Word16 kSll16{ShiftKind::kLeft, TaInstrFactory::SLLW, TaInstrFactory::SRLW, TaInstrFactory::RRC,
                    TaInstrFactory::RRCW, TaInstrFactory::RLWA};
const Word16 kSrl16{ShiftKind::kRightLogic, TaInstrFactory::SRLW, TaInstrFactory::SLLW, TaInstrFactory::RLC,
                    TaInstrFactory::RLCW, TaInstrFactory::RRWA};
const Word16 kSra16{ShiftKind::kRightArith, TaInstrFactory::SRAW, nullptr, nullptr, nullptr, nullptr};

}  // namespace

namespace TaShift {

void Sll8_R_R_K(const TaOp& reg, int32_t count) { Shift8("Sll8_R_R_K", kSll8, reg, count); }
void Srl8_R_R_K(const TaOp& reg, int32_t count) { Shift8("Srl8_R_R_K", kSrl8, reg, count); }
void Sra8_R_R_K(const TaOp& reg, int32_t count) { Shift8("Sra8_R_R_K", kSra8, reg, count); }

void Sll16_R_R_K(const TaOp& reg, int32_t count, const TaOp& scratch) {
  Shift16("Sll16_R_R_K", kSll16, reg, count, scratch);
}
void Srl16_R_R_K(const TaOp& reg, int32_t count, const TaOp& scratch) {
  Shift16("Srl16_R_R_K", kSrl16, reg, count, scratch);
}
void Sra16_R_R_K(const TaOp& reg, int32_t count, const TaOp& scratch) {
  Shift16("Sra16_R_R_K", kSra16, reg, count, scratch);
}

bool Shift32InAnyRegister(int32_t count) {
  const TaTargetSettings* settings = TaTargetSettings::Instance();
  return settings && settings->IsCompiledForSpeed() && count > 0 && count < 32 && (count % 8 == 0 || count <= 2);
}

void Sll32_R_R_K(const TaOp& reg, int32_t count) { Shift32("Sll32_R_R_K", ShiftKind::kLeft, reg, count); }
void Srl32_R_R_K(const TaOp& reg, int32_t count) { Shift32("Srl32_R_R_K", ShiftKind::kRightLogic, reg, count); }
void Sra32_R_R_K(const TaOp& reg, int32_t count) { Shift32("Sra32_R_R_K", ShiftKind::kRightArith, reg, count); }

void Sll32_R_0x_K(const TaOp& dst, const TaOp& base, int64_t offset, int32_t count) {
  Shift32FromMemory("Sll32_R_0x_K", ShiftKind::kLeft, dst, base, offset, count);
}
void Srl32_R_0x_K(const TaOp& dst, const TaOp& base, int64_t offset, int32_t count) {
  Shift32FromMemory("Srl32_R_0x_K", ShiftKind::kRightLogic, dst, base, offset, count);
}
void Sra32_R_0x_K(const TaOp& dst, const TaOp& base, int64_t offset, int32_t count) {
  Shift32FromMemory("Sra32_R_0x_K", ShiftKind::kRightArith, dst, base, offset, count);
}

}  // namespace TaShift
