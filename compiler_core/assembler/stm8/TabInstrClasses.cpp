// The makers of the STM8 instruction classes without word or far operands: which form of
// the instruction a line's operands ask for, its row of the instruction table, and the fields
// that follow the opcode.
#include "compiler_core/assembler/AcInputReader.h"
#include "compiler_core/assembler/AcTokens.h"
#include "compiler_core/assembler/AeExpression.h"
#include "compiler_core/assembler/AsMessages.h"
#include "compiler_core/assembler/stm8/TabEncoding.h"
#include "compiler_core/assembler/stm8/TabInstruction.h"

namespace {

// An immediate byte: always the 8-bit field.
TabOperandDescriptor Immediate(TabOperandDescriptor operand) {
  // The parameter is a copy, so the caller's descriptor keeps its size. Fixing the size here
  // matches ShortOnly, which supplies an opcode for the 8-bit form alone.
  operand.size = kSizeShort;
  return operand;
}

// An operand with one form only, the 8-bit field.
TabForms ShortOnly(const Stm8Instruction& row) {
  TabForms forms;
  forms.shortForm = Stm8Opcode(row);
  return forms;
}

int32_t ReadMnemonic(ApAction& mnemonic) {
  int32_t id = 0;
  // Reading takes the value from the front of the list. TabInstrClass8 relies on this when it
  // reads the condition after the id.
  mnemonic >> id;
  return id;
}

// From the mnemonic to the last operand.
DiSourceRange ItemRange(const ApAction& mnemonic, std::initializer_list<const TabOperandDescriptor*> operands) {
  DiSourceRange range = mnemonic.Position();
  // An operand that is null or has an empty range leaves the item's range as it is, so makers can
  // pass optional operands without a test.
  for (const TabOperandDescriptor* operand : operands)
    if (operand && !operand->range.IsEmpty()) ExtendRange(range, operand->range);
  return range;
}

std::unique_ptr<TabOperand> MakeOperand(const TabOperandDescriptor& operand, const TabForms& forms) {
  return std::make_unique<TabOperand>(operand, forms);
}

// The row of a relative jump: CALLR and JRA by name, the conditional jumps by their
// condition, which is their opcode's difference from JRA's.
const Stm8Instruction& JumpRow(int32_t id, int32_t condition) {
  if (id != kMnemonicJrcc) return TabRow(id, TabKind::Rel);
  // The condition is merged into JRA's opcode: 0x20 with condition 7 gives 0x27, the opcode of
  // JREQ. The JRcc token has no mnemonic of its own in the table, so the row is found by its
  // opcode among the relative rows. The row is needed, not just the opcode, because its length
  // sets the origin of the displacement.
  const uint32_t opcode = TabOpcode(T_JRA, TabKind::Rel) | uint32_t(condition);
  for (const Stm8Instruction& row : Stm8Instructions())
    if (row.operand1 == TabKind::Rel && Stm8Opcode(row) == opcode) return row;
  AsInternalError("TabInstrClass8::Create", "Opcode not found");
}

// The bounds admit a word read as signed or as unsigned: -1 and 0xFFFF both pass and both give the
// bytes FF FF.
constexpr int64_t kWordLower = -0x8000;
constexpr int64_t kWordUpper = 0xFFFF;

}  // namespace

ApAction TabInstrClass0::Create(ApAction mnemonic, TabKind first, TabKind second) {
  int32_t id = ReadMnemonic(mnemonic);
  // The operand kinds come from the grammar rule as arguments, so there are no operand lists to
  // read, and the item's range is the mnemonic's.
  return TabAppend(new TabInstruction(id, TabOpcode(id, first, second), mnemonic.Position()), {mnemonic});
}

