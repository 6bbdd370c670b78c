// The STM8 encodings as data: the one table of prefixes, opcodes, operand kinds, lengths and
// cycles that the simulator's decoder and the assembler read, and the row an instruction of
// the model is encoded by. The model takes its cycle counts from it.
#pragma once

#include <cstdint>
#include <span>
#include <string>

class TaInstr;

struct TaDecodeRow {
  uint8_t prefix;
  uint8_t opcode;
  const char* mnemonic;
  const char* first;
  const char* second;
  uint8_t length;
  // A two-digit count holds the not-taken count in its tens digit, the taken one in its units.
  uint8_t cycles;
};

std::span<const TaDecodeRow> TaDecodeRows();

// The mnemonic and operand kinds of the row that encodes the instruction (as written at its
// shortest span); an empty mnemonic for the pseudo, library-call and inline forms.
struct TaDecodeForm {
  std::string mnemonic;
  std::string first;
  std::string second;
};
TaDecodeForm TaDecodeFormOf(const TaInstr& instruction);
// The row of the form, taking the long form of an address where there is no short one (as
// the assembler does); null when none encodes it.
const TaDecodeRow* TaFindDecodeRow(const TaDecodeForm& form);
