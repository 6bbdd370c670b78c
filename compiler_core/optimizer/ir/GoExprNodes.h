// Expression nodes other than memory accesses: leaves (constants, function and variable
// addresses, list ends), operators with up to two owned operands, comparisons, conditionals,
// inline-assembler arguments and statement expressions.
#pragma once

#include "compiler_core/diag/DiSourcePosition.h"
#include "compiler_core/optimizer/ir/GoCvm.h"
#include "compiler_core/util/scalar/SsValue.h"

#include <cstdint>
#include <string>
#include <utility>

class GoVar;
class GoVariableSet;
class PaSymbol;
class PaType;
struct GoAnnotation;

class GoExprCvm;
// Detaches an operand from the node being destroyed and deletes it without recursion.
void GoReleaseOperand(GoExprCvm* operand);

class GoExprCvm : public GoCvm {
public:
  // A null type stands for void.
  GoExprCvm(int32_t kind, PaType* type);
  GO_ANSWERS_KIND(Expr, GoExprCvm)

  bool IsInserted() const override { return parent_ != nullptr; }
  const GoExprCvm* FirstLeaf() const override;
  int32_t Weight() const override;
  virtual GoExprCvm* Clone(GoMakerBase& maker) const = 0;
  virtual bool ConversionFlag() const { return false; }
  // A new node holding the folded value, or the operation rebuilt when it cannot be folded.
  virtual GoExprCvm* Evaluate(GoMakerBase& maker) const;

  PaType* Type() const { return type_; }
  GoCvm* Parent() const { return parent_; }
  uint32_t Attributes() const { return attributes_; }
  void SetAttributes(uint32_t attributes) { attributes_ = attributes; }
  const GoAnnotation* Annotation() const { return annotation_; }
  void SetAnnotation(const GoAnnotation* annotation) { annotation_ = annotation; }
  uint8_t Mark() const { return mark_; }
  void SetMark() { mark_ = 1; }

  // Tree surgery; a quiet paste leaves the accesses above unchanged.
  void PasteInto(GoCvm* parent, int position);
  void PasteIntoQuiet(GoCvm* parent, int position);
  GoExprCvm* Detach() { return Cut().first; }
  // Puts `replacement` where this node was; answers this node, now detached.
  GoExprCvm* ReplaceWith(GoExprCvm* replacement);
  GoExprCvm* ReplaceWithQuiet(GoExprCvm* replacement);
  void SwapWith(GoExprCvm* other);

  // The next node of the post-order walk of the root's tree; null when the tree is done.
  GoExprCvm* PostOrderNext() const;
  // Down through conversions that keep the representation and additions of 0.
  const GoExprCvm* StripNoOps() const;
  GoExprCvm* StripNoOps() { return const_cast<GoExprCvm*>(std::as_const(*this).StripNoOps()); }
  // Up through the same shapes: the root when one is reached, else the first other parent.
  GoCvm* SkipNoOpsUp();
  GoCvm* SkipAddressNoOpsUp();
  bool Less(const GoExprCvm* other) const { return Compare(other) < 0; }
  bool NotEqual(const GoExprCvm* other) const { return Compare(other) != 0; }

protected:
  void SetTypeField(PaType* type);
  // Zero for the same type, else the order of the types.
  int CompareTypes(const GoExprCvm* other) const;
  // The fields every copy carries over from its source.
  void CopyCommonFields(const GoExprCvm& source, uint32_t attributes);

private:
  friend class GoCvm;
  friend void GoReleaseOperand(GoExprCvm* operand);
  void Paste(GoCvm* parent, int position, bool quiet);
  GoExprCvm* Replace(GoExprCvm* replacement, bool quiet);

  PaType* type_;
  GoCvm* parent_ = nullptr;
  uint32_t attributes_ = 0;
  const GoAnnotation* annotation_ = nullptr;
  uint8_t mark_ = 0;
};

class GoExprLeafCvm : public GoExprCvm {
public:
  using GoExprCvm::GoExprCvm;
  const GoExprCvm* FirstLeaf() const override { return this; }
};

// The ends of argument lists (kind 2) and assembler argument chains (kind 95).
class GoExprLeafConcreteCvm final : public GoExprLeafCvm {
public:
  using GoExprLeafCvm::GoExprLeafCvm;
  int Compare(const GoCvm* other) const override { return KindDifference(other); }
  GoExprCvm* Clone(GoMakerBase& maker) const override;
};

class GoConstCvm final : public GoExprLeafCvm {
public:
  GoConstCvm(PaType* type, const SsValue& value) : GoExprLeafCvm(go_const, type), value_(value) {}
  GO_ANSWERS_PLAIN(Const, GoConstCvm)
  // v 0: any zero value; else an integer constant whose 64-bit value is v.
  const GoConstCvm* AsConstValue(int64_t v) const override;
  GoConstCvm* AsConstValue(int64_t v) override {
    return const_cast<GoConstCvm*>(std::as_const(*this).AsConstValue(v));
  }
  int Compare(const GoCvm* other) const override;
  GoExprCvm* Clone(GoMakerBase& maker) const override;

