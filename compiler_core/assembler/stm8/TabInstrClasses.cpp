// The makers of the STM8 instruction classes without word or far operands: the opcode tables,
// the addressing-mode bases of each family and the choice of encoding per operand form.
#include "compiler_core/assembler/AcInputReader.h"
#include "compiler_core/assembler/AcTokens.h"
#include "compiler_core/assembler/AeExpression.h"
#include "compiler_core/assembler/stm8/TabInstruction.h"

namespace {

struct ModeBases {
  uint32_t shortBase = 0;
  uint32_t longBase = 0;
  uint32_t zeroBase = 0;
  bool isUnsigned = false;
};

// The bases of the arithmetic, load and jump families (class 1, LD, class 6).
ModeBases AccumulatorBases(const TabOperandDescriptor& operand) {
  switch (operand.form) {
    case kFormImmediate: return {0xA0};
    case kFormMemory: return {0xB0, 0xC0};
    case kFormIndexed:
      if (operand.index == kFormSP) return {0x10, 0, 0, true};
      if (operand.index == kFormY) return {0x90E0, 0x90D0, 0x90F0};
      return {0xE0, 0xD0, 0xF0};
    case kFormPointer: return {0x92C0, 0x72C0};
    case kFormIndexedPointer: return operand.index == kFormY ? ModeBases{0x91D0} : ModeBases{0x92D0, 0x72D0};
    default: return {};
  }
}

// The bases of the read-modify-write family (class 2).
ModeBases ReadModifyWriteBases(const TabOperandDescriptor& operand) {
  switch (operand.form) {
    case kFormMemory: return {0x30, 0x7250};
    case kFormIndexed:
      if (operand.index == kFormSP) return {0, 0, 0, true};
      if (operand.index == kFormY) return {0x9060, 0x9040, 0x9070};
      return {0x60, 0x7240, 0x70};
    case kFormPointer: return {0x9230, 0x7230};
    case kFormIndexedPointer: return operand.index == kFormY ? ModeBases{0x9160} : ModeBases{0x9260, 0x7260};
    default: return {};
  }
}

std::unique_ptr<TabOperand> MakeOperand(TabOperandDescriptor operand, const ModeBases& bases) {
  return std::make_unique<TabOperand>(operand, bases.shortBase, bases.longBase, bases.zeroBase, bases.isUnsigned);
}

// An immediate byte: always the 8-bit field.
TabOperandDescriptor Immediate(TabOperandDescriptor operand) {
  operand.size = kSizeShort;
  return operand;
}

int32_t ReadMnemonic(ApAction& mnemonic) {
  int32_t id = 0;
  mnemonic >> id;
  return id;
}

// From the mnemonic to the last operand.
DiSourceRange ItemRange(const ApAction& mnemonic, std::initializer_list<const TabOperandDescriptor*> operands) {
  DiSourceRange range = mnemonic.Position();
  for (const TabOperandDescriptor* operand : operands)
    if (operand && !operand->range.IsEmpty()) ExtendRange(range, operand->range);
  return range;
}

const std::vector<TabOpcodeRow>& Class0Table() {
  static const std::vector<TabOpcodeRow> table = {
      {T_IRET, 0x80}, {T_RET, 0x81}, {T_RETF, 0x87}, {T_TRAP, 0x83}, {T_CCF, 0x8C}, {T_HALT, 0x8E},
      {T_WFI, 0x8F},  {T_WFE, 0x728F}, {T_NOP, 0x9D}, {T_RCF, 0x98},  {T_SCF, 0x99}, {T_RIM, 0x9A},
      {T_SIM, 0x9B},  {T_RVF, 0x9C},  {T_DIVW, 0x65}, {T_EXGW, 0x51}};
  return table;
}

const std::vector<TabOpcodeRow>& Class910Table() {
  static const std::vector<TabOpcodeRow> table = {
      {T_CLRW, 0x5F}, {T_CPLW, 0x53}, {T_DECW, 0x5A}, {T_INCW, 0x5C}, {T_NEGW, 0x50}, {T_POPW, 0x85},
      {T_PUSHW, 0x89}, {T_RLCW, 0x59}, {T_RRCW, 0x56}, {T_SLAW, 0x58}, {T_SLLW, 0x58}, {T_SRAW, 0x57},
      {T_SRLW, 0x54}, {T_SWAPW, 0x5E}, {T_TNZW, 0x5D}, {T_DIV, 0x62}, {T_MUL, 0x42}, {T_RLWA, 0x02},
      {T_RRWA, 0x01}};
  return table;
}

const std::vector<TabOpcodeRow>& Class8Table() {
  static const std::vector<TabOpcodeRow> table = {{T_CALLR, 0xAD}, {T_JRA, 0x20}, {kMnemonicJrcc, 0x20}};
  return table;
}

const std::vector<TabOpcodeRow>& Class6Table() {
  static const std::vector<TabOpcodeRow> table = {{T_CALL, 0x0D}, {T_JP, 0x0C}};
  return table;
}

const std::vector<TabOpcodeRow>& Class45Table() {
  static const std::vector<TabOpcodeRow> table = {{T_BCCM, 0x9011}, {T_BCPL, 0x9010}, {T_BRES, 0x7211},
                                                  {T_BSET, 0x7210}, {T_BTJF, 0x7201}, {T_BTJT, 0x7200}};
  return table;
}

const std::vector<TabOpcodeRow>& Class2Table() {
  static const std::vector<TabOpcodeRow> table = {
      {T_CLR, 0x0F}, {T_CPL, 0x03}, {T_DEC, 0x0A}, {T_INC, 0x0C}, {T_NEG, 0x00}, {T_RLC, 0x09}, {T_RRC, 0x06},
      {T_SLA, 0x08}, {T_SLL, 0x08}, {T_SRA, 0x07}, {T_SRL, 0x04}, {T_SWAP, 0x0E}, {T_TNZ, 0x0D}};
  return table;
}

const std::vector<TabOpcodeRow>& Class1Table() {
  static const std::vector<TabOpcodeRow> table = {{T_ADD, 0x0B}, {T_ADC, 0x09}, {T_I_AND, 0x04},
                                                  {T_BCP, 0x05}, {T_CP, 0x01},  {T_I_OR, 0x0A},
                                                  {T_SBC, 0x02}, {T_SUB, 0x00}, {T_I_XOR, 0x08}};
  return table;
}

const std::vector<TabOpcodeRow>& Class1SpTable() {
  static const std::vector<TabOpcodeRow> table = {{T_ADD, 0x5B}, {T_SUB, 0x52}};
  return table;
}

constexpr int64_t kWordLower = -0x8000;
constexpr int64_t kWordUpper = 0xFFFF;

}  // namespace

