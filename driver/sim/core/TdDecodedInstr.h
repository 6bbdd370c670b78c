// A decoded instruction as the executor runs it: the handler of its decode-table row and
// its two operands. The handler knows the row's mnemonic, operand kinds, length and cycles
// as constants; the operands carry what varies with the bytes (addresses, immediates, the
// bit number). The decode cache keeps these per PC.
#pragma once

#include "driver/sim/core/TdOpCode.h"

#include <cstdint>

class TdInstr;
struct TdDecodedInstr;

using TdFormHandler = void (*)(TdInstr& executor, const TdDecodedInstr& instruction);

struct TdDecodedInstr {
  TdFormHandler handler = nullptr;  // null for an unknown instruction
  TdDecodedOperand operand1;
  TdDecodedOperand operand2;
  // HALT, WFI or WFE: the instructions that keep the core in low power.
  bool lowPower = false;
};

// The handler of a decode row; null for a null row (no row matches).
TdFormHandler TdHandlerForRow(const Stm8Instruction* row);

// The decoded form of a fetched and decoded record.
inline TdDecodedInstr TdDecodedFrom(const TdOpCode& record) {
  const Stm8Mnemonic m = record.mnemonic;
  return {TdHandlerForRow(TdFindDecodeRow(record.bytes[0], record.bytes[1])), record.operand1, record.operand2,
          m == Stm8Mnemonic::HALT || m == Stm8Mnemonic::WFI || m == Stm8Mnemonic::WFE};
}
