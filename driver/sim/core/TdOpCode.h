// One STM8 instruction as fetched and decoded: the fetch fills the byte count and bytes,
// Decode the mnemonic, operands, length and cycles from the decode table.
#pragma once

#include "driver/sim/core/TdDecodeTable.h"
#include "driver/sim/core/TdRegisterIndex.h"

#include <cstdint>
#include <string_view>

// The register a register operand kind names; 0 for the other kinds.
constexpr uint8_t TdRegisterOf(Stm8OperandKind kind) {
  switch (kind) {
  case Stm8OperandKind::A: return TdRegA;
  case Stm8OperandKind::X: return TdRegX;
  case Stm8OperandKind::XL: return TdRegXL;
  case Stm8OperandKind::XH: return TdRegXH;
  case Stm8OperandKind::Y: return TdRegY;
  case Stm8OperandKind::YL: return TdRegYL;
  case Stm8OperandKind::YH: return TdRegYH;
  case Stm8OperandKind::SP: return TdRegSP;
  case Stm8OperandKind::CC: return TdRegCC;
  default: return 0;
  }
}

struct TdDecodedOperand {
  Stm8OperandKind kind = Stm8OperandKind::None;
  uint8_t registerIndex = 0;  // TdRegisterIndex of a register operand
  uint16_t immediate = 0;     // immediate value, or the bit number of a bit instruction
  uint32_t address = 0;       // address, offset or pointer address; the displacement of a relative operand
  uint32_t displacement = 0;  // the bit-test branches' displacement (low byte)
};

struct TdOpCode {
  uint32_t byteCount = 0;
  uint8_t bytes[32] = {};
  Stm8Mnemonic mnemonic = Stm8Mnemonic::Unknown;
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
  static void DecodeOperand(Stm8OperandKind kind, const uint8_t* p, TdDecodedOperand& operand,
                            Stm8OperandKind partner);
};
