// The lookups of the instruction set that need more than a row: the addressing-mode texts,
// mnemonics by name, and rows by mnemonic and operand kinds through an index the compiler
// builds.
#include "isa/Stm8InstructionSet.h"

#include <algorithm>
#include <array>
#include <tuple>

namespace {

constexpr std::string_view kOperandModes[] = {
#define STM8_OPERAND_KIND(name, number, mode) mode,
#include "isa/Stm8OperandKinds.def"
};

constexpr bool NamesAreSorted() {
  for (size_t i = 1; i + 1 < std::size(kStm8MnemonicNames); ++i)
    if (!(kStm8MnemonicNames[i - 1] < kStm8MnemonicNames[i])) return false;
  return true;
}
// The name lookup searches the names by halves.
static_assert(NamesAreSorted(), "Stm8Mnemonics.def must list the mnemonics in alphabetical order");

constexpr size_t kRowCount = std::size(kStm8Instructions);

constexpr auto FormKey(const Stm8Instruction& row) { return std::tuple(row.mnemonic, row.operand1, row.operand2); }

// Row numbers ordered by mnemonic and operand kinds, the table order kept among equals, so
// that the first of equal rows is the first in the table.
constexpr std::array<uint16_t, kRowCount> BuildFormIndex() {
  std::array<uint16_t, kRowCount> index{};
  for (size_t i = 0; i < kRowCount; ++i) index[i] = static_cast<uint16_t>(i);
  std::sort(index.begin(), index.end(), [](uint16_t a, uint16_t b) {
    return std::tuple(FormKey(kStm8Instructions[a]), a) < std::tuple(FormKey(kStm8Instructions[b]), b);
  });
  return index;
}

constexpr std::array<uint16_t, kRowCount> kFormIndex = BuildFormIndex();

}  // namespace

std::string_view Stm8OperandKindMode(Stm8OperandKind kind) { return kOperandModes[static_cast<uint8_t>(kind)]; }

Stm8Mnemonic Stm8MnemonicNamed(std::string_view name) {
  const auto* begin = std::begin(kStm8MnemonicNames);
  const auto* end = begin + (kStm8MnemonicCount - 1);
  const auto* found = std::lower_bound(begin, end, name);
  if (found == end || *found != name) return Stm8Mnemonic::Unknown;
  return static_cast<Stm8Mnemonic>(found - begin);
}

const Stm8Instruction* Stm8FindInstruction(Stm8Mnemonic mnemonic, Stm8OperandKind operand1, Stm8OperandKind operand2) {
  const auto key = std::tuple(mnemonic, operand1, operand2);
  const auto* found = std::lower_bound(kFormIndex.begin(), kFormIndex.end(), key, [](uint16_t row, const auto& wanted) {
    return FormKey(kStm8Instructions[row]) < wanted;
  });
  if (found == kFormIndex.end() || FormKey(kStm8Instructions[*found]) != key) return nullptr;
  return &kStm8Instructions[*found];
}
