// Operand descriptors and the size choice and encoding of addressed operands.
#include "compiler_core/assembler/stm8/TabOperand.h"

#include "compiler_core/assembler/AcCore.h"
#include "compiler_core/assembler/AcInputReader.h"
#include "compiler_core/assembler/AcInstruction.h"
#include "compiler_core/assembler/AeExpression.h"
#include "compiler_core/assembler/AeLimit.h"
#include "compiler_core/assembler/ApAction.h"
#include "compiler_core/assembler/AsMessages.h"
#include "compiler_core/assembler/stm8/AbMessages.h"
#include "compiler_core/diag/target/MsMessageGroups.h"

TabOperandDescriptor ReadOperand(ApAction& list) {
  TabOperandDescriptor operand;
  list >> operand.form;
  operand.range = list.Position();
  if (operand.form < kFormImmediate) return operand;
  if (operand.form != kFormImmediate) list >> operand.size;
  AeExpression read;
  list >> read;
  operand.expression = read.Clone(0);
  ExtendRange(operand.range, read.Position());
  if (operand.form == kFormIndexed || operand.form == kFormIndexedPointer) list >> operand.index;
  return operand;
}

bool AbsoluteValueOf(AeExpression& expression, int64_t& value) {
  if (!expression.Validate(AeExpression::kSolved | AeExpression::kAbsolute, false, false)) return false;
  value = expression.Value();
  return true;
}

bool HasPrefix(uint32_t opcode) { return (opcode & 0xFF00) != 0; }

int64_t FieldLower(int32_t bits, bool isUnsigned) { return isUnsigned ? 0 : -(int64_t(1) << (bits - 1)); }

int64_t FieldUpper(int32_t bits) { return (int64_t(1) << bits) - 1; }

void WriteOpcode(AcInstruction& item, uint32_t opcode, int32_t bytes) {
  AeExpression constant(int64_t(opcode), item.Range());
  item.Stream().DataPlain(8 * bytes, constant);
}

void WriteOpcode(AcInstruction& item, uint32_t opcode) { WriteOpcode(item, opcode, HasPrefix(opcode) ? 2 : 1); }

void CheckField(AeExpression& expression, int64_t lower, int64_t upper, const std::string& message) {
  expression.SetLimit(AeLimit::kRange, AeExpression(lower, expression.Position()),
                      AeExpression(upper, expression.Position()), message);
  // Reports a value outside the range now; an unsolved one carries its check to the linker.
  expression.Validate(0, true, true);
}

void WriteField(AcInstruction& item, int32_t bits, AeExpression& expression, int64_t lower, int64_t upper,
                const std::string& message, int32_t relocation) {
  AeExpression field(expression);
  CheckField(field, lower, upper, message);
  if (relocation && AcCore::Instance().ElfMode()) {
    AeExpression noAddend(int64_t(0), field.Position());
    item.Stream().DataWithAddend(bits, field, relocation, noAddend, 0, AcCore::Instance().DataOption());
    return;
  }
  item.Stream().DataPlain(bits, field);
}

TabOperand::TabOperand(const TabOperandDescriptor& operand, const TabForms& forms)
    : size_(operand.size), expression_(operand.expression), forms_(forms), range_(operand.range) {
  if (size_ == kSizeLong && !forms_.HasLong()) {
    if (!AsReportsMuted()) ReportGroupMessage(kAbNoLongAddressing, range_, std::string(), std::string());
    expression_ = AeExpression(int64_t(0), range_).Clone(0);
    size_ = kSizeOpen;
  }
  SizeCode();
}

bool TabOperand::SolvedValue(int64_t& value) const {
  // A value that depends on the layout is not final while the layout is being made: a form
  // chosen from it could no longer change when the value does.
  return AbsoluteValueOf(*expression_, value) &&
         !(expression_->GetExpressionProperties() & AeExpression::kLocationDependent);
}

int32_t TabOperand::SizeCode() {
  // Decided from the value alone: an earlier error elsewhere must not change the size of a
  // correct line.
  int64_t value = 0;
  if (size_ != kSizeOpen || !SolvedValue(value) || value < 0) return size_;
  if (value == 0 && forms_.HasZero())
    size_ = kSizeZero;
  else if ((value <= 0xFF && forms_.HasShort()) || !forms_.HasLong())
    size_ = kSizeShort;
  else if (value <= 0xFFFF)
    size_ = kSizeLong;
  return size_;
}

TabOperand::Choice TabOperand::Choose() {
  int32_t code = SizeCode();
  Choice choice = code == kSizeShort  ? Choice{8, forms_.shortForm}
                  : code == kSizeLong ? Choice{16, forms_.longForm}
                  : forms_.HasLong()  ? Choice{16, forms_.longForm}
                                      : Choice{8, forms_.shortForm};
  int64_t value = 0;
  if (forms_.HasZero() && SolvedValue(value) && value == 0) choice = {0, forms_.zero};
  return choice;
}

int32_t TabOperand::Size() {
  Choice choice = Choose();
  return 1 + (HasPrefix(choice.opcode) ? 1 : 0) + choice.bits / 8;
}

bool TabOperand::Settled() {
  int32_t code = SizeCode();
  return code == kSizeShort || code == kSizeLong;
}

void TabOperand::Encode(AcInstruction& item, int32_t relocation) {
  Choice choice = Choose();
  WriteOpcode(item, choice.opcode);
  if (choice.bits)
    WriteField(item, choice.bits, *expression_, FieldLower(choice.bits, forms_.isUnsigned), FieldUpper(choice.bits), {},
               relocation);
}
