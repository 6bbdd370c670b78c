// The routine's block chain: blocks appended at its end or inserted before one of its blocks.
#include "compiler_core/optimizer/ir/GoBlockList.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"

GoBlockList::GoBlockList() { blocks_.emplace_back(); }
GoBlockList::~GoBlockList() { Clear(); }

// A block's statements may jump to labels of blocks not yet deleted; the chain order keeps
// the deletions in the order the statements were written.
void GoBlockList::Clear() {
  for (GoBasicBlock* block = first_; block;) {
    GoBasicBlock* next = block->NextBlock();
    blocks_[static_cast<size_t>(block->Number())].reset();
    block = next;
  }
  first_ = nullptr;
  blocks_.clear();
  blocks_.emplace_back();
}

GoBasicBlock* GoBlockList::NewBlock(GoRootCvm* roots, GoBasicBlock* previous) {
  blocks_.push_back(std::make_unique<GoBasicBlock>(roots, previous, static_cast<int32_t>(blocks_.size())));
  GoBasicBlock* block = blocks_.back().get();
  if (!previous) {
    block->SetNextBlock(first_);
    first_ = block;
  }
  return block;
}

GoBasicBlock* GoBlockList::Before(const GoBasicBlock* block) const {
  GoBasicBlock* previous = nullptr;
  for (GoBasicBlock* current = first_; current != block; current = current->NextBlock()) {
    if (!current) FatalGeneralError("GoBlockList: the block is not in the routine's chain");
    previous = current;
  }
  return previous;
}

GoBasicBlock* GoBlockList::ByNumber(int32_t number) const {
  return number >= 0 && number < NumberCount() ? blocks_[static_cast<size_t>(number)].get() : nullptr;
}

void GoBlockList::Remove(GoBasicBlock* block) {
  if (ByNumber(block->Number()) != block) FatalGeneralError("GoBlockList::Remove: the block is not the function's");
  if (first_ == block) first_ = block->NextBlock();
  blocks_[static_cast<size_t>(block->Number())].reset();
}

GoBasicBlock* GoBlockList::Append(GoRootCvm* roots) {
  GoBasicBlock* last = first_;
  while (last && last->NextBlock()) last = last->NextBlock();
  return NewBlock(roots, last);
}

void GoBlockList::InsertBlocksBefore(GoRootCvm* roots, GoBasicBlock* block) {
  if (!roots || !roots->AsLabel())
    FatalGeneralError("GoBlockList::InsertBlocksBefore: the roots do not start with a label");
  GoBasicBlock* previous = Before(block);
  std::vector<GoRootCvm*> chain;
  GoRootCvm* root = roots;
  do {
    chain.push_back(root);
    root = root->Next();
  } while (root != roots);
  for (GoRootCvm* each : chain) each->Unlink();
  // Each label starts a block, which holds the roots up to the next label.
  for (size_t next = 0; next < chain.size();) {
    GoRootCvm* head = chain[next++];
    for (GoRootCvm* last = head; next < chain.size() && !chain[next]->AsLabel(); last = chain[next++])
      chain[next]->LinkAfter(last);
    previous = NewBlock(head, previous);
  }
}
