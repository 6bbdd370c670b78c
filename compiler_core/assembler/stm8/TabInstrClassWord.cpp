// The makers of the word and far instructions CPW, LDW and LDF: which operand pairs are
// legal, and the rows of their forms. An illegal pair is reported and still gets an item, so
// that the addresses after it stay where they would be: the encoding of the pair with the
// other word register where there is one, else a place of one byte.
#include "compiler_core/assembler/AcInputReader.h"
#include "compiler_core/assembler/AcTokens.h"
#include "compiler_core/assembler/AeExpression.h"
#include "compiler_core/assembler/stm8/TabEncoding.h"
#include "compiler_core/assembler/stm8/TabInstruction.h"

namespace {

// The byte an illegal LDW load keeps its place with: no instruction, as its line is
// reported.
constexpr uint32_t kIllegalLoadPlace = 0x0E;

TabKind OtherWordRegister(TabKind reg) { return reg == TabKind::X ? TabKind::Y : TabKind::X; }

bool HasAnyForm(const TabForms& forms) { return forms.HasZero() || forms.HasShort() || forms.HasLong(); }

// A word immediate always takes the 16-bit field.
TabForms WordImmediate(int32_t id, TabKind reg) {
  TabForms forms;
  forms.shortForm = forms.longForm = TabOpcode(id, reg, TabKind::Imm16);
  return forms;
}

// The operands after the mnemonic, and the range from the mnemonic to the last one.
struct Operands {
  int32_t id = 0;
  TabOperandDescriptor first, second;
  DiSourceRange range;
  DiSourceRange operandRange;
};

Operands ReadOperands(ApAction& mnemonic, ApAction& first, ApAction& second) {
  Operands operands;
  mnemonic >> operands.id;
  operands.first = ReadOperand(first);
  operands.second = ReadOperand(second);
  operands.operandRange = operands.first.range;
  ExtendRange(operands.operandRange, operands.second.range);
  operands.range = mnemonic.Position();
  ExtendRange(operands.range, operands.operandRange);
  return operands;
}

// The item of an addressed operand, reported first when the pair is illegal.
ApAction AppendOperand(const Operands& operands, TabOperandDescriptor memory, const TabForms& forms, bool illegal,
                       std::initializer_list<ApAction> lists) {
  if (illegal) TabReportIllegalOperands(operands.operandRange);
  if (memory.form == kFormImmediate) memory.size = kSizeLong;
  return TabAppend(new TabInstruction(operands.id, operands.range, std::make_unique<TabOperand>(memory, forms)), lists);
}

// The item of an opcode alone.
ApAction AppendOpcode(const Operands& operands, uint32_t opcode, bool illegal, std::initializer_list<ApAction> lists) {
  if (illegal) TabReportIllegalOperands(operands.operandRange);
  return TabAppend(new TabInstruction(operands.id, opcode, operands.range), lists);
}

// The forms of the memory operand with the word register, or with the other one when the
// register has none: index registers pair crosswise (CPW X with (..,Y), LDW (..,X) with Y).
TabForms WordPairForms(int32_t id, const TabOperandDescriptor& memory, bool memoryFirst, TabKind reg, bool& illegal) {
  TabForms forms = TabFormsOf(id, memory, memoryFirst, reg);
  illegal = !HasAnyForm(forms);
  if (illegal) forms = TabFormsOf(id, memory, memoryFirst, OtherWordRegister(reg));
  return forms;
}

}  // namespace

ApAction TabInstrClassCPW::Create(ApAction mnemonic, ApAction first, ApAction second) {
  Operands operands = ReadOperands(mnemonic, first, second);
  const TabKind reg = TabRegisterKind(operands.first);
  if (operands.second.form == kFormImmediate)
    return AppendOperand(operands, operands.second, WordImmediate(operands.id, reg), false, {mnemonic, first, second});
  bool illegal = false;
  TabForms forms = WordPairForms(operands.id, operands.second, false, reg, illegal);
  return AppendOperand(operands, operands.second, forms, illegal, {mnemonic, first, second});
}

ApAction TabInstrClassLDW::Create(ApAction mnemonic, ApAction first, ApAction second) {
  Operands operands = ReadOperands(mnemonic, first, second);
  const TabOperandDescriptor& a = operands.first;
  const TabOperandDescriptor& b = operands.second;
  const int32_t id = operands.id;
  if (a.IsRegister() && b.IsRegister()) {
    // Between registers; a register to itself has no encoding.
    const Stm8Instruction* row = TabFindRow(id, TabRegisterKind(a), TabRegisterKind(b));
    return AppendOpcode(operands, row ? Stm8Opcode(*row) : kIllegalLoadPlace, !row, {mnemonic, first, second});
  }
  if (a.form == kFormX || a.form == kFormY) {
    const TabKind reg = TabRegisterKind(a);
    if (b.form == kFormImmediate)
      return AppendOperand(operands, b, WordImmediate(id, reg), false, {mnemonic, first, second});
    TabForms forms = TabFormsOf(id, b, false, reg);
    // A load through the other register's index has no encoding at all.
    if (!HasAnyForm(forms)) return AppendOpcode(operands, kIllegalLoadPlace, true, {mnemonic, first, second});
    return AppendOperand(operands, b, forms, false, {mnemonic, first, second});
  }
  bool illegal = false;
  TabForms forms = WordPairForms(id, a, true, TabRegisterKind(b), illegal);
  return AppendOperand(operands, a, forms, illegal, {mnemonic, first, second});
}

ApAction TabInstrClassLDF::Create(ApAction mnemonic, ApAction first, ApAction second) {
  Operands operands = ReadOperands(mnemonic, first, second);
  bool load = operands.first.form == kFormA;
  const TabOperandDescriptor& address = load ? operands.second : operands.first;
  const bool y = address.index == kFormY;
  TabKind kind = TabKind::ExtMem;
  switch (address.form) {
    case kFormMemory: kind = TabKind::ExtMem; break;
    case kFormIndexed: kind = y ? TabKind::ExtOffY : TabKind::ExtOffX; break;
    case kFormPointer: kind = TabKind::LongPtrE; break;
    default: kind = y ? TabKind::LongPtrEY : TabKind::LongPtrEX; break;
  }
  const Stm8Instruction& row = load ? TabRow(operands.id, TabKind::A, kind) : TabRow(operands.id, kind, TabKind::A);
  const int32_t bits = TabFieldBits(row);
  auto* item = new TabInstrFixed(operands.id, Stm8Opcode(row), operands.range);
  item->AddField(bits, address.expression, FieldLower(bits, false), FieldUpper(bits));
  return TabAppend(item, {mnemonic, first, second});
}
