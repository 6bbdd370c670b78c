// Memory-access nodes: loads, stores, in-place modifications, bit fields, block moves,
// automatic-variable initialisation, and the two common-subexpression nodes, whose state
// (undecided, materialised, transparent) decides what their parent sees.
#pragma once

#include "compiler_core/codegen/CgCvmNode.h"
#include "compiler_core/codegen/CgLinkedListNode.h"

class CgReachingExpression;

// The attributes of an access through a pointer of this type: volatile when the pointed-to
// type is; without a pointer type, volatile with no types.
BeCvmAttributes CgAccessAttributes(PaType* pointerType);

// The common-subexpression part of a node: its state rewrites the node's kind.
class CgCseCvmBase : public CgLinkedListNode<CgCseCvmBase> {
 public:
  enum CseState : int32_t { kUndecided = 0, kMaterialised = 1, kTransparent = 2 };

  CgCseCvmBase(int32_t& kind, int32_t materialisedKind)
      : kind_(&kind), materialisedKind_(materialisedKind), initialKind_(kind) {}
  CgCseCvmBase(int32_t& kind, int32_t materialisedKind, int32_t initialKind)
      : kind_(&kind), materialisedKind_(materialisedKind), initialKind_(initialKind) {}
  virtual const CgCvm& Node() const = 0;
  virtual CgCvm& Node() = 0;

  // Materialised: the node becomes a plain load or store of its temporary.
  void SetMaterialised();
  void SetTransparent();
  CseState State() const { return state_; }
  int32_t InitialKind() const { return initialKind_; }
  int32_t MaterialisedKind() const { return materialisedKind_; }
  CgReachingExpression* Handler() const { return handler_; }
  void SetHandler(CgReachingExpression* handler) { handler_ = handler; }

 protected:
  // A clone of a decided node starts in its source's state with its source's handler.
  void ReplayStateOf(const CgCseCvmBase& source);

 private:
  int32_t* kind_;
  int32_t materialisedKind_;
  int32_t initialKind_;
  CseState state_ = kUndecided;
  CgReachingExpression* handler_ = nullptr;
};

class CgIndCvm : public CgCvm {
 public:
  CgIndCvm(int32_t kind, PaType* type, CgCvm* op1, CgCvm* op2, PaType* pointerType);

  void PrimaryAttributes(BeCvmAttributes& attributes, bool use) const override;
  uint64_t Size() const override;
  uint32_t Alignment() const override;
  BeCvm* ReachingExpression() const override { return nullptr; }
  CgIndCvm* AsInd() override { return this; }

  // The destination location for the writing kinds, the source location otherwise.
  CgVariableLocation* AccessLocation() const;
  PaType* PointerType() const { return pointerType_; }
  bool AttributesUsed() const { return attributesUsed_; }
  void ClearAttributesUsed() { attributesUsed_ = false; }
  static bool IsWritingKind(int32_t kind);

 protected:
  CgIndCvm(const CgIndCvm& other) = default;
  CgCvm* CloneNode() const override { return new CgIndCvm(*this); }
  // The access location when its unqualified type is the node's.
  CgVariableLocation* SameTypeLocation() const;

 private:
  PaType* pointerType_;
  BeCvmAttributes primary_;
  mutable bool attributesUsed_ = false;
};

class CgInitAutoCvm final : public CgIndCvm {
 public:
  CgInitAutoCvm(PaType* type, CgCvm* op1, PaType* pointerType) : CgIndCvm(67, type, op1, nullptr, pointerType) {}
  CgVarCvm* DefinedVariable() override;

 private:
  CgInitAutoCvm(const CgInitAutoCvm& other) = default;
  CgCvm* CloneNode() const override { return new CgInitAutoCvm(*this); }
};

class CgStoreIndCvm : public CgIndCvm {
 public:
  CgStoreIndCvm(int32_t kind, PaType* type, CgCvm* op1, CgCvm* op2, PaType* pointerType)
      : CgIndCvm(kind, type, op1, op2, pointerType) {}
  bool IsComplete() const override { return complete_; }
  CgVarCvm* DefinedVariable() override;
  CgStoreIndCvm* AsStoreInd() override { return this; }
  // Complete when the destination is a location whose whole size the stored type covers.
  void ComputeComplete();
  void SetComplete(bool complete) { complete_ = complete; }

 protected:
  CgStoreIndCvm(const CgStoreIndCvm& other) = default;
  CgCvm* CloneNode() const override { return new CgStoreIndCvm(*this); }

 private:
  bool complete_ = false;
};

