// The STM8 instruction set in code: the mnemonics, the operand kinds and the rows of
// Stm8Instructions.def, with the two ways in: from the leading instruction bytes (the
// simulator's decoder) and from a mnemonic and its operand kinds (the assembler).
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <string_view>

enum class Stm8Mnemonic : uint16_t {
#define STM8_MNEMONIC(name) name,
#include "isa/Stm8Mnemonics.def"
  Unknown,  // "???": no row matches
};

constexpr uint16_t kStm8MnemonicCount = static_cast<uint16_t>(Stm8Mnemonic::Unknown) + 1;

enum class Stm8OperandKind : uint8_t {
#define STM8_OPERAND_KIND(name, number, mode) name = number,
#include "isa/Stm8OperandKinds.def"
};

// Register, immediate and the other operand kinds are told apart by number.
constexpr bool Stm8IsRegisterKind(Stm8OperandKind kind) {
  return kind >= Stm8OperandKind::A && kind <= Stm8OperandKind::CC;
}

struct Stm8Instruction {
  uint8_t prefix;  // 0 for none, else 0x72, 0x90, 0x91 or 0x92
  uint8_t opcode;
  Stm8Mnemonic mnemonic;
  Stm8OperandKind operand1;
  Stm8OperandKind operand2;
  uint16_t length;
  uint16_t cycles;
};

// The rows in table order. A header variable, so that a reader can build its own index
// from the rows at compile time.
inline constexpr Stm8Instruction kStm8Instructions[] = {
#define STM8_INSTRUCTION(prefix, opcode, mnemonic, kind1, kind2, length, cycles) \
  {prefix, opcode, Stm8Mnemonic::mnemonic, Stm8OperandKind::kind1, Stm8OperandKind::kind2, length, cycles},
#include "isa/Stm8Instructions.def"
};

inline constexpr uint8_t kStm8Prefixes[] = {0x72, 0x90, 0x91, 0x92};

inline constexpr std::string_view kStm8MnemonicNames[] = {
#define STM8_MNEMONIC(name) #name,
#include "isa/Stm8Mnemonics.def"
    "???",
};
static_assert(std::size(kStm8MnemonicNames) == kStm8MnemonicCount);

inline std::string_view Stm8MnemonicName(Stm8Mnemonic mnemonic) {
  return kStm8MnemonicNames[static_cast<uint16_t>(mnemonic)];
}
std::string_view Stm8OperandKindMode(Stm8OperandKind kind);

inline std::span<const Stm8Instruction> Stm8Instructions() { return kStm8Instructions; }

// The bit instructions carry their bit number in bits 1 to 3 of the opcode after the prefix.
inline constexpr uint8_t kStm8BitNumberShift = 1;
inline constexpr uint8_t kStm8BitNumberMask = 0x0E;
constexpr uint8_t Stm8BitNumber(uint8_t opcode) { return (opcode & kStm8BitNumberMask) >> kStm8BitNumberShift; }

// Whether the row encodes an instruction starting with these two bytes: an unprefixed row
// by its opcode alone; a prefixed one by its prefix followed by its opcode or, below 0x20,
// by any opcode equal to it outside the bit number.
constexpr bool Stm8Encodes(const Stm8Instruction& row, uint8_t b0, uint8_t b1) {
  if (row.prefix == 0) return b0 == row.opcode;
  if (b0 != row.prefix) return false;
  constexpr uint8_t kOutsideBitNumber = uint8_t(~kStm8BitNumberMask);
  return b1 == row.opcode || (b1 < 0x20 && (b1 & kOutsideBitNumber) == (row.opcode & kOutsideBitNumber));
}

// The mnemonic spelled `name` in upper case, or Unknown.
Stm8Mnemonic Stm8MnemonicNamed(std::string_view name);

// The first row of the mnemonic with these operand kinds, or null where the instruction set
// has no such form.
const Stm8Instruction* Stm8FindInstruction(Stm8Mnemonic mnemonic, Stm8OperandKind operand1,
                                           Stm8OperandKind operand2 = Stm8OperandKind::None);

// The opcode with its prefix in the high byte, as the assembler writes it.
constexpr uint32_t Stm8Opcode(const Stm8Instruction& row) { return uint32_t(row.prefix) << 8 | row.opcode; }
