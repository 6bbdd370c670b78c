// The decode rows expanded from TdDecodeTable.def, the mnemonic names, and the lookup index.
// The decoder is asked once per executed instruction, so the first-match walk over the
// rows runs once per prefix and opcode, when the index is built.
#include "driver/sim/core/TdDecodeTable.h"

#include <array>

namespace {

constexpr TdDecodeRow kRows[] = {
#define TD_DECODE_ROW(prefix, opcode, mnemonic, kind1, kind2, length, cycles) \
  {prefix, opcode, TdMnemonic::mnemonic, TdOperandKind::kind1, TdOperandKind::kind2, length, cycles},
#include "driver/sim/core/TdDecodeTable.def"
};

constexpr std::string_view kOperandModes[] = {
#define TD_OPERAND_KIND(name, number, mode) mode,
#include "driver/sim/core/TdOperandKinds.def"
};

constexpr uint8_t kPrefixes[] = {0x72, 0x90, 0x91, 0x92};

// Slot 0 is indexed by the first byte of an unprefixed instruction, slots 1-4 by the byte
// after each prefix.
struct DecodeIndex {
  std::array<std::array<const TdDecodeRow*, 256>, 1 + std::size(kPrefixes)> rows{};

  DecodeIndex() {
    for (unsigned b = 0; b < 256; ++b) {
      rows[0][b] = TdWalkDecodeRows(static_cast<uint8_t>(b), 0);
      for (size_t p = 0; p < std::size(kPrefixes); ++p)
        rows[p + 1][b] = TdWalkDecodeRows(kPrefixes[p], static_cast<uint8_t>(b));
    }
  }
};

bool Matches(const TdDecodeRow& row, uint8_t b0, uint8_t b1) {
  if (row.prefix == 0)
    return b0 == row.opcode;
  if (b0 != row.prefix)
    return false;
  return b1 == row.opcode || (b1 < 0x20 && (b1 & 0xF1) == (row.opcode & 0xF1));
}

}  // namespace

std::string_view TdOperandKindMode(TdOperandKind kind) {
  return kOperandModes[static_cast<uint8_t>(kind)];
}

std::span<const TdDecodeRow> TdDecodeRows() { return kRows; }

const TdDecodeRow* TdWalkDecodeRows(uint8_t b0, uint8_t b1) {
  for (const TdDecodeRow& row : kRows)
    if (Matches(row, b0, b1))
      return &row;
  return nullptr;
}

// Built when the library loads; the rows it points at are constant-initialised.
const DecodeIndex kIndex;

const TdDecodeRow* TdFindDecodeRow(uint8_t b0, uint8_t b1) {
  switch (b0) {
  case 0x72: return kIndex.rows[1][b1];
  case 0x90: return kIndex.rows[2][b1];
  case 0x91: return kIndex.rows[3][b1];
  case 0x92: return kIndex.rows[4][b1];
  default: return kIndex.rows[0][b0];
  }
}
