// Memory blocks: the ordered node list and the evaluation steps.
#include "compiler_core/lowlevel/ect/tracker/EctMemoryBlock.h"

#include "compiler_core/lowlevel/ect/tracker/EctBasicBlock.h"
#include "compiler_core/lowlevel/ect/tracker/EctDataFlowNode.h"
#include "compiler_core/lowlevel/ect/tracker/EctMemoryNode.h"

EctMemoryBlock::~EctMemoryBlock() {
  while (first_) RemoveNode(*first_);
}

void EctMemoryBlock::Link(EctMemoryNode& node, EctMemoryNode* after) {
  node.block_ = this;
  node.prev_ = after;
  node.next_ = after ? after->next_ : first_;
  (node.next_ ? node.next_->prev_ : last_) = &node;
  (after ? after->next_ : first_) = &node;
}

void EctMemoryBlock::Unlink(EctMemoryNode& node) {
  (node.prev_ ? node.prev_->next_ : first_) = node.next_;
  (node.next_ ? node.next_->prev_ : last_) = node.prev_;
  node.prev_ = node.next_ = nullptr;
}

void EctMemoryBlock::InsertNode(EctMemoryNode& node) {
  EctMemoryNode* after = nullptr;
  for (EctBlockNode* above = node.DataFlow().Owner().Prev(); above && !after; above = above->Prev())
    if (EctDataFlowNode* data = above->DataFlow()) after = data->MemoryNode(space_);
  Link(node, after);
}

void EctMemoryBlock::RemoveNode(EctMemoryNode& node) {
  Unlink(node);
  if (node.DataFlow().MemoryNode(space_) == &node) node.DataFlow().SetMemoryNode(space_, nullptr);
  delete &node;
}

void EctMemoryBlock::Append(EctMemoryBlock& other) {
  while (EctMemoryNode* node = other.first_) {
    other.Unlink(*node);
    Link(*node, last_);
  }
}

void EctMemoryBlock::Collect() {
  while (EctMemoryNode* node = first_) {
    Unlink(*node);
    node->block_ = nullptr;
  }
  for (EctBlockNode* node = owner_.First(); node; node = node->Next())
    if (EctDataFlowNode* data = node->DataFlow())
      if (EctMemoryNode* memory = data->MemoryNode(space_)) {
        if (memory->block_ != this && memory->block_) memory->block_->Unlink(*memory);
        Link(*memory, last_);
      }
}

void EctMemoryBlock::BeforeNode(EctMemoryNode& node) { node.BeginEvaluation(); }

void EctMemoryBlock::AfterNode(EctMemoryNode& node) { node.EndEvaluation(); }
