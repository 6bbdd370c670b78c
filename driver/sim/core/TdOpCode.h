// One STM8 instruction as fetched and decoded: the fetch fills the byte count and bytes,
// Decode the mnemonic, operands, length and cycles from the decode table.
#pragma once

#include "driver/sim/core/TdDecodeTable.h"
#include "driver/sim/core/TdRegisterIndex.h"

#include <cstdint>
#include <string_view>

// The register a register operand kind names; 0 for the other kinds.
constexpr uint8_t TdRegisterOf(TdOperandKind kind) {
  switch (kind) {
  case TdOperandKind::A: return TdRegA;
  case TdOperandKind::X: return TdRegX;
  case TdOperandKind::XL: return TdRegXL;
  case TdOperandKind::XH: return TdRegXH;
  case TdOperandKind::Y: return TdRegY;
  case TdOperandKind::YL: return TdRegYL;
  case TdOperandKind::YH: return TdRegYH;
  case TdOperandKind::SP: return TdRegSP;
  case TdOperandKind::CC: return TdRegCC;
  default: return 0;
  }
}

struct TdDecodedOperand {
  TdOperandKind kind = TdOperandKind::None;
  uint8_t registerIndex = 0;  // TdRegisterIndex of a register operand
  uint16_t immediate = 0;     // immediate value, or the bit number of a bit instruction
  uint32_t address = 0;       // address, offset or pointer address; the displacement of a relative operand
  uint32_t displacement = 0;  // the bit-test branches' displacement (low byte)
};

struct TdOpCode {
  uint32_t byteCount = 0;
  uint8_t bytes[32] = {};
  TdMnemonic mnemonic = TdMnemonic::Unknown;
  uint8_t operandCount = 0;
  TdDecodedOperand operand1;  // the first operand of the assembler syntax
  TdDecodedOperand operand2;
  uint16_t length = 0;
  uint16_t cycles = 0;
  std::string_view mnemonicText;

  // Fills the decoded fields from the bytes.
  void Decode();
  // Fills one operand from the bytes after the opcode (`p` points at the first of them).
  // `partner` is the other operand's kind for MOV, whose destination follows its source.
  static void DecodeOperand(TdOperandKind kind, const uint8_t* p, TdDecodedOperand& operand,
                            TdOperandKind partner);
};
