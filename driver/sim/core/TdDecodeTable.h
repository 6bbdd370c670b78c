// The STM8 decode table in code: mnemonics, operand kinds and the 583 rows of
// TdDecodeTable.def, with the first-match lookup the decoder uses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <string_view>

enum class TdMnemonic : uint16_t {
#define TD_MNEMONIC(name) name,
#include "driver/sim/core/TdMnemonics.def"
  Unknown,  // "???": no row matches
};

constexpr uint16_t kTdMnemonicCount = static_cast<uint16_t>(TdMnemonic::Unknown) + 1;

enum class TdOperandKind : uint8_t {
#define TD_OPERAND_KIND(name, number, mode) name = number,
#include "driver/sim/core/TdOperandKinds.def"
};

// Register, immediate and the other operand kinds are told apart by number.
constexpr bool TdIsRegisterKind(TdOperandKind kind) {
  return kind >= TdOperandKind::A && kind <= TdOperandKind::CC;
}

struct TdDecodeRow {
  uint8_t prefix;  // 0 for none, else 0x72, 0x90, 0x91 or 0x92
  uint8_t opcode;
  TdMnemonic mnemonic;
  TdOperandKind operand1;
  TdOperandKind operand2;
  uint16_t length;
  uint16_t cycles;
};

inline constexpr std::string_view kTdMnemonicNames[] = {
#define TD_MNEMONIC(name) #name,
#include "driver/sim/core/TdMnemonics.def"
    "???",
};
static_assert(std::size(kTdMnemonicNames) == kTdMnemonicCount);

inline std::string_view TdMnemonicName(TdMnemonic mnemonic) {
  return kTdMnemonicNames[static_cast<uint16_t>(mnemonic)];
}
std::string_view TdOperandKindMode(TdOperandKind kind);

// The rows in table order.
std::span<const TdDecodeRow> TdDecodeRows();

// The first row matching the two leading instruction bytes, or null. A prefixed row matches
// its prefix followed by its opcode, or, below 0x20, by any opcode equal to it outside bits
// 1 to 3 (where the bit instructions carry the bit number).
const TdDecodeRow* TdFindDecodeRow(uint8_t b0, uint8_t b1);
// The same answer by walking the rows in order; TdFindDecodeRow answers from an index
// built from it.
const TdDecodeRow* TdWalkDecodeRows(uint8_t b0, uint8_t b1);
