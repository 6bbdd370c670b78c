// The STM8 instruction items' sizes and encodings, and the helpers their makers share.
#include "compiler_core/assembler/stm8/TabInstruction.h"

#include "compiler_core/assembler/AcAsmList.h"
#include "compiler_core/assembler/AcCore.h"
#include "compiler_core/assembler/AcTokens.h"
#include "compiler_core/assembler/AeExpression.h"
#include "compiler_core/assembler/AsMessages.h"
#include "compiler_core/assembler/stm8/AbMessages.h"
#include "compiler_core/assembler/stm8/TabEncoding.h"
#include "compiler_core/diag/target/MsMessageGroups.h"

// Items enter the list in the order the makers run, which is the order of the source lines, and
// layout derives the addresses from it.
ApAction TabAppend(AcInstruction* item, std::initializer_list<ApAction> lists) {
  AcCore::Instance().AsmList().Append(item);
  ApAction joined;
  // The lists are joined left to right onto an empty action, so the mnemonic stays in front of its
  // operands.
  for (const ApAction& list : lists) joined = ApAction::Append(joined, list);
  return joined;
}

void TabReportIllegalOperands(const DiSourceRange& range) {
  // Muting drops only the message. The caller still appends its item, so sizes come out the same
  // with and without reports.
  if (AsReportsMuted()) return;
  ReportGroupMessage(kAbIllegalOperands, range, std::string(), std::string());
}

TabInstruction::TabInstruction(int32_t mnemonic, uint32_t opcode, const DiSourceRange& range)
    : AcInstruction(range), mnemonic_(mnemonic), opcode_(opcode), relocation_(0) {}

// The opcode stays 0 here, because the operand carries the opcodes of its forms. A non-null
// operand is what CodeSize, SizeSettled and Encode go by.
TabInstruction::TabInstruction(int32_t mnemonic, const DiSourceRange& range, std::unique_ptr<TabOperand> operand,
                               int32_t relocation)
    : AcInstruction(range), mnemonic_(mnemonic), operand_(std::move(operand)), relocation_(relocation) {}

TabInstruction::~TabInstruction() = default;

// An operand's size covers the whole instruction, opcode included, so nothing is added to it.
int32_t TabInstruction::CodeSize() { return operand_ ? operand_->Size() : OpcodeBytes(); }

bool TabInstruction::SizeSettled() { return !operand_ || operand_->Settled(); }

void TabInstruction::Encode() {
  if (operand_) {
    operand_->Encode(*this, relocation_);
    return;
  }
  WriteOpcode(*this, opcode_);
}

void TabInstrFixed::AddField(int32_t bits, AeExpression* expression, int64_t lower, int64_t upper,
                             int32_t relocation) {
  // The order of the calls is the order of the bytes after the opcode. The pointer is kept and
  // read only when encoding, so the expression must live until then.
  fields_.push_back({bits, expression, true, lower, upper, relocation});
}

void TabInstrFixed::AddUncheckedField(int32_t bits, AeExpression* expression) {
  fields_.push_back({bits, expression, false});
}

void TabInstrFixed::AddDisplacement(AeExpression* target, int32_t length) {
  // The target is held apart from the fields, so the displacement comes last whenever it is added.
  // A null target means that there is none.
  target_ = target;
  length_ = length;
}

int32_t TabInstrFixed::CodeSize() {
  int32_t size = OpcodeBytes() + (target_ ? 1 : 0);
  // A bit jump has 2 opcode bytes, a 0-bit field, a 16-bit address and a displacement: 2 + 0 + 2 +
  // 1 = 5.
  for (const Field& field : fields_) size += field.bits / 8;
  return size;
}

void TabInstrFixed::Encode() {
  if (opcodeExpression_) {
    AeExpression opcode = AeExpression(int64_t(opcode_), Range()) + *opcodeExpression_;
    // This always writes two bytes, so an opcode expression belongs only to opcodes with a prefix,
    // for which CodeSize counts two as well.
    Stream().DataPlain(16, opcode);
  } else {
    WriteOpcode(*this, opcode_);
  }
  for (Field& field : fields_) {
    if (!field.bits)
      CheckField(*field.expression, field.lower, field.upper);
    else if (field.checked)
      WriteField(*this, field.bits, *field.expression, field.lower, field.upper, {}, field.relocation);
    else
      Stream().DataPlain(field.bits, *field.expression);
  }
  if (target_) EncodeDisplacement();
}

void TabInstrFixed::EncodeDisplacement() {
  static const std::string kMessage = "Branch destination out of range";
  // The distance is measured from the item's first byte, while the processor counts from the
  // instruction's end. The length is therefore still to be subtracted.
  AeExpression distance = *target_ - AeExpression(AddressExpression());
  int64_t value = 0;
  if (AbsoluteValueOf(distance, value)) {
    // Known now: the writer gets the number, not the labels it came from.
    AeExpression displacement(value - length_, target_->Position());
    WriteField(*this, 8, displacement, -128, 127, kMessage);
    return;
  }
  if (!AcCore::Instance().ElfMode()) {
    AeExpression displacement = distance - AeExpression(int64_t(length_), target_->Position());
    WriteField(*this, 8, displacement, -128, 127, kMessage);
    return;
  }
  // The linker computes target - (place of the field + 1), the end of a displacement that
  // closes the instruction.
  AeExpression relative = *target_ - AeExpression(int64_t(1), target_->Position());
  WriteField(*this, 8, relative, -128, 127, kMessage, kRelocPcRel8);
}

TabInstrMove::TabInstrMove(const DiSourceRange& range, const Stm8Instruction& shortForm,
                           const Stm8Instruction& longForm, std::unique_ptr<TabOperand> destination,
                           std::unique_ptr<TabOperand> source)
    : TabInstruction(T_MOV, Stm8Opcode(shortForm), range),
      shortForm_(shortForm),
      longForm_(longForm),
      destination_(std::move(destination)),
      source_(std::move(source)) {}

// CodeSize and Encode both choose the row through this function. One long address is enough to
// make both fields long.
bool TabInstrMove::Long() {
  // An operand not known yet takes the long form, so that a later value cannot grow the item.
  for (int32_t code : {destination_->SizeCode(), source_->SizeCode()})
    if (code == kSizeLong || code == kSizeOpen) return true;
  return false;
}

int32_t TabInstrMove::CodeSize() { return (Long() ? longForm_ : shortForm_).length; }

void TabInstrMove::Encode() {
  const Stm8Instruction& form = Long() ? longForm_ : shortForm_;
  // Two fields of one width after the opcode.
  int32_t bits = TabFieldBits(form) / 2;
  WriteOpcode(*this, Stm8Opcode(form));
  // The instruction holds the source address before the destination, the reverse of the order in
  // the source line.
  for (TabOperand* operand : {source_.get(), destination_.get()})
    WriteField(*this, bits, operand->Expression(), FieldLower(bits, false), FieldUpper(bits));
}