ApAction TabInstrClass910::Create(ApAction mnemonic, ApAction reg) {
  int32_t id = ReadMnemonic(mnemonic);
  TabOperandDescriptor word = ReadOperand(reg);
  const TabKind kind = TabRegisterKind(word);
  // DIV and MUL name the accumulator too; the others the word register alone.
  const Stm8Instruction* row = TabFindRow(id, kind);
  // The first search may fail, so it uses TabFindRow, which answers null. The second must succeed:
  // TabOpcode stops the run when the pair with the accumulator is missing too.
  uint32_t opcode = row ? Stm8Opcode(*row) : TabOpcode(id, kind, TabKind::A);
  return TabAppend(new TabInstruction(id, opcode, ItemRange(mnemonic, {&word})), {mnemonic, reg});
}

ApAction TabInstrClass1::Create(ApAction mnemonic, ApAction first, ApAction second) {
  int32_t id = ReadMnemonic(mnemonic);
  TabOperandDescriptor target = ReadOperand(first);
  TabOperandDescriptor source = ReadOperand(second);
  DiSourceRange range = ItemRange(mnemonic, {&target, &source});
  // An immediate byte, to the accumulator or (ADD and SUB) the stack pointer.
  if (source.form == kFormImmediate) {
    // The target register takes part in the lookup here, as the row for the stack pointer differs
    // from the one for the accumulator.
    const Stm8Instruction& row = TabRow(id, TabRegisterKind(target), TabKind::Imm8);
    return TabAppend(new TabInstruction(id, range, MakeOperand(Immediate(source), ShortOnly(row))),
                     {mnemonic, first, second});
  }
  // Every other source goes with the accumulator, so the target is not consulted. The source
  // stands second in the row, hence the false.
  return TabAppend(new TabInstruction(id, range, MakeOperand(source, TabFormsOf(id, source, false, TabKind::A))),
                   {mnemonic, first, second});
}

ApAction TabInstrClass2::Create(ApAction mnemonic, ApAction operandList) {
  int32_t id = ReadMnemonic(mnemonic);
  TabOperandDescriptor operand = ReadOperand(operandList);
  DiSourceRange range = ItemRange(mnemonic, {&operand});
  // The accumulator is a register and has no addressed forms, so it must be taken out before
  // TabFormsOf is asked.
  if (operand.form == kFormA)
    return TabAppend(new TabInstruction(id, TabOpcode(id, TabKind::A), range), {mnemonic, operandList});
  return TabAppend(new TabInstruction(id, range, MakeOperand(operand, TabFormsOf(id, operand, true))),
                   {mnemonic, operandList});
}

ApAction TabInstrClass3::Create(ApAction mnemonic, ApAction reg, ApAction operandList) {
  int32_t id = ReadMnemonic(mnemonic);
  TabOperandDescriptor word = ReadOperand(reg);
  TabOperandDescriptor operand = ReadOperand(operandList);
  // A word immediate, a long address or a byte offset from the stack pointer.
  const TabKind kind = operand.form == kFormImmediate ? TabKind::Imm16
                       : operand.form == kFormMemory  ? TabKind::LongMem
                                                      : TabKind::ShortOffSP;
  // The register and the kind fix a single row, so the item's size is known at once and no form is
  // left open.
  const Stm8Instruction& row = TabRow(id, TabRegisterKind(word), kind);
  const int32_t bits = TabFieldBits(row);
  auto* item = new TabInstrFixed(id, Stm8Opcode(row), ItemRange(mnemonic, {&word, &operand}));
  // The row's width selects the range. A stack offset of 8 bits runs from 0 to 0xFF, so -1 is out
  // of range there, while a 16-bit field accepts it.
  item->AddField(bits, operand.expression, bits == 8 ? 0 : kWordLower, bits == 8 ? 0xFF : kWordUpper);
  return TabAppend(item, {mnemonic, reg, operandList});
}

