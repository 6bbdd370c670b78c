// The base of every code-generator tree node: kind, type, parent and operand links, the shared
// access record, the labels the selection passes write, and the code generator's own view of a
// node (typed downcasts, cloning, editing that keeps the links consistent, evaluation order,
// labelling). A transparent common subexpression is looked through: its parent sees its second
// operand. Walks over trees keep explicit stacks, so that trees of any depth are built,
// labelled, cloned and freed.
#pragma once

#include "compiler_core/codegen/BeCvm.h"
#include "compiler_core/codegen/CgAccessInfo.h"

#include <cstdint>

class CgAsmArgCvm;
class CgAsmCvm;
class CgBitCvm;
class CgCallCvm;
class CgCallCvmBase;
class CgCastCvm;
class CgCseCvm;
class CgCseCvmBase;
class CgIndCvm;
class CgInterface;
class CgJumpCvm;
class CgLabelCvm;
class CgLongFargCvm;
class CgMoveLongCvm;
class CgParaCvm;
class CgRootCvm;
class CgSignExtendCvm;
class CgStoreIndCvm;
class CgVSwitchCvm;
class CgVarCvm;
class CgVariableLocation;
class DiSourceRange;

class CgCvm : public BeCvm {
 public:
  CgCvm(int32_t kind, PaType* type, CgCvm* op1, CgCvm* op2);
  CgCvm& operator=(const CgCvm&) = delete;
  // Frees the operands too, without recursion.
  ~CgCvm() override;

  int32_t Kind() const override { return kind_; }
  uint16_t Parst() const override;
  // Op1 and Op2 look through a transparent common subexpression to its second operand; Parent
  // climbs over such subexpressions.
  CgCvm* Op1() const override;
  CgCvm* Op2() const override;
  CgCvm* Parent() const override;
  CgCvm* AncestorOfKind(int32_t kind) const override;

  virtual CgRootCvm* AsRoot() { return nullptr; }
  virtual CgLabelCvm* AsLabel() { return nullptr; }
  virtual CgJumpCvm* AsJump() { return nullptr; }
  virtual CgVSwitchCvm* AsVSwitch() { return nullptr; }
  virtual CgAsmArgCvm* AsAsmArg() { return nullptr; }
  virtual CgCastCvm* AsCast() { return nullptr; }
  virtual CgVarCvm* AsVar() { return nullptr; }
  virtual CgParaCvm* AsPara() { return nullptr; }
  virtual CgCallCvm* AsCall() { return nullptr; }
  virtual CgLongFargCvm* AsLongFarg() { return nullptr; }
  virtual CgIndCvm* AsInd() { return nullptr; }
  virtual CgMoveLongCvm* AsMoveLong() { return nullptr; }
  virtual CgCseCvm* AsCse() { return nullptr; }
  virtual CgStoreIndCvm* AsStoreInd() { return nullptr; }
  virtual CgBitCvm* AsBit() { return nullptr; }
  virtual CgCallCvmBase* AsCallBase() { return nullptr; }
  virtual CgCseCvmBase* AsCseBase() { return nullptr; }
  virtual CgAsmCvm* AsAsm() { return nullptr; }
  virtual CgSignExtendCvm* AsSignExtend() { return nullptr; }
  const CgCseCvmBase* AsCseBase() const { return const_cast<CgCvm*>(this)->AsCseBase(); }

  // A copy of the whole tree: each node copied by CloneNode, its operands cloned below it.
  CgCvm* Clone() const;
  // The variable node this node writes as a whole, or null.
  virtual CgVarCvm* DefinedVariable() { return nullptr; }
  // Of a store or block move only.
  virtual bool IsComplete() const;
  virtual bool RetargetLabel(CgLabelCvm* oldLabel, CgLabelCvm* newLabel);

  // Editing; each clears the canonical flag of the root above the edited place.
  // Detaches the node and answers which operand it was (1 or 2).
  void Cut(int& which);
  void Paste(CgCvm* parent, int which);
  void ReplaceWith(CgCvm* other);
  CgCvm* Detach();
  // Sets the parents below `parent` from the operands, clearing every root's canonical flag.
  void SetParentLinks(CgCvm* parent);

  // Evaluation order, following the second-operand-first flag.
  CgCvm* FirstOperand() const;
  CgCvm* SecondOperand() const;
  CgCvm* FirstLeaf();
  CgCvm* NextInEvaluationOrder();
  CgCvm* NextInPreorder();

  // Labels every node of the tree through the target; false when the target refused a node.
  bool LabelTree(CgInterface& target, const DiSourceRange& context);
  // Whether the generated code uses the node's value.
  bool IsLiveUse() const;
  // Under a root of kind 47 over a kind-67 initialisation of a kind-43 variable.
  bool IsInitAutoRoot() const;
  // The alignment known for an address expression; false when nothing is known.
  static bool AddressAlignment(const CgCvm* address, uint32_t& alignment);

  PaType* Type() const { return type_; }
  void SetType(PaType* type) { type_ = type; }
  CgCvm* RawOp1() const { return op1_; }
  CgCvm* RawOp2() const { return op2_; }
  CgCvm* RawParent() const { return parent_; }
  const CgAccessRef& Access() const { return access_; }
  CgAccessRef& Access() { return access_; }
  void SetAccess(const CgAccessRef& access) { access_ = access; }
  int32_t TerminalLabel() const { return terminalLabel_; }
  void SetTerminalLabel(int32_t label) { terminalLabel_ = label; }
  int32_t State() const { return state_; }
  void SetState(int32_t state) { state_ = state; }
  void* PhaseData() const { return phaseData_; }
  void SetPhaseData(void* data) { phaseData_ = data; }
  bool Op2First() const { return op2First_; }
  void SetOp2First() { op2First_ = true; }
  // The root of the node's tree through the raw links; null when it hangs under no root.
  CgRootCvm* RawRoot();

 protected:
  // The clone of this node alone: kind, type, access record and flag; no operands, no labels.
  CgCvm(const CgCvm& other);
  // Every class copies itself here; a root that cannot be copied reports it.
  virtual CgCvm* CloneNode() const;
  // The kind field itself, which a common subexpression rewrites.
  int32_t& KindField() { return kind_; }
  bool IsTransparentCse() const;

 private:
  friend class CgCseCvmBase;
  void SetOperand(int which, CgCvm* node);
  static void ClearCanonicalAbove(CgCvm* node);

  int32_t kind_;
  PaType* type_;
  CgCvm* parent_ = nullptr;
  CgCvm* op1_ = nullptr;
  CgCvm* op2_ = nullptr;
  CgAccessRef access_;
  int32_t terminalLabel_ = -1;
  int32_t state_ = -1;
  void* phaseData_ = nullptr;
  bool op2First_ = false;
};
