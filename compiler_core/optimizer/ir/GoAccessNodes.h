// Memory accesses of the tree IR: loads, stores and compound assignments through the address
// in op1, increments, bit-field accesses, dependent loads and stores, calls and inline
// assembler. An access records the variable it is known to touch and the offset within it,
// kept up to date from its address by every paste that is not quiet.
#pragma once

#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoUseDef.h"

#include <memory>
#include <string>
#include <vector>

class DiCall;
class DiCallPoint;
class GoAccessContext;
class GoVariableSet;
class GoSyncInlineCallCvm;
class GoAccessGroup;
struct GoExceptionRecord;

class GoIndExprCvm : public GoBinaryExprCvm {
public:
  // A non-integer type forces the bit width to 0; an address-constant variable is dropped.
  GoIndExprCvm(int32_t kind, PaType* type, GoExprCvm* address, GoExprCvm* op2, const GoIndExprCvm* associated,
               GoVar* variable, GoAccessGroup* accessGroup, int32_t offset, bool hasOffset, uint16_t bitWidth);
  GO_ANSWERS_KIND(IndExpr, GoIndExprCvm)

  void PasteChild(GoExprCvm* child, int position, bool quiet) override;
  int Compare(const GoCvm* other) const override;

  void SetAssociated(const GoIndExprCvm* node) { associated_ = node; }
  const GoIndExprCvm* Associated() const { return associated_; }
  virtual bool HasVariable() const { return variable_ != nullptr; }
  virtual void SetVariable(GoVar* variable);
  virtual void SetVariableAndOffset(GoVar* variable, int32_t offset);
  // Recomputes the variable and offset from the address operand.
  virtual void UpdateVariable();
  virtual GoVar* Variable() const { return variable_; }
  // The variable's index in the table; -1 without a variable.
  int32_t VariableNumber() const;
  virtual bool HasOffset() const { return flags_ & 1; }
  virtual int32_t Offset() const { return offset_; }
  bool IsWholeVariable() const;
  // The recorded variable's symbol is a variable that carries the variable mark.
  bool VariableHasFlaggedSymbol() const;
  virtual bool IsVolatileAccess() const;
  // Adds the variables the access may read and may write.
  virtual void CollectAccesses(GoAccessContext& context, GoVariableSet& read, GoVariableSet& write) const;

  GoAccessGroup* AccessGroup() const { return accessGroup_; }
  void SetAccessGroup(GoAccessGroup* group) { accessGroup_ = group; }
  uint16_t AccessSize() const { return bitWidth_; }

protected:
  // The variable rule of Compare, then the operator rule.
  int CompareAccess(const GoIndExprCvm* other) const;
  void ForgetVariable();

private:
  const GoIndExprCvm* associated_;
  GoVar* variable_;
  GoAccessGroup* accessGroup_;
  int32_t offset_;
  uint8_t flags_;
  uint16_t bitWidth_;
};

class GoIndExprConcreteCvm final : public GoIndExprCvm {
public:
  using GoIndExprCvm::GoIndExprCvm;
  GoExprCvm* Clone(GoMakerBase& maker) const override;
};

class GoIncDecCvm final : public GoIndExprCvm {
public:
  GoIncDecCvm(int32_t kind, PaType* type, GoExprCvm* address, const GoIndExprCvm* associated, GoVar* variable,
              int32_t offset, bool hasOffset, int32_t step)
      : GoIndExprCvm(kind, type, address, nullptr, associated, variable, nullptr, offset, hasOffset, 0), step_(step) {}
  GO_ANSWERS_KIND(IncDec, GoIncDecCvm)
  int Compare(const GoCvm* other) const override;
  GoExprCvm* Clone(GoMakerBase& maker) const override;
  int32_t Step() const { return step_; }

private:
  int32_t step_;
};

class GoBitCvm : public GoIndExprCvm {
public:
  GoBitCvm(int32_t kind, PaType* type, GoExprCvm* address, GoExprCvm* value, const GoIndExprCvm* associated,
           GoVar* variable, int32_t offset, bool hasOffset, uint16_t bitOffset, uint16_t bitWidth)
      : GoIndExprCvm(kind, type, address, value, associated, variable, nullptr, offset, hasOffset, bitWidth),
        bitOffset_(bitOffset) {}
  GO_ANSWERS_KIND(Bit, GoBitCvm)
  int Compare(const GoCvm* other) const override;
  uint16_t BitOffset() const { return bitOffset_; }
  // +1 for the increments (61, 63), -1 for the decrements (62, 64).
  int Increment() const;

private:
  uint16_t bitOffset_;
};

class GoBitConcreteCvm final : public GoBitCvm {
public:
  using GoBitCvm::GoBitCvm;
  GoExprCvm* Clone(GoMakerBase& maker) const override;
};