  const SsValue& ValueStorage() const { return value_; }
  int64_t Value64() const;
  bool IsInteger() const;

  // Constant queries.
  GoConstCvm* MakeNegated(GoMakerBase& maker) const;
  GoConstCvm* MakeIncremented(GoMakerBase& maker) const;
  GoConstCvm* MakeDecremented(GoMakerBase& maker) const;
  bool IsMaxOf(const GoExprCvm* node) const;
  bool IsAboveMaxOf(const GoExprCvm* node) const;
  bool IsAtLeastMaxOf(const GoExprCvm* node) const;
  bool IsMinOf(const GoExprCvm* node) const;
  bool IsAtMostMinOf(const GoExprCvm* node) const;
  bool IsBelowMinOf(const GoExprCvm* node) const;
  bool IsMinPlusOneOf(const GoExprCvm* node) const;
  bool IsOne() const;
  bool IsSignedMinusOne() const;
  bool IsMinusOne() const;
  bool HasSignBit() const;
  int SingleSetBit() const;
  int SingleClearBit() const;
  int MagnitudeExponent() const;
  int PowerOfTwoExponent() const;

private:
  // The largest or smallest value of the node's (unwidened) type, in this constant's type.
  SsValue LimitOf(const GoExprCvm* node, bool maximum) const;
  // The value's bits masked to the type's width.
  uint64_t WidthBits() const;

  SsValue value_;
};

// Peels a conversion to a strictly larger integer type that keeps the value.
const GoExprCvm* StripWideningConversion(const GoExprCvm* node);

class GoFuncAddrCvm final : public GoExprLeafCvm {
public:
  GoFuncAddrCvm(PaType* type, PaSymbol* function) : GoExprLeafCvm(go_func_addr, type), function_(function) {}
  GO_ANSWERS_PLAIN(FuncAddr, GoFuncAddrCvm)
  int Compare(const GoCvm* other) const override;
  GoExprCvm* Clone(GoMakerBase& maker) const override;
  PaSymbol* Function() const { return function_; }

private:
  PaSymbol* function_;
};

// The address of a variable. A part address (one with a parent variable) is the address of
// the parent plus the offset: every walk, the interpreter and the output read it so. A cluster
// member's accesses go through the base's part address, so they lie in the base.
class GoVarAddrCvm final : public GoExprLeafCvm {
public:
  GoVarAddrCvm(PaType* type, GoVar* variable, GoVar* parentVariable, PaSymbol* symbol, int32_t offset, uint8_t flag)
      : GoExprLeafCvm(go_var_addr, type), variable_(variable), parentVariable_(parentVariable), symbol_(symbol),
        offset_(offset), flag_(flag) {}
  GO_ANSWERS_PLAIN(VarAddr, GoVarAddrCvm)
  const GoVarAddrCvm* AsVarAddrFlagged(uint8_t flag) const override { return flag == flag_ ? this : nullptr; }
  GoVarAddrCvm* AsVarAddrFlagged(uint8_t flag) override { return flag == flag_ ? this : nullptr; }
  int Compare(const GoCvm* other) const override;
  GoExprCvm* Clone(GoMakerBase& maker) const override;

  GoVar* Variable() const { return variable_; }
  GoVar* ParentVar() const { return parentVariable_; }
  PaSymbol* Symbol() const { return symbol_; }
  int32_t Offset() const { return offset_; }
  uint8_t Flag() const { return flag_; }
  void SetFlag(uint8_t flag) { flag_ = flag; }

private:
  GoVar* variable_;
  GoVar* parentVariable_;
  PaSymbol* symbol_;
  int32_t offset_;
  uint8_t flag_;
};

class GoBinaryExprCvm : public GoExprCvm {
public:
  // Takes both (detached) operands; either may be null.
  GoBinaryExprCvm(int32_t kind, PaType* type, GoExprCvm* op1, GoExprCvm* op2);
  ~GoBinaryExprCvm() override;
  GO_ANSWERS_KIND(BinaryExpr, GoBinaryExprCvm)

  void PasteChild(GoExprCvm* child, int position, bool quiet) override;
  int CutChild(GoExprCvm* child) override;
  const GoExprCvm* Op1() const override { return op1_; }
  GoExprCvm* Op1() override { return op1_; }
  const GoExprCvm* Op2() const override { return op2_; }
  GoExprCvm* Op2() override { return op2_; }
  int Compare(const GoCvm* other) const override;
  GoExprCvm* Evaluate(GoMakerBase& maker) const override;
  void SetType(PaType* type) { SetTypeField(type); }

protected:
  // Operands, then the type: the comparison shared by the operator classes.
  int CompareOperands(const GoBinaryExprCvm* other) const;
  // Walks up from this node bringing the recorded variable of the access above up to date.
  void UpdateAccessesAbove();

private:
  GoExprCvm* op1_;
  GoExprCvm* op2_;
};

