// Instruction decoding: the decode-table row for the leading bytes, then the operand
// records from the bytes after the opcode.
#include "driver/sim/core/TdOpCode.h"

namespace {

uint32_t Word(const uint8_t* p) { return (uint32_t(p[0]) << 8) | p[1]; }
uint32_t Extended(const uint8_t* p) { return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2]; }

// Where MOV's destination starts: after its source.
unsigned DestinationOffset(TdOperandKind kind, TdOperandKind partner) {
  if (partner == TdOperandKind::ShortMem)
    return 1;
  if (partner == TdOperandKind::LongMem)
    return 2;
  if (partner == TdOperandKind::Imm8 && kind == TdOperandKind::LongMem)
    return 1;
  return 0;
}

}  // namespace

void TdOpCode::DecodeOperand(TdOperandKind kind, const uint8_t* p, TdDecodedOperand& operand,
                             TdOperandKind partner) {
  operand.kind = kind;
  switch (kind) {
  case TdOperandKind::None:
  case TdOperandKind::IndX:
  case TdOperandKind::IndY:
    return;
  case TdOperandKind::A:
  case TdOperandKind::X:
  case TdOperandKind::XL:
  case TdOperandKind::XH:
  case TdOperandKind::Y:
  case TdOperandKind::YL:
  case TdOperandKind::YH:
  case TdOperandKind::SP:
  case TdOperandKind::CC:
    operand.registerIndex = TdRegisterOf(kind);
    return;
  case TdOperandKind::Imm8:
    operand.immediate = p[0];
    return;
  case TdOperandKind::Imm16:
    operand.immediate = static_cast<uint16_t>(Word(p));
    return;
  case TdOperandKind::ShortMem:
    operand.address = p[DestinationOffset(kind, partner)];
    return;
  case TdOperandKind::LongMem:
    operand.address = Word(p + DestinationOffset(kind, partner));
    return;
  case TdOperandKind::ShortOffX:
  case TdOperandKind::ShortOffY:
  case TdOperandKind::ShortOffSP:
  case TdOperandKind::ShortPtr:
  case TdOperandKind::ShortPtrX:
  case TdOperandKind::ShortPtrY:
  case TdOperandKind::Rel:
    operand.address = p[0];
    return;
  case TdOperandKind::LongOffX:
  case TdOperandKind::LongOffY:
  case TdOperandKind::LongPtr:
  case TdOperandKind::LongPtrE:
  case TdOperandKind::LongPtrX:
  case TdOperandKind::LongPtrEX:
  case TdOperandKind::LongPtrEY:
    operand.address = Word(p);
    return;
  case TdOperandKind::ExtMem:
  case TdOperandKind::ExtOffX:
  case TdOperandKind::ExtOffY:
    operand.address = Extended(p);
    return;
  case TdOperandKind::BitLong:
  case TdOperandKind::BitLongRel:
    // The bit number rides in bits 1 to 3 of the opcode just before the operand bytes.
    operand.immediate = (p[-1] >> 1) & 7;
    operand.address = Word(p);
    if (kind == TdOperandKind::BitLongRel)
      operand.displacement = p[2];
    return;
  }
}

void TdOpCode::Decode() {
  operand1 = {};
  operand2 = {};
  const TdDecodeRow* row = TdFindDecodeRow(bytes[0], bytes[1]);
  if (!row) {
    mnemonic = TdMnemonic::Unknown;
    operandCount = 0;
    length = 1;
    cycles = 0;
    mnemonicText = TdMnemonicName(mnemonic);
    return;
  }
  mnemonic = row->mnemonic;
  operandCount = (row->operand1 != TdOperandKind::None) + (row->operand2 != TdOperandKind::None);
  length = row->length;
  cycles = row->cycles;
  mnemonicText = TdMnemonicName(mnemonic);
  const uint8_t* p = bytes + (row->prefix ? 2 : 1);
  TdOperandKind partner = mnemonic == TdMnemonic::MOV ? row->operand2 : TdOperandKind::None;
  DecodeOperand(row->operand1, p, operand1, partner);
  DecodeOperand(row->operand2, p, operand2, TdOperandKind::None);
}
