// The read-only view of a code-generator tree node, through which target code (selection
// rules, the target's interface) asks about a node. Every question has a default: a node class
// answers only what makes sense for its kinds, and any other question is an internal error that
// names the question and the node's kind ("Illegal call to 'BeCvm::Label' on CVM 48").
#pragma once

#include "compiler_core/codegen/BeCvmConstants.h"

#include <cstdint>

class BeArgLayoutConcrete;
class BeCallInfo;
class BeExceptionSwitchTable;
class BeLocation;
class BeSwitchTable;
class CgFunctionArgument;
class CgFunctionInfo;
class CgInlineAsmArgInfo;
class CgInlineAsmInfo;
class DiCall;
class EbkLabel;
class EbkSyncInfo;
class InlineAsmStatement;
class PaType;
class SsValue;

// What a memory access touches: whether it is volatile, the accessed type and the pointer type.
struct BeCvmAttributes {
  uint8_t isVolatile = 1;
  PaType* accessedType = nullptr;
  PaType* pointerType = nullptr;
};

class BeCvm : public BeCvmConstants {
 public:
  virtual ~BeCvm() = default;

  virtual int32_t Kind() const = 0;
  virtual uint16_t Parst() const = 0;
  virtual BeCvm* Op1() const = 0;
  virtual BeCvm* Op2() const = 0;
  virtual BeCvm* Parent() const = 0;
  // The nearest node at or above this one whose kind is `kind`.
  virtual BeCvm* AncestorOfKind(int32_t kind) const = 0;

  virtual const InlineAsmStatement* AsmInfo() const;
  virtual const char* AsmString() const;
  virtual CgInlineAsmInfo* GetInlineAsmInfo() const;
  virtual CgInlineAsmArgInfo* GetInlineAsmArgInfo() const;
  // Word `n` of the constant's value.
  virtual uint32_t Constant(unsigned n) const;
  virtual const SsValue& GetSsConstant() const;
  virtual EbkLabel* Label() const;
  virtual bool IsModeChangingJump() const;
  virtual bool LabelFlag() const { return false; }
  virtual BeLocation* Location() const;
  virtual uint16_t FromType() const;
  // With `use` the node records that its attributes were asked for.
  virtual void PrimaryAttributes(BeCvmAttributes& attributes, bool use) const;
  virtual void SecondaryAttributes(BeCvmAttributes& attributes, bool use) const;
  virtual uint64_t Size() const;
  virtual uint32_t Alignment() const;
  virtual uint64_t StorageSize() const { return Size(); }
  virtual uint32_t StorageAlignment() const { return Alignment(); }
  virtual uint32_t BitOffset() const;
  virtual uint32_t BitWidth() const;
  virtual bool IsFieldAccess() const;
  virtual int32_t Update() const;
  virtual CgFunctionArgument* FunctionArgument() const;
  virtual PaType* FunctionType() const;
  virtual EbkSyncInfo* CallPoint() const;
  virtual EbkSyncInfo* ReturnPoint() const;
  // The functions a call may reach, as the debug records name them; null when not known.
  virtual DiCall* Callees() const { return nullptr; }
  virtual bool CallFlag() const { return true; }
  virtual bool HasExceptionEdge() const { return false; }
  virtual EbkLabel* ExceptionLabel() const;
  virtual int32_t IntrinsicNumber() const;
  virtual CgFunctionInfo* FunctionInfo() const;
  virtual BeSwitchTable* SwitchTable() const;
  virtual BeExceptionSwitchTable* ExceptionSwitchTable() const;
  virtual bool IsCatch() const;
  virtual EbkLabel* ExceptionElseLabel() const;
  virtual int32_t ExceptionLeaveKind() const;
  virtual uint16_t ReturnType() const;
  virtual BeArgLayoutConcrete* Layout() const;
  virtual const BeCallInfo* GetPaCallInfo() const;
  virtual int32_t VptrOffset() const;
  virtual int32_t VfunIndex() const;
  virtual uint16_t VptrType() const;
  virtual int32_t QMarkNumber() const;
  virtual uint32_t CseMask() const;
  virtual bool IsThunkCallToNext() const;
  // A common-subexpression read: the expression of its one definition.
  virtual BeCvm* ReachingExpression() const;

  // "Illegal call to '<accessor>' on CVM <kind>" as an internal error; the run ends.
  [[noreturn]] void ReportIllegalCall(const char* accessor) const;
};
