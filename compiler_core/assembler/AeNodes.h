// The nodes of assembler expression trees: constants (integer, floating, string), symbol
// references and operators. Nodes are shared between trees by reference count; each carries
// its source range, whether the object writers write it, and a range limit shared by the
// copies made of it.
#pragma once

#include "compiler_core/assembler/AcNodePool.h"
#include "compiler_core/diag/DiSourcePosition.h"
#include "compiler_core/util/scalar/SsValue.h"

#include <cstdint>
#include <memory>
#include <string>

class AcInstruction;
class AeExprConstant;
class AeExprConstantFloat;
class AeExprConstantInteger;
class AeExprConstantString;
class AeExprOperator;
class AeExprSymbol;
class AeLimit;
struct SymbolRecord;

// Operator codes of expression trees.
enum AeOperator : int32_t {
  kOpMul = 40000, kOpDiv, kOpMod, kOpAdd, kOpSub, kOpBinOr, kOpBinXor, kOpBinAnd, kOpBinNot,
  kOpOr, kOpXor, kOpAnd, kOpNot, kOpEq, kOpNe, kOpLt, kOpLe, kOpGt, kOpGe, kOpUgt, kOpUlt,
  kOpShl, kOpShr, kOpCond, kOpFunc, kOpByte1, kOpByte2, kOpByte3, kOpByte4, kOpDate, kOpHwrd,
  kOpLoc, kOpLwrd, kOpPrm, kOpSfb, kOpSfe, kOpReserved, kOpNeg, kOpPlus,
  kOpFirst = kOpMul, kOpLast = kOpPlus
};

// The limit holder shared by a node and the copies expanded from it.
struct AeLimitSlot {
  AeLimitSlot();
  ~AeLimitSlot();
  std::unique_ptr<AeLimit> limit;
};

class AeExprNode {
public:
  AeExprNode(const AeExprNode&) = delete;
  AeExprNode& operator=(const AeExprNode&) = delete;
  virtual ~AeExprNode();
  // A copy of this node alone: no children, one reference, the limit shared.
  virtual AeExprNode* Clone() const = 0;
  virtual AeExprConstant* AsConstant() { return nullptr; }
  virtual AeExprSymbol* AsSymbol() { return nullptr; }
  virtual AeExprOperator* AsOperator() { return nullptr; }
  virtual const char* ClassName() const = 0;

  AeLimit* Limit() const { return limit->limit.get(); }
  // Children, height and the depth check: the one place trees are linked.
  void SetChildren(AeExprNode* l, AeExprNode* m, AeExprNode* r);
  void UpdateHeight();

  AeExprNode* left = nullptr;
  AeExprNode* middle = nullptr;
  AeExprNode* right = nullptr;
  const AeExprNode* origin = nullptr;
  int32_t refCount = 1;
  DiSourceRange range;
  int32_t emit = 1;
  std::shared_ptr<AeLimitSlot> limit;
  // Levels below and including this node; trees deeper than kMaxExpressionDepth are refused.
  uint32_t height = 1;

protected:
  explicit AeExprNode(const DiSourceRange& nodeRange);
  void CopyInto(AeExprNode& copy) const;
};

// Nested operators and symbol values beyond this many levels are refused with As021, so that
// every walk over a tree stays shallow.
constexpr uint32_t kMaxExpressionDepth = 1000;

class AeExprConstant : public AeExprNode {
public:
  AeExprConstant* AsConstant() override { return this; }
  virtual AeExprConstantString* AsString() { return nullptr; }
  virtual AeExprConstantFloat* AsFloat() { return nullptr; }
  virtual AeExprConstantInteger* AsInteger() { return nullptr; }
  bool IsRelocatable() const { return relocation != 0; }

  int32_t segment = -1;
  bool isLabel = false;
  bool locationDependent = false;
  // 0 absolute, 1 relative to the segment's start, 2 of the segment's second kind.
  int32_t relocation = 0;
  bool isLocationCounter = false;
  AcInstruction* instruction = nullptr;

protected:
  using AeExprNode::AeExprNode;
  void CopyConstantInto(AeExprConstant& copy) const;
};

