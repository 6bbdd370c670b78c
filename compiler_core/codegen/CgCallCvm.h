// Call nodes: direct and indirect calls (kind 3 when the value is used, 5 as a statement),
// virtual calls and intrinsic calls. A call keeps its call point and return point for the debug
// records and checks that code generation consumed them, the callee's location, the locations
// it reads through its location set, and its argument layout.
#pragma once

#include "compiler_core/codegen/CgRootCvm.h"

#include <memory>

class BeArgLayoutConcrete;
class CgLocationSet;

// A call is a root only as a statement (kind 5).
class CgCallCvmBase : public CgRootCvm {
 public:
  // A non-zero return-point word makes the call's own return-point record.
  CgCallCvmBase(int32_t kind, PaType* type, CgCvm* op1, CgCvm* op2, PaSymbol* callee, uint8_t flag1, uint8_t flag2,
                uintptr_t word, uint32_t returnPointWord, const BeCallInfo* callInformation,
                CgLocationSet* locationSet);

  CgRootCvm* AsRoot() override;
  CgCallCvmBase* AsCallBase() override { return this; }
  BeLocation* Location() const override { return const_cast<CgFunctionLocation*>(&callee_); }
  // The three consuming answers mark what they hand out as used.
  EbkSyncInfo* CallPoint() const override;
  EbkSyncInfo* ReturnPoint() const override;
  const BeCallInfo* GetPaCallInfo() const override;
  DiCall* Callees() const override { return callees_; }
  void SetCallees(DiCall* callees) { callees_ = callees; }
  bool CallFlag() const override { return flags_[1] != 0; }
  bool HasExceptionEdge() const override;
  EbkLabel* ExceptionLabel() const override;
  uint64_t Size() const override;
  uint32_t Alignment() const override;
  virtual void CheckCallInfoUsed() const;

  void SetCallPoint(EbkSyncInfo* callPoint) { callPoint_ = callPoint; }
  // Copies the record into the call's own return point.
  void SetReturnPoint(const EbkSyncInfo& record);
  CgLocationSet* LocationSet() const { return locationSet_; }
  void SetLocationSet(CgLocationSet* set) { locationSet_ = set; }
  CgVariableLocation* ResultTemporary() const { return resultTemporary_; }
  void SetResultTemporary(CgVariableLocation* location) { resultTemporary_ = location; }
  uintptr_t Word() const { return word_; }
  uint32_t ReturnPointWord() const { return returnPointWord_; }
  uint8_t FirstFlag() const { return flags_[0]; }

 protected:
  // Shares the call point, return-point record and location set; the points count as
  // consumed and the call information as not.
  CgCallCvmBase(const CgCallCvmBase& other);

 private:
  // The first root at or above the call, through the raw links.
  CgCvm* RootAbove() const;

  mutable bool callPointUsed_ = false;
  mutable bool returnPointUsed_ = false;
  uintptr_t word_;
  uint32_t returnPointWord_;
  mutable bool callInfoUsed_;
  const BeCallInfo* callInformation_;
  CgLocationSet* locationSet_;
  EbkSyncInfo* callPoint_ = nullptr;
  EbkSyncInfo* returnPoint_ = nullptr;
  DiCall* callees_ = nullptr;
  CgFunctionLocation callee_;
  CgVariableLocation* resultTemporary_ = nullptr;
  uint8_t flags_[2];
};

class CgCallCvm : public CgCallCvmBase {
 public:
  // Kinds 3 and 5: op1 the callee expression, op2 the argument chain. Takes the layout.
  CgCallCvm(int32_t kind, PaType* type, CgCvm* op1, CgCvm* op2, PaType* functionType, PaSymbol* callee, uint8_t flag1,
            uint8_t flag2, BeArgLayoutConcrete* layout, uintptr_t data, uintptr_t word, uint32_t returnPointWord,
            const BeCallInfo* callInformation, CgLocationSet* locationSet, bool thunk);
  ~CgCallCvm() override;

  PaType* FunctionType() const override { return functionType_; }
  BeArgLayoutConcrete* Layout() const override { return layout_.get(); }
  bool IsThunkCallToNext() const override { return thunk_; }
  CgCallCvm* AsCall() override { return this; }
  CgVarCvm* DefinedVariable() override;

  // The value of the hidden result argument; null without one.
  CgCvm* ReturnArgument() const;
  // The head of the argument chain.
  CgCvm* Arguments() const;
  uintptr_t Data() const { return data_; }

 protected:
  CgCallCvm(const CgCallCvm& other);

 private:
  CgCvm* CloneNode() const override { return new CgCallCvm(*this); }

  PaType* functionType_;
  std::unique_ptr<BeArgLayoutConcrete> layout_;
  uintptr_t data_;
  bool thunk_;
};

class CgVCallCvm final : public CgCallCvm {
 public:
  // Kind 4: op1 the argument chain.
  CgVCallCvm(PaType* type, CgCvm* op1, int32_t vptrOffset, PaType* vptrType, int32_t vfunIndex, PaType* functionType,
             PaSymbol* callee, uint8_t flag1, uint8_t flag2, BeArgLayoutConcrete* layout, uintptr_t data,
             uintptr_t word, uint32_t returnPointWord, const BeCallInfo* callInformation, CgLocationSet* locationSet);

  int32_t VptrOffset() const override { return vptrOffset_; }
  uint16_t VptrType() const override;
  int32_t VfunIndex() const override { return vfunIndex_; }

 private:
  CgVCallCvm(const CgVCallCvm& other) = default;
  CgCvm* CloneNode() const override { return new CgVCallCvm(*this); }
  int32_t vptrOffset_;
  PaType* vptrType_;
  int32_t vfunIndex_;
};

class CgIntrinsicCvm final : public CgCallCvmBase {
 public:
  CgIntrinsicCvm(PaType* type, CgCvm* op1, int32_t number, uintptr_t word, uint32_t returnPointWord,
                 CgLocationSet* locationSet)
      : CgCallCvmBase(1, type, op1, nullptr, nullptr, 0, 1, word, returnPointWord, nullptr, locationSet),
        number_(number) {}

  int32_t IntrinsicNumber() const override { return number_; }
  void CheckCallInfoUsed() const override {}

 private:
  CgIntrinsicCvm(const CgIntrinsicCvm& other) = default;
  CgCvm* CloneNode() const override { return new CgIntrinsicCvm(*this); }
  int32_t number_;
};

// The call's own return-point record and the copy of a return point into it.
EbkSyncInfo* CgNewReturnPointRecord();
void CgCopyReturnPoint(EbkSyncInfo& into, const EbkSyncInfo& from);