ApAction TabInstrClass45::Create(ApAction mnemonic, ApAction addressList, ApAction bitList, ApAction targetList) {
  int32_t id = ReadMnemonic(mnemonic);
  TabOperandDescriptor address = ReadOperand(addressList);
  TabOperandDescriptor bit = ReadOperand(bitList);
  TabOperandDescriptor target = ReadOperand(targetList);
  const bool jumps = target.form != kFormNone;
  // The row of bit 0; the bit number goes into the opcode's bits 1 to 3.
  const Stm8Instruction& row = TabRow(id, jumps ? TabKind::BitLongRel : TabKind::BitLong);
  auto* item = new TabInstrFixed(id, Stm8Opcode(row), ItemRange(mnemonic, {&address, &bit, &target}));
  // A field of 0 bits adds no byte to the item. It only has the bit number checked against 0 to 7
  // when the item is encoded.
  item->AddField(0, bit.expression, 0, 7);
  // The bit number may not be known yet, so its place in the opcode is kept as an expression. Bit
  // 5, shifted by one, adds 10 to the row's opcode. The mask confines the addition to the three
  // bit-number positions whatever the value is. The tree is built from temporaries, so the item
  // gets a clone that outlives this statement.
  item->SetOpcodeExpression(
      ((AeExpression::MakeBinary(kOpShl, *bit.expression, AeExpression(int64_t(kStm8BitNumberShift), bit.range))) &
       AeExpression(int64_t(kStm8BitNumberMask), bit.range))
          .Clone(0));
  // With a jump, the row's field bits include the displacement byte, which AddDisplacement adds
  // separately. A prefixed row of 5 bytes has 24 bits, less 8 leaves 16 for the address; one of 4
  // bytes without a jump has 16 already.
  item->AddField(TabFieldBits(row) - (jumps ? 8 : 0), address.expression, kWordLower, kWordUpper);
  if (jumps) item->AddDisplacement(target.expression, row.length);
  return TabAppend(item, {mnemonic, addressList, bitList, targetList});
}

ApAction TabInstrClass6::Create(ApAction mnemonic, ApAction operandList) {
  int32_t id = ReadMnemonic(mnemonic);
  TabOperandDescriptor operand = ReadOperand(operandList);
  DiSourceRange range = ItemRange(mnemonic, {&operand});
  if (operand.form == kFormMemory) {
    // Absolute jumps always take the whole 16-bit address.
    operand.size = kSizeLong;
    TabForms forms;
    // Both forms get the long opcode, so the choice between them cannot change the encoding.
    forms.shortForm = forms.longForm = TabOpcode(id, TabKind::LongMem);
    return TabAppend(new TabInstruction(id, range, MakeOperand(operand, forms), kRelocDir16Lwrd),
                     {mnemonic, operandList});
  }
  // Indexed and pointer targets keep the forms the table has for them, and their size may still be
  // settled during layout.
  return TabAppend(new TabInstruction(id, range, MakeOperand(operand, TabFormsOf(id, operand, true))),
                   {mnemonic, operandList});
}

ApAction TabInstrClass7::Create(ApAction mnemonic, ApAction operandList) {
  int32_t id = ReadMnemonic(mnemonic);
  TabOperandDescriptor operand = ReadOperand(operandList);
  // The direct form holds the far address itself, the pointer form the address of a pointer to it.
  // The field's width therefore comes from the row and is not fixed here.
  const Stm8Instruction& row = TabRow(id, operand.form == kFormPointer ? TabKind::LongPtrE : TabKind::ExtMem);
  auto* item = new TabInstrFixed(id, Stm8Opcode(row), ItemRange(mnemonic, {&operand}));
  item->AddUncheckedField(TabFieldBits(row), operand.expression);
  return TabAppend(item, {mnemonic, operandList});
}

ApAction TabInstrClass8::Create(ApAction mnemonic, ApAction targetList) {
  int32_t id = ReadMnemonic(mnemonic);
  int32_t condition = 0;
  // The condition follows the id in the mnemonic's list, so the id has to be read first. Other
  // jumps leave it at 0, and JumpRow ignores it for them.
  if (id == kMnemonicJrcc) mnemonic >> condition;
  TabOperandDescriptor target = ReadOperand(targetList);
  const Stm8Instruction& row = JumpRow(id, condition);
  auto* item = new TabInstrFixed(id, Stm8Opcode(row), ItemRange(mnemonic, {&target}));
  // The length comes from the row because a conditional jump with a prefix is one byte longer,
  // which moves the end the displacement counts from.
  item->AddDisplacement(target.expression, row.length);
  return TabAppend(item, {mnemonic, targetList});
}