class CgIncDecCvm final : public CgIndCvm {
 public:
  CgIncDecCvm(int32_t kind, PaType* type, CgCvm* op1, PaType* pointerType, int32_t amount)
      : CgIndCvm(kind, type, op1, nullptr, pointerType), amount_(amount) {}
  int32_t Update() const override { return amount_; }

 private:
  CgIncDecCvm(const CgIncDecCvm& other) = default;
  CgCvm* CloneNode() const override { return new CgIncDecCvm(*this); }
  int32_t amount_;
};

class CgBitCvm final : public CgIndCvm {
 public:
  CgBitCvm(int32_t kind, PaType* type, CgCvm* op1, CgCvm* op2, PaType* pointerType, uint32_t bitOffset,
           uint32_t bitWidth)
      : CgIndCvm(kind, type, op1, op2, pointerType), bitOffset_(bitOffset), bitWidth_(bitWidth) {}
  uint32_t BitOffset() const override { return bitOffset_; }
  uint32_t BitWidth() const override { return bitWidth_; }
  bool IsFieldAccess() const override { return fieldAccess_; }
  CgBitCvm* AsBit() override { return this; }
  void SetFieldAccess() { fieldAccess_ = true; }

 private:
  CgBitCvm(const CgBitCvm& other) = default;
  CgCvm* CloneNode() const override { return new CgBitCvm(*this); }
  uint32_t bitOffset_;
  uint32_t bitWidth_;
  bool fieldAccess_ = false;
};

class CgMoveLongCvm final : public CgIndCvm {
 public:
  // Op1 is the source address, op2 the destination address; Compute runs once the access
  // record is set.
  CgMoveLongCvm(PaType* type, CgCvm* op1, CgCvm* op2, PaType* pointerType, PaType* sourcePointerType);
  uint64_t Size() const override { return length_; }
  uint32_t Alignment() const override { return alignment_; }
  void SecondaryAttributes(BeCvmAttributes& attributes, bool use) const override;
  bool IsComplete() const override { return complete_; }
  CgVarCvm* DefinedVariable() override;
  CgMoveLongCvm* AsMoveLong() override { return this; }
  void Compute();
  bool SecondaryAttributesUsed() const { return secondaryUsed_; }
  void ClearSecondaryAttributesUsed() { secondaryUsed_ = false; }

 private:
  CgMoveLongCvm(const CgMoveLongCvm& other) = default;
  CgCvm* CloneNode() const override { return new CgMoveLongCvm(*this); }
  // The alignment of one side: its location's under the same-type test, else the larger of
  // the stored alignment and the address's.
  uint64_t SideAlignment(CgVariableLocation* location, const CgCvm* address) const;

  uint64_t length_ = 0;
  uint32_t alignment_ = 1;
  bool complete_ = false;
  BeCvmAttributes secondary_;
  mutable bool secondaryUsed_ = false;
};

class CgCseCvm final : public CgIndCvm, public CgCseCvmBase {
 public:
  CgCseCvm(int32_t kind, PaType* type, CgCvm* op1, CgCvm* op2, PaType* pointerType, uint32_t mask)
      : CgIndCvm(kind, type, op1, op2, pointerType), CgCseCvmBase(KindField(), 48), mask_(mask) {}

  // Its own first operand, without look-through; no second operand once materialised.
  CgCvm* Op1() const override { return RawOp1(); }
  CgCvm* Op2() const override;
  uint32_t CseMask() const override { return mask_; }
  BeCvm* ReachingExpression() const override;
  CgCseCvm* AsCse() override { return this; }
  CgCseCvmBase* AsCseBase() override { return this; }
  const CgCvm& Node() const override { return *this; }
  CgCvm& Node() override { return *this; }

 private:
  CgCvm* CloneNode() const override;
  uint32_t mask_;
};

class CgStoreCseCvm final : public CgStoreIndCvm, public CgCseCvmBase {
 public:
  CgStoreCseCvm(int32_t kind, PaType* type, CgCvm* op1, CgCvm* op2, PaType* pointerType)
      : CgStoreIndCvm(kind, type, op1, op2, pointerType), CgCseCvmBase(KindField(), 49) {
    SetComplete(true);
  }

  CgCvm* Op1() const override { return RawOp1(); }
  CgCseCvmBase* AsCseBase() override { return this; }
  const CgCvm& Node() const override { return *this; }
  CgCvm& Node() override { return *this; }

 private:
  CgStoreCseCvm(const CgStoreCseCvm& other);
  CgCvm* CloneNode() const override;
};

