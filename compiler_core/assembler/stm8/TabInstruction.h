// The STM8 instruction items: one class per family of encodings, each made by the parser's
// maker for its grammar rules from the mnemonic and the operand descriptors. An item knows its
// size (which may shrink while operand values are solved) and writes its code into its stream:
// the opcode of its form, as the instruction table gives it, then its fields, each an
// expression with its range check and, where the object format needs one, a relocation.
#pragma once

#include "compiler_core/assembler/AcInstruction.h"
#include "compiler_core/assembler/ApAction.h"
#include "compiler_core/assembler/stm8/TabOperand.h"
#include "isa/Stm8InstructionSet.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Mnemonic ids are the parser's token codes.
constexpr int32_t kMnemonicJrcc = 317;

// The opcode alone, or one addressed operand whose form gives the opcode.
class TabInstruction : public AcInstruction {
public:
  TabInstruction(int32_t mnemonic, uint32_t opcode, const DiSourceRange& range);
  TabInstruction(int32_t mnemonic, const DiSourceRange& range, std::unique_ptr<TabOperand> operand,
                 int32_t relocation = 0);
  ~TabInstruction() override;

  int32_t CodeSize() override;
  bool SizeSettled() override;
  void Encode() override;

  int32_t Mnemonic() const { return mnemonic_; }

protected:
  int32_t OpcodeBytes() const { return HasPrefix(opcode_) ? 2 : 1; }

  int32_t mnemonic_;
  uint32_t opcode_ = 0;
  std::unique_ptr<TabOperand> operand_;
  int32_t relocation_;
};

// The opcode followed by fields of fixed widths: expression fields with their range checks
// and, for the relative jumps, the displacement to a target.
class TabInstrFixed : public TabInstruction {
public:
  struct Field {
    int32_t bits;
    AeExpression* expression;
    bool checked = true;
    int64_t lower = 0;
    int64_t upper = 0;
    int32_t relocation = 0;
  };

  TabInstrFixed(int32_t mnemonic, uint32_t opcode, const DiSourceRange& range) : TabInstruction(mnemonic, opcode, range) {}

  // A field of 0 bits is only checked.
  void AddField(int32_t bits, AeExpression* expression, int64_t lower, int64_t upper, int32_t relocation = 0);
  void AddUncheckedField(int32_t bits, AeExpression* expression);
  // An 8-bit displacement from the item's first byte to the target, counted from the end of
  // an instruction of `length` bytes.
  void AddDisplacement(AeExpression* target, int32_t length);
  // The opcode is the constant plus an expression (the bit number of the bit instructions).
  void SetOpcodeExpression(AeExpression* opcode) { opcodeExpression_ = opcode; }

  int32_t CodeSize() override;
  bool SizeSettled() override { return true; }
  void Encode() override;

private:
  void EncodeDisplacement();

  std::vector<Field> fields_;
  AeExpression* opcodeExpression_ = nullptr;
  AeExpression* target_ = nullptr;
  int32_t length_ = 0;
};

// MOV between two addresses: both fields short or both long, each form a row of its own.
class TabInstrMove : public TabInstruction {
public:
  TabInstrMove(const DiSourceRange& range, const Stm8Instruction& shortForm, const Stm8Instruction& longForm,
               std::unique_ptr<TabOperand> destination, std::unique_ptr<TabOperand> source);
  int32_t CodeSize() override;
  bool SizeSettled() override { return true; }
  void Encode() override;

private:
  bool Long();

  const Stm8Instruction& shortForm_;
  const Stm8Instruction& longForm_;
  std::unique_ptr<TabOperand> destination_;
  std::unique_ptr<TabOperand> source_;
};

// The makers the grammar calls, one per family of rules. Each appends its item to the
// assembler list and returns the mnemonic list (with the operands appended).
struct TabInstrClass0 {
  // The operand kinds of the instruction's one form: none, or registers (PUSH A, DIVW X,Y).
  static ApAction Create(ApAction mnemonic, Stm8OperandKind first = Stm8OperandKind::None,
                         Stm8OperandKind second = Stm8OperandKind::None);
};
struct TabInstrClass1 {
  static ApAction Create(ApAction mnemonic, ApAction first, ApAction second);
};
struct TabInstrClass2 {
  static ApAction Create(ApAction mnemonic, ApAction operand);
};
struct TabInstrClass3 {
  static ApAction Create(ApAction mnemonic, ApAction reg, ApAction operand);
};
struct TabInstrClass45 {
  // target: the jump target of BTJF and BTJT, an absent-operand token for the others.
  static ApAction Create(ApAction mnemonic, ApAction address, ApAction bit, ApAction target);
};
struct TabInstrClass6 {
  static ApAction Create(ApAction mnemonic, ApAction operand);
};
struct TabInstrClass7 {
  static ApAction Create(ApAction mnemonic, ApAction operand);
};
struct TabInstrClass8 {
  static ApAction Create(ApAction mnemonic, ApAction target);
};
struct TabInstrClass910 {
  static ApAction Create(ApAction mnemonic, ApAction reg);
};
struct TabInstrClass11 {
  // second: an absent-operand token for PUSH and POP.
  static ApAction Create(ApAction mnemonic, ApAction first, ApAction second);
};
struct TabInstrClassLD {
  static ApAction Create(ApAction mnemonic, ApAction first, ApAction second);
};
struct TabInstrClassLDW {
  static ApAction Create(ApAction mnemonic, ApAction first, ApAction second);
};
struct TabInstrClassCPW {
  static ApAction Create(ApAction mnemonic, ApAction first, ApAction second);
};
struct TabInstrClassLDF {
  static ApAction Create(ApAction mnemonic, ApAction first, ApAction second);
};

// Appends the item to the core's assembler list and answers the lists joined.
ApAction TabAppend(AcInstruction* item, std::initializer_list<ApAction> lists);
// "Illegal combination of operands for this mnemonic" at the range.
void TabReportIllegalOperands(const DiSourceRange& range);
