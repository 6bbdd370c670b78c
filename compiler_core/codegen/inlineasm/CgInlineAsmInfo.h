// What the code generator keeps per inline assembler statement: the statement node, the
// target's inline assembler control and one operand information per operand of the record. It
// gives the operands their registers once allocation has succeeded, writes the statement text
// with the operands' register texts, drives phases over the operands in the fixed order, and
// reports operands and statements that allocation could not satisfy (Be027, Be028).
#pragma once

#include "compiler_core/codegen/CgInlineAsmArgInfo.h"
#include "compiler_core/codegen/inlineasm/CgAsmSubstitution.h"
#include "compiler_core/codegen/regal/CgRegal.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CgAsmCvm;
class CgInlineAsmControl;
class CgVariableTab;
class InlineAsmStatement;
namespace CgInlineAsm {
class ArgVisitor;
}

// The statement text after substitution, with the record it was made from.
struct InlineAsmText {
  RewrittenText text;
  const InlineAsmStatement* statement = nullptr;
};

class CgInlineAsmInfo final : public CgAsmOperandTexts {
 public:
  // Finds the operand information of every operand node of the statement's chain (up to its
  // kind-92 end; the maker of the nodes keeps it) and gives each its class from the control's
  // OutputConstraintKind.
  CgInlineAsmInfo(CgAsmCvm& statement, CgInlineAsmControl& control);
  ~CgInlineAsmInfo() override;
  CgInlineAsmInfo(const CgInlineAsmInfo&) = delete;
  CgInlineAsmInfo& operator=(const CgInlineAsmInfo&) = delete;

  // Makes the missing operand information; a clobber of constraint kind 16 becomes a register
  // clobber (class 16) of the control's register class for its text.
  void PrepareClobbers();
  // After allocation: register clobbers take the allocator's next registers, operands living in
  // their variable's register take that register. Answers the operand count.
  uint32_t AssignOperands();
  InlineAsmText SubstitutedText() const;
  void VisitOperands(CgInlineAsm::ArgVisitor& visitor) const;

  uint32_t OperandCount() const { return uint32_t(operands_.size()); }
  // Null past the end or for an operand without information.
  CgInlineAsmArgInfo* Operand(uint32_t index) const;
  uint8_t StatementFlag() const;
  const InlineAsmStatement& Statement() const;
  const CgAsmCvm& Node() const { return statement_; }

  // The substitution's questions.
  uint32_t ValueOperandCount() const override;
  int32_t OperandByName(const std::string& name) const override;
  bool HasRegister(uint32_t operand) const override;
  std::string Text(uint32_t operand, const std::string& modifiers) const override;

 private:
  CgInlineAsmArgInfo& Made(uint32_t index);
  // Register clobbers by operand number, from the allocator's queue (-1 for the others).
  std::vector<int32_t> ClobberTable();

  CgAsmCvm& statement_;
  CgInlineAsmControl& control_;
  // By operand number; the clobbers' information is made here and owned.
  std::vector<CgInlineAsmArgInfo*> operands_;
  std::vector<std::unique_ptr<CgInlineAsmArgInfo>> made_;
};

// Per operand of the statement: 1 for a clobber; 0 for an operand tied to another, whose byte
// gains 2 when the tied one is an input; otherwise 4 (output) + 8 (early clobber) + 2 (input).
std::vector<uint8_t> CgOperandUsageMask(const CgAsmCvm& statement);

// Be027 at the operand bound to the location of the allocator node that could not be
// coloured, with its constraint text; answers that operand, null for a node of no operand.
const CgInlineAsmArgInfo* CgReportImpossibleOperand(const CgVariableTab& table, const void* allocatorNode);

// One allocation attempt's failure record: every vertex left without register that carries an
// inline assembler operand is reported there (Be027) and names the operand's statement; an
// attempt that fails with a statement named reports Be028 at that statement.
class CgInlineAsmFailureReport final : public CgRegalFailureRecord {
 public:
  // `statements`: the information of the function's statements.
  CgInlineAsmFailureReport(const CgVariableTab& table, std::vector<const CgInlineAsmInfo*> statements)
      : table_(table), statements_(std::move(statements)) {}
  void NoRegister(C01::reg_node* vertex) override;
  const CgAsmCvm* Statement() const { return statement_; }
  // `answer`: the colouring's; 2 is its failure.
  void Finish(int32_t answer) const;

 private:
  const CgVariableTab& table_;
  std::vector<const CgInlineAsmInfo*> statements_;
  const CgAsmCvm* statement_ = nullptr;
};
