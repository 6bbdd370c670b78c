// Def-use chains: one definition of one resource with the block nodes that use it. A phi node
// is the definition where several chains meet at the head of a block; its definer is the
// block's leading label (the phi holder) and its operands are the chains that flow in.
#pragma once

#include "compiler_core/lowlevel/ect/EctPool.h"
#include "compiler_core/lowlevel/ect/EctValueNumber.h"
#include "compiler_core/util/SmallBitSet.h"

#include <cstdint>
#include <set>
#include <vector>

class EctBasicBlock;
class EctBlockNode;
class EctDUChainAnalyzer;
class EctPhiNode;

class EctDUChain : public EctChainValueSource {
public:
  // Which references a transfer takes along.
  class Predicate {
  public:
    virtual ~Predicate() = default;
    virtual bool Test(const EctBlockNode& reference) const = 0;
  };
  // Chains in creation order: every choice among chains is by it.
  struct Less {
    bool operator()(const EctDUChain* a, const EctDUChain* b) const { return a->Serial() < b->Serial(); }
  };
  using OrderedSet = std::set<EctDUChain*, Less>;

  explicit EctDUChain(EctBlockNode* definer);
  EctDUChain(const EctDUChain&) = delete;
  EctDUChain& operator=(const EctDUChain&) = delete;
  ~EctDUChain() override;
  virtual EctPhiNode* AsPhi() { return nullptr; }

  EctBlockNode* Definer() const { return definer_; }
  uint64_t Serial() const { return serial_; }
  uint32_t ReferenceCount() const { return uint32_t(references_.size()); }
  EctBlockNode* Reference(uint32_t index) const { return references_[index]; }
  const std::vector<EctBlockNode*>& References() const { return references_; }
  bool HasReference(const EctBlockNode& node) const;

  // False when the node is a reference already; a label or phi holder keeps its use table.
  bool AddReference(EctBlockNode& node, uint32_t r);
  void RemReference(EctBlockNode& node, uint32_t r);
  void ClearReferences() { references_.clear(); }
  // Gives the reference to `target` without erasing it here.
  bool RedirectReference(EctBlockNode& node, EctDUChain& target, uint32_t r);
  bool MoveReference(EctBlockNode& node, EctDUChain& target, uint32_t r);
  // The accepted references go to `target`, the others keep their order; the analyzer's
  // listeners hear of every one.
  void TransferReferences(const Predicate& predicate, EctDUChain& target, uint32_t r, EctDUChainAnalyzer& analyzer);
  void TransferAllReferences(EctDUChain& target, uint32_t r, EctDUChainAnalyzer& analyzer);

  EctValueNumberRef GetValue() const;
  EctValueNumberRef PeekValue() const { return value_; }
  void SetValue(const EctValueNumberRef& value) { value_ = value; }
  const EctValueNumber* ChainCurrentValue() const override { return value_.Get(); }

  // 1 while no live user is known.
  uint8_t DeadMark() const { return deadMark_; }
  void SetDeadMark(uint8_t mark) { deadMark_ = mark; }

private:
  EctBlockNode* definer_;
  uint64_t serial_;
  std::vector<EctBlockNode*> references_;
  EctValueNumberRef value_;
  uint8_t deadMark_ = 1;
};

class EctDUChainConcrete final : public EctDUChain, public EctPooledObject<EctDUChainConcrete, 511> {
public:
  using EctDUChain::EctDUChain;
};

class EctPhiNode final : public EctDUChain, public EctPooledObject<EctPhiNode, 127> {
public:
  using EctDUChain::EctDUChain;
  EctPhiNode* AsPhi() override { return this; }

  // False when the chain is an operand already.
  bool AddOperand(EctDUChain& chain);
  // Whether one operand is left, whatever was removed.
  bool RemoveOperand(EctDUChain& chain);
  uint32_t OperandCount() const { return uint32_t(operands_.size()); }
  EctDUChain* Operand(uint32_t index) const { return operands_[index]; }
  const std::vector<EctDUChain*>& Operands() const { return operands_; }
  bool HasOperand(const EctDUChain& chain) const;
  void ClearOperands() { operands_.clear(); }
  // The definitions the phi's value comes from; with `follow` through the phis of the blocks
  // the operands come from (only those in `blocks` with `restrict`).
  void CollectDefinitions(uint32_t r, bool follow, OrderedSet& out, bool restrict, const SmallBitSet& blocks) const;

private:
  std::vector<EctDUChain*> operands_;
};

// The node order of chain queries: by position in one block, by block number across blocks;
// no node comes after every node.
bool EctNodePrecedes(const EctBlockNode* a, const EctBlockNode* b);
