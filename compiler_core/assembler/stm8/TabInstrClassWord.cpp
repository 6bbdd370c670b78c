// The makers of the word and far instructions CPW, LDW and LDF: which operand pairs are
// legal, their opcodes and the bases of their addressing modes. An illegal pair is reported
// and still gets an item, so that the addresses after it stay where they would be.
#include "compiler_core/assembler/AcInputReader.h"
#include "compiler_core/assembler/AcTokens.h"
#include "compiler_core/assembler/AeExpression.h"
#include "compiler_core/assembler/stm8/TabInstruction.h"

namespace {

struct Encoding {
  uint32_t opcode;
  // No bases: the opcode alone.
  uint32_t shortBase = 0, longBase = 0, zeroBase = 0;
  bool isUnsigned = false;
  bool illegal = false;
  bool hasOperand = true;
  // Immediate words always take the 16-bit field.
  bool forceLong = false;
};

bool IsX(const TabOperandDescriptor& operand) { return operand.form == kFormX; }

// The memory operand of CPW, and of LDW in either direction, with X or Y as the register; the
// bases of indexed forms follow the index register, and the callers judge the pairing.
Encoding WordOperand(uint32_t opcode, bool y, const TabOperandDescriptor& operand) {
  switch (operand.form) {
    case kFormImmediate: return {opcode, y ? 0x90A0u : 0xA0u, y ? 0x90A0u : 0xA0u, 0, false, false, true, true};
    case kFormMemory: return {opcode, y ? 0x90B0u : 0xB0u, y ? 0x90C0u : 0xC0u};
    case kFormPointer: return y ? Encoding{opcode, 0x91C0} : Encoding{opcode, 0x92C0, 0x72C0};
    case kFormIndexed:
      if (operand.index == kFormSP) return {opcode, 0x10, 0, 0, true};
      if (operand.index == kFormY) return {opcode, 0x90E0, 0x90D0, 0x90F0};
      return {opcode, 0xE0, 0xD0, 0xF0};
    case kFormIndexedPointer:
      if (operand.index == kFormY) return {opcode, 0x91D0};
      return {opcode, 0x92D0, 0x72D0};
    default: return {opcode, 0, 0, 0, false, true, false};
  }
}

Encoding CpwEncoding(const TabOperandDescriptor& reg, const TabOperandDescriptor& operand) {
  bool y = !IsX(reg);
  Encoding encoding = WordOperand(0x03, y, operand);
  // Index registers pair crosswise: CPW X with (..,Y), CPW Y with (..,X); SP pairs with X.
  if (operand.form == kFormIndexed && operand.index == kFormSP) encoding.illegal = y;
  if (operand.form == kFormIndexed || operand.form == kFormIndexedPointer) {
    bool indexY = operand.index == kFormY;
    if (operand.index != kFormSP) encoding.illegal = indexY == y;
  }
  return encoding;
}

Encoding LdwLoad(const TabOperandDescriptor& reg, const TabOperandDescriptor& operand) {
  bool y = !IsX(reg);
  switch (operand.form) {
    case kFormX: return {y ? 0x9093u : 0x0Eu, 0, 0, 0, false, !y, false};
    case kFormY: return {y ? 0x0Eu : 0x93u, 0, 0, 0, false, y, false};
    case kFormSP: return {y ? 0x9096u : 0x96u, 0, 0, 0, false, false, false};
    default: break;
  }
  Encoding encoding = WordOperand(0x0E, y, operand);
  bool indexed = operand.form == kFormIndexed || operand.form == kFormIndexedPointer;
  if (indexed && operand.index == kFormSP) encoding.opcode = y ? 0x06 : 0x0E;
  if (indexed && operand.index != kFormSP) {
    encoding.illegal = (operand.index == kFormY) != y;
    // A load from the other register's index has no encoding at all.
    if (encoding.illegal) encoding.hasOperand = false;
  }
  return encoding;
}

Encoding LdwStore(const TabOperandDescriptor& operand, const TabOperandDescriptor& reg) {
  bool y = !IsX(reg);
  bool indexed = operand.form == kFormIndexed || operand.form == kFormIndexedPointer;
  if (indexed && operand.index == kFormSP) return {y ? 0x07u : 0x0Fu, 0x10, 0, 0, true};
  if (!indexed) return WordOperand(0x0F, y, operand);
  // A store through an index register takes the other register; the pair is fixed by the index.
  bool indexY = operand.index == kFormY;
  Encoding encoding = WordOperand(0x0F, !indexY, operand);
  encoding.illegal = indexY != !y;
  return encoding;
}

std::unique_ptr<TabOperand> MakeOperand(TabOperandDescriptor operand, const Encoding& encoding) {
  if (!encoding.hasOperand) return nullptr;
  if (encoding.forceLong) operand.size = kSizeLong;
  return std::make_unique<TabOperand>(operand, encoding.shortBase, encoding.longBase, encoding.zeroBase,
                                      encoding.isUnsigned);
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

ApAction AppendEncoding(const Operands& operands, const TabOperandDescriptor& memory, const Encoding& encoding,
                        std::initializer_list<ApAction> lists) {
  if (encoding.illegal) TabReportIllegalOperands(operands.operandRange);
  return TabAppend(new TabInstruction(operands.id, encoding.opcode, operands.range, MakeOperand(memory, encoding)),
                   lists);
}

}  // namespace

ApAction TabInstrClassCPW::Create(ApAction mnemonic, ApAction first, ApAction second) {
  Operands operands = ReadOperands(mnemonic, first, second);
  return AppendEncoding(operands, operands.second, CpwEncoding(operands.first, operands.second),
                        {mnemonic, first, second});
}

ApAction TabInstrClassLDW::Create(ApAction mnemonic, ApAction first, ApAction second) {
  Operands operands = ReadOperands(mnemonic, first, second);
  const TabOperandDescriptor& a = operands.first;
  const TabOperandDescriptor& b = operands.second;
  if (a.form == kFormSP)
    return AppendEncoding(operands, b, {b.form == kFormY ? 0x9094u : 0x94u, 0, 0, 0, false, false, false},
                          {mnemonic, first, second});
  if (a.form == kFormX || a.form == kFormY) return AppendEncoding(operands, b, LdwLoad(a, b), {mnemonic, first, second});
  return AppendEncoding(operands, a, LdwStore(a, b), {mnemonic, first, second});
}

ApAction TabInstrClassLDF::Create(ApAction mnemonic, ApAction first, ApAction second) {
  Operands operands = ReadOperands(mnemonic, first, second);
  bool load = operands.first.form == kFormA;
  const TabOperandDescriptor& address = load ? operands.second : operands.first;
  uint32_t opcode = 0;
  bool y = address.index == kFormY;
  switch (address.form) {
    case kFormMemory: opcode = load ? 0xBC : 0xBD; break;
    case kFormIndexed: opcode = (y ? 0x9000 : 0) | (load ? 0xAF : 0xA7); break;
    case kFormPointer: opcode = load ? 0x92BC : 0x92BD; break;
    default: opcode = (y ? 0x9100 : 0x9200) | (load ? 0xAF : 0xA7); break;
  }
  int32_t bits = address.form == kFormPointer || address.form == kFormIndexedPointer ? 16 : 24;
  auto* item = new TabInstrFixed(operands.id, opcode, operands.range);
  item->AddField(bits, address.expression, FieldLower(bits, false), FieldUpper(bits));
  return TabAppend(item, {mnemonic, first, second});
}
