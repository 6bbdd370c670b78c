// The arithmetic shapes several rules share: byte operations, bytewise constants, a long in
// memory plus an immediate, word multiplication and division by constants, the shift library
// routines, bit-field sign extension and extraction, the long store through a pointer and the
// library call itself.
#include "compiler_core/codegen/BeCvm.h"
#include "compiler_core/stm8/data/TcType.h"
#include "compiler_core/stm8/emit/TaGen.h"
#include "compiler_core/stm8/emit/TaInstrFactory.h"
#include "compiler_core/stm8/libfun/TaLibfun.h"
#include "compiler_core/stm8/model/TaCondition.h"
#include "compiler_core/stm8/model/TaReg.h"
#include "compiler_core/stm8/select/TaAction.h"
#include "compiler_core/util/FatalGeneralError.h"

namespace {

const TaOp& RegA() {
  static const TaOp a = TaOp::FromRegisterIndex(TaReg::kA);
  return a;
}

bool IsVolatileAccess(const BeCvm& node) {
  BeCvmAttributes attributes;
  node.PrimaryAttributes(attributes, true);
  return attributes.isVolatile != 0;
}

// The byte at `offset` from the index register.
TaOp IndexedByte(const TaOp& index, uint32_t offset, bool isVolatile) {
  if (offset == 0) return TaOp::MakeInd(8, index, isVolatile);
  return TaOp::MakeInd(8, TaOp::MakePlus(24, 24, TaOp::MakeImm(16, offset), index), isVolatile);
}

// The address into the index register; an 8-bit one zero-extended.
void LoadIndex(const TaOp& index, const TaOp& address) {
  if (address.IsImm()) return void(TaInstrFactory::LDW(index, TaOp::Imm(16, address.Value(false))));
  if (address.SizeInBits() != 8) return TaAction::Transfer(index, address);
  TaInstrFactory::CLRW(index);
  TaAction::Transfer(index.Low(), address);
}

// Byte `n` of a value, 0 the least significant; a register's through its parts.
TaOp ValueByte(const TaOp& value, uint32_t n) {
  const TaOp word = value.SizeInBits() > 16 ? (n < 2 ? value.Low() : value.High()) : value;
  const uint32_t inWord = value.SizeInBits() > 16 ? n % 2 : n;
  if (word.SizeInBits() == 8) return word;
  return inWord == 0 ? word.Low() : word.High();
}

int64_t SecondConstant(const BeCvm& node, const char* error) {
  const BeCvm* second = node.Op2();
  if (!second || second->Kind() != 39) FatalGeneralError(error);
  return int64_t(int16_t(uint16_t(second->Constant(0))));
}

uint32_t TypeBits(const BeCvm& node) {
  return TcType::IsValidNumber(node.Parst()) ? uint32_t(TcType::BitSize(node.Parst())) : 0;
}

// XH:XL times an 8-bit constant modulo 2^16: XL * c plus (XH * c) << 8, through the stack.
void MultiplyFullWord(const TaOp& reg, int64_t factor) {
  const TaOp c = TaOp::MakeImm(8, factor);
  TaGen::Push16(reg, true);  // (1,SP) high byte, (2,SP) low byte
  TaInstrFactory::LD(RegA(), c);
  TaInstrFactory::MUL(reg, RegA());
  TaGen::Push16(reg, true);  // the low product above the saved word
  TaInstrFactory::CLRW(reg);
  TaInstrFactory::LD(RegA(), TaAction::PushedOperand(3));
  TaInstrFactory::LD(reg.Low(), RegA());
  TaInstrFactory::LD(RegA(), c);
  TaInstrFactory::MUL(reg, RegA());
  TaInstrFactory::LD(RegA(), reg.Low());
  TaInstrFactory::ADD(RegA(), TaAction::PushedOperand(1));
  TaInstrFactory::LD(TaAction::PushedOperand(1), RegA());
  TaGen::Pop16(reg, true);
  TaAction::AdjustStack(2);
}

}  // namespace