ApAction TabInstrClass11::Create(ApAction mnemonic, ApAction firstList, ApAction secondList) {
  int32_t id = ReadMnemonic(mnemonic);
  TabOperandDescriptor first = ReadOperand(firstList);
  TabOperandDescriptor second = ReadOperand(secondList);
  DiSourceRange range = ItemRange(mnemonic, {&first, &second});
  ApAction lists[] = {mnemonic, firstList, secondList};
  // Each branch below ends in this call, so all forms append one item and answer the same joined
  // lists.
  auto append = [&](AcInstruction* item) { return TabAppend(item, {lists[0], lists[1], lists[2]}); };
  // The two addresses must have the same width, which neither operand can decide alone.
  // TabInstrMove gets both rows and chooses between them.
  if (id == T_MOV && second.form == kFormMemory) {
    const Stm8Instruction& shortForm = TabRow(id, TabKind::ShortMem, TabKind::ShortMem);
    const Stm8Instruction& longForm = TabRow(id, TabKind::LongMem, TabKind::LongMem);
    TabForms forms;
    forms.shortForm = Stm8Opcode(shortForm);
    forms.longForm = Stm8Opcode(longForm);
    return append(new TabInstrMove(range, shortForm, longForm, MakeOperand(first, forms), MakeOperand(second, forms)));
  }
  // An exchange with a register is an opcode alone. With an address it goes on to the fixed fields
  // below.
  if (id == T_EXG && second.form != kFormMemory)
    return append(new TabInstruction(id, TabOpcode(id, TabKind::A, TabRegisterKind(second)), range));
  const bool immediate = first.form == kFormImmediate;
  // MOV arrives here only with an immediate source, EXG only with an address. PUSH and POP have
  // one operand, so their rows have one kind.
  const Stm8Instruction& row = id == T_MOV   ? TabRow(id, TabKind::LongMem, TabKind::Imm8)
                               : id == T_EXG ? TabRow(id, TabKind::A, TabKind::LongMem)
                                             : TabRow(id, immediate ? TabKind::Imm8 : TabKind::LongMem);
  auto* item = new TabInstrFixed(id, Stm8Opcode(row), range);
  if (id == T_MOV) {
    // Fields are written in the order they are added, and this encoding puts the immediate before
    // the destination address, the reverse of the source line. The bounds admit a signed or an
    // unsigned byte: -1 and 255 both give FF.
    item->AddField(8, second.expression, -128, 255);
    item->AddField(16, first.expression, kWordLower, kWordUpper);
  } else if (immediate) {
    item->AddField(8, first.expression, -128, 255);
  } else if (id == T_PUSH) {
    item->AddField(16, first.expression, kWordLower, kWordUpper);
  } else {
    // EXG names the accumulator first, so its address is the second operand. POP has its address
    // first.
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
  // Both branches name local descriptors, so this is a reference to one of them and not a copy.
  const TabOperandDescriptor& other = load ? second : first;
  ApAction lists[] = {mnemonic, firstList, secondList};
  auto append = [&](AcInstruction* item) { return TabAppend(item, {lists[0], lists[1], lists[2]}); };
  if (other.IsRegister()) {
    const TabKind reg = TabRegisterKind(other);
    // The direction is part of the row: loading A from a register and storing A into it have
    // different opcodes.
    return append(
        new TabInstruction(id, load ? TabOpcode(id, TabKind::A, reg) : TabOpcode(id, reg, TabKind::A), range));
  }
  if (other.form == kFormImmediate)
    return append(
        new TabInstruction(id, range, MakeOperand(Immediate(other), ShortOnly(TabRow(id, TabKind::A, TabKind::Imm8)))));
  // The memory operand stands first in the row of a store and second in that of a load, hence the
  // negated flag.
  return append(new TabInstruction(id, range, MakeOperand(other, TabFormsOf(id, other, !load, TabKind::A))));
}