class AeExprConstantInteger final : public AeExprConstant, public AcPoolObject<AeExprConstantInteger> {
public:
  AeExprConstantInteger(int64_t v, const DiSourceRange& nodeRange) : AeExprConstant(nodeRange), value(v) {}
  AeExprNode* Clone() const override;
  AeExprConstantInteger* AsInteger() override { return this; }
  const char* ClassName() const override { return "AeExprConstantInteger"; }
  using AcPoolObject<AeExprConstantInteger>::operator new;
  using AcPoolObject<AeExprConstantInteger>::operator delete;

  int64_t value;
};

class AeExprConstantFloat final : public AeExprConstant, public AcPoolObject<AeExprConstantFloat> {
public:
  AeExprConstantFloat(const SsValue& v, const DiSourceRange& nodeRange) : AeExprConstant(nodeRange), value(v) {}
  AeExprNode* Clone() const override;
  AeExprConstantFloat* AsFloat() override { return this; }
  const char* ClassName() const override { return "AeExprConstantFloat"; }
  using AcPoolObject<AeExprConstantFloat>::operator new;
  using AcPoolObject<AeExprConstantFloat>::operator delete;

  SsValue value;
  // 1 marks a fractional constant.
  int32_t attribute = 0;
};

class AeExprConstantString final : public AeExprConstant, public AcPoolObject<AeExprConstantString> {
public:
  AeExprConstantString(std::string t, bool quoted, const DiSourceRange& nodeRange)
      : AeExprConstant(nodeRange), text(std::move(t)), doubleQuoted(quoted) {}
  AeExprNode* Clone() const override;
  AeExprConstantString* AsString() override { return this; }
  const char* ClassName() const override { return "AeExprConstantString"; }
  using AcPoolObject<AeExprConstantString>::operator new;
  using AcPoolObject<AeExprConstantString>::operator delete;

  std::string text;
  bool doubleQuoted;
};

class AeExprSymbol final : public AeExprNode, public AcPoolObject<AeExprSymbol> {
public:
  // Reports the reference to the core's symbol table (copies do not).
  AeExprSymbol(std::string symbolName, const DiSourceRange& nodeRange);
  AeExprSymbol(std::string symbolName, SymbolRecord* record, const DiSourceRange& nodeRange)
      : AeExprNode(nodeRange), name(std::move(symbolName)), entry(record) {}
  AeExprNode* Clone() const override;
  AeExprSymbol* AsSymbol() override { return this; }
  const char* ClassName() const override { return "AeExprSymbol"; }
  using AcPoolObject<AeExprSymbol>::operator new;
  using AcPoolObject<AeExprSymbol>::operator delete;

  std::string name;
  SymbolRecord* entry = nullptr;
};

class AeExprOperator final : public AeExprNode, public AcPoolObject<AeExprOperator> {
public:
  AeExprOperator(int32_t operatorCode, const DiSourceRange& nodeRange) : AeExprNode(nodeRange), code(operatorCode) {}
  AeExprNode* Clone() const override;
  AeExprOperator* AsOperator() override { return this; }
  const char* ClassName() const override { return "AeExprOperator"; }
  using AcPoolObject<AeExprOperator>::operator new;
  using AcPoolObject<AeExprOperator>::operator delete;
  bool IsUnary() const { return !middle && !right; }

  int32_t code;
};

// Adds one reference to every node of the tree.
void AddRefTree(AeExprNode* root);
// Drops one reference from every node of the tree, destroying nodes that no tree holds.
void DeleteTree(AeExprNode* root);
// The union of two ranges: from the earlier start to the later end when both lie in one
// file, else the non-empty one (b when both are empty or in different files).
DiSourceRange SourceRangeUnion(const DiSourceRange& a, const DiSourceRange& b);
// Builds an operator node over the trees (each gains a reference); a result deeper than
// kMaxExpressionDepth reports As021 and throws UserError.
AeExprOperator* NewOperatorNode(int32_t code, AeExprNode* l, AeExprNode* m, AeExprNode* r, const DiSourceRange& range);
