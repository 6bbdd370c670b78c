// Instruction decoding: the decode-table row for the leading bytes, then the operand
// records from the bytes after the opcode.
#include "driver/sim/core/TdOpCode.h"

namespace {

// Operand bytes are stored high byte first: 0x12, 0x34 gives 0x1234.
uint32_t Word(const uint8_t* p) { return (uint32_t(p[0]) << 8) | p[1]; }
uint32_t Extended(const uint8_t* p) { return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2]; }

// Where MOV's destination starts: after its source.
unsigned DestinationOffset(Stm8OperandKind kind, Stm8OperandKind partner) {
  // The offset is the number of bytes the source takes, so a one-byte source address puts the
  // destination at p[1].
  if (partner == Stm8OperandKind::ShortMem)
    return 1;
  if (partner == Stm8OperandKind::LongMem)
    return 2;
  if (partner == Stm8OperandKind::Imm8 && kind == Stm8OperandKind::LongMem)
    return 1;
  return 0;
}

}  // namespace

// Sets only the fields that the kind uses and leaves the rest alone, so the record must be cleared
// beforehand, as Decode does.
void TdOpCode::DecodeOperand(Stm8OperandKind kind, const uint8_t* p, TdDecodedOperand& operand,
                             Stm8OperandKind partner) {
  operand.kind = kind;
  switch (kind) {
  case Stm8OperandKind::None:
  case Stm8OperandKind::IndX:
  case Stm8OperandKind::IndY:
    return;
  case Stm8OperandKind::A:
  case Stm8OperandKind::X:
  case Stm8OperandKind::XL:
  case Stm8OperandKind::XH:
  case Stm8OperandKind::Y:
  case Stm8OperandKind::YL:
  case Stm8OperandKind::YH:
  case Stm8OperandKind::SP:
  case Stm8OperandKind::CC:
    operand.registerIndex = TdRegisterOf(kind);
    return;
  case Stm8OperandKind::Imm8:
    operand.immediate = p[0];
    return;
  case Stm8OperandKind::Imm16:
    operand.immediate = static_cast<uint16_t>(Word(p));
    return;
  case Stm8OperandKind::ShortMem:
    operand.address = p[DestinationOffset(kind, partner)];
    return;
  case Stm8OperandKind::LongMem:
    operand.address = Word(p + DestinationOffset(kind, partner));
    return;
  case Stm8OperandKind::ShortOffX:
  case Stm8OperandKind::ShortOffY:
  case Stm8OperandKind::ShortOffSP:
  case Stm8OperandKind::ShortPtr:
  case Stm8OperandKind::ShortPtrX:
  case Stm8OperandKind::ShortPtrY:
  case Stm8OperandKind::Rel:
    // The byte is kept unsigned, even for a relative operand: 0xFE is stored as 254, and sign
    // extension is left to whoever uses the displacement.
    operand.address = p[0];
    return;
  case Stm8OperandKind::LongOffX:
  case Stm8OperandKind::LongOffY:
  case Stm8OperandKind::LongPtr:
  case Stm8OperandKind::LongPtrE:
  case Stm8OperandKind::LongPtrX:
  case Stm8OperandKind::LongPtrEX:
  case Stm8OperandKind::LongPtrEY:
    operand.address = Word(p);
    return;
  case Stm8OperandKind::ExtMem:
  case Stm8OperandKind::ExtOffX:
  case Stm8OperandKind::ExtOffY:
    operand.address = Extended(p);
    return;
  case Stm8OperandKind::BitLong:
  case Stm8OperandKind::BitLongRel:
    // The bit number rides in bits 1 to 3 of the opcode just before the operand bytes.
    operand.immediate = Stm8BitNumber(p[-1]);
    // The address takes p[0] and p[1]; a bit-test branch has its displacement in the third byte.
    operand.address = Word(p);
    if (kind == Stm8OperandKind::BitLongRel)
      operand.displacement = p[2];
    return;
  }
}

// Works from `bytes` alone and never consults `byteCount`, so the bytes must be filled in first.
// The operands are reset at the start because a record may be decoded again and would otherwise
// keep fields of the previous instruction.
void TdOpCode::Decode() {
  operand1 = {};
  operand2 = {};
  const Stm8Instruction* row = TdFindDecodeRow(bytes[0], bytes[1]);
  if (!row) {
    // An unknown opcode still gets length 1, with no operands and no cycles, so the record is
    // fully defined.
    mnemonic = Stm8Mnemonic::Unknown;
    operandCount = 0;
    length = 1;
    cycles = 0;
    mnemonicText = Stm8MnemonicName(mnemonic);
    return;
  }
  mnemonic = row->mnemonic;
  operandCount = (row->operand1 != Stm8OperandKind::None) + (row->operand2 != Stm8OperandKind::None);
  length = row->length;
  cycles = row->cycles;
  mnemonicText = Stm8MnemonicName(mnemonic);
  // A prefixed row has its opcode in the second byte. Skipping two bytes there and one otherwise
  // keeps p[-1] on the opcode, which the bit operands rely on.
  const uint8_t* p = bytes + (row->prefix ? 2 : 1);
  // Only MOV's first operand needs a partner. With two long addresses the source is read from p[0]
  // and p[1] and the destination from p[2] and p[3].
  Stm8OperandKind partner = mnemonic == Stm8Mnemonic::MOV ? row->operand2 : Stm8OperandKind::None;
  DecodeOperand(row->operand1, p, operand1, partner);
  DecodeOperand(row->operand2, p, operand2, Stm8OperandKind::None);
}
