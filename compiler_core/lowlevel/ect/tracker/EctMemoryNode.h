// The memory of one instruction in one memory space: what its loads return and what it
// writes, kept with the instruction from evaluation to evaluation so that values stay stable.
// A plugged node tracks no contents: each load of an instruction is an unknown of its own,
// the same at every evaluation while its size stays the same.
#pragma once

#include "compiler_core/lowlevel/ect/EctMemoryInterface.h"
#include "compiler_core/lowlevel/ect/EctPool.h"

#include <cstdint>
#include <vector>

class EctDataFlowNode;
class EctMemoryBlock;

class EctMemoryNode : public EctMemoryInterface {
public:
  class Plugged;

  EctMemoryNode(const EctMemoryNode&) = delete;
  EctMemoryNode& operator=(const EctMemoryNode&) = delete;
  // Its block unlinks it before deleting it.
  ~EctMemoryNode() override = default;

  EctDataFlowNode& DataFlow() const { return node_; }
  EctMemoryBlock& Block() const { return *block_; }
  EctMemoryNode* Next() const { return next_; }
  EctMemoryNode* Prev() const { return prev_; }
  bool Precise() const { return precise_; }

  // Around the evaluation of the instruction.
  virtual void BeginEvaluation() = 0;
  virtual void EndEvaluation() = 0;

protected:
  EctMemoryNode(EctDataFlowNode& node, EctMemoryBlock& block, bool precise)
      : node_(node), block_(&block), precise_(precise) {}

private:
  friend class EctMemoryBlock;
  EctDataFlowNode& node_;
  EctMemoryBlock* block_;
  EctMemoryNode* prev_ = nullptr;
  EctMemoryNode* next_ = nullptr;
  bool precise_ = false;
};

class EctMemoryNode::Plugged final : public EctMemoryNode, public EctPooledObject<EctMemoryNode::Plugged, 127> {
public:
  Plugged(EctDataFlowNode& node, EctMemoryBlock& block) : EctMemoryNode(node, block, false) {}

  void BeginEvaluation() override { loadCount_ = 0; }
  void EndEvaluation() override {}

  // The address and the flag do not matter: the k-th load of an evaluation is the k-th value.
  EctValueNumberRef LoadInd(uint32_t bytes, EctValueNumberRef address, bool isolated) override;
  void UseAliasedMemory() override {}
  void UseMemory(uint32_t, EctValueNumberRef) override {}
  void StoreInd(uint32_t, EctValueNumberRef, const EctValueNumberRef&, bool) override {}
  void DefAliasedMemory() override {}
  void DefMemory(uint32_t, EctValueNumberRef) override {}
  void FlushMemory() override {}

  // Pooled: the pool of the most derived class serves both bases.
  using EctPooledObject<EctMemoryNode::Plugged, 127>::operator new;
  using EctPooledObject<EctMemoryNode::Plugged, 127>::operator delete;

private:
  struct Load {
    EctValueNumberRef value;
    uint32_t bytes;
  };
  std::vector<Load> loads_;
  uint32_t loadCount_ = 0;
};
