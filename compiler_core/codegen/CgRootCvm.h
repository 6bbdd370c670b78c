// Nodes that head a tree: the plain roots (exit, return), expression statements, jumps and
// switches with their registration as users of their labels, exception switches and leaves,
// spill and reload roots, the function entry, labels with their users, and inline-assembler
// statements. A root lives in its block's list of roots; an emptied root answers kind 47 and
// no operands until it is restored.
#pragma once

#include "compiler_core/codegen/CgCvmNode.h"
#include "compiler_core/codegen/CgLocation.h"

#include <map>
#include <memory>

class BeExceptionSwitchTable;
class BeSwitchTable;
class CgBasicBlock;
class CgExceptionSwitchTable;
class CgFunctionInfo;
class CgInlineAsmInfo;
class CgSwitchTable;
class CgVariableLocation;
struct CgRootDebug;

class CgRootCvm : public CgCvm {
 public:
  CgRootCvm(int32_t kind, PaType* type, CgCvm* op1, CgCvm* op2) : CgCvm(kind, type, op1, op2) {}
  // Deletes the debug attachment.
  ~CgRootCvm() override;

  int32_t Kind() const override { return emptied_ ? 47 : CgCvm::Kind(); }
  CgCvm* Op1() const override { return emptied_ ? nullptr : CgCvm::Op1(); }
  CgCvm* Op2() const override { return emptied_ ? nullptr : CgCvm::Op2(); }
  CgRootCvm* AsRoot() override { return this; }

  void MakeEmpty() { emptied_ = true; }
  void Restore() { emptied_ = false; }
  bool IsEmptied() const { return emptied_; }
  // Kind 47 without a first operand.
  bool IsEmpty() const { return Kind() == 47 && !Op1(); }
  // The loop nesting depth of the root's block; 0 outside a block.
  int32_t LoopDepth() const;
  // Exchanges the places of two roots of one list.
  void SwapWith(CgRootCvm& other);

  CgRootCvm* NextRoot() const { return next_; }
  CgRootCvm* PreviousRoot() const { return previous_; }
  void SetLinks(CgRootCvm* previous, CgRootCvm* next) {
    previous_ = previous;
    next_ = next;
  }
  CgBasicBlock* Block() const { return block_; }
  void SetBlock(CgBasicBlock* block) { block_ = block; }
  CgRootDebug* Debug() const { return debug_; }
  // Takes the attachment; the previous one is deleted.
  void SetDebug(CgRootDebug* debug);
  // Hands the attachment over to the caller.
  CgRootDebug* ReleaseDebug();
  bool IsCanonical() const { return canonical_; }
  void SetCanonical(bool canonical) { canonical_ = canonical; }
  // The program points of the live ranges at which the tree's evaluation starts and ends.
  int32_t StartPoint() const { return startPoint_; }
  int32_t EndPoint() const { return endPoint_; }
  void SetStartPoint(int32_t point) { startPoint_ = point; }
  void SetEndPoint(int32_t point) { endPoint_ = point; }

 protected:
  // A copy outside any block, list and debug record; the canonical flag stays.
  CgRootCvm(const CgRootCvm& other);
  CgCvm* CloneNode() const override;

 private:
  CgRootCvm* next_ = nullptr;
  CgRootCvm* previous_ = nullptr;
  CgBasicBlock* block_ = nullptr;
  CgRootDebug* debug_ = nullptr;
  bool emptied_ = false;
  bool canonical_ = false;
  int32_t startPoint_ = 0;
  int32_t endPoint_ = 0;
};

class CgQuitExprCvm final : public CgRootCvm {
 public:
  CgQuitExprCvm(PaType* type, CgCvm* op1) : CgRootCvm(47, type, op1, nullptr) {}

 private:
  CgQuitExprCvm(const CgQuitExprCvm& other) = default;
  CgCvm* CloneNode() const override { return new CgQuitExprCvm(*this); }
};

class CgSpillCvm final : public CgRootCvm {
 public:
  CgSpillCvm(int32_t kind, PaType* type, CgCvm* op1, CgCvm* op2) : CgRootCvm(kind, type, op1, op2) {}

 private:
  CgSpillCvm(const CgSpillCvm& other) = default;
  CgCvm* CloneNode() const override { return new CgSpillCvm(*this); }
};

// One user of a label: a jump, switch or entry root and how many times it names the label.
struct CgLabelUser {
  CgLabelUser* next;
  CgRootCvm* user;
  uint32_t count;
};

class CgLabelCvm final : public CgRootCvm {
 public:
  explicit CgLabelCvm(uint32_t labelKind) : CgRootCvm(0, nullptr, nullptr, nullptr), location_(labelKind) {}
  ~CgLabelCvm() override;