ApAction TabInstrClass0::Create(ApAction mnemonic) {
  int32_t id = ReadMnemonic(mnemonic);
  return TabAppend(new TabInstruction(id, TabUtil::FindOpcode(id, Class0Table()), mnemonic.Position()), {mnemonic});
}

ApAction TabInstrClass0::CreateOpcode(ApAction mnemonic, uint32_t opcode) {
  int32_t id = ReadMnemonic(mnemonic);
  return TabAppend(new TabInstruction(id, opcode, mnemonic.Position()), {mnemonic});
}

ApAction TabInstrClass910::Create(ApAction mnemonic, ApAction reg) {
  int32_t id = ReadMnemonic(mnemonic);
  TabOperandDescriptor word = ReadOperand(reg);
  uint32_t opcode = TabUtil::FindOpcode(id, Class910Table()) | (word.form == kFormY ? 0x9000 : 0);
  return TabAppend(new TabInstruction(id, opcode, ItemRange(mnemonic, {&word})), {mnemonic, reg});
}

ApAction TabInstrClass1::Create(ApAction mnemonic, ApAction first, ApAction second) {
  int32_t id = ReadMnemonic(mnemonic);
  TabOperandDescriptor target = ReadOperand(first);
  TabOperandDescriptor source = ReadOperand(second);
  DiSourceRange range = ItemRange(mnemonic, {&target, &source});
  if (target.form == kFormSP) {
    auto immediate = std::make_unique<TabOperand>(Immediate(source), 0, 0, 0);
    return TabAppend(new TabInstruction(id, TabUtil::FindOpcode(id, Class1SpTable()), range, std::move(immediate)),
                     {mnemonic, first, second});
  }
  TabOperandDescriptor operand = source.form == kFormImmediate ? Immediate(source) : source;
  return TabAppend(new TabInstruction(id, TabUtil::FindOpcode(id, Class1Table()), range,
                                      MakeOperand(operand, AccumulatorBases(source))),
                   {mnemonic, first, second});
}

