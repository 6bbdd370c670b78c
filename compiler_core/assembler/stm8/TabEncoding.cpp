// The mnemonic tokens' instruction-set mnemonics, worked out once from the tokens' names, and
// the kinds and rows of operand forms.
#include "compiler_core/assembler/stm8/TabEncoding.h"

#include "compiler_core/assembler/AcTokens.h"
#include "compiler_core/assembler/AsMessages.h"

#include <array>
#include <string_view>

namespace {

// Both ends belong to the range. With ADD at 266 and CPW at 345, the table below has 345 - 266 + 1
// = 80 slots, and ADD's is slot 0.
constexpr int32_t kFirstMnemonic = T_ADD;
constexpr int32_t kLastMnemonic = T_CPW;

// The grammar spells AND, OR and XOR "I_AND", "I_OR" and "I_XOR" to keep them apart from
// the operators.
std::string_view InstructionName(std::string_view token) { return token.starts_with("I_") ? token.substr(2) : token; }

const std::array<Stm8Mnemonic, kLastMnemonic - kFirstMnemonic + 1>& Mnemonics() {
  // The static is filled on the first call and only read afterwards, so the names are searched
  // once per token and later lookups are a plain index.
  static const auto mnemonics = [] {
    std::array<Stm8Mnemonic, kLastMnemonic - kFirstMnemonic + 1> table{};
    for (int32_t token = kFirstMnemonic; token <= kLastMnemonic; ++token)
      table[token - kFirstMnemonic] = Stm8MnemonicNamed(InstructionName(AcTokenName(token)));
    return table;
  }();
  return mnemonics;
}

}  // namespace

Stm8Mnemonic TabMnemonic(int32_t token) {
  // This test guards the index into the table. A token within the range whose name is no
  // instruction's still answers Unknown, from its slot.
  if (token < kFirstMnemonic || token > kLastMnemonic) return Stm8Mnemonic::Unknown;
  return Mnemonics()[token - kFirstMnemonic];
}

const Stm8Instruction* TabFindRow(int32_t token, TabKind first, TabKind second) {
  return Stm8FindInstruction(TabMnemonic(token), first, second);
}

const Stm8Instruction& TabRow(int32_t token, TabKind first, TabKind second) {
  const Stm8Instruction* row = TabFindRow(token, first, second);
  // The row is dereferenced next, so this call must not return.
  if (!row) AsInternalError("TabRow", "Opcode not found");
  return *row;
}

// The length counts prefix, opcode and fields. Four bytes with a prefix leave 8 * (4 - 2) = 16
// bits. A row with several fields gives their sum, which the caller has to split.
int32_t TabFieldBits(const Stm8Instruction& row) { return 8 * (row.length - (row.prefix ? 2 : 1)); }

TabKind TabRegisterKind(const TabOperandDescriptor& reg) {
  switch (reg.form) {
    case kFormA: return TabKind::A;
    case kFormXL: return TabKind::XL;
    case kFormXH: return TabKind::XH;
    case kFormYL: return TabKind::YL;
    case kFormYH: return TabKind::YH;
    case kFormX: return TabKind::X;
    case kFormY: return TabKind::Y;
    case kFormSP: return TabKind::SP;
    case kFormCC: return TabKind::CC;
    default: return TabKind::None;
  }
}

TabFormKinds TabFormKindsOf(const TabOperandDescriptor& operand) {
  const bool y = operand.index == kFormY;
  switch (operand.form) {
    case kFormMemory: return {TabKind::None, TabKind::ShortMem, TabKind::LongMem};
    case kFormIndexed:
      // The stack pointer's index has the byte offset only, so neither a missing nor a long offset
      // finds a row.
      if (operand.index == kFormSP) return {TabKind::None, TabKind::ShortOffSP, TabKind::None};
      if (y) return {TabKind::IndY, TabKind::ShortOffY, TabKind::LongOffY};
      return {TabKind::IndX, TabKind::ShortOffX, TabKind::LongOffX};
    case kFormPointer: return {TabKind::None, TabKind::ShortPtr, TabKind::LongPtr};
    case kFormIndexedPointer:
      if (y) return {TabKind::None, TabKind::ShortPtrY, TabKind::None};
      return {TabKind::None, TabKind::ShortPtrX, TabKind::LongPtrX};
    // Registers and immediates have no addressed form. Callers must handle them before asking for
    // forms.
    default: return {};
  }
}

TabForms TabFormsOf(int32_t token, const TabOperandDescriptor& operand, bool first, TabKind other) {
  auto opcode = [&](TabKind kind) {
    // None also stands for an absent operand in a row, so looking it up could find the row of
    // another form.
    if (kind == TabKind::None) return kTabNoForm;
    const Stm8Instruction* row = first ? TabFindRow(token, kind, other) : TabFindRow(token, other, kind);
    return row ? Stm8Opcode(*row) : kTabNoForm;
  };
  const TabFormKinds kinds = TabFormKindsOf(operand);
  TabForms forms;
  // Each form is looked up by itself, so a mnemonic may have some of them and lack others.
  forms.zero = opcode(kinds.zero);
  forms.shortForm = opcode(kinds.shortForm);
  forms.longForm = opcode(kinds.longForm);
  // The stack offset is a byte above the stack pointer.
  forms.isUnsigned = kinds.shortForm == TabKind::ShortOffSP;
  return forms;
}