namespace TaAction {

TaInstr* Binop8(const BeCvm& node, const TaOp& destination, const TaOp& source) {
  switch (node.Kind()) {
    case 14:
    case 57: return TaInstrFactory::ADD(destination, source, true);
    case 15: return TaInstrFactory::SUB(destination, source, true);
    case 28: return TaInstrFactory::AND(destination, source);
    case 29: return TaInstrFactory::OR(destination, source);
    case 30: return TaInstrFactory::XOR(destination, source);
    default: FatalGeneralError("TaAction::Binop8: Bad cvm");
  }
}

bool IsBytewiseConstant(const BeCvm& node) {
  const BeCvm* second = node.Op2();
  if (!second || second->Kind() != 39) return false;
  const uint32_t value = second->Constant(0) & 0xFFFF;
  const uint32_t low = value & 0xFF, high = value >> 8;
  if (node.Kind() == 28 && (low == 0xFF || high == 0xFF)) return true;
  return (node.Kind() == 28 || node.Kind() == 29 || node.Kind() == 30) && (low == 0 || high == 0);
}

void AddImmToMemory32(const BeCvm& node, const TaOp& indexRegister, const TaOp& address, const TaOp& value) {
  LoadIndex(indexRegister, address);
  const bool isVolatile = IsVolatileAccess(node);
  AddToMemory32([&](uint32_t offset) { return IndexedByte(indexRegister, offset, isVolatile); }, value);
}

void AddToMemory32(const std::function<TaOp(uint32_t)>& byteAt, const TaOp& value) {
  for (uint32_t offset = 4; offset-- > 0;) {
    const TaOp byte = byteAt(offset);
    TaInstrFactory::LD(RegA(), byte);
    const TaOp addend = ValueByte(value, 3 - offset);
    offset == 3 ? TaInstrFactory::ADD(RegA(), addend) : TaInstrFactory::ADC(RegA(), addend);
    TaInstrFactory::LD(byte, RegA());
  }
}

void Binop16Imm(const BeCvm& node, const TaOp& reg, bool fullWord) {
  if (node.Kind() != 16 && node.Kind() != 17) FatalGeneralError("TaAction::Binop16Imm: Bad cvm");
  const int64_t constant = SecondConstant(node, "TaAction::Binop16Imm: Bad cvm");
  if (constant == 0) FatalGeneralError("TaAction::Binop16Imm: Bad cvm");
  const bool isSigned = TcType::IsValidNumber(node.Parst()) && TcType::Info(node.Parst()).isSigned;
  if (node.Kind() == 16) {
    const bool negate = isSigned && constant < 0;
    const uint32_t m = uint32_t(negate ? -constant : constant) & 0xFFFF;
    const int32_t hi = 31 - __builtin_clz(m), lo = __builtin_ctz(m);
    if (hi - lo > 7) FatalGeneralError("TaAction::Binop16Imm: Bad constant");
    const int32_t k = hi > 7 ? hi - 7 : 0;
    const int64_t factor = int64_t(m >> k);
    if (!fullWord) {
      TaInstrFactory::LD(RegA(), TaOp::MakeImm(8, factor));
      TaInstrFactory::MUL(reg, RegA());
    } else if (factor != 1) {
      MultiplyFullWord(reg, factor);
    }
    for (int32_t i = 0; i < k; ++i) TaInstrFactory::SLLW(reg);
    if (negate) TaInstrFactory::NEGW(reg);
    return;
  }
  const bool negate = (constant & 0x8000) != 0;
  const uint32_t e = uint32_t(negate ? -constant : constant) & 0xFFFF;
  if (e & (e - 1)) FatalGeneralError("TaAction::Binop16Imm: Bad constant");
  EbkLabel* positive = NewLabel();
  TaInstrFactory::TNZW(reg);
  JumpIf(TaCondition::kPl, JumpTarget(positive));
  TaInstrFactory::ADDW(reg, TaOp::MakeImm(16, e - 1));
  EmitLabel(positive);
  for (uint32_t left = e; left > 1; left >>= 1) TaInstrFactory::SRAW(reg);
  if (negate) TaInstrFactory::NEGW(reg);
}

const TaLibfun::Base& ShiftLibfun(const BeCvm& node, int32_t style) {
  using TaLibfun::ShiftKind;
  const uint32_t bits = TypeBits(node);
  if (style == 0 && bits == 32) FatalGeneralError("TaAction::ShiftLibfun: Bad shift style.");
  if (node.Kind() != 24 && node.Kind() != 25) FatalGeneralError("TaAction::ShiftLibfun: Bad CVM flag.");
  struct Texts {
    ShiftKind kind;
    const char* size;
    const char* style;
  };
  const bool isSigned = TcType::IsValidNumber(node.Parst()) && TcType::Info(node.Parst()).isSigned;
  const Texts texts = node.Kind() == 25 ? Texts{ShiftKind::kLeft, "TaAction::ShiftLibfun: Bad Sll size.",
                                                "TaAction::ShiftLibfun: Bad sll style."}
                      : isSigned ? Texts{ShiftKind::kRightArith, "TaAction::ShiftLibfun: Bad Sra size.",
                                         "TaAction::ShiftLibfun: Bad sra style."}
                                 : Texts{ShiftKind::kRightLogic, "TaAction::ShiftLibfun: Bad Srl size!",
                                         "TaAction::ShiftLibfun: Bad srl style."};
  switch (bits) {
    case 8: return TaLibfun::ShiftVariable8(texts.kind);
    case 16: return TaLibfun::ShiftVariable16(texts.kind);
    case 32:
      if (style == 1) return TaLibfun::ShiftL0ByA(texts.kind);
      if (style == 2) return TaLibfun::ShiftMemory32(texts.kind);
      FatalGeneralError(texts.style);
    default: FatalGeneralError(texts.size);
  }
}

void SignExtendBitfield8(uint32_t width, const TaOp& wide) {
  if (width < 1 || width > 8) FatalGeneralError("TaAction::SignExtendBitfield8: bad width");
  const uint32_t mask = width == 8 ? 0xFF : (1u << width) - 1;
  EbkLabel* positive = NewLabel();
  if (!wide.IsEmpty()) TaInstrFactory::CLRW(wide);
  if (width < 8) TaInstrFactory::AND(RegA(), TaOp::MakeImm(8, mask));
  TaInstrFactory::BCP(RegA(), TaOp::MakeImm(8, 1u << (width - 1)));
  JumpIf(TaCondition::kEq, JumpTarget(positive));
  if (!wide.IsEmpty()) TaInstrFactory::CPLW(wide);
  if (width < 8) TaInstrFactory::OR(RegA(), TaOp::MakeImm(8, ~mask & 0xFF));
  EmitLabel(positive);
}

void Store32ThroughPointer(const BeCvm& node, const TaOp& indexRegister, const TaOp& address, const TaOp& value) {
  LoadIndex(indexRegister, address);
  const bool isVolatile = IsVolatileAccess(node);
  // The most significant byte at the lowest address; the bytes go through A.
  for (uint32_t offset = 0; offset < 4; ++offset) {
    const TaOp byte = ValueByte(value, 3 - offset);
    if (!(byte == RegA())) TaInstrFactory::LD(RegA(), byte);
    TaInstrFactory::LD(IndexedByte(indexRegister, offset, isVolatile), RegA());
  }
}

void ExtractBitField(const BeCvm& node, const TaOp& container) {
  const uint32_t offset = node.BitOffset(), width = node.BitWidth(), bits = container.SizeInBits();
  const bool inA = container == RegA();
  // Only a byte field is shifted down here: the wider ones arrive in their container's low bits.
  if (width < 1 || offset + width > bits || (offset != 0 && !inA) || (bits == 8) != inA)
    FatalGeneralError("TaAction::ExtractBitField: Bad field.");
  for (uint32_t i = 0; i < offset; ++i) TaInstrFactory::SRL(RegA());
  if (width == bits) return;
  if (inA) return SignExtendBitfield8(width, TaOp());
  // The byte holding the field's sign goes through A; the bytes above it become copies of the
  // sign: a word's high byte through the word itself, a long's through X.
  const uint32_t top = (width - 1) / 8;
  const TaOp byte = ValueByte(container, top);
  Transfer(RegA(), byte);
  if (bits == 16) {
    SignExtendBitfield8(width - 8 * top, top == 0 ? container : TaOp());
    return Transfer(byte, RegA());
  }
  const TaOp x = TaOp::FromRegisterIndex(TaReg::kX);
  SignExtendBitfield8(width - 8 * top, top < 3 ? x : TaOp());
  if (top < 3) Transfer(container.High(), x);
  if (top == 0) Transfer(container.Low(), x);
  Transfer(byte, RegA());
}

TaInstr* EmitLibcall(const TaLibfun::Base& routine, bool isVolatile, bool track) {
  return TaGen::LibCall(routine, isVolatile, track);
}

TaInstr* EmitLibcall(const TaLibfun::Base& routine, const TaOp& inlineData, bool track) {
  return TaGen::LibCall(routine, inlineData, false, track);
}

}  // namespace TaAction