ApAction TabInstrClass2::Create(ApAction mnemonic, ApAction operandList) {
  int32_t id = ReadMnemonic(mnemonic);
  TabOperandDescriptor operand = ReadOperand(operandList);
  DiSourceRange range = ItemRange(mnemonic, {&operand});
  uint32_t nibble = TabUtil::FindOpcode(id, Class2Table());
  if (operand.form == kFormA) return TabAppend(new TabInstruction(id, nibble | 0x40, range), {mnemonic, operandList});
  return TabAppend(new TabInstruction(id, nibble, range, MakeOperand(operand, ReadModifyWriteBases(operand))),
                   {mnemonic, operandList});
}

ApAction TabInstrClass3::Create(ApAction mnemonic, ApAction reg, ApAction operandList) {
  int32_t id = ReadMnemonic(mnemonic);
  TabOperandDescriptor word = ReadOperand(reg);
  TabOperandDescriptor operand = ReadOperand(operandList);
  bool add = id == T_ADDW, y = word.form == kFormY;
  uint32_t opcode = 0;
  int32_t bits = 16;
  if (operand.form == kFormImmediate) {
    opcode = y ? (add ? 0x72A9 : 0x72A2) : (add ? 0x1C : 0x1D);
  } else if (operand.form == kFormMemory) {
    opcode = y ? (add ? 0x72B9 : 0x72B2) : (add ? 0x72BB : 0x72B0);
  } else {
    opcode = y ? (add ? 0x72F9 : 0x72F2) : (add ? 0x72FB : 0x72F0);
    bits = 8;
  }
  auto* item = new TabInstrFixed(id, opcode, ItemRange(mnemonic, {&word, &operand}));
  item->AddField(bits, operand.expression, bits == 8 ? 0 : kWordLower, bits == 8 ? 0xFF : kWordUpper);
  return TabAppend(item, {mnemonic, reg, operandList});
}

ApAction TabInstrClass45::Create(ApAction mnemonic, ApAction addressList, ApAction bitList, ApAction targetList) {
  int32_t id = ReadMnemonic(mnemonic);
  TabOperandDescriptor address = ReadOperand(addressList);
  TabOperandDescriptor bit = ReadOperand(bitList);
  TabOperandDescriptor target = ReadOperand(targetList);
  auto* item = new TabInstrFixed(id, TabUtil::FindOpcode(id, Class45Table()),
                                 ItemRange(mnemonic, {&address, &bit, &target}));
  item->AddField(0, bit.expression, 0, 7);
  item->SetOpcodeExpression(
      ((AeExpression::MakeBinary(kOpShl, *bit.expression, AeExpression(int64_t(1), bit.range))) &
       AeExpression(int64_t(14), bit.range))
          .Clone(0));
  item->AddField(16, address.expression, kWordLower, kWordUpper);
  if (target.form != kFormNone) item->AddDisplacement(target.expression, 5);
  return TabAppend(item, {mnemonic, addressList, bitList, targetList});
}

ApAction TabInstrClass6::Create(ApAction mnemonic, ApAction operandList) {
  int32_t id = ReadMnemonic(mnemonic);
  TabOperandDescriptor operand = ReadOperand(operandList);
  DiSourceRange range = ItemRange(mnemonic, {&operand});
  uint32_t nibble = TabUtil::FindOpcode(id, Class6Table());
  if (operand.form == kFormMemory) {
    // Absolute jumps always take the whole 16-bit address.
    operand.size = kSizeLong;
    return TabAppend(new TabInstruction(id, nibble, range, MakeOperand(operand, {0xC0, 0xC0}), kRelocDir16Lwrd),
                     {mnemonic, operandList});
  }
  return TabAppend(new TabInstruction(id, nibble, range, MakeOperand(operand, AccumulatorBases(operand))),
                   {mnemonic, operandList});
}