class GoExprConcreteCvm final : public GoBinaryExprCvm {
public:
  GoExprConcreteCvm(int32_t kind, PaType* type, GoExprCvm* op1, GoExprCvm* op2, uint8_t conversionFlag = 0)
      : GoBinaryExprCvm(kind, type, op1, op2), conversionFlag_(conversionFlag) {}
  bool ConversionFlag() const override { return conversionFlag_ != 0; }
  GoExprCvm* Clone(GoMakerBase& maker) const override;
  uint8_t ConversionFlagByte() const { return conversionFlag_; }

private:
  uint8_t conversionFlag_;
};

class GoCmpCvm final : public GoBinaryExprCvm {
public:
  GoCmpCvm(int32_t kind, PaType* type, GoExprCvm* op1, GoExprCvm* op2, uint8_t reversed)
      : GoBinaryExprCvm(kind, type, op1, op2), reversed_(reversed) {}
  GO_ANSWERS_KIND(Cmp, GoCmpCvm)
  int Compare(const GoCvm* other) const override;
  GoExprCvm* Clone(GoMakerBase& maker) const override;
  uint8_t Flag() const { return reversed_; }
  void ToggleFlag() { reversed_ ^= 1; }
  // Only to another compare kind: negation and swapping the operands change the kind in place.
  void ChangeCompareKind(int32_t kind);

private:
  uint8_t reversed_;
};

// Op1 is the condition, op2 a node of kind 78 holding the two values.
class GoQMarkCvm final : public GoBinaryExprCvm {
public:
  GoQMarkCvm(PaType* type, GoExprCvm* condition, GoExprCvm* pair, int32_t selector)
      : GoBinaryExprCvm(go_qmark, type, condition, pair), selector_(selector) {}
  GO_ANSWERS_PLAIN(QMark, GoQMarkCvm)
  int Compare(const GoCvm* other) const override;
  GoExprCvm* Clone(GoMakerBase& maker) const override;
  int32_t Selector() const { return selector_; }

private:
  int32_t selector_;
};

// What an inline-assembler argument does with its operand; only an operand in memory is a
// variable access. The rest describes the operand as written: its place in the operand list,
// constraint, symbolic name (empty for none), the operand it is tied to (negative for none),
// the early-clobber flag, and whether it is a clobber (an operand without expression).
struct GoAsmOperand {
  bool input = false;
  bool output = false;
  bool inMemory = true;
  int32_t index = 0;
  std::string constraint;
  std::string name;
  int32_t tied = -1;
  bool earlyClobber = false;
  bool clobber = false;
  // Where the operand stands in the source, for the code generator's messages about it.
  DiSourceRange range;
};

// Op1 links to the next argument (the chain ends in a leaf of kind 95), op2 is the value.
class GoAsmArgCvm final : public GoBinaryExprCvm {
public:
  GoAsmArgCvm(PaType* type, GoExprCvm* next, GoExprCvm* value, const GoAsmOperand& operand)
      : GoBinaryExprCvm(go_asm_arg, type, next, value), operand_(operand) {}
  GO_ANSWERS_PLAIN(AsmArg, GoAsmArgCvm)
  GoExprCvm* Clone(GoMakerBase& maker) const override;
  const GoAsmOperand& Operand() const { return operand_; }
  bool IsInput() const { return operand_.input; }
  bool IsOutput() const { return operand_.output; }
  // An input whose constraint takes nothing but memory ("m"): its value is the load of a place
  // the statement reads there, and must stay that load.
  bool IsMemoryOnlyInput() const {
    return operand_.input && !operand_.output && operand_.constraint.find_first_not_of("m") == std::string::npos &&
           !operand_.constraint.empty();
  }
  // True when the node is the value of a memory-only input: no known value may take its place.
  static bool IsMemoryOperandValue(const GoExprCvm* node) {
    const GoCvm* parent = node ? node->Parent() : nullptr;
    const GoAsmArgCvm* argument = parent && parent->Kind() == go_asm_arg ? static_cast<const GoAsmArgCvm*>(parent) : nullptr;
    return argument && argument->Op2() == node && argument->IsMemoryOnlyInput();
  }
  // Adds the variable its value points at to the read set (input) or write set (output).
  void CollectAccesses(GoVariableSet& read, GoVariableSet& write) const;

private:
  GoAsmOperand operand_;
};

// A statement part and a value part; the value is its Op1.
class GoStmtExprCvm final : public GoExprCvm {
public:
  GoStmtExprCvm(PaType* type, GoRootCvm* statement, GoExprCvm* value);
  ~GoStmtExprCvm() override;
  GO_ANSWERS_PLAIN(StmtExpr, GoStmtExprCvm)
  void PasteChild(GoExprCvm* child, int position, bool quiet) override;
  int CutChild(GoExprCvm* child) override;
  const GoExprCvm* Op1() const override { return value_; }
  GoExprCvm* Op1() override { return value_; }
  int Compare(const GoCvm* other) const override;
  GoExprCvm* Clone(GoMakerBase& maker) const override;
  GoRootCvm* Statement() const { return statement_; }
  // Hands the statements over to the caller, who then owns them.
  GoRootCvm* TakeStatement() { return std::exchange(statement_, nullptr); }

private:
  GoRootCvm* statement_;
  GoExprCvm* value_;
};
