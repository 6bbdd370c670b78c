// The memory nodes of one basic block in one memory space, in instruction order, and the steps
// the evaluation of the block's nodes takes on them.
#pragma once

#include "compiler_core/lowlevel/ect/EctPool.h"

#include <cstdint>

class EctBasicBlock;
class EctMemoryNode;

class EctMemoryBlock final : public EctPooledObject<EctMemoryBlock, 31> {
public:
  EctMemoryBlock(EctBasicBlock& owner, uint32_t space) : owner_(owner), space_(space) {}
  EctMemoryBlock(const EctMemoryBlock&) = delete;
  EctMemoryBlock& operator=(const EctMemoryBlock&) = delete;
  // Deletes its nodes, clearing their data-flow nodes' slots.
  ~EctMemoryBlock() override;

  EctBasicBlock& Owner() const { return owner_; }
  EctMemoryNode* First() const { return first_; }
  EctMemoryNode* Last() const { return last_; }
  bool Empty() const { return !first_; }

  // At its instruction's place among the block's memory nodes.
  void InsertNode(EctMemoryNode& node);
  // Unlinks and deletes the node; its data-flow node's slot is cleared.
  void RemoveNode(EctMemoryNode& node);
  // The nodes of `other` follow this block's, which now own them.
  void Append(EctMemoryBlock& other);
  // Takes the nodes of this space from the block's instructions, in order, wherever they were.
  void Collect();

  void BeforeNode(EctMemoryNode& node);
  void AfterNode(EctMemoryNode& node);

private:
  void Link(EctMemoryNode& node, EctMemoryNode* after);
  void Unlink(EctMemoryNode& node);

  EctBasicBlock& owner_;
  uint32_t space_;
  EctMemoryNode* first_ = nullptr;
  EctMemoryNode* last_ = nullptr;
};