class GoBitIncDecCvm final : public GoBitCvm {
public:
  using GoBitCvm::GoBitCvm;
  GO_ANSWERS_KIND(BitIncDec, GoBitIncDecCvm)
  GoExprCvm* Clone(GoMakerBase& maker) const override;
};

class GoDependentCvm : public GoIndExprCvm {
public:
  GoDependentCvm(int32_t kind, PaType* type, GoExprCvm* address, GoExprCvm* value, GoVar* variable);
  GO_ANSWERS_KIND(Dependent, GoDependentCvm)
  uint32_t Serial() const { return serial_; }
  const std::vector<GoDependentCvm*>& Links() const { return links_; }
  bool NeededByte() const { return needed_; }
  void SetNeeded() { needed_ = 1; }

  // The list stays sorted by serial, so its order never depends on addresses.
  void AddLink(GoDependentCvm* node);
  void RemoveLink(GoDependentCvm* node);
  bool IsLinkedTo(const GoDependentCvm* node) const;

protected:
  uint8_t needed_ = 0;
  // Set while the node is being removed, so that removal may come back to it.
  bool removing_ = false;
  std::vector<GoDependentCvm*> links_;

private:
  uint32_t serial_;
};

// Ties a dependent load to the dependent store whose value it reads.
void GoTieDependent(GoDependentCvm* load, GoDependentCvm* store);

// Told of every dependent load that is destroyed and of every dependent store that releases
// itself, while a pass that keeps tables of them is running; null otherwise.
struct GoDependentObserver {
  virtual void ForgetLoad(GoDependentLoadCvm* load) = 0;
  virtual void ForgetStore(GoDependentStoreCvm* store) = 0;

protected:
  ~GoDependentObserver() = default;
};
void GoSetDependentObserver(GoDependentObserver* observer);

class GoDependentLoadCvm final : public GoDependentCvm {
public:
  GoDependentLoadCvm(int32_t kind, PaType* type, GoExprCvm* address, GoExprCvm* value, GoVar* variable,
                     int32_t mode)
      : GoDependentCvm(kind, type, address, value, variable), mode_(mode) {}
  ~GoDependentLoadCvm() override;
  GO_ANSWERS_KIND(DependentLoad, GoDependentLoadCvm)
  int Compare(const GoCvm* other) const override;
  GoExprCvm* Clone(GoMakerBase& maker) const override;
  // The mark word: how the load was made and what global CSE and its controller decided.
  int32_t Mode() const { return mode_; }
  void SetMode(int32_t mode) { mode_ = mode; }
  bool IsNeeded();
  // The load gives up `store`; with `everyStore` it gives up the others too. It then stands
  // no longer for a value read from memory: its value (op2) takes its place and it is deleted.
  void RemoveDependentLoad(GoDependentStoreCvm* store, bool everyStore);
  // The same for a load tied to no store: its value takes its place and it is deleted.
  void RestoreValue();

private:
  int32_t mode_;
};

class GoDependentStoreCvm final : public GoDependentCvm {
public:
  using GoDependentCvm::GoDependentCvm;
  // Releases the store without deleting its root.
  ~GoDependentStoreCvm() override;
  GO_ANSWERS_KIND(DependentStore, GoDependentStoreCvm)
  int Compare(const GoCvm* other) const override;
  GoExprCvm* Clone(GoMakerBase& maker) const override;
  bool IsNeeded();
  // Gives up `load`; a store read by fewer than two loads (and not by one paired load)
  // releases every load left and, with `deleteRoot`, the statement that holds it.
  void RemoveDependentLoad(GoDependentLoadCvm* load, bool deleteRoot);

private:
  void Release(bool deleteRoot);
};

// What every call carries besides its operands.
struct GoCallFields {
  PaType* calleeType = nullptr;
  const DiCallPoint* callPoint = nullptr;
  DiCall* callees = nullptr;
  GoSyncInlineCallCvm* inlineOwner = nullptr;
  uint8_t callFlag = 0;
  GoRootCvm* landing = nullptr;
  GoExprCvm* extraExpr = nullptr;
  GoExceptionRecord* exceptionRecord = nullptr;
};

class GoCallCvm : public GoIndExprCvm {
public:
  GoCallCvm(int32_t kind, PaType* type, GoExprCvm* op1, GoExprCvm* op2, const GoIndExprCvm* associated,
            const GoCallFields& fields);
  ~GoCallCvm() override;
  GO_ANSWERS_KIND(Call, GoCallCvm)

  bool HasVariable() const override { return false; }
  void SetVariable(GoVar*) override { ForgetVariable(); }
  void SetVariableAndOffset(GoVar*, int32_t) override { ForgetVariable(); }
  void UpdateVariable() override {}
  GoVar* Variable() const override { return nullptr; }
  bool HasOffset() const override { return false; }
  int32_t Offset() const override { return 0; }
  bool IsVolatileAccess() const override { return false; }
  // The call's own effects, then the variables its arguments point at.
  void CollectAccesses(GoAccessContext& context, GoVariableSet& read, GoVariableSet& write) const override;