ApAction TabInstrClass7::Create(ApAction mnemonic, ApAction operandList) {
  int32_t id = ReadMnemonic(mnemonic);
  TabOperandDescriptor operand = ReadOperand(operandList);
  uint32_t opcode = id == T_CALLF ? 0x8D : 0xAC;
  bool pointer = operand.form == kFormPointer;
  auto* item = new TabInstrFixed(id, pointer ? 0x9200 | opcode : opcode, ItemRange(mnemonic, {&operand}));
  item->AddUncheckedField(pointer ? 16 : 24, operand.expression);
  return TabAppend(item, {mnemonic, operandList});
}

ApAction TabInstrClass8::Create(ApAction mnemonic, ApAction targetList) {
  int32_t id = ReadMnemonic(mnemonic);
  int32_t condition = 0;
  if (id == kMnemonicJrcc) mnemonic >> condition;
  TabOperandDescriptor target = ReadOperand(targetList);
  uint32_t opcode = TabUtil::FindOpcode(id, Class8Table()) | uint32_t(condition);
  auto* item = new TabInstrFixed(id, opcode, ItemRange(mnemonic, {&target}));
  item->AddDisplacement(target.expression, HasPrefix(opcode) ? 3 : 2);
  return TabAppend(item, {mnemonic, targetList});
}

ApAction TabInstrClass11::Create(ApAction mnemonic, ApAction firstList, ApAction secondList) {
  int32_t id = ReadMnemonic(mnemonic);
  TabOperandDescriptor first = ReadOperand(firstList);
  TabOperandDescriptor second = ReadOperand(secondList);
  DiSourceRange range = ItemRange(mnemonic, {&first, &second});
  ApAction lists[] = {mnemonic, firstList, secondList};
  auto append = [&](AcInstruction* item) { return TabAppend(item, {lists[0], lists[1], lists[2]}); };
  if (id == T_MOV && second.form == kFormMemory)
    return append(new TabInstrMove(range, MakeOperand(first, {0x45, 0x55}), MakeOperand(second, {0x45, 0x55})));
  if (id == T_EXG && second.form != kFormMemory)
    return append(new TabInstruction(id, second.form == kFormXL ? 0x41 : 0x61, range));
  uint32_t opcode = id == T_PUSH ? (first.form == kFormImmediate ? 0x4B : 0x3B)
                    : id == T_POP ? 0x32
                    : id == T_EXG ? 0x31
                                  : 0x35;
  auto* item = new TabInstrFixed(id, opcode, range);
  if (id == T_MOV) {
    item->AddField(8, second.expression, -128, 255);
    item->AddField(16, first.expression, kWordLower, kWordUpper);
  } else if (first.form == kFormImmediate) {
    item->AddField(8, first.expression, -128, 255);
  } else if (id == T_PUSH) {
    item->AddField(16, first.expression, kWordLower, kWordUpper);
  } else {
    item->AddUncheckedField(16, (id == T_EXG ? second : first).expression);
  }
  return append(item);
}

ApAction TabInstrClassLD::Create(ApAction mnemonic, ApAction firstList, ApAction secondList) {
  int32_t id = ReadMnemonic(mnemonic);
  TabOperandDescriptor first = ReadOperand(firstList);
  TabOperandDescriptor second = ReadOperand(secondList);
  DiSourceRange range = ItemRange(mnemonic, {&first, &second});
  bool load = first.form == kFormA;
  const TabOperandDescriptor& other = load ? second : first;
  ApAction lists[] = {mnemonic, firstList, secondList};
  auto append = [&](AcInstruction* item) { return TabAppend(item, {lists[0], lists[1], lists[2]}); };
  switch (other.form) {
    case kFormXL: return append(new TabInstruction(id, load ? 0x9F : 0x97, range));
    case kFormXH: return append(new TabInstruction(id, load ? 0x9E : 0x95, range));
    case kFormYL: return append(new TabInstruction(id, load ? 0x909F : 0x9097, range));
    case kFormYH: return append(new TabInstruction(id, load ? 0x909E : 0x9095, range));
    case kFormImmediate: return append(new TabInstruction(id, 0x06, range, MakeOperand(Immediate(other), {0xA0})));
    default: break;
  }
  if (other.form == kFormIndexed && other.index == kFormSP)
    return append(new TabInstruction(id, load ? 0x7B : 0x6B, range, MakeOperand(other, {0, 0, 0, true})));
  return append(new TabInstruction(id, load ? 0x06 : 0x07, range, MakeOperand(other, AccumulatorBases(other))));
}