  EbkLabel* Label() const override { return location_.TheLabel(); }
  BeLocation* Location() const override { return const_cast<CgLabelLocation*>(&location_); }
  bool LabelFlag() const override { return flag_; }
  CgLabelCvm* AsLabel() override { return this; }

  // A user already present counts once more; a new one goes to the front.
  void AddUser(CgRootCvm* user);
  // One use less; the record goes at 0.
  void RemoveUser(CgRootCvm* user);
  const CgLabelUser* FirstUser() const { return users_; }
  void SetLabelFlag() { flag_ = true; }
  CgLabelLocation& OwnLocation() { return location_; }

 private:
  CgLabelLocation location_;
  CgLabelUser* users_ = nullptr;
  bool flag_ = false;
};

class CgJumpCvm final : public CgRootCvm {
 public:
  // Kinds 6 (no operand), 7, 8 and 93 (a call in op1).
  CgJumpCvm(int32_t kind, CgLabelCvm* target, CgCvm* op1);
  ~CgJumpCvm() override;

  EbkLabel* Label() const override { return target_->Label(); }
  BeLocation* Location() const override { return target_->Location(); }
  bool IsModeChangingJump() const override { return modeChanging_; }
  CgJumpCvm* AsJump() override { return this; }
  bool RetargetLabel(CgLabelCvm* oldLabel, CgLabelCvm* newLabel) override;

  CgLabelCvm* Target() const { return target_; }
  void SetModeChanging() { modeChanging_ = true; }

 private:
  CgLabelCvm* target_;
  bool modeChanging_ = false;
};

class CgVSwitchCvm final : public CgRootCvm {
 public:
  // Takes the table.
  CgVSwitchCvm(PaType* type, CgCvm* op1, CgSwitchTable* table);
  ~CgVSwitchCvm() override;

  BeSwitchTable* SwitchTable() const override;
  CgVSwitchCvm* AsVSwitch() override { return this; }
  bool RetargetLabel(CgLabelCvm* oldLabel, CgLabelCvm* newLabel) override;
  CgSwitchTable& Table() const { return *table_; }

 private:
  std::unique_ptr<CgSwitchTable> table_;
};

class CgExceptionSwitchCvm final : public CgRootCvm {
 public:
  explicit CgExceptionSwitchCvm(CgExceptionSwitchTable* table);
  ~CgExceptionSwitchCvm() override;

  BeExceptionSwitchTable* ExceptionSwitchTable() const override;
  bool RetargetLabel(CgLabelCvm* oldLabel, CgLabelCvm* newLabel) override;
  CgExceptionSwitchTable& Table() const { return *table_; }

 private:
  std::unique_ptr<CgExceptionSwitchTable> table_;
};

class CgExceptionLeaveCvm final : public CgRootCvm {
 public:
  explicit CgExceptionLeaveCvm(int32_t leaveKind) : CgRootCvm(95, nullptr, nullptr, nullptr), leaveKind_(leaveKind) {}
  int32_t ExceptionLeaveKind() const override { return leaveKind_; }

 private:
  int32_t leaveKind_;
};

class CgEnterCvm final : public CgRootCvm {
 public:
  // An entry of a function of kind 3 uses the function's kind label.
  CgEnterCvm(CgFunctionInfo* functionInfo, uint16_t returnTypeCode);
  ~CgEnterCvm() override;

  CgFunctionInfo* FunctionInfo() const override { return functionInfo_; }
  uint16_t ReturnType() const override { return returnType_; }

 private:
  CgLabelCvm* KindLabel() const;

  CgFunctionInfo* functionInfo_;
  uint16_t returnType_;
};

class CgAsmCvm final : public CgRootCvm {
 public:
  CgAsmCvm(const InlineAsmStatement* statement, CgCvm* operands)
      : CgRootCvm(60, nullptr, operands, nullptr), statement_(statement) {}

  const InlineAsmStatement* AsmInfo() const override { return statement_; }
  const char* AsmString() const override;
  CgInlineAsmInfo* GetInlineAsmInfo() const override { return info_; }
  CgAsmCvm* AsAsm() override { return this; }
  void SetInlineAsmInfo(CgInlineAsmInfo* info) { info_ = info; }
  std::map<int32_t, CgVariableLocation*>& OperandLocations() { return operandLocations_; }
  const std::map<int32_t, CgVariableLocation*>& OperandLocations() const { return operandLocations_; }

 private:
  CgAsmCvm(const CgAsmCvm& other) = default;
  CgCvm* CloneNode() const override { return new CgAsmCvm(*this); }

  const InlineAsmStatement* statement_;
  CgInlineAsmInfo* info_ = nullptr;
  std::map<int32_t, CgVariableLocation*> operandLocations_;
};

// The text of a label kind: "normal", "exception", "unknown label type".
const char* LabelKindName(uint32_t kind);