  PaType* CalleeType() const { return fields_.calleeType; }
  const DiCallPoint* CallPoint() const { return fields_.callPoint; }
  DiCall* Callees() const { return fields_.callees; }
  void SetCallees(DiCall* callees) { fields_.callees = callees; }
  GoSyncInlineCallCvm* InlineOwner() const { return fields_.inlineOwner; }
  void ClearInlineOwner() { fields_.inlineOwner = nullptr; }
  // The construction flag: set when the call returns, clear for a call of a routine that
  // never does.
  uint8_t CallFlag() const { return fields_.callFlag; }
  void ClearCallFlag() { fields_.callFlag = 0; }
  GoExprCvm* ExtraExpr() const { return fields_.extraExpr; }
  GoExceptionRecord* ExceptionRecord() const { return fields_.exceptionRecord; }
  uint32_t Serial() const { return serial_; }
  // The landing label of the call's unwind target; null when there is none.
  GoRootCvm* LinkedRoot() const { return rootLink_.Target(); }
  void UnlinkCallLink() { rootLink_.Unlink(); }
  const GoUseDef& RootLink() const { return rootLink_; }
  const GoCallFields& Fields() const { return fields_; }
  // The process-wide registry of calls hears of every call that is deleted.
  static void SetCallRegistry(void (*callGone)(GoCallCvm*)) { callGone_ = callGone; }

private:
  static inline void (*callGone_)(GoCallCvm*) = nullptr;
  GoCallFields fields_;
  GoUseDef rootLink_;
  uint32_t serial_;
};

class GoFCallCvm final : public GoCallCvm {
public:
  using GoCallCvm::GoCallCvm;
  GO_ANSWERS_PLAIN(FCall, GoFCallCvm)
  GoExprCvm* Clone(GoMakerBase& maker) const override;
};

// The object pointer is the last argument of op1's list.
class GoVCallCvm final : public GoCallCvm {
public:
  GoVCallCvm(PaType* type, GoExprCvm* arguments, const GoCallFields& fields, int32_t vptrOffset,
             int32_t vtableIndex, PaType* vtableType)
      : GoCallCvm(go_vcall, type, arguments, nullptr, nullptr, fields), vptrOffset_(vptrOffset),
        vtableIndex_(vtableIndex), vtableType_(vtableType) {}
  GO_ANSWERS_PLAIN(VCall, GoVCallCvm)
  int Compare(const GoCvm* other) const override;
  GoExprCvm* Clone(GoMakerBase& maker) const override;
  int32_t VptrOffset() const { return vptrOffset_; }
  int32_t VtableIndex() const { return vtableIndex_; }
  PaType* VtableType() const { return vtableType_; }

private:
  int32_t vptrOffset_;
  int32_t vtableIndex_;
  PaType* vtableType_;
};

class GoICallCvm final : public GoCallCvm {
public:
  GoICallCvm(PaType* type, GoExprCvm* arguments, const GoIndExprCvm* associated, int32_t intrinsicNumber,
             std::string name)
      : GoCallCvm(go_icall, type, arguments, nullptr, associated, GoCallFields{}), intrinsicNumber_(intrinsicNumber),
        name_(std::move(name)) {}
  GO_ANSWERS_PLAIN(ICall, GoICallCvm)
  int Compare(const GoCvm* other) const override;
  GoExprCvm* Clone(GoMakerBase& maker) const override;
  int32_t IntrinsicNumber() const { return intrinsicNumber_; }
  const std::string& Name() const { return name_; }

private:
  int32_t intrinsicNumber_;
  std::string name_;
};

class GoThunkCallCvm final : public GoCallCvm {
public:
  using GoCallCvm::GoCallCvm;
  GoExprCvm* Clone(GoMakerBase& maker) const override;
};

// The inline-assembler statement: its text and two byte properties, the first its volatility.
struct GoAsmRecord {
  std::string text;
  uint8_t isVolatile = 0;
  uint8_t property = 0;
  // The statement's source range, for the code generator's messages about it.
  DiSourceRange range;
};

class GoAsmCvm final : public GoCallCvm {
public:
  GoAsmCvm(PaType* type, const GoAsmRecord* record, GoExprCvm* arguments)
      : GoCallCvm(go_asm, type, arguments, nullptr, nullptr, GoCallFields{}), record_(record) {}
  GO_ANSWERS_PLAIN(Asm, GoAsmCvm)
  int Compare(const GoCvm* other) const override;
  GoExprCvm* Clone(GoMakerBase& maker) const override;
  bool IsVolatileAccess() const override { return record_->isVolatile != 0; }
  // Walks the argument chain instead of an argument list.
  void CollectAccesses(GoAccessContext& context, GoVariableSet& read, GoVariableSet& write) const override;
  const GoAsmRecord* Record() const { return record_; }

private:
  const GoAsmRecord* record_;
};
