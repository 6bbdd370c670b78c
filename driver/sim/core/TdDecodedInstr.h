// A decoded instruction as the executor runs it: the handler of its decode-table row and
// its two operands. The handler knows the row's mnemonic, operand kinds, length and cycles
// as constants; the operands carry what varies with the bytes (addresses, immediates, the
// bit number). The decode cache keeps these per PC.
#pragma once

#include "driver/sim/core/TdOpCode.h"

#include <cstdint>

class TdInstr;
struct TdDecodedInstr;

// 0 for an executed instruction, -1 for an unknown one.
using TdFormHandler = int16_t (*)(TdInstr& executor, const TdDecodedInstr& instruction);

struct TdDecodedInstr {
  TdFormHandler handler = nullptr;
  TdDecodedOperand operand1;
  TdDecodedOperand operand2;
};

// The handler of a decode row; a null row (no row matches) gets the unknown-instruction
// handler.
TdFormHandler TdHandlerForRow(const TdDecodeRow* row);

// The decoded form of a fetched and decoded record.
inline TdDecodedInstr TdDecodedFrom(const TdOpCode& record) {
  return {TdHandlerForRow(TdFindDecodeRow(record.bytes[0], record.bytes[1])), record.operand1, record.operand2};
}
