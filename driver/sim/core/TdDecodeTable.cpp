// The decoder's lookup index over the instruction rows. The decoder is asked once per
// executed instruction, so the first-match answer for every prefix and opcode is worked out
// once, by the compiler, into the index.
#include "driver/sim/core/TdDecodeTable.h"

#include <array>

namespace {

constexpr uint16_t kNoRow = 0xFFFF;

// Slot 0 is indexed by the first byte of an unprefixed instruction, slots 1-4 by the byte
// after each prefix; each entry is the number of the first matching row.
struct DecodeIndex {
  std::array<std::array<uint16_t, 256>, 1 + std::size(kStm8Prefixes)> rows{};
};

// Every row writes each entry it matches, from the last row to the first, so that the first
// matching row is the one left. A prefixed row matches other bytes than its opcode only
// below 0x20. Built by the compiler: nothing runs when the library loads.
constexpr DecodeIndex BuildIndex() {
  DecodeIndex index;
  for (auto& slot : index.rows)
    slot.fill(kNoRow);
  for (size_t r = std::size(kStm8Instructions); r-- > 0;) {
    const Stm8Instruction& row = kStm8Instructions[r];
    const auto number = static_cast<uint16_t>(r);
    if (row.prefix == 0)
      index.rows[0][row.opcode] = number;
    for (size_t p = 0; p < std::size(kStm8Prefixes); ++p) {
      auto& slot = index.rows[p + 1];
      if (row.prefix == 0 && row.opcode == kStm8Prefixes[p])
        slot.fill(number);
      if (row.prefix != kStm8Prefixes[p])
        continue;
      slot[row.opcode] = number;
      for (unsigned b1 = 0; b1 < 0x20; ++b1)
        if (Stm8Encodes(row, row.prefix, static_cast<uint8_t>(b1)))
          slot[b1] = number;
    }
  }
  return index;
}

constexpr DecodeIndex kIndex = BuildIndex();

const Stm8Instruction* RowNumbered(uint16_t number) {
  return number == kNoRow ? nullptr : &kStm8Instructions[number];
}

}  // namespace

const Stm8Instruction* TdWalkDecodeRows(uint8_t b0, uint8_t b1) {
  for (const Stm8Instruction& row : kStm8Instructions)
    if (Stm8Encodes(row, b0, b1))
      return &row;
  return nullptr;
}

const Stm8Instruction* TdFindDecodeRow(uint8_t b0, uint8_t b1) {
  switch (b0) {
  case 0x72: return RowNumbered(kIndex.rows[1][b1]);
  case 0x90: return RowNumbered(kIndex.rows[2][b1]);
  case 0x91: return RowNumbered(kIndex.rows[3][b1]);
  case 0x92: return RowNumbered(kIndex.rows[4][b1]);
  default: return RowNumbered(kIndex.rows[0][b0]);
  }
}
